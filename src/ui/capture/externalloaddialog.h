#pragma once
// TExternalLoad ("Čtení dat z ústředny"): the external loading. The user runs either an external
// program that fetches the exchange's data ("Jméno externího programu:", "Parametry:", "Schovat";
// started with an argument vector, never through a shell, and waited for while the controls are
// locked) or a conversion plug-in on an input file; the window shows the outcome and the plug-in's
// messages. "&Načíst" returns the file to load (what the program wrote, or the plug-in's ".ZU$"
// output); the caller loads it through the engine's intake.
#include <QDialog>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "exchange/pluginmanager.h"

namespace Ui {
class ExternalLoadDialog;
}
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QThread;

namespace zunda::ui {

struct ExternalLoadValues {
  bool usePlugin = false;
  std::string program;
  std::string parameters;
  bool hidden = false;
  std::string plugin;  // the library's file name
  std::string input;   // what the plug-in converts
  std::string output;  // what the program writes: the file to load
};

class ExternalLoadDialog : public QDialog {
  Q_OBJECT
 public:
  // `plugins`: the plug-ins found at start; `exchangeType`: handed to a plug-in's converter.
  ExternalLoadDialog(const ExternalLoadValues& values, std::vector<TPluginsInfo> plugins, std::string exchangeType,
                     QWidget* parent = nullptr);
  ~ExternalLoadDialog() override;

  ExternalLoadValues values() const;
  // The file "&Načíst" chose (after accept).
  QString fileToLoad() const { return fileToLoad_; }
  bool running() const { return thread_ != nullptr; }

 public slots:
  void run();
  void reject() override;

 private:
  void updateControls();
  void runProgram();
  void runPlugin();
  void addMessage(const QString& text);
  QString currentOutput() const;

  std::unique_ptr<Ui::ExternalLoadDialog> ui_;
  std::vector<TPluginsInfo> plugins_;
  std::string exchangeType_;
  QThread* thread_ = nullptr;
  std::atomic<bool> cancel_{false};
  QString fileToLoad_;

  QRadioButton *rbProgram_, *rbPlugin_;
  QLineEdit *editProgram_, *editParameters_, *editInput_, *editOutput_;
  QCheckBox* cbHide_;
  QComboBox* cmbPlugin_;
  QList<QWidget*> controls_;
};

}  // namespace zunda::ui
