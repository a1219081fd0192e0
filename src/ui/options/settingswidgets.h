#pragma once
// Small builders shared by the settings dialogs: named check boxes and edit fields (the tests find
// them by object name), a tab page with a vertical layout, and one bit of a flag set.
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cstdint>

namespace zunda::ui::settingswidgets {

inline QCheckBox* check(const char* name, const char* text, QWidget* parent) {
  auto* w = new QCheckBox(QString::fromUtf8(text), parent);
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

inline QLineEdit* edit(const char* name, QWidget* parent, bool password = false) {
  auto* w = new QLineEdit(parent);
  w->setObjectName(QString::fromLatin1(name));
  if (password) w->setEchoMode(QLineEdit::Password);
  return w;
}

inline QSpinBox* spin(const char* name, int lo, int hi, QWidget* parent) {
  auto* w = new QSpinBox(parent);
  w->setObjectName(QString::fromLatin1(name));
  w->setRange(lo, hi);
  return w;
}

// A price field: crowns with up to seven decimals (per-second prices such as 0.0583333).
inline QDoubleSpinBox* price(const QString& name, QWidget* parent) {
  auto* w = new QDoubleSpinBox(parent);
  w->setObjectName(name);
  w->setRange(0, 99999);
  w->setDecimals(7);
  return w;
}

inline QWidget* addTab(QTabWidget* tabs, const char* title) {
  auto* page = new QWidget(tabs);
  tabs->addTab(page, QString::fromUtf8(title));
  new QVBoxLayout(page);
  return page;
}

inline void setBit(std::uint32_t& flags, std::uint32_t bit, bool on) {
  if (on) flags |= bit;
  else flags &= ~bit;
}

}  // namespace zunda::ui::settingswidgets
