#pragma once
// The line-services dialog ("Služby pro linku"): dials numbers of the number list, the exchange's
// service codes and new numbers through the modem, holds the modem settings, and prices the
// modem's own connections from the modem log. The dial runs in a thread of its own; the window
// stays responsive and "Zavěsit" lets the modem go before it has finished.
#include <QDialog>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/config.h"
#include "dialer/dialer.h"
#include "dialer/dialersession.h"
#include "dialer/modempricing.h"

class QThread;
class QTreeWidget;

namespace Ui {
class DialerDialog;
}

namespace zunda::ui {

class DialerDialog : public QDialog {
  Q_OBJECT
 public:
  // The dialog works on the session's copies of the lists and shows `config`'s modem settings;
  // `classify` prices the modem log's connections.
  DialerDialog(TConfig& config, DialerSession& session, ClassifyRecordFn classify, QWidget* parent = nullptr);
  ~DialerDialog() override;

  // The controls back into the settings (the command does it when the dialog has closed).
  void storeSettings();

  // Dials the entry's number (the text before its first "=") with the settings of the controls;
  // returns at once, the dial goes on in its thread.
  void dialEntry(const std::string& entry);
  bool dialing() const;
  // Waits until a running dial has ended, keeping the window's events going.
  void waitForDial();
  DialResult lastResult() const { return lastResult_; }
  // "Zavěsit": the modem hangs up without waiting for the user's go-ahead.
  void hangUp();

  void newNumber();              // "&Nové"
  void sortNumbers(int column);  // a header click of the number list
  void openServices();           // "&Otevři"
  void saveServices();           // "&Ulož" of the service list
  void priceModemLog();          // "Lo&g"
  void saveModemLog();           // "&Ulož" of the modem log

  // The widths of the three lists' headers ("HeaderSeznamSections", "HeaderSluzbySections",
  // "HeaderModemlogSections"), as "w1,w2,...".
  QStringList headerWidths() const;
  void setHeaderWidths(const QStringList& widths);

  const std::vector<ModemLogRow>& modemLogRows() const { return logRows_; }

 protected:
  void done(int result) override;

 private:
  void loadSettings();
  void storeInto(TConfig& config) const;
  TDialer dialerOfControls(const std::string& entry) const;
  void fillNumbers();
  void fillServices();
  void setStatus(const QString& text);
  // Runs `ask` on the window's thread from the dial's thread and waits for its answer.
  bool onWindowThread(const std::function<bool()>& ask);

  std::unique_ptr<Ui::DialerDialog> ui_;
  TConfig& config_;
  DialerSession& session_;
  ClassifyRecordFn classify_;
  std::vector<ModemLogRow> logRows_;
  QThread* dialThread_ = nullptr;
  std::atomic<bool> hangUp_{false};
  std::atomic<bool> closing_{false};
  std::atomic<DialResult> lastResult_{DialResult::Cancelled};
};

}  // namespace zunda::ui
