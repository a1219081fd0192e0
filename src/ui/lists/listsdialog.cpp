/*
 * Edits the list sections of the configuration data, one tab per section, with the internet bands
 * on a tab of their own. Each Page copies its section's lines at construction; inserts, deletes,
 * file loads and bulk commands work on those copies, set page.changed, and fill() redraws the list
 * widget from them. The services tab keeps its lines in display form and converts them back to
 * stored form for checks and saving. The internet tab keeps parsed bands in bands_, two per
 * sub-tab, with its editors writing straight into them, and internetLines() turns them back into
 * text. accept() checks the X-Call hours, writes config fields, passes three lists through
 * finishListsDialog and copies the pages back into their sections.
 */
#include "ui/lists/listsdialog.h"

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
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/commatext.h"
#include "core/error.h"
#include "core/picture.h"
#include "core/strutil.h"
#include "shell/optionsform.h"
#include "tariffs/userlists.h"
#include "ui/common/dialogs.h"
#include "ui/lists/tariffprogramdialog.h"
#include "ui/shell/shellcontext.h"
#include "ui_listsdialog.h"

namespace zunda::ui {

namespace {

// The explicit size lets a view that is not null-terminated be read as UTF-8.
QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

QLineEdit* edit(const char* name, QWidget* parent) {
  auto* w = new QLineEdit(parent);
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

QSpinBox* seconds(const char* name, QWidget* parent) {
  auto* w = new QSpinBox(parent);
  w->setObjectName(QString::fromLatin1(name));
  // Seconds from 0 to 3600; fillInternetPairs widens the range for its own boxes.
  w->setRange(0, 3600);
  return w;
}

QDoubleSpinBox* price(const char* name, QWidget* parent) {
  auto* w = new QDoubleSpinBox(parent);
  w->setObjectName(QString::fromLatin1(name));
  // Prices from 0 to 9999 with two decimals.
  w->setRange(0, 9999);
  w->setDecimals(2);
  return w;
}

}  // namespace

ListsDialog::ListsDialog(ConfigData& data, TConfig& config, int onlyTab, ListLines builtinInternet, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::ListsDialog>()), data_(data), config_(config) {
  ui_->setupUi(this);
  // Button texts are set explicitly instead of the platform's standard captions.
  ui_->buttonBox->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  ui_->buttonBox->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Zrušit"));
  // Title and section per Tab value in enumerator order; index t must match the Tab enumerators
  // used below.
  static constexpr std::array<std::pair<const char*, const char*>, TabCount> tabs = {{{"Uzle", "UZL"},
                                                                                        {"Svět", "MSC"},
                                                                                        {"Služby", "SPC"},
                                                                                        {"X-Call", "XCL"},
                                                                                        {"Svátky", "SV"},
                                                                                        {"Poboč.", "INT"},
                                                                                        {"Vn.Lin.", "EXT"},
                                                                                        {"Seznam", "SC"},
                                                                                        {"I-Call", "ICL"}}};
  // -1 marks a tab that was not built, so currentTab never maps a widget tab to it.
  tabIndex_.fill(-1);
  for (int t = 0; t < TabCount; ++t) {
    Page& page = pages_[static_cast<std::size_t>(t)];
    page.section = tabs[static_cast<std::size_t>(t)].second;
    // A section missing from the data leaves the page empty.
    if (const Lines* lines = data_.section(page.section)) page.lines = *lines;
    // The internet page is given lines from internetLinesForEditing, which also receives the
    // built-in bands.
    if (t == ICall) page.lines = internetLinesForEditing(page.lines, builtinInternet);
    // Opened with every tab, the keyed lists are shown sorted by their first field.
    if (onlyTab < 0 && (t == Nodes || t == World || t == Services || t == XCall || t == Numbers || t == Extensions))
      sortByFirstField(page.section, page.lines);
    // Services are converted to display form after sorting, so the sort sees the stored form.
    if (t == Services) page.lines = servicesToDisplay(page.lines);
    // With onlyTab set, only that tab is built, but every page still holds its section's lines.
    if (onlyTab < 0 || onlyTab == t) buildPage(static_cast<Tab>(t), tabs[static_cast<std::size_t>(t)].first, page.section);
  }
  // The full dialog opens on the number list tab.
  if (onlyTab < 0) ui_->tabs->setCurrentIndex(tabIndex_[Numbers]);

  auto button = [this](const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    b->setObjectName(QString::fromLatin1(name));
    // New buttons go before the row's last item, which stays at the end of the row.
    ui_->buttonRow->insertWidget(ui_->buttonRow->count() - 1, b);
    return b;
  };
  connect(button("btnInsert", "&Vlož"), &QPushButton::clicked, this, &ListsDialog::insertEntry);
  connect(button("btnDelete", "&Smaž"), &QPushButton::clicked, this, &ListsDialog::deleteEntry);
  connect(button("btnSave", "&Ulož"), &QPushButton::clicked, this, &ListsDialog::saveToFile);
  auto* files = new QToolButton(this);
  files->setObjectName(QStringLiteral("btnFiles"));
  files->setText(QStringLiteral("Soubor"));
  files->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(files);
  connect(menu->addAction(QStringLiteral("Načti ze souboru")), &QAction::triggered, this, [this] { loadFromFile(false); });
  connect(menu->addAction(QStringLiteral("Přidej ze souboru")), &QAction::triggered, this, [this] { loadFromFile(true); });
  files->setMenu(menu);
  ui_->buttonRow->insertWidget(ui_->buttonRow->count() - 1, files);
  // The stretch separates the added buttons from that last item.
  ui_->buttonRow->insertStretch(ui_->buttonRow->count() - 1);
  // accepted goes to this class's accept, which can refuse to close the dialog.
  connect(ui_->buttonBox, &QDialogButtonBox::accepted, this, &ListsDialog::accept);
  connect(ui_->buttonBox, &QDialogButtonBox::rejected, this, &ListsDialog::reject);
}

ListsDialog::~ListsDialog() = default;

void ListsDialog::buildPage(Tab tab, const char* title, const char* section) {
  Page& page = pages_[tab];
  page.widget = new QWidget(ui_->tabs);
  auto* layout = new QVBoxLayout(page.widget);
  // The internet tab has no list widget, so fill() returns early for it.
  if (tab == ICall) {
    buildInternetPage(page);
    tabIndex_[tab] = ui_->tabs->addTab(page.widget, QString::fromUtf8(title));
    return;
  }
  page.list = new QListWidget(page.widget);
  page.list->setObjectName(QStringLiteral("list") + QString::fromLatin1(section));
  page.list->setMinimumSize(520, 220);
  page.list->setFont(QFont(QStringLiteral("Monospace")));
  layout->addWidget(page.list);
  if (tab == Services) buildServiceFields(page);
  else if (tab == XCall) buildXCallFields(page);
  else if (tab == Nodes) buildNodeFields(page);
  else if (tab == World) buildWorldFields(page);
  else if (tab == Numbers) buildNumberFields(page);
  else {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Nová položka:"), page.widget));
    // The generic entry is named after its section, e.g. "entrySV".
    page.entry = edit((std::string("entry") + section).c_str(), page.widget);
    row->addWidget(page.entry);
    layout->addLayout(row);
  }
  if (tab == OutsideLines) {
    auto* all = new QToolButton(page.widget);
    all->setObjectName(QStringLiteral("btnAllLines"));
    all->setText(QStringLiteral("Všem linkám"));
    all->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(all);
    static constexpr std::pair<const char*, AllLinesCommand> commands[] = {
        {"Vše s tarif.imp.", AllLinesCommand::MeteringImpulses}, {"Vše pseudotarif", AllLinesCommand::Pseudotariff},
        {"Vše časový tarif", AllLinesCommand::TimeImpulses},     {"Vše StartUp imp.", AllLinesCommand::StartImpulse},
        {"Vše účtovat", AllLinesCommand::Account},               {"Vše digitální", AllLinesCommand::Digital},
        {"Vše tp HOME", AllLinesCommand::HomeProgram},           {"Vše tp BUSINESS", AllLinesCommand::BusinessProgram}};
    for (auto [text, command] : commands)
      connect(menu->addAction(QString::fromUtf8(text)), &QAction::triggered, this, [this, c = command] { applyToAll(c); });
    all->setMenu(menu);
    layout->addWidget(all, 0, Qt::AlignLeft);
  }
  tabIndex_[tab] = ui_->tabs->addTab(page.widget, QString::fromUtf8(title));
  // Fills the list once the page is in place.
  fill(tab);
}

void ListsDialog::buildServiceFields(Page& page) {
  auto* box = new QGroupBox(QStringLiteral(" Nová služba: "), page.widget);
  auto* grid = new QGridLayout(box);
  editSvcPattern_ = edit("editSvcPattern", box);
  editSvcName_ = edit("editSvcName", box);
  spinSvcStrongPrice_ = price("spinSvcStrongPrice", box);
  spinSvcStrongFirst_ = seconds("spinSvcStrongFirst", box);
  spinSvcStrongQuantum_ = seconds("spinSvcStrongQuantum", box);
  spinSvcWeakPrice_ = price("spinSvcWeakPrice", box);
  spinSvcWeakFirst_ = seconds("spinSvcWeakFirst", box);
  spinSvcWeakQuantum_ = seconds("spinSvcWeakQuantum", box);
  grid->addWidget(new QLabel(QStringLiteral("Číslo:"), box), 0, 0);
  grid->addWidget(editSvcPattern_, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Název:"), box), 0, 2);
  grid->addWidget(editSvcName_, 0, 3, 1, 3);
  int row = 1;
  // Two rows, strong traffic then weak, each with price, first interval and quantum.
  for (auto [label, p, f, qn] : {std::tuple{"Silný provoz - cena:", spinSvcStrongPrice_, spinSvcStrongFirst_,
                                            spinSvcStrongQuantum_},
                                 std::tuple{"Slabý provoz - cena:", spinSvcWeakPrice_, spinSvcWeakFirst_,
                                            spinSvcWeakQuantum_}}) {
    grid->addWidget(new QLabel(QString::fromUtf8(label), box), row, 0);
    grid->addWidget(p, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("První interval:"), box), row, 2);
    grid->addWidget(f, row, 3);
    grid->addWidget(new QLabel(QStringLiteral("Kvantum:"), box), row, 4);
    grid->addWidget(qn, row, 5);
    ++row;
  }
  page.widget->layout()->addWidget(box);
}

void ListsDialog::buildXCallFields(Page& page) {
  auto* box = new QGroupBox(QStringLiteral(" Nové X-Call volání: "), page.widget);
  auto* grid = new QGridLayout(box);
  editXcPrefix_ = edit("editXcPrefix", box);
  editXcName_ = edit("editXcName", box);
  spinXcPrice_ = price("spinXcPrice", box);
  spinXcFirst_ = seconds("spinXcFirst", box);
  spinXcQuantum_ = seconds("spinXcQuantum", box);
  grid->addWidget(new QLabel(QStringLiteral("Předvolba:"), box), 0, 0);
  grid->addWidget(editXcPrefix_, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Název:"), box), 0, 2);
  grid->addWidget(editXcName_, 0, 3, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("Cena:"), box), 1, 0);
  grid->addWidget(spinXcPrice_, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("První interval:"), box), 1, 2);
  grid->addWidget(spinXcFirst_, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("Kvantum:"), box), 1, 4);
  grid->addWidget(spinXcQuantum_, 1, 5);
  page.widget->layout()->addWidget(box);

  auto* hours = new QGroupBox(page.widget);
  auto* row = new QHBoxLayout(hours);
  editXcFrom_ = edit("editXcFrom", hours);
  editXcTo_ = edit("editXcTo", hours);
  for (QLineEdit* e : {editXcFrom_, editXcTo_}) {
    // The input mask keeps the form hh:mm:ss with "_" for blanks; accept() parses the text with
    // weekdayTimeField.
    e->setInputMask(QStringLiteral("99:99:99;_"));
    e->setMaximumWidth(90);
  }
  // The hours start from the configuration and are written back only in accept().
  editXcFrom_->setText(QString::fromStdString(weekdayTimeText(config_.fiXCallFrom)));
  editXcTo_->setText(QString::fromStdString(weekdayTimeText(config_.fiXCallTo)));
  cbXcWeekends_ = new QCheckBox(QStringLiteral("Víkendy a svátky"), hours);
  cbXcWeekends_->setObjectName(QStringLiteral("cbXcWeekends"));
  cbXcWeekends_->setChecked(config_.fiXCallWeekends);
  row->addWidget(new QLabel(QStringLiteral("Doba provozu od - do:"), hours));
  row->addWidget(editXcFrom_);
  row->addWidget(new QLabel(QStringLiteral("-"), hours));
  row->addWidget(editXcTo_);
  row->addWidget(cbXcWeekends_);
  row->addStretch();
  page.widget->layout()->addWidget(hours);
}

void ListsDialog::fill(Tab tab) {
  Page& page = pages_[tab];
  if (!page.list) return;
  // The current row is kept across the refill and clamped to the new last row, e.g. row 5 with
  // three lines left becomes row 2; an empty list gives -1.
  int row = page.list->currentRow();
  page.list->clear();
  for (const std::string& line : page.lines) page.list->addItem(QString::fromStdString(line));
  if (row >= page.list->count()) row = page.list->count() - 1;
  page.list->setCurrentRow(row);
}

int ListsDialog::currentTab() const {
  // Maps the widget's current tab back to its Tab value through tabIndex_; -1 when none matches.
  for (int t = 0; t < TabCount; ++t)
    if (tabIndex_[static_cast<std::size_t>(t)] == ui_->tabs->currentIndex()) return t;
  return -1;
}

void ListsDialog::warn(std::string_view text) {
  ShowMessageWithSound(TSoundType::sndWarn, q(text), MessageKind::Warning, false, this);
}

std::string ListsDialog::serviceFromFields() {
  // Both pattern and name are required; an empty return tells insertEntry there is nothing to
  // insert.
  if (editSvcPattern_->text().trimmed().isEmpty() || editSvcName_->text().trimmed().isEmpty()) {
    warn(kTextFillAllFields);
    return {};
  }
  NewService s;
  s.pattern = editSvcPattern_->text().trimmed().toStdString();
  s.name = editSvcName_->text().trimmed().toStdString();
  s.strongPrice = spinSvcStrongPrice_->value();
  s.strongFirst = spinSvcStrongFirst_->value();
  s.strongQuantum = spinSvcStrongQuantum_->value();
  s.weakPrice = spinSvcWeakPrice_->value();
  s.weakFirst = spinSvcWeakFirst_->value();
  s.weakQuantum = spinSvcWeakQuantum_->value();
  // The user's answer decides how makeServiceLine builds the line.
  bool dependsOnPrograms = askYesNo(this, q(kTextServiceDependsOnPrograms));
  return makeServiceLine(s, dependsOnPrograms);
}

std::string ListsDialog::xcallFromFields() {
  if (editXcPrefix_->text().trimmed().isEmpty() || editXcName_->text().trimmed().isEmpty()) {
    warn(kTextFillAllFields);
    return {};
  }
  return makeXCallLine(editXcPrefix_->text().trimmed().toStdString(), editXcName_->text().trimmed().toStdString(),
                       spinXcPrice_->value(), spinXcFirst_->value(), spinXcQuantum_->value());
}

bool ListsDialog::insertLine(Page& page, const std::string& line) {
  std::string_view section = page.section;
  // Services are checked in stored form, while the page keeps the display form.
  std::string stored = section == "SPC" ? servicesFromDisplay({line}).front() : line;
  if (auto why = checkListLine(section, stored)) {
    // Holidays get a fixed message instead of the checker's text.
    warn(section == "SV" ? kTextBadHolidayDate : std::string_view(*why));
    return false;
  }
  // The number list places entries with insertNumberEntry; other lists insert after the current
  // row, or at the end with no row selected.
  if (section == "SC") {
    insertNumberEntry(page.lines, line);
  } else {
    int row = page.list->currentRow();
    // With row 2 selected the new line becomes index 3.
    auto at = row < 0 ? page.lines.end() : page.lines.begin() + row + 1;
    page.lines.insert(at, line);
  }
  page.changed = true;
  return true;
}

void ListsDialog::insertEntry() {
  int tab = currentTab();
  if (tab < 0) return;
  Page& page = pages_[static_cast<std::size_t>(tab)];
  std::string line;
  if (tab == Services) {
    line = serviceFromFields();
    // The line goes to insertLine in display form; insertLine converts it back to stored form for
    // its check.
    if (!line.empty()) line = servicesToDisplay({line}).front();
  } else if (tab == XCall) {
    line = xcallFromFields();
  } else if (tab == Nodes) {
    line = nodeFromFields();
  } else if (tab == World) {
    line = worldFromFields();
  } else if (tab == Numbers) {
    line = numberFromFields();
  } else if (tab == ICall) {
    // A new pair of bands, a copy of the current one, to be adjusted.
    int pair = currentPair();
    // A pair is added only while one is selected and the band count stays below twice the number
    // of minimums, one minimum per pair.
    if (pair < 0 || bands_.size() >= 2 * icallMinimums_.size()) return;
    // The current pair is copied right after itself: pair 1 of bands A0 A1 B0 B1 gives A0 A1 B0 B1
    // B0 B1, and the new pair is selected.
    auto at = bands_.begin() + 2 * pair + 2;
    std::vector<TInternetTariff2002> copy(bands_.begin() + 2 * pair, at);
    bands_.insert(at, copy.begin(), copy.end());
    page.changed = true;
    fillInternetPairs();
    icallTabs_->setCurrentIndex(pair + 1);
    return;
  } else {
    line = trim(page.entry->text().toStdString());
    // An empty entry warns, and the empty line ends the insert below.
    if (line.empty()) warn(kTextFillAllFields);
  }
  // After a failed insert the entry keeps its text so it can be corrected.
  if (line.empty() || !insertLine(page, line)) return;
  if (page.entry) page.entry->clear();
  fill(static_cast<Tab>(tab));
}

void ListsDialog::deleteEntry() {
  int tab = currentTab();
  if (tab < 0) return;
  Page& page = pages_[static_cast<std::size_t>(tab)];
  // On the internet tab the whole current pair is removed, after confirmation.
  if (tab == ICall) {
    int pair = currentPair();
    if (pair < 0 || !askYesNo(this, q(kTextConfirmDelete))) return;
    bands_.erase(bands_.begin() + 2 * pair, bands_.begin() + 2 * pair + 2);
    page.changed = true;
    fillInternetPairs();
    return;
  }
  int row = page.list->currentRow();
  // Nothing happens without a selected row inside the lines.
  if (row < 0 || row >= static_cast<int>(page.lines.size())) return;
  if (!askYesNo(this, q(kTextConfirmDelete))) return;
  page.lines.erase(page.lines.begin() + row);
  page.changed = true;
  fill(static_cast<Tab>(tab));
}

void ListsDialog::saveToFile() {
  int tab = currentTab();
  if (tab < 0) return;
  Page& page = pages_[static_cast<std::size_t>(tab)];
  QString ext = QString::fromStdString(listFileExtension(page.section));
  FileDialogRequest r;
  r.mode = FileDialogRequest::Mode::Save;
  r.title = QStringLiteral("Uložení seznamu");
  r.filter = QStringLiteral("Seznamy (*.%1);;Všechny soubory (*)").arg(ext);
  QString file = chooseFile(this, r);
  if (file.isEmpty()) return;
  // A file name typed without an extension gets the list's extension.
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".") + ext;
  // The file gets stored form: services converted back, internet bands formatted from bands_.
  ListLines lines = tab == Services ? servicesFromDisplay(page.lines) : tab == ICall ? internetLines() : page.lines;
  try {
    writeListFile(file.toStdString(), lines);
  } catch (const std::exception& e) {
    ShowMessageWithSound(TSoundType::sndErr, QString::fromStdString(e.what()), MessageKind::Error, false, this);
  }
}

void ListsDialog::loadFromFile(bool append) {
  int tab = currentTab();
  if (tab < 0) return;
  Page& page = pages_[static_cast<std::size_t>(tab)];
  QString ext = QString::fromStdString(listFileExtension(page.section));
  FileDialogRequest r;
  r.title = append ? QStringLiteral("Přidej ze souboru") : QStringLiteral("Načti ze souboru");
  r.filter = QStringLiteral("Seznamy (*.%1);;Všechny soubory (*)").arg(ext);
  QString file = chooseFile(this, r);
  if (file.isEmpty()) return;
  ListLines lines;
  try {
    lines = readListFile(file.toStdString());
  } catch (const std::exception& e) {
    ShowMessageWithSound(TSoundType::sndErr, QString::fromStdString(e.what()), MessageKind::Error, false, this);
    return;
  }
  // A file with lines the list cannot take is refused whole, so that the list never holds half of it.
  std::vector<std::string> problems = checkListFile(page.section, lines);
  if (!problems.empty()) {
    ShowMessageWithSound(TSoundType::sndWarn, QString::fromStdString(join(problems, "\n")), MessageKind::Warning, false,
                         this);
    return;
  }
  // Checks run on the file's stored form; only then are services turned into display form.
  if (tab == Services) lines = servicesToDisplay(lines);
  // Internet lines are first rebuilt from the edited bands, so appending adds after them, and
  // takeInternetLines parses the whole result back into bands_.
  if (tab == ICall) page.lines = internetLines();
  if (!append) page.lines.clear();
  // Loading replaces the list, adding appends at the end.
  page.lines.insert(page.lines.end(), lines.begin(), lines.end());
  page.changed = true;
  if (tab == ICall) takeInternetLines(page.lines);
  fill(static_cast<Tab>(tab));
}

void ListsDialog::applyToAll(AllLinesCommand c) {
  // Always acts on the outside lines page, whichever tab is current.
  Page& page = pages_[OutsideLines];
  applyToAllLines(page.lines, c);
  page.changed = true;
  fill(OutsideLines);
}

void ListsDialog::accept() {
  // The X-Call hour fields exist only when the X-Call tab was built.
  if (editXcFrom_) {
    auto from = weekdayTimeField(editXcFrom_->text().toStdString());
    auto to = weekdayTimeField(editXcTo_->text().toStdString());
    if (!from || !to) {
      ui_->tabs->setCurrentIndex(tabIndex_[XCall]);
      (from ? editXcTo_ : editXcFrom_)->setFocus();
      return;
    }
    // A negative parsed time is stored as 0.
    config_.fiXCallFrom = *from < 0 ? 0 : *from;
    config_.fiXCallTo = *to < 0 ? 0 : *to;
    config_.fiXCallWeekends = cbXcWeekends_->isChecked();
  }
  // The internet tab exists only when it was built; its bands and minimums are written back from
  // the edited state.
  if (icallTabs_) {
    pages_[ICall].lines = internetLines();
    config_.fiICallMinValue = icallMinimums_;
  }
  ListLines services = pages_[Services].lines;
  ListLines world = pages_[World].lines;
  ListLines xcall = pages_[XCall].lines;
  // The three lists pass through finishListsDialog, and the returned versions are what gets
  // written.
  finishListsDialog(services, world, xcall);
  pages_[Services].lines = services;
  pages_[World].lines = world;
  pages_[XCall].lines = xcall;
  for (int t = 0; t < TabCount; ++t) {
    Page& page = pages_[static_cast<std::size_t>(t)];
    // The internet bands are written only when edited: until then [ICL] stays empty and the
    // built-in bands apply.
    if (t == ICall && !page.changed) continue;
    // Sections the data does not have are skipped.
    if (Lines* lines = data_.section(page.section)) *lines = page.lines;
  }
  QDialog::accept();
}

// ---- The per-tab fields of a new entry.

void ListsDialog::buildNodeFields(Page& page) {
  auto* box = new QGroupBox(QStringLiteral(" Nový uzel: "), page.widget);
  auto* grid = new QGridLayout(box);
  editNodePrefix_ = edit("editNodePrefix", box);
  editNodeName_ = edit("editNodeName", box);
  cbNodeLocal_ = new QCheckBox(QStringLiteral("Jedná se o místní uzel"), box);
  cbNodeLocal_->setObjectName(QStringLiteral("cbNodeLocal"));
  grid->addWidget(new QLabel(QStringLiteral("Provolba:"), box), 0, 0);
  grid->addWidget(editNodePrefix_, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Název:"), box), 0, 2);
  grid->addWidget(editNodeName_, 0, 3);
  grid->addWidget(cbNodeLocal_, 1, 1, 1, 3);
  page.widget->layout()->addWidget(box);
}

void ListsDialog::buildWorldFields(Page& page) {
  auto* box = new QGroupBox(QStringLiteral(" Nová země: "), page.widget);
  auto* grid = new QGridLayout(box);
  editWPrefix_ = edit("editWPrefix", box);
  editWName_ = edit("editWName", box);
  comboWKind_ = new QComboBox(box);
  comboWKind_->setObjectName(QStringLiteral("comboWKind"));
  comboWKind_->addItems({QString(), QStringLiteral("USA"), QStringLiteral("Kanada"), QStringLiteral("Rusko"),
                         QStringLiteral("Kazachstán")});
  spinWHomeStrong_ = price("spinWHomeStrong", box);
  spinWHomeWeak_ = price("spinWHomeWeak", box);
  spinWBusStrong_ = price("spinWBusStrong", box);
  spinWBusWeak_ = price("spinWBusWeak", box);
  grid->addWidget(new QLabel(QStringLiteral("Předvolba:"), box), 0, 0);
  grid->addWidget(editWPrefix_, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Název:"), box), 0, 2);
  grid->addWidget(editWName_, 0, 3);
  grid->addWidget(comboWKind_, 0, 4);
  grid->addWidget(new QLabel(QStringLiteral("HOME silný:"), box), 1, 0);
  grid->addWidget(spinWHomeStrong_, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("HOME slabý:"), box), 1, 2);
  grid->addWidget(spinWHomeWeak_, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("BUSINESS silný:"), box), 2, 0);
  grid->addWidget(spinWBusStrong_, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("BUSINESS slabý:"), box), 2, 2);
  grid->addWidget(spinWBusWeak_, 2, 3);
  page.widget->layout()->addWidget(box);
}

void ListsDialog::buildNumberFields(Page& page) {
  auto* box = new QGroupBox(QStringLiteral(" Nové číslo: "), page.widget);
  auto* grid = new QGridLayout(box);
  editScNumber_ = edit("editScNumber", box);
  editScCode_ = edit("editScCode", box);
  editScCode_->setToolTip(QStringLiteral("0 beze změny, I neúčtovat, S/C a procento: sleva v silném/slabém provozu"));
  editScName_ = edit("editScName", box);
  comboScOperator_ = new QComboBox(box);
  comboScOperator_->setObjectName(QStringLiteral("comboScOperator"));
  comboScOperator_->addItem(QString());
  for (const char* o : {"601 - Telefónica O2 GSM", "602 - Telefónica O2 GSM", "606 - Telefónica O2 GSM",
                        "607 - Telefónica O2 GSM", "72 - Telefónica O2 GSM", "603 - T-mobile", "604 - T-mobile",
                        "605 - T-mobile", "73 - T-mobile", "608 - Vodafone", "77 - Vodafone"})
    comboScOperator_->addItem(QString::fromUtf8(o));
  grid->addWidget(new QLabel(QStringLiteral("Číslo:"), box), 0, 0);
  grid->addWidget(editScNumber_, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Kód:"), box), 0, 2);
  grid->addWidget(editScCode_, 0, 3);
  grid->addWidget(new QLabel(QStringLiteral("Operátor:"), box), 0, 4);
  grid->addWidget(comboScOperator_, 0, 5);
  grid->addWidget(new QLabel(QStringLiteral("Jméno:"), box), 1, 0);
  grid->addWidget(editScName_, 1, 1, 1, 5);
  page.widget->layout()->addWidget(box);
}

std::string ListsDialog::nodeFromFields() {
  std::string prefix = trim(editNodePrefix_->text().toStdString());
  std::string name = trim(editNodeName_->text().toStdString());
  if (prefix.empty() || name.empty()) {
    warn(kTextFillAllFields);
    return {};
  }
  // Prefix "12", name "North", not local gives "12=0,North".
  return prefix + "=" + (cbNodeLocal_->isChecked() ? "1," : "0,") + name;
}

std::string ListsDialog::worldFromFields() {
  TWorldTariff2002 w;
  w.prefix = trim(editWPrefix_->text().toStdString());
  w.name = trim(editWName_->text().toStdString());
  if (w.prefix.empty() || w.name.empty()) {
    warn(kTextFillAllFields);
    return {};
  }
  // Index 0 is the empty choice, kind 0; -1 with no selection also becomes 0.
  w.kind = static_cast<std::uint8_t>(std::max(0, comboWKind_->currentIndex()));  // 1..4 USA … Kazachstán
  w.prices = {spinWHomeWeak_->value(), spinWHomeStrong_->value(), spinWBusWeak_->value(),
              spinWBusStrong_->value(), spinWBusWeak_->value(),   spinWBusStrong_->value()};
  return formatWorldLine(w);
}

std::string ListsDialog::numberFromFields() {
  std::string number = trim(editScNumber_->text().toStdString());
  std::string name = trim(editScName_->text().toStdString());
  if (number.empty() || name.empty()) {
    warn(kTextFillAllFields);
    return {};
  }
  std::string code = trim(editScCode_->text().toStdString());
  // An empty code becomes "0".
  if (code.empty()) code = "0";
  QString op = comboScOperator_->currentText();
  // Number "777123", code "I" and an operator item starting "77 - " give "777123=I;77,Name".
  if (!op.isEmpty()) code += ";" + op.section(QStringLiteral(" - "), 0, 0).toStdString();  // the part before " - "
  return number + "=" + code + "," + name;
}

// ---- The "I-Call" tab: one tab per pair of bands.

void ListsDialog::takeInternetLines(const ListLines& lines) {
  bands_.clear();
  // Lines that do not parse as a band are dropped.
  for (const std::string& line : lines)
    if (auto band = parseInternetLine(line)) bands_.push_back(*band);
  // An odd count occurs only with at least one band, so back() exists; the last band is
  // duplicated.
  if (bands_.size() % 2) bands_.push_back(bands_.back());  // a pair is always whole
  // Sub-tabs are redrawn only once the tab widget exists.
  if (icallTabs_) fillInternetPairs();
}

ListLines ListsDialog::internetLines() const {
  ListLines lines;
  for (const auto& band : bands_) lines.push_back(formatInternetLine(band));
  return lines;
}

int ListsDialog::currentPair() const {
  // -1 when there is no sub-tab, which makes the insert, delete and price editing do nothing.
  return icallTabs_ && icallTabs_->count() > 0 ? icallTabs_->currentIndex() : -1;
}

void ListsDialog::buildInternetPage(Page& page) {
  // The minimums are edited on a copy and written to the configuration in accept().
  icallMinimums_ = config_.fiICallMinValue;
  icallTabs_ = new QTabWidget(page.widget);
  icallTabs_->setObjectName(QStringLiteral("icallPairs"));
  icallTabs_->setMinimumSize(520, 220);
  page.widget->layout()->addWidget(icallTabs_);
  takeInternetLines(page.lines);
}

void ListsDialog::fillInternetPairs() {
  // The current sub-tab index is kept across the rebuild and clamped at the end.
  int current = std::max(0, icallTabs_->currentIndex());
  while (icallTabs_->count() > 0) {
    QWidget* w = icallTabs_->widget(0);
    icallTabs_->removeTab(0);
    // The old sub-tab widgets are deleted once control returns to the event loop.
    w->deleteLater();
  }
  Page& page = pages_[ICall];
  // One sub-tab per whole pair: five bands would give two sub-tabs.
  for (std::size_t pair = 0; 2 * pair + 1 < bands_.size(); ++pair) {
    auto* w = new QWidget(icallTabs_);
    auto* grid = new QGridLayout(w);
    // Object names carry the pair number, e.g. "editIcPrefix0".
    auto name = [pair](const char* base) { return (base + std::to_string(pair)); };
    TInternetTariff2002& first = bands_[2 * pair];
    QLineEdit* prefix = edit(name("editIcPrefix").c_str(), w);
    QLineEdit* ident = edit(name("editIcName").c_str(), w);
    prefix->setText(q(first.prefix));
    ident->setText(q(first.name));
    grid->addWidget(new QLabel(QStringLiteral("Prefix:"), w), 0, 0);
    grid->addWidget(prefix, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Identifikátor:"), w), 0, 2);
    grid->addWidget(ident, 0, 3, 1, 2);
    // Each slot writes the text into both bands of its pair; a name edit also retitles the
    // sub-tab. page refers into the member pages_, which lives as long as the slots.
    auto textChanged = [this, pair, &page](bool isPrefix) {
      return [this, pair, isPrefix, &page](const QString& text) {
        for (std::size_t b = 2 * pair; b < 2 * pair + 2; ++b)
          (isPrefix ? bands_[b].prefix : bands_[b].name) = trim(text.toStdString());
        if (!isPrefix) icallTabs_->setTabText(static_cast<int>(pair), text);
        page.changed = true;
      };
    };
    connect(prefix, &QLineEdit::textEdited, this, textChanged(true));
    connect(ident, &QLineEdit::textEdited, this, textChanged(false));

    grid->addWidget(new QLabel(QStringLiteral("Platí od:"), w), 1, 0);
    for (int b = 0; b < 2; ++b) {
      QLineEdit* from = edit((name("editIcFrom") + "_" + std::to_string(b)).c_str(), w);
      from->setInputMask(QStringLiteral("99:99:99;_"));
      from->setText(q(weekdayTimeText(bands_[2 * pair + static_cast<std::size_t>(b)].bandStart)));
      grid->addWidget(new QLabel(b == 0 ? QStringLiteral("1. pásmo") : QStringLiteral("2. pásmo"), w), 1 + b, 1);
      grid->addWidget(from, 1 + b, 2);
      auto* tariffs = new QPushButton(QStringLiteral("Tarify"), w);
      tariffs->setObjectName(QString::fromStdString(name("btnIcTariffs") + "_" + std::to_string(b)));
      grid->addWidget(tariffs, 1 + b, 3);
      connect(tariffs, &QPushButton::clicked, this, [this, b] { editBandPrices(b); });
      // A band ends a second before the other band of its pair begins.
      connect(from, &QLineEdit::editingFinished, this, [this, from, pair, b, &page] {
        auto t = weekdayTimeField(from->text().toStdString());
        TInternetTariff2002& band = bands_[2 * pair + static_cast<std::size_t>(b)];
        // An invalid, negative or unchanged time is ignored, and the field keeps the typed text.
        if (!t || *t < 0 || *t == band.bandStart) return;
        band.bandStart = *t;
        for (std::size_t k = 0; k < 2; ++k)
          bands_[2 * pair + k].bandEnd = (bands_[2 * pair + 1 - k].bandStart + 86399) % 86400;
        page.changed = true;
      });
    }
    QSpinBox* minutes = seconds(name("spinIcFirst").c_str(), w);
    // Minutes here, so the range is widened to 999.
    minutes->setRange(0, 999);
    minutes->setValue(first.firstMinutes);
    grid->addWidget(new QLabel(QStringLiteral("Prvních minut:"), w), 3, 0);
    grid->addWidget(minutes, 3, 1);
    connect(minutes, &QSpinBox::valueChanged, this, [this, pair, &page](int v) {
      // The first-minutes value is shared by both bands of the pair.
      bands_[2 * pair].firstMinutes = bands_[2 * pair + 1].firstMinutes = v;
      page.changed = true;
    });
    QSpinBox* minimum = seconds(name("spinIcMin").c_str(), w);
    minimum->setRange(0, 86400);
    if (pair < icallMinimums_.size()) minimum->setValue(icallMinimums_[pair]);
    // A pair beyond the stored minimums shows a disabled minimum box whose value is not kept.
    minimum->setEnabled(pair < icallMinimums_.size());
    grid->addWidget(new QLabel(QStringLiteral("Minimum:"), w), 3, 2);
    grid->addWidget(minimum, 3, 3);
    connect(minimum, &QSpinBox::valueChanged, this, [this, pair](int v) {
      if (pair < icallMinimums_.size()) icallMinimums_[pair] = v;
    });
    grid->setRowStretch(4, 1);
    icallTabs_->addTab(w, q(first.name));
  }
  // With no sub-tabs the index becomes -1.
  icallTabs_->setCurrentIndex(std::min(current, icallTabs_->count() - 1));
}

void ListsDialog::editBandPrices(int band) {
  int pair = currentPair();
  // Only band 0 or 1 of a selected pair can be edited.
  if (pair < 0 || band < 0 || band > 1) return;
  TInternetTariff2002& b = bands_[static_cast<std::size_t>(2 * pair + band)];
  TariffSheet sheet = internetBandSheet(b);
  sheet.title = QString::fromUtf8(band == 0 ? "1. pásmo" : "2. pásmo");
  TariffProgramDialog dialog({sheet}, this);
  if (runDialog(dialog) != QDialog::Accepted) return;
  // The band changes only when the tariff dialog is accepted.
  takeInternetBandSheet(dialog.sheets().front(), b);
  pages_[ICall].changed = true;
}

bool RunListsDialog(ConfigData& data, TConfig& config, int onlyTab, ListLines builtinInternet, QWidget* parent) {
  ListsDialog dialog(data, config, onlyTab, std::move(builtinInternet), parent);
  // True on acceptance, after accept() has written the sections back into the data.
  return runDialog(dialog) == QDialog::Accepted;
}

}  // namespace zunda::ui
