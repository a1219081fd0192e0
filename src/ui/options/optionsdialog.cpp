/*
 * Edits a working copy (work_) of the program's TConfig in a tabbed dialog and writes it back to
 * the caller's object only on OK. The constructor builds the eight pages in code, load() copies
 * work_ into the widgets, and collect() copies the widgets back into work_. The Defaults, Repair
 * and exchange-defaults buttons each run collect, change work_, and then (except Repair) load, so
 * edits on untouched pages survive. Every widget listed in locked_ is disabled while
 * host_.readOnly is set. ShowOptions runs the dialog modally and also returns any mask edited
 * through the host's hook.
 */
#include "ui/options/optionsdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/strlstini.h"
#include "core/strutil.h"
#include "exchange/exchangedefaults.h"
#include "shell/optionsform.h"
#include "tariffs/classifier.h"
#include "tariffs/tzudm2002.h"
#include "ui/common/dialogs.h"
#include "ui/options/settingswidgets.h"
#include "ui/shell/shellcontext.h"
#include "ui_optionsdialog.h"

namespace zunda::ui {

namespace {

using settingswidgets::addTab;
using settingswidgets::check;
using settingswidgets::edit;
using settingswidgets::setBit;

// Builds the QString from the explicit size, so the view need not be null-terminated; s() below
// converts back with toStdString (UTF-8).
QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
std::string s(const QString& t) { return t.toStdString(); }

// The lower bound is always 0, so no spin box made here can hold a negative value; collect relies
// on the maximum to make its narrowing casts lossless (65535 to uint16, 255 to uint8).
QSpinBox* spin(const char* name, int maximum, QWidget* parent) {
  auto* w = new QSpinBox(parent);
  w->setObjectName(QString::fromLatin1(name));
  w->setRange(0, maximum);
  return w;
}

// Used for the impulse prices and for the surcharge and tax percentages; negative amounts cannot
// be entered.
QDoubleSpinBox* money(const char* name, QWidget* parent) {
  auto* w = new QDoubleSpinBox(parent);
  w->setObjectName(QString::fromLatin1(name));
  w->setRange(0, 99999);
  w->setDecimals(4);
  return w;
}

// Titles are decoded as UTF-8 because they carry Czech diacritics.
QGroupBox* group(const char* title, QWidget* parent) { return new QGroupBox(QString::fromUtf8(title), parent); }

}  // namespace

// work_ starts as a copy of config; config_ stays a reference to the caller's object and is
// assigned only in accept(), so Cancel leaves it untouched.
OptionsDialog::OptionsDialog(TConfig& config, OptionsHost host, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::OptionsDialog>()), config_(config), work_(config),
      host_(std::move(host)) {
  ui_->setupUi(this);
  ui_->buttonBox->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  ui_->buttonBox->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Zrušit"));
  ui_->buttonBox->button(QDialogButtonBox::Help)->setText(QStringLiteral("Nápověda"));
  // Without a help to show the button is hidden rather than dead.
  ui_->buttonBox->button(QDialogButtonBox::Help)->setVisible(static_cast<bool>(host_.showHelp));
  // showHelp receives the current tab index, so the order of these calls decides which index each
  // page reports to the help.
  buildTraffic();
  buildImpulses();
  buildGeneral();
  buildPrinting();
  buildExchange();
  buildGsm();
  buildDays();
  buildIncoming();
  // The outside-line traffic is set here only when the records name no outside line.
  groupExchangeTraffic_->setVisible((work_.optMask & 0x02) == 0);
  // load must come after every build call because it writes into the widgets, and before
  // applyLocks, whose updateLoadingControls reads the radio button that load sets.
  load();
  applyLocks();
  ui_->tabs->setCurrentIndex(0);

  connect(ui_->buttonBox, &QDialogButtonBox::accepted, this, &OptionsDialog::accept);
  connect(ui_->buttonBox, &QDialogButtonBox::rejected, this, &OptionsDialog::reject);
  // showHelp is checked again here even though the button is hidden when it is empty.
  connect(ui_->buttonBox, &QDialogButtonBox::helpRequested, this, [this] {
    if (host_.showHelp) host_.showHelp(ui_->tabs->currentIndex());
  });
  connect(ui_->btnDefaults, &QPushButton::clicked, this, &OptionsDialog::onDefaults);
  connect(ui_->btnRepair, &QPushButton::clicked, this, &OptionsDialog::onRepair);
  connect(ui_->btnPrinterSetup, &QPushButton::clicked, this, [this] {
    if (host_.printerSetup) host_.printerSetup();
  });
  connect(ui_->btnAtStart, &QPushButton::clicked, this, &OptionsDialog::onAtStart);
}

OptionsDialog::~OptionsDialog() = default;

// Builds the traffic page: the four delays (0 to 65535, stored as uint16), the outside-line group
// and the surcharge and tax.
void OptionsDialog::buildTraffic() {
  QWidget* page = addTab(ui_->tabs, "Provoz");
  auto* delays = group(" Prodlevy provozu: ", page);
  auto* form = new QFormLayout(delays);
  spinLocalDelay_ = spin("spinLocalDelay", 65535, delays);
  spinForeignDelay_ = spin("spinForeignDelay", 65535, delays);
  spinCityDelay_ = spin("spinCityDelay", 65535, delays);
  spinOtherDelay_ = spin("spinOtherDelay", 65535, delays);
  form->addRow(QStringLiteral("Místního:"), spinLocalDelay_);
  form->addRow(QStringLiteral("Dálkového:"), spinForeignDelay_);
  form->addRow(QStringLiteral("Mezistátního:"), spinCityDelay_);
  form->addRow(QStringLiteral("Ostatní hovory:"), spinOtherDelay_);
  cbSubtractDelays_ = check("cbSubtractDelays", "Prodlevy odpočítávat.", delays);
  form->addRow(cbSubtractDelays_);
  page->layout()->addWidget(delays);
  // Everything added to locked_ is disabled by applyLocks in read-only mode.
  locked_.insert(locked_.end(), {spinLocalDelay_, spinForeignDelay_, spinCityDelay_, spinOtherDelay_, cbSubtractDelays_});

  groupExchangeTraffic_ = group(" Provoz (ústředny): ", page);
  groupExchangeTraffic_->setObjectName(QStringLiteral("groupExchangeTraffic"));
  form = new QFormLayout(groupExchangeTraffic_);
  cmbLineTraffic_ = new QComboBox(groupExchangeTraffic_);
  cmbLineTraffic_->setObjectName(QStringLiteral("cmbLineTraffic"));
  // The combo index is later mapped through kLineTrafficValues in collect, so both tables must
  // stay in the same order.
  for (auto name : kLineTrafficNames) cmbLineTraffic_->addItem(q(name));
  cmbStationType_ = new QComboBox(groupExchangeTraffic_);
  cmbStationType_->setObjectName(QStringLiteral("cmbStationType"));
  for (auto name : kStationTypeNames) cmbStationType_->addItem(q(name));
  cmbTariffProgram_ = new QComboBox(groupExchangeTraffic_);
  cmbTariffProgram_->setObjectName(QStringLiteral("cmbTariffProgram"));
  cbDigital_ = check("cbDigital", "Vnější síť je digitální.", groupExchangeTraffic_);
  form->addRow(QStringLiteral("Provoz na lince:"), cmbLineTraffic_);
  form->addRow(QStringLiteral("Typ stanice:"), cmbStationType_);
  form->addRow(QStringLiteral("Tarifní program:"), cmbTariffProgram_);
  form->addRow(cbDigital_);
  page->layout()->addWidget(groupExchangeTraffic_);
  locked_.insert(locked_.end(), {cmbLineTraffic_, cmbStationType_, cmbTariffProgram_, cbDigital_});
  // The program names follow the station type.
  connect(cmbStationType_, &QComboBox::activated, this, [this] {
    // Written into work_ right away, not in collect, because fillTariffPrograms reads
    // work_.defaultTariffGroup. activated fires only on a user choice, so the setCurrentIndex in
    // load does not trigger this and load refills the programs itself.
    work_.defaultTariffGroup = static_cast<std::uint8_t>(cmbStationType_->currentIndex());
    fillTariffPrograms();
  });

  auto* pay = group(" Přirážka a daň: ", page);
  form = new QFormLayout(pay);
  spinPayUpTop_ = money("spinPayUpTop", pay);
  spinPayFinalTop_ = money("spinPayFinalTop", pay);
  spinPayUpTop_->setSuffix(QStringLiteral(" %"));
  spinPayFinalTop_->setSuffix(QStringLiteral(" %"));
  form->addRow(QStringLiteral("Přirážka:"), spinPayUpTop_);
  form->addRow(QStringLiteral("Daň:"), spinPayFinalTop_);
  page->layout()->addWidget(pay);
  // The cast assumes the page returned by addTab has a vertical box layout; the stretch keeps the
  // groups packed at the top.
  static_cast<QVBoxLayout*>(page->layout())->addStretch();
  locked_.insert(locked_.end(), {spinPayUpTop_, spinPayFinalTop_});
}

// Builds the page with the four impulse prices, one for each call class, all in the four-decimal
// money boxes.
void OptionsDialog::buildImpulses() {
  QWidget* page = addTab(ui_->tabs, "Impuls");
  auto* box = group(" Tarifní impulsy: ", page);
  auto* form = new QFormLayout(box);
  spinImpLocal_ = money("spinImpLocal", box);
  spinImpFar_ = money("spinImpFar", box);
  spinImpExt_ = money("spinImpExt", box);
  spinImpMob_ = money("spinImpMob", box);
  form->addRow(QStringLiteral("Cena pro místní síť:"), spinImpLocal_);
  form->addRow(QStringLiteral("Cena pro dálkové volání:"), spinImpFar_);
  form->addRow(QStringLiteral("Cena pro mezistátní volání:"), spinImpExt_);
  form->addRow(QStringLiteral("Cena pro mobilní sítě:"), spinImpMob_);
  page->layout()->addWidget(box);
  static_cast<QVBoxLayout*>(page->layout())->addStretch();
  locked_.insert(locked_.end(), {spinImpLocal_, spinImpFar_, spinImpExt_, spinImpMob_});
}

// Builds the general page. The own number and the national prefixes are not added to locked_, so
// they stay editable in read-only mode.
void OptionsDialog::buildGeneral() {
  QWidget* page = addTab(ui_->tabs, "Obecné");
  auto* box = group(" Obecné nastavení: ", page);
  auto* grid = new QGridLayout(box);
  editOwnNumber_ = edit("editOwnNumber", box);
  editOwnNumber_->setToolTip(QStringLiteral("Vaše telefonní číslo s volačkou UTO (bez úvodní nuly)."));
  editNatioSign_ = edit("editNatioSign", box);
  grid->addWidget(new QLabel(QStringLiteral("Vaše telefonní číslo (s volačkou UTO):"), box), 0, 0);
  grid->addWidget(editOwnNumber_, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Národní předvolby:"), box), 1, 0);
  grid->addWidget(editNatioSign_, 1, 1);
  cbNumberWidth_ = check("cbNumberWidth", "Neplatná šířka čísla ve znacích:", box);
  spinSizeNum_ = spin("spinSizeNum", 255, box);
  grid->addWidget(cbNumberWidth_, 2, 0);
  grid->addWidget(spinSizeNum_, 2, 1);
  locked_.insert(locked_.end(), {cbNumberWidth_, spinSizeNum_});
  // The own number is checked as soon as the user leaves the field, not only on OK.
  connect(editOwnNumber_, &QLineEdit::editingFinished, this, &OptionsDialog::onOwnNumberLeft);

  // Each entry ties a checkbox to one bit of optParameters; load and collect walk optBits_ to read
  // and write those bits.
  struct Bit {
    const char* name;
    const char* text;
    std::uint32_t bit;
  };
  static constexpr Bit bits[] = {
      {"cbSubtractDialTime", "Odpočítávat čas na číslo", opt::SubtractDialTime},
      {"cbAppendBadFile", "Chybné záznamy zachytávat do souboru.", opt::AppendBadFile},
      {"cbKeepBadRecords", "Chybné záznamy zachytávat pro editor.", opt::KeepBadRecords},
      {"cbExactLineLength", "Porovnávat data na šířku masky", opt::ExactLineLength},
      {"cbLineUseFee", "Připočítat poplatek za užití linky.", opt::LineUseFee},
      {"cbRenameExtensions", "Přejmenování poboček.", kOptRenameExtensions},
      {"cbDataMatchesProgram", "Shoda dat a programu v TO.", kOptDataMatchesProgram},
      {"cbDetectDuplicates", "Testovat duplicitní záznamy při načítání.", opt::DetectDuplicates},
      {"cbUserListPrefixes", "Relativní číslo v uživ. seznamu.", opt::UserListPrefixes},
      {"cbTrimInput", "Oříznout vstupní záznam.", opt::TrimInputLine},
  };
  // Rows 0 to 2 hold the fields above, so the checkboxes start at row 3 and fill two columns: the
  // first goes to (3,0), the second to (3,1) and the third to (4,0).
  int row = 3, column = 0;
  auto place = [&](QCheckBox* cb) {
    grid->addWidget(cb, row, column);
    locked_.push_back(cb);
    if (++column == 2) {
      column = 0;
      ++row;
    }
  };
  for (const Bit& b : bits) {
    QCheckBox* cb = check(b.name, b.text, box);
    optBits_.emplace_back(cb, b.bit);
    place(cb);
    // External loading is a separate bool, not a bit, so it stays out of optBits_. It is placed
    // right after the rename checkbox so that the two sit together in the grid.
    if (b.bit == kOptRenameExtensions) {
      cbExternalLoading_ = check("cbExternalLoading", "Externí načítání dat.", box);
      place(cbExternalLoading_);
    }
  }
  // These three are plain bool fields of the config and are placed after the bit table. Unlike the
  // others they are not added to locked_ by place().
  cbForceActualization_ = check("cbForceActualization", "Znovu ohodnotit záznamy při načítání dat.", box);
  cbSkipErrors_ = check("cbSkipErrors", "Akceptuj chyby (přeskoč) při načítání dat.", box);
  cbCorrectDate_ = check("cbCorrectDate", "Korekce na chybný datum počítače.", box);
  place(cbForceActualization_);
  place(cbSkipErrors_);
  place(cbCorrectDate_);
  page->layout()->addWidget(box);
  static_cast<QVBoxLayout*>(page->layout())->addStretch();
}

void OptionsDialog::buildPrinting() {
  QWidget* page = addTab(ui_->tabs, "Tisky");
  auto* box = group(" Nastavení pro tisk ", page);
  auto* grid = new QGridLayout(box);
  spinLeftTab_ = spin("spinLeftTab", 255, box);
  spinLineWidth_ = spin("spinLineWidth", 255, box);
  spinCopies_ = spin("spinCopies", 255, box);
  spinPageLength_ = spin("spinPageLength", 255, box);
  spinPageLength_->setValue(66);
  spinFontTitle_ = spin("spinFontTitle", 99, box);
  spinFontHeader_ = spin("spinFontHeader", 99, box);
  spinFontList_ = spin("spinFontList", 99, box);
  spinFontFooter_ = spin("spinFontFooter", 99, box);
  int row = 0;
  // Each tuple is one grid row: a label and spin box for the layout, then a label and spin box for
  // a font size. Both spin boxes are locked in read-only mode.
  for (auto [text, w, font, fw] :
       {std::tuple{"Odrazit levý okraj o", spinLeftTab_, "Nadpis:", spinFontTitle_},
        std::tuple{"Šířka tištěného řádku", spinLineWidth_, "Záhlaví:", spinFontHeader_},
        std::tuple{"Počet kopií:", spinCopies_, "Výpis:", spinFontList_},
        std::tuple{"Délka tištěné stránky", spinPageLength_, "Zápatí:", spinFontFooter_}}) {
    grid->addWidget(new QLabel(QString::fromUtf8(text), box), row, 0);
    grid->addWidget(w, row, 1);
    grid->addWidget(new QLabel(QString::fromUtf8(font), box), row, 2);
    grid->addWidget(fw, row, 3);
    locked_.insert(locked_.end(), {w, fw});
    ++row;
  }
  cbPageFeed_ = check("cbPageFeed", "Stránkovat ve výpisech.", box);
  cbToFile_ = check("cbToFile", "Tisk do souboru jako text.", box);
  cbToPrinter_ = check("cbToPrinter", "Tisk na tiskárnu.", box);
  cbToRtf_ = check("cbToRtf", "Tisk do RTF souboru.", box);
  cbPageNumbering_ = check("cbPageNumbering", "Stránky číslovat.", box);
  cbHtml_ = check("cbHtml", "Tisk výstupů do HTML souboru.", box);
  cbDbf_ = check("cbDbf", "Tisk do DBF.", box);
  cbOverwrite_ = check("cbOverwrite", "Přepisovat soubor stejného jména při tisku na disk.", box);
  cbHidePanel_ = check("cbHidePanel", "Nezobrazovat tiskový panel.", box);
  // Of the output checkboxes only this one is locked in read-only mode.
  locked_.push_back(cbHidePanel_);
  int column = 0;
  // The checkboxes go in pairs into columns 0 and 2, each spanning two columns. The four tuple
  // rows leave row at 4, so cbPageFeed_ lands at (4,0), cbToFile_ at (4,2) and cbToPrinter_ at
  // (5,0). The eight boxes end at row 8, which the overwrite checkbox then takes.
  for (QCheckBox* cb : {cbPageFeed_, cbToFile_, cbToPrinter_, cbToRtf_, cbPageNumbering_, cbHtml_, cbDbf_, cbHidePanel_}) {
    grid->addWidget(cb, row, column, 1, 2);
    column = column == 0 ? 2 : 0;
    if (column == 0) ++row;
  }
  grid->addWidget(cbOverwrite_, row++, 0, 1, 4);
  cbWriteHeader_ = check("cbWriteHeader", "Tisk záhlaví výčtu:", box);
  editHeaderTitle_ = edit("editHeaderTitle", box);
  grid->addWidget(cbWriteHeader_, row, 0);
  grid->addWidget(editHeaderTitle_, row, 1, 1, 3);
  // toggled fires only on a change, so load also sets the title field's enabled state directly.
  connect(cbWriteHeader_, &QCheckBox::toggled, editHeaderTitle_, &QWidget::setEnabled);
  page->layout()->addWidget(box);
  static_cast<QVBoxLayout*>(page->layout())->addStretch();
}

// Builds the exchange page: saving a new configuration, editing the mask, and the way data are
// loaded from a file.
void OptionsDialog::buildExchange() {
  QWidget* page = addTab(ui_->tabs, "Ústředna");
  auto* box = group(" Ústředna: ", page);
  auto* grid = new QGridLayout(box);
  editNewConfig_ = edit("editNewConfig", box);
  auto* browse = new QToolButton(box);
  browse->setObjectName(QStringLiteral("btnBrowseConfig"));
  browse->setText(QStringLiteral("..."));
  auto* saveNew = new QPushButton(QStringLiteral("Uložit novou"), box);
  saveNew->setObjectName(QStringLiteral("btnSaveNew"));
  grid->addWidget(new QLabel(QStringLiteral("Novou konfiguraci uložit do:"), box), 0, 0, 1, 3);
  grid->addWidget(editNewConfig_, 1, 0);
  grid->addWidget(browse, 1, 1);
  grid->addWidget(saveNew, 1, 2);
  btnEditMask_ = new QPushButton(QStringLiteral("Úprava masky"), box);
  btnEditMask_->setObjectName(QStringLiteral("btnEditMask"));
  grid->addWidget(new QLabel(QStringLiteral("Masku pro právě aktuální ústřednu lze zde změnit:"), box), 2, 0, 1, 2);
  grid->addWidget(btnEditMask_, 2, 2);
  locked_.push_back(btnEditMask_);
  page->layout()->addWidget(box);
  connect(browse, &QToolButton::clicked, this, &OptionsDialog::onBrowseConfig);
  connect(saveNew, &QPushButton::clicked, this, &OptionsDialog::onSaveNew);
  connect(btnEditMask_, &QPushButton::clicked, this, &OptionsDialog::onEditMask);

  auto* loading = group(" Způsob načítání dat ze souboru: ", page);
  grid = new QGridLayout(loading);
  rbStandard_ = new QRadioButton(QStringLiteral("Standardní (textový soubor s oddělovači řádků)."), loading);
  rbStandard_->setObjectName(QStringLiteral("rbStandard"));
  rbSpecial_ = new QRadioButton(QStringLiteral("Speciální: "), loading);
  rbSpecial_->setObjectName(QStringLiteral("rbSpecial"));
  editBegan_ = edit("editBegan", loading);
  editIgnore_ = edit("editIgnore", loading);
  cbSeparator_ = check("cbSeparator", "Oddělovač:", loading);
  editSeparator_ = edit("editSeparator", loading);
  cbFixSize_ = check("cbFixSize", "Pevná délka na pozici:", loading);
  editFixSize_ = edit("editFixSize", loading);
  cbPreferredExtRout_ = check("cbPreferredExtRout", "Externí program", loading);
  btnExchangeDefaults_ = new QPushButton(QStringLiteral("Nastav"), loading);
  btnExchangeDefaults_->setObjectName(QStringLiteral("btnExchangeDefaults"));
  grid->addWidget(rbStandard_, 0, 0, 1, 4);
  grid->addWidget(rbSpecial_, 1, 0, 1, 4);
  grid->addWidget(new QLabel(QStringLiteral("Začíná:"), loading), 2, 0);
  grid->addWidget(editBegan_, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("Ignorováno:"), loading), 2, 2);
  grid->addWidget(editIgnore_, 2, 3);
  grid->addWidget(cbSeparator_, 3, 0);
  grid->addWidget(editSeparator_, 3, 1);
  grid->addWidget(cbFixSize_, 3, 2);
  grid->addWidget(editFixSize_, 3, 3);
  grid->addWidget(cbPreferredExtRout_, 4, 0, 1, 2);
  grid->addWidget(btnExchangeDefaults_, 4, 3);
  locked_.insert(locked_.end(), {rbStandard_, rbSpecial_, btnExchangeDefaults_});
  // Whether the defaults button is shown is decided once, from the exchange type in work_ at
  // construction.
  btnExchangeDefaults_->setVisible(HasExchangeDefaults(work_.exCurrentType));
  page->layout()->addWidget(loading);
  static_cast<QVBoxLayout*>(page->layout())->addStretch();
  // The two radio buttons share a parent and so exclude each other. Listening to rbSpecial_ alone
  // therefore catches a switch in either direction.
  connect(rbSpecial_, &QRadioButton::toggled, this, &OptionsDialog::updateLoadingControls);
  connect(btnExchangeDefaults_, &QPushButton::clicked, this, &OptionsDialog::onExchangeDefaults);
}

// Builds the GSM gateway page. The GSM name field is not locked, but its switches and delay are.
void OptionsDialog::buildGsm() {
  QWidget* page = addTab(ui_->tabs, "GSM");
  auto* box = group(" Rozšíření parametrů pro GSM bránu: ", page);
  auto* form = new QFormLayout(box);
  editGsmName_ = edit("editGsmName", box);
  cbGsmPseudoImp_ = check("cbGsmPseudoImp", "Platný hovor při prvním gener. impulsu z GSM.", box);
  cbGsmStrict_ = check("cbGsmStrict", "Striktně dodržet délku volaného čísla.", box);
  spinGsmDelay_ = spin("spinGsmDelay", 65535, box);
  form->addRow(QStringLiteral("Označení GSM:"), editGsmName_);
  form->addRow(cbGsmPseudoImp_);
  form->addRow(cbGsmStrict_);
  form->addRow(new QLabel(QStringLiteral("Prodlevy provozu:"), box));
  form->addRow(QStringLiteral("Na GSM bráně:"), spinGsmDelay_);
  page->layout()->addWidget(box);
  static_cast<QVBoxLayout*>(page->layout())->addStretch();
  locked_.insert(locked_.end(), {cbGsmPseudoImp_, cbGsmStrict_, spinGsmDelay_});
}

// Builds one row per weekday with a start time, an end time and a working-day flag. None of these
// fields is added to locked_.
void OptionsDialog::buildDays() {
  QWidget* page = addTab(ui_->tabs, "Dny");
  auto* box = group(" Silný provoz: ", page);
  auto* grid = new QGridLayout(box);
  grid->addWidget(new QLabel(QStringLiteral("Začíná:"), box), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Končí:"), box), 0, 2);
  for (int i = 0; i < 7; ++i) {
    grid->addWidget(new QLabel(q(kWeekdayNames[static_cast<std::size_t>(i)]), box), i + 1, 0);
    // Object names carry the row index 0 to 6, so each widget gets its own name.
    editDayFrom_[i] = edit(("editDayFrom" + std::to_string(i)).c_str(), box);
    editDayTo_[i] = edit(("editDayTo" + std::to_string(i)).c_str(), box);
    cbWorkingDay_[i] = check(("cbWorkingDay" + std::to_string(i)).c_str(), "", box);
    for (QLineEdit* e : {editDayFrom_[i], editDayTo_[i]}) {
      // The 9 in the mask allows a digit without requiring one, so a field can be left blank.
      // accept() then checks the text with weekdayTimeField.
      e->setInputMask(QStringLiteral("99:99:99;_"));
      e->setMaximumWidth(90);
    }
    grid->addWidget(editDayFrom_[i], i + 1, 1);
    grid->addWidget(editDayTo_[i], i + 1, 2);
    grid->addWidget(cbWorkingDay_[i], i + 1, 3);
  }
  page->layout()->addWidget(box);
  static_cast<QVBoxLayout*>(page->layout())->addStretch();
}

// Builds the incoming-call page: the switch, the marker string and its character position, none of
// them locked.
void OptionsDialog::buildIncoming() {
  QWidget* page = addTab(ui_->tabs, "Příchozí");
  auto* box = group(" Příchozí hovory: ", page);
  auto* grid = new QGridLayout(box);
  cbIncoming_ = check("cbIncoming", "Příchozí hovory jsou uvozené řetězcem:", box);
  editIncoming_ = edit("editIncoming", box);
  editIncomingPosition_ = edit("editIncomingPosition", box);
  editIncomingPosition_->setMaximumWidth(60);
  grid->addWidget(cbIncoming_, 0, 0);
  grid->addWidget(editIncoming_, 0, 1, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("Na pozici:"), box), 1, 0, Qt::AlignRight);
  grid->addWidget(editIncomingPosition_, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("znaku."), box), 1, 2);
  grid->setColumnStretch(3, 1);
  page->layout()->addWidget(box);
  static_cast<QVBoxLayout*>(page->layout())->addStretch();
}

// Refills the program combo with the names for work_.defaultTariffGroup. A stored program number
// (1-based) takes precedence over the current selection: for example, defaultProgramNumber 3
// selects index 2. Only when the number is 0 is the current index kept. An index outside 0 to 4
// leaves nothing selected.
void OptionsDialog::fillTariffPrograms() {
  int keep = work_.defaultProgramNumber > 0 ? work_.defaultProgramNumber - 1 : cmbTariffProgram_->currentIndex();
  cmbTariffProgram_->clear();
  for (auto name : tariffProgramNames(work_.defaultTariffGroup)) cmbTariffProgram_->addItem(q(name));
  cmbTariffProgram_->setCurrentIndex(keep >= 0 && keep < 5 ? keep : -1);
}

// Copies work_ into every widget. The constructor, onDefaults and onExchangeDefaults call it, the
// last two after changing work_.
void OptionsDialog::load() {
  const TConfig& c = work_;
  auto bit = [&c](std::uint32_t b) { return (c.optParameters & b) != 0; };
  spinLocalDelay_->setValue(c.fiLocalDelay);
  spinForeignDelay_->setValue(c.fiForeignDelay);
  spinCityDelay_->setValue(c.fiCityDelay);
  spinOtherDelay_->setValue(c.fiOtherDelay);
  cbSubtractDelays_->setChecked(bit(opt::SubtractDelays));
  cmbLineTraffic_->setCurrentIndex(lineTrafficChoice(c.fiPreferencesTariff));
  // Only groups 0 and 1 have an entry. Any other value shows no selection, and collect then leaves
  // the stored group alone.
  cmbStationType_->setCurrentIndex(c.defaultTariffGroup < 2 ? c.defaultTariffGroup : -1);
  // This must follow the station type, because the program names depend on the group.
  fillTariffPrograms();
  cbDigital_->setChecked(c.syDigitalStL);
  spinPayUpTop_->setValue(c.fiPayUpTop);
  spinPayFinalTop_->setValue(c.fiPayFinalTop);
  spinImpLocal_->setValue(c.fiPayImpuls);
  spinImpFar_->setValue(c.fiPayImpulsFar);
  spinImpExt_->setValue(c.fiPayImpulsExt);
  spinImpMob_->setValue(c.fiPayImpulsMob);

  editOwnNumber_->setText(QString::fromStdString(c.syCallerNumber));
  editNatioSign_->setText(QString::fromStdString(c.fiNatioSign));
  cbNumberWidth_->setChecked(bit(opt::PseudoTariffWidth));
  spinSizeNum_->setValue(c.fiSizeNum);
  for (auto [cb, b] : optBits_) cb->setChecked(bit(b));
  cbExternalLoading_->setChecked(c.fiExternalRoutineLoading);
  cbForceActualization_->setChecked(c.syForceActualization);
  cbSkipErrors_->setChecked(c.sySkipErrorsOnLoading);
  cbCorrectDate_->setChecked(c.syCorrectBadComputerDate);

  spinLeftTab_->setValue(c.tiLeftTabelatorBy);
  spinLineWidth_->setValue(c.tiLptRightMargin);
  spinCopies_->setValue(c.tiCopyCount);
  spinFontTitle_->setValue(c.fontSizeTitle);
  spinFontHeader_->setValue(c.fontSizeHeader);
  spinFontList_->setValue(c.fontSizeList);
  spinFontFooter_->setValue(c.fontSizeFooter);
  cbPageFeed_->setChecked(c.tiMakePageFeet);
  cbToFile_->setChecked(c.tiPrintToFile);
  cbToPrinter_->setChecked(c.tiPrintToPrinter);
  cbToRtf_->setChecked(c.tiPrintToRTF);
  cbWriteHeader_->setChecked(c.tiWriteHeader);
  // An empty stored title shows kDefaultHeaderTitle, which collect then stores as if the user had
  // typed it.
  editHeaderTitle_->setText(QString::fromStdString(c.tiPrintHeaderTitle.empty() ? std::string(kDefaultHeaderTitle)
                                                                                 : c.tiPrintHeaderTitle));
  editHeaderTitle_->setEnabled(c.tiWriteHeader);
  cbPageNumbering_->setChecked(c.tiPageNumbering);
  cbHtml_->setChecked(c.fiWriteHTM);
  cbDbf_->setChecked(c.fiWriteDBF);
  cbOverwrite_->setChecked(c.tiLstOverWrite);
  cbHidePanel_->setChecked(c.tiPrinterPageHide);

  (c.syTypeLoading ? rbSpecial_ : rbStandard_)->setChecked(true);
  // Strings are shown through encodeControlText and read back through decodeControlText in
  // collect, so the two must stay inverse.
  editBegan_->setText(QString::fromStdString(encodeControlText(c.tlBeganStr)));
  editIgnore_->setText(QString::fromStdString(encodeControlText(c.tlIgnoreStr)));
  cbSeparator_->setChecked(c.tlSeparator);
  editSeparator_->setText(QString::fromStdString(encodeControlText(c.tlSeparatorStr)));
  cbFixSize_->setChecked(c.tlFixSize);
  editFixSize_->setText(QString::number(c.tlFixSizeCount));
  cbPreferredExtRout_->setChecked(c.tlPreferredExtrRout);
  // setChecked on a radio button that is already checked emits no toggled, so the field states are
  // refreshed explicitly.
  updateLoadingControls();

  editGsmName_->setText(QString::fromStdString(c.gsmOznaceni));
  cbGsmPseudoImp_->setChecked(c.gsmPseudoImpAs);
  cbGsmStrict_->setChecked(c.gsmStrictLength);
  spinGsmDelay_->setValue(c.gsmDelay);

  for (int i = 0; i < 7; ++i) {
    // Weekday i is mapped through kWeekdayDayTypeIndex to its slot in fiDayType; collect uses the
    // same mapping.
    const DayType& d = c.fiDayType[static_cast<std::size_t>(kWeekdayDayTypeIndex[static_cast<std::size_t>(i)])];
    editDayFrom_[i]->setText(QString::fromStdString(weekdayTimeText(d.from)));
    editDayTo_[i]->setText(QString::fromStdString(weekdayTimeText(d.to)));
    cbWorkingDay_[i]->setChecked(d.workingDay);
  }

  cbIncoming_->setChecked(c.fiIncomingSwitch);
  // An empty stored marker shows "INCOMING" as the default text.
  editIncoming_->setText(QString::fromStdString(c.fiIDIncomingStr.empty() ? std::string("INCOMING") : c.fiIDIncomingStr));
  editIncomingPosition_->setText(QString::number(c.fiIncomingPosition));
}

// The reverse of load. The own number is not written here: it reaches work_ only through
// acceptNumber. A combo with no selection (index -1) leaves the stored value unchanged.
void OptionsDialog::collect() {
  TConfig& c = work_;
  c.fiLocalDelay = static_cast<std::uint16_t>(spinLocalDelay_->value());
  c.fiForeignDelay = static_cast<std::uint16_t>(spinForeignDelay_->value());
  c.fiCityDelay = static_cast<std::uint16_t>(spinCityDelay_->value());
  c.fiOtherDelay = static_cast<std::uint16_t>(spinOtherDelay_->value());
  setBit(c.optParameters, opt::SubtractDelays, cbSubtractDelays_->isChecked());
  // A stored traffic kind without a choice (the mixed traffic) stays as it is.
  if (cmbLineTraffic_->currentIndex() >= 0)
    c.fiPreferencesTariff = kLineTrafficValues[static_cast<std::size_t>(cmbLineTraffic_->currentIndex())];
  if (cmbStationType_->currentIndex() >= 0) c.defaultTariffGroup = static_cast<std::uint8_t>(cmbStationType_->currentIndex());
  if (cmbTariffProgram_->currentIndex() >= 0)
    c.defaultProgramNumber = static_cast<std::uint8_t>(cmbTariffProgram_->currentIndex() + 1);
  c.syDigitalStL = cbDigital_->isChecked();
  c.fiPayUpTop = spinPayUpTop_->value();
  c.fiPayFinalTop = spinPayFinalTop_->value();
  c.fiPayImpuls = spinImpLocal_->value();
  c.fiPayImpulsFar = spinImpFar_->value();
  c.fiPayImpulsExt = spinImpExt_->value();
  c.fiPayImpulsMob = spinImpMob_->value();

  // The national prefixes are trimmed before they are stored; the header title and the GSM name
  // are stored as typed.
  c.fiNatioSign = s(editNatioSign_->text().trimmed());
  setBit(c.optParameters, opt::PseudoTariffWidth, cbNumberWidth_->isChecked());
  c.fiSizeNum = static_cast<std::uint8_t>(spinSizeNum_->value());
  for (auto [cb, b] : optBits_) setBit(c.optParameters, b, cb->isChecked());
  c.fiExternalRoutineLoading = cbExternalLoading_->isChecked();
  c.syForceActualization = cbForceActualization_->isChecked();
  c.sySkipErrorsOnLoading = cbSkipErrors_->isChecked();
  c.syCorrectBadComputerDate = cbCorrectDate_->isChecked();

  c.tiLeftTabelatorBy = static_cast<std::uint8_t>(spinLeftTab_->value());
  c.tiLptRightMargin = static_cast<std::uint8_t>(spinLineWidth_->value());
  c.tiCopyCount = static_cast<std::uint8_t>(spinCopies_->value());
  c.fontSizeTitle = static_cast<std::uint16_t>(spinFontTitle_->value());
  c.fontSizeHeader = static_cast<std::uint16_t>(spinFontHeader_->value());
  c.fontSizeList = static_cast<std::uint16_t>(spinFontList_->value());
  c.fontSizeFooter = static_cast<std::uint16_t>(spinFontFooter_->value());
  c.tiMakePageFeet = cbPageFeed_->isChecked();
  c.tiPrintToFile = cbToFile_->isChecked();
  c.tiPrintToPrinter = cbToPrinter_->isChecked();
  c.tiPrintToRTF = cbToRtf_->isChecked();
  c.tiWriteHeader = cbWriteHeader_->isChecked();
  c.tiPrintHeaderTitle = s(editHeaderTitle_->text());
  c.tiPageNumbering = cbPageNumbering_->isChecked();
  c.fiWriteHTM = cbHtml_->isChecked();
  c.fiWriteDBF = cbDbf_->isChecked();
  c.tiLstOverWrite = cbOverwrite_->isChecked();
  c.tiPrinterPageHide = cbHidePanel_->isChecked();

  c.syTypeLoading = rbSpecial_->isChecked();
  c.tlBeganStr = decodeControlText(s(editBegan_->text()));
  c.tlIgnoreStr = decodeControlText(s(editIgnore_->text()));
  c.tlSeparator = cbSeparator_->isChecked();
  c.tlSeparatorStr = decodeControlText(s(editSeparator_->text()));
  c.tlFixSize = cbFixSize_->isChecked();
  // The text field is converted with the uint16 maximum as its limit, to match the width of
  // tlFixSizeCount.
  c.tlFixSizeCount = static_cast<std::uint16_t>(numberFieldValue(s(editFixSize_->text()), 65535));
  c.tlPreferredExtrRout = cbPreferredExtRout_->isChecked();

  c.gsmOznaceni = s(editGsmName_->text());
  c.gsmPseudoImpAs = cbGsmPseudoImp_->isChecked();
  c.gsmStrictLength = cbGsmStrict_->isChecked();
  c.gsmDelay = static_cast<std::uint16_t>(spinGsmDelay_->value());

  for (int i = 0; i < 7; ++i) {
    DayType& d = c.fiDayType[static_cast<std::size_t>(kWeekdayDayTypeIndex[static_cast<std::size_t>(i)])];
    // A time that does not parse keeps the stored one. accept() rejects such text first, but
    // onDefaults, onRepair and onExchangeDefaults call collect without that check.
    if (auto from = weekdayTimeField(s(editDayFrom_[i]->text()))) d.from = *from;
    if (auto to = weekdayTimeField(s(editDayTo_[i]->text()))) d.to = *to;
    d.workingDay = cbWorkingDay_[i]->isChecked();
  }

  c.fiIncomingSwitch = cbIncoming_->isChecked();
  c.fiIDIncomingStr = s(editIncoming_->text());
  c.fiIncomingPosition = static_cast<std::uint8_t>(numberFieldValue(s(editIncomingPosition_->text()), 255));
}

// Re-run after the read-only flag changes. The loading fields are not in locked_ and follow the
// Special choice instead, so they are refreshed separately.
void OptionsDialog::applyLocks() {
  for (QWidget* w : locked_) w->setEnabled(!host_.readOnly);
  updateLoadingControls();
}

// The detail fields are enabled only for Special loading. Each line edit also gets a
// button-coloured background while disabled.
void OptionsDialog::updateLoadingControls() {
  bool special = rbSpecial_->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{editBegan_, editIgnore_, cbSeparator_, editSeparator_, cbFixSize_,
                                                    editFixSize_, cbPreferredExtRout_}) {
    w->setEnabled(special);
    // A disabled field takes the button-face colour.
    if (auto* e = qobject_cast<QLineEdit*>(w))
      e->setStyleSheet(special ? QString() : QStringLiteral("QLineEdit { background: palette(button); }"));
  }
}

// Uses the host's hook when one is given, otherwise setClientPlace with the shared TzuDM2002
// tables. Both receive work_ and can write into it.
bool OptionsDialog::acceptNumber(const std::string& number) {
  if (host_.acceptOwnNumber) return host_.acceptOwnNumber(work_, number);
  return setClientPlace(work_, TzuDM2002::shared(), number);
}

// An empty number, or one equal to the stored number, is not checked. A refused number only warns
// and returns focus to the field; OK repeats the check.
void OptionsDialog::onOwnNumberLeft() {
  std::string number = trim(s(editOwnNumber_->text()));
  if (number.empty() || number == work_.syCallerNumber) return;
  if (!acceptNumber(number)) {
    ShowMessageWithSound(TSoundType::sndWarn, q(optionstext::BadOwnNumber), MessageKind::Error, false, this);
    editOwnNumber_->setFocus();
  }
}

// collect runs first so that edits in fields the defaults do not cover are kept; load then shows
// the result.
void OptionsDialog::onDefaults() {
  collect();
  applyOptionsDefaults(work_);
  load();
}

// collect runs first so work_ holds the current edits before the paths are repaired. No load
// follows, so the widgets are not refreshed.
void OptionsDialog::onRepair() {
  collect();
  repairOutputPaths(work_);
}

// The hook returns the new read-only state. An empty result leaves the locks as they are, and a
// value re-applies them immediately.
void OptionsDialog::onAtStart() {
  if (!host_.runStartParams) return;
  if (auto readOnly = host_.runStartParams()) {
    host_.readOnly = *readOnly;
    applyLocks();
  }
}

// Browsing starts from the field's text or, when the field is empty, from the program folder.
void OptionsDialog::onBrowseConfig() {
  FileDialogRequest r;
  r.mode = FileDialogRequest::Mode::Save;
  r.title = QStringLiteral("Novou konfiguraci uložit do:");
  r.folder = editNewConfig_->text().isEmpty() ? QString::fromStdString(host_.programFolder) : editNewConfig_->text();
  r.filter = qtFileFilter(q(optionstext::ConfigurationFilter));
  QString file = chooseFile(this, r);
  if (!file.isEmpty()) editNewConfig_->setText(file);
}

// An empty field only warns. A name without a suffix gets ".dt": "abc" becomes "abc.dt", while
// "abc.txt" is unchanged. The completed name is written back to the field before it is handed to
// the host.
void OptionsDialog::onSaveNew() {
  QString file = editNewConfig_->text().trimmed();
  if (file.isEmpty()) {
    ShowMessageWithSound(QStringLiteral("WAVESND37"), q(optionstext::NoConfigurationFile), MessageKind::Warning, false,
                         this);
    return;
  }
  // The field's default extension.
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".dt");
  editNewConfig_->setText(file);
  if (host_.installExchange) host_.installExchange(s(file));
}

// Editing starts from a mask already edited in this dialog, or else from the host's mask,
// lowercased. The result is kept only after both confirmations and is stored lowercased in
// newMask_, not in the config. Declining either question keeps the earlier value.
void OptionsDialog::onEditMask() {
  if (!host_.editMask) return;
  std::string current = lowerAscii(newMask_ ? *newMask_ : host_.mask);
  auto mask = host_.editMask(current);
  if (!mask) return;
  if (!askYesNo(this, q(optionstext::ConfirmMaskChange))) return;
  if (!askYesNo(this, q(optionstext::ConfirmReally))) return;
  newMask_ = lowerAscii(*mask);
}

// Asks first. After the user confirms it collects, applies the exchange defaults to work_, and
// reloads every widget.
void OptionsDialog::onExchangeDefaults() {
  if (!askYesNo(this, q(optionstext::ConfirmExchangeDefaults))) return;
  collect();
  ApplyExchangeDefaults(work_);
  load();
}

// The checks run in order: own number present, own number accepted, then weekday times. The first
// failure switches to its tab, focuses the field and keeps the dialog open.
void OptionsDialog::accept() {
  // The own number must be given and known to the numbering tables.
  std::string number = trim(s(editOwnNumber_->text()));
  if (number.empty()) {
    // The field's parent is its group box, and the group box's parent is the tab page, so this
    // selects the page that holds the field.
    ui_->tabs->setCurrentWidget(editOwnNumber_->parentWidget()->parentWidget());
    ShowMessageWithSound(TSoundType::sndWarn, q(optionstext::OwnNumberMissing), MessageKind::Warning, false, this);
    editOwnNumber_->setFocus();
    return;
  }
  // acceptNumber may already write into work_ here. Since collect does not touch the own number,
  // that result survives into config_.
  if (!acceptNumber(number)) {
    ui_->tabs->setCurrentWidget(editOwnNumber_->parentWidget()->parentWidget());
    ShowMessageWithSound(TSoundType::sndWarn, q(optionstext::OwnNumberRefused), MessageKind::Warning, false, this);
    editOwnNumber_->setFocus();
    return;
  }
  // A weekday time is either empty or a time of day.
  for (int i = 0; i < 7; ++i)
    for (QLineEdit* e : {editDayFrom_[i], editDayTo_[i]})
      if (!weekdayTimeField(s(e->text()))) {
        ui_->tabs->setCurrentWidget(e->parentWidget()->parentWidget());
        e->setFocus();
        e->selectAll();
        return;
      }
  // Only after every check passes are the widgets collected and the whole working copy assigned to
  // the caller's config.
  collect();
  config_ = work_;
  QDialog::accept();
}

// Returns false on Cancel, leaving config untouched. On OK the config has already been written by
// accept(), and *newMask, when a pointer is given, receives the dialog's newMask(). A null newMask
// is allowed.
bool ShowOptions(TConfig& config, OptionsHost host, std::optional<std::string>* newMask, QWidget* parent) {
  OptionsDialog dialog(config, std::move(host), parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  if (newMask) *newMask = dialog.newMask();
  return true;
}

}  // namespace zunda::ui
