#include "ui/shell/infowindow.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/infotext.h"
#include "ui/common/logo.h"

namespace zunda::ui {

namespace {

QString styled(const InfoLine& line) {
  QString value = QString::fromStdString(line.value).toHtmlEscaped();
  switch (line.style) {
    case InfoLine::Style::BoldBlue: return QStringLiteral("<b><font color=\"#0000c0\">%1</font></b>").arg(value);
    case InfoLine::Style::BoldRed: return QStringLiteral("<b><font color=\"#c00000\">%1</font></b>").arg(value);
    case InfoLine::Style::Plain: break;
  }
  return QStringLiteral("<b>%1</b>").arg(value);
}

}  // namespace

InfoWindow::InfoWindow(const TConfig& config, const std::string& place, const TCompileInfo& compile,
                       const std::string& workFolder, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("InfoWindow"));
  setWindowTitle(QStringLiteral("Informace Zundau"));
  auto* top = new QHBoxLayout;
  animation_ = new LogoAnimation(14, 166, QSize(64, 64), palette().color(QPalette::Window), this);
  animation_->setObjectName(QStringLiteral("animation"));
  top->addWidget(animation_, 0, Qt::AlignTop);
  auto* grid = new QGridLayout;
  int row = 0;
  for (const auto& line : informationLines(config, place, compile, workFolder)) {
    auto* label = new QLabel(QString::fromStdString(line.label), this);
    auto* value = new QLabel(styled(line), this);
    value->setTextFormat(Qt::RichText);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setObjectName(QStringLiteral("value%1").arg(row));
    grid->addWidget(label, row, 0);
    grid->addWidget(value, row, 1);
    ++row;
  }
  grid->setColumnStretch(1, 1);
  top->addLayout(grid, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(buttons);
  animation_->start();
}

AboutBox::AboutBox(const TCompileInfo& compile, QWidget* parent) : QDialog(parent) {
  AboutText text = aboutText(compile);
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QString::fromStdString(text.caption));
  auto* logo = new QLabel(this);
  logo->setPixmap(zundaLogo(96));
  auto* title = new QLabel(QStringLiteral("<span style=\"font-size:18pt; font-weight:bold\">Zunda</span><br>"
                                          "Tarifikační program"),
                           this);
  auto* version = new QLabel(QString::fromStdString(text.version), this);
  version->setObjectName(QStringLiteral("version"));
  auto* change = new QLabel(QString::fromStdString(text.change), this);
  change->setObjectName(QStringLiteral("change"));
  auto* built = new QLabel(QString::fromStdString(text.built), this);
  built->setObjectName(QStringLiteral("built"));
  auto* texts = new QVBoxLayout;
  texts->addWidget(title);
  texts->addSpacing(8);
  texts->addWidget(version);
  texts->addWidget(change);
  texts->addWidget(built);
  texts->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(logo, 0, Qt::AlignTop);
  top->addSpacing(12);
  top->addLayout(texts, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(buttons);
}

}  // namespace zunda::ui
