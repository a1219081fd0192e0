#pragma once
// TMoznostiPrgDlg: the program options dialog. It edits a working copy of the settings and writes
// it to the caller's settings only on OK; the commands that reach beyond the settings (the
// exchange installation, the mask editor, the start parameters, the printer set-up, help) are
// asked of the caller through OptionsHost. ShowOptions is the one way to run it.
#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/config.h"

namespace Ui {
class OptionsDialog;
}
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace zunda::ui {

struct OptionsHost {
  bool readOnly = false;         // the controls that change the processing are locked
  std::string programFolder;     // the initial folder of "Novou konfiguraci uložit do:"
  std::string mask;              // line 1 of [DEF], the definition mask of the current exchange
  // The engine's ClientPlace setter over the working copy; unset: the built-in numbering tables.
  std::function<bool(TConfig&, const std::string&)> acceptOwnNumber;
  // "Uložit novou": the exchange installation (not a first install) for the file.
  std::function<void(const std::string& file)> installExchange;
  // "Úprava masky": the hand mask editor over the lower-cased mask; nothing when it was cancelled.
  std::function<std::optional<std::string>(const std::string& mask)> editMask;
  // "Při startu": writes "OvNoShow" false and runs the start parameters dialog with "OvUser"
  // preselected; gives the read-only choice afterwards (nothing: the dialog was cancelled).
  std::function<std::optional<bool>()> runStartParams;
  std::function<void()> printerSetup;  // "&Nastav"
  std::function<void(int tab)> showHelp;
};

class OptionsDialog : public QDialog {
  Q_OBJECT
 public:
  OptionsDialog(TConfig& config, OptionsHost host, QWidget* parent = nullptr);
  ~OptionsDialog() override;

  // The new definition mask (lower case) when it was changed and confirmed; the caller writes it
  // as line 1 of [DEF] after OK.
  const std::optional<std::string>& newMask() const { return newMask_; }
  // Whether the read-only locks are in force (the start parameters may have changed them).
  bool readOnly() const { return host_.readOnly; }

 public slots:
  void accept() override;

 private:
  void buildTraffic();
  void buildImpulses();
  void buildGeneral();
  void buildPrinting();
  void buildExchange();
  void buildGsm();
  void buildDays();
  void buildIncoming();

  void load();     // controls from work_
  void collect();  // work_ from the controls (the fields that need a check are left out)
  void applyLocks();
  void updateLoadingControls();
  void fillTariffPrograms();
  bool acceptNumber(const std::string& number);

  void onOwnNumberLeft();
  void onDefaults();
  void onRepair();
  void onAtStart();
  void onSaveNew();
  void onBrowseConfig();
  void onEditMask();
  void onExchangeDefaults();

  std::unique_ptr<Ui::OptionsDialog> ui_;
  TConfig& config_;
  TConfig work_;
  OptionsHost host_;
  std::optional<std::string> newMask_;
  std::vector<QWidget*> locked_;  // the controls read-only mode disables

  // Provoz
  QSpinBox *spinLocalDelay_, *spinForeignDelay_, *spinCityDelay_, *spinOtherDelay_;
  QCheckBox* cbSubtractDelays_;
  QGroupBox* groupExchangeTraffic_;
  QComboBox *cmbLineTraffic_, *cmbStationType_, *cmbTariffProgram_;
  QCheckBox* cbDigital_;
  QDoubleSpinBox *spinPayUpTop_, *spinPayFinalTop_;
  // Impuls
  QDoubleSpinBox *spinImpLocal_, *spinImpFar_, *spinImpExt_, *spinImpMob_;
  // Obecné
  QLineEdit *editOwnNumber_, *editNatioSign_;
  QCheckBox* cbNumberWidth_;
  QSpinBox* spinSizeNum_;
  std::vector<std::pair<QCheckBox*, std::uint32_t>> optBits_;
  QCheckBox *cbExternalLoading_, *cbForceActualization_, *cbSkipErrors_, *cbCorrectDate_;
  // Tisky
  QSpinBox *spinLeftTab_, *spinLineWidth_, *spinCopies_, *spinPageLength_;
  QSpinBox *spinFontTitle_, *spinFontHeader_, *spinFontList_, *spinFontFooter_;
  QCheckBox *cbPageFeed_, *cbToFile_, *cbToPrinter_, *cbToRtf_, *cbWriteHeader_, *cbPageNumbering_, *cbHtml_,
      *cbDbf_, *cbOverwrite_, *cbHidePanel_;
  QLineEdit* editHeaderTitle_;
  // Ústředna
  QLineEdit* editNewConfig_;
  QPushButton *btnEditMask_, *btnExchangeDefaults_;
  QRadioButton *rbStandard_, *rbSpecial_;
  QLineEdit *editBegan_, *editIgnore_, *editSeparator_, *editFixSize_;
  QCheckBox *cbSeparator_, *cbFixSize_, *cbPreferredExtRout_;
  // GSM
  QLineEdit* editGsmName_;
  QCheckBox *cbGsmPseudoImp_, *cbGsmStrict_;
  QSpinBox* spinGsmDelay_;
  // Dny
  QLineEdit* editDayFrom_[7];
  QLineEdit* editDayTo_[7];
  QCheckBox* cbWorkingDay_[7];
  // Příchozí
  QCheckBox* cbIncoming_;
  QLineEdit *editIncoming_, *editIncomingPosition_;
};

// ShowOptions: runs the dialog over the settings; true on OK (the settings are then written into
// `config` and a confirmed mask change into `newMask`).
bool ShowOptions(TConfig& config, OptionsHost host, std::optional<std::string>* newMask = nullptr,
                 QWidget* parent = nullptr);

}  // namespace zunda::ui
