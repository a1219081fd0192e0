#pragma once
// Helpers of the window tests: a private home for every test program (settings, data, runtime
// folder), recorded answers for message boxes and input boxes, and a fake main window.
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <deque>
#include <optional>

#include "ui/common/dialogs.h"
#include "ui/shell/shellwindow.h"

namespace zunda::ui::test {

// The child of that object name; a missing one ends the test program with its name.
template <typename W>
W* child(QObject& o, const QString& name) {
  auto* c = o.findChild<W*>(name);
  if (!c) qFatal("no child %s", qPrintable(name));
  return c;
}
template <typename W>
W* child(QObject& o, const char* name) {
  return child<W>(o, QString::fromLatin1(name));
}


// Points HOME and the XDG folders into a temporary folder for the life of the object.
class PrivateHome {
 public:
  PrivateHome() {
    for (const char* sub : {"config", "data", "runtime", "home"}) QDir(dir_.path()).mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(path("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_CONFIG_HOME", path("config").toUtf8());
    qputenv("XDG_DATA_HOME", path("data").toUtf8());
    qputenv("XDG_RUNTIME_DIR", path("runtime").toUtf8());
    qputenv("HOME", path("home").toUtf8());
    qputenv("XDG_DESKTOP_DIR", path("home/Plocha").toUtf8());
  }
  QString path(const QString& sub) const { return dir_.filePath(sub); }

 private:
  QTemporaryDir dir_;
};

// Answers message boxes and input boxes from queues and records what was asked.
struct Answers {
  std::deque<bool> yesNo;
  QStringList inputs;  // a null text answers Cancel
  QStringList asked;  // "W:text", "E:text", "I:text", "Q:text", "input:title"
  Answers() {
    setMessageHook([this](const MessageRequest& r) {
      const char* kind = r.type == MessageRequest::Type::Warning       ? "W:"
                         : r.type == MessageRequest::Type::Error       ? "E:"
                         : r.type == MessageRequest::Type::Information ? "I:"
                                                                       : "Q:";
      asked << QString::fromLatin1(kind) + r.text;
      if (r.type != MessageRequest::Type::Question) return false;
      if (yesNo.empty()) return false;
      bool a = yesNo.front();
      yesNo.pop_front();
      return a;
    });
    setInputHook([this](const InputRequest& r) -> std::optional<QString> {
      asked << QStringLiteral("input:") + r.title;
      if (inputs.isEmpty()) return std::nullopt;
      QString a = inputs.takeFirst();
      if (a.isNull()) return std::nullopt;
      return a;
    });
  }
  ~Answers() {
    setMessageHook(nullptr);
    setInputHook(nullptr);
  }
};

// A main window that records what the shell asked of it.
class FakeWindow : public ShellWindow {
 public:
  QWidget* widget() override { return &widget_; }
  bool isViewOpen() const override { return viewOpen; }
  void closeView() override {
    viewOpen = false;
    calls << QStringLiteral("closeView");
  }
  void openForView(const QString& file) override { calls << QStringLiteral("open ") + file; }
  void openListsEditor() override { calls << QStringLiteral("lists"); }
  void runOverflowImport() override { calls << QStringLiteral("overflow"); }
  void showTips() override { calls << QStringLiteral("tips"); }
  void showChangeList() override { calls << QStringLiteral("changes"); }
  void setCaptureCommandsEnabled(bool on) override { calls << (on ? QStringLiteral("capture on") : QStringLiteral("capture off")); }
  void setCaptureIndicatorVisible(bool on) override { calls << (on ? QStringLiteral("indicator") : QStringLiteral("no indicator")); }
  void saveToolBarLayout() override { calls << QStringLiteral("saveToolBar"); }

  bool viewOpen = false;
  QStringList calls;

 private:
  QWidget widget_;
};

}  // namespace zunda::ui::test
