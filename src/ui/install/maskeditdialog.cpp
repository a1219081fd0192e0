/*
 * Lays out the guided mask builder and forwards the user's actions to a MaskBuilder that holds the
 * mask and sample line as code-page bytes. The edit line is read-only and is only ever written
 * from the builder; its selection is remembered in selStart_/selLength_, and checking a component
 * box marks that stretch through the builder before the line is redrawn. A data file is split into
 * lines up front and fed to the builder one line per nextLine call. The hand editor works on the
 * builder's current line, or on the current file line when that is empty, and its result becomes
 * the builder's mask.
 */
#include "ui/install/maskeditdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/cp1250.h"
#include "core/safefile.h"
#include "core/textfile.h"
#include "ui/common/dialogs.h"
#include "ui/install/handmaskdialog.h"
#include "ui/shell/shellcontext.h"

namespace zunda::ui {

namespace {

// Every crossing between Qt text and the builder converts between cp1250 bytes and UTF-8 through
// these two helpers.
QString shown(const std::string& cp1250) { return QString::fromStdString(fromCp1250(cp1250)); }
std::string bytes(const QString& text) { return toCp1250(text.toStdString()); }

// Pairs each component with its check box caption and object name; updateFormCaptions fills "%1"
// for the components that have a form.
struct ComponentCaption {
  MaskComponent component;
  const char* caption;  // "%1" is the chosen form
  const char* name;
};
// Order sets the layout: the first five boxes go in grid column 0, the last three in column 2.
const ComponentCaption kComponents[] = {
    {MaskComponent::Extension, "Pobočka", "cbPobocka"},
    {MaskComponent::OutsideLine, "Vnější linka", "cbLinka"},
    {MaskComponent::Number, "Číslo volaného", "cbCislo"},
    {MaskComponent::Impulses, "Tarifní impulsy", "cbImpulsy"},
    {MaskComponent::ClientIndex, "Kvalifikovaný index klienta", "cbIndex"},
    {MaskComponent::Duration, "Délka volání (%1)", "cbDelka"},
    {MaskComponent::Date, "Datum (%1)", "cbDatum"},
    {MaskComponent::Time, "Čas (%1)", "cbCas"},
};

// The chosen text of this box is passed to the builder as the component's form.
QComboBox* formBox(const std::vector<std::string>& forms, const char* name, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  for (const auto& f : forms) box->addItem(QString::fromStdString(f));
  return box;
}

}  // namespace

MaskEditDialog::MaskEditDialog(const QString& startText, QWidget* parent)
    : QDialog(parent), builder_(bytes(startText)) {
  setObjectName(QStringLiteral("TMaskEditDlg"));
  setWindowTitle(QStringLiteral("Editor masky"));
  auto* layout = new QVBoxLayout(this);

  auto* lineLabel = new QLabel(QStringLiteral("Řádek z datového souboru:"), this);
  edit_ = new QLineEdit(this);
  edit_->setObjectName(QStringLiteral("editLine"));
  edit_->setReadOnly(true);
  edit_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  edit_->setMinimumWidth(620);
  lineLabel->setBuddy(edit_);
  auto* lineRow = new QHBoxLayout;
  lineRow->addWidget(edit_, 1);
  auto* btnLoad = new QPushButton(QStringLiteral("Podej řádek"), this);
  btnLoad->setObjectName(QStringLiteral("btnPodej"));
  auto* btnNext = new QPushButton(QStringLiteral("Další řádek"), this);
  btnNext->setObjectName(QStringLiteral("btnDalsi"));
  btnNext->setToolTip(QStringLiteral("Další řádek otevřeného souboru dat"));
  lineRow->addWidget(btnLoad);
  lineRow->addWidget(btnNext);
  layout->addWidget(lineLabel);
  layout->addLayout(lineRow);

  auto* group = new QGroupBox(QStringLiteral("Vybraný úsek řádku obsahuje"), this);
  auto* grid = new QGridLayout(group);
  int row = 0;
  for (const auto& c : kComponents) {
    auto* box = new QCheckBox(group);
    box->setObjectName(QString::fromLatin1(c.name));
    // The boxes take no focus, so the selection in the edit line stays while they are clicked.
    box->setFocusPolicy(Qt::NoFocus);
    boxes_.emplace_back(c.component, box);
    // With five rows per column, the sixth box (row 5) lands at grid row 0, column 2.
    grid->addWidget(box, row % 5, (row / 5) * 2);
    // Each lambda captures its own component by value, so a box marks only its component.
    connect(box, &QCheckBox::clicked, this, [this, comp = c.component](bool on) { onComponentClicked(comp, on); });
    ++row;
  }
  durationForm_ = formBox(durationForms(), "comboDelka", group);
  dateForm_ = formBox(dateForms(), "comboDatum", group);
  timeForm_ = formBox(timeForms(), "comboCas", group);
  auto* forms = new QGridLayout;
  forms->addWidget(new QLabel(QStringLiteral("Tvar masky délky:"), group), 0, 0);
  forms->addWidget(durationForm_, 0, 1);
  forms->addWidget(new QLabel(QStringLiteral("Tvar datumu:"), group), 1, 0);
  forms->addWidget(dateForm_, 1, 1);
  forms->addWidget(new QLabel(QStringLiteral("Tvar masky času:"), group), 2, 0);
  forms->addWidget(timeForm_, 2, 1);
  // The form boxes span grid rows 0 to 3 in column 4, right of the two columns of check boxes.
  grid->addLayout(forms, 0, 4, 4, 1);
  layout->addWidget(group);
  for (QComboBox* b : {durationForm_, dateForm_, timeForm_})
    connect(b, &QComboBox::currentIndexChanged, this, &MaskEditDialog::updateFormCaptions);
  // Called once directly so the captions show the initial forms before any combo box changes.
  updateFormCaptions();

  auto* buttons = new QDialogButtonBox(this);
  auto* btnEditor = buttons->addButton(QStringLiteral("Editor"), QDialogButtonBox::ActionRole);
  btnEditor->setObjectName(QStringLiteral("btnEditor"));
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("btnOK"));
  buttons->addButton(QStringLiteral("Zrušit"), QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);

  connect(edit_, &QLineEdit::selectionChanged, this, [this] {
    if (!edit_->hasFocus()) return;  // losing the focus clears the selection; keep the stretch
    // Only a selection made while the edit has focus is remembered; see selectStretch for setting
    // it without focus.
    selStart_ = edit_->selectionStart();
    selLength_ = edit_->selectionLength();
  });
  connect(btnLoad, &QPushButton::clicked, this, &MaskEditDialog::onBrowse);
  connect(btnNext, &QPushButton::clicked, this, &MaskEditDialog::nextLine);
  connect(btnEditor, &QPushButton::clicked, this, &MaskEditDialog::openHandEditor);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Shows the builder's starting line.
  refresh();
}

MaskEditDialog::~MaskEditDialog() = default;

QString MaskEditDialog::resultMask() const { return shown(builder_.result()); }
QString MaskEditDialog::editLine() const { return edit_->text(); }

QCheckBox* MaskEditDialog::componentBox(MaskComponent component) const {
  // Linear search over the eight pairs; a component without a box yields nullptr.
  for (const auto& [c, box] : boxes_)
    if (c == component) return box;
  return nullptr;
}

void MaskEditDialog::refresh() { edit_->setText(shown(builder_.editLine())); }

QString MaskEditDialog::formOf(MaskComponent component) const {
  switch (component) {
    case MaskComponent::Duration: return durationForm_->currentText();
    case MaskComponent::Date: return dateForm_->currentText();
    case MaskComponent::Time: return timeForm_->currentText();
    // Components without a form pass an empty form to the builder.
    default: return {};
  }
}

void MaskEditDialog::updateFormCaptions() {
  for (const auto& c : kComponents) {
    QCheckBox* box = componentBox(c.component);
    QString caption = QString::fromUtf8(c.caption);
    // Only captions holding "%1" take the form: "Datum (%1)" with date form F reads "Datum (F)".
    if (caption.contains(QLatin1String("%1"))) caption = caption.arg(formOf(c.component));
    // Every entry of kComponents got a box in the constructor, so componentBox finds one here.
    box->setText(caption);
  }
}

void MaskEditDialog::selectStretch(int start, int length) {
  // Stores the stretch directly because the selection handler ignores changes made while the edit
  // lacks focus.
  selStart_ = start;
  selLength_ = length;
  edit_->setSelection(start, length);
}

bool MaskEditDialog::markSelection(int start, int length, MaskComponent component) {
  // Nothing is marked while no stretch is remembered (start -1) or it is empty.
  if (start < 0 || length <= 0) return false;
  if (!builder_.mark(static_cast<std::size_t>(start), static_cast<std::size_t>(length), component,
                     formOf(component).toStdString()))
    return false;
  refresh();
  // setText in refresh clears the selection, so it is set again to keep the marked stretch
  // visible.
  edit_->setSelection(start, length);
  return true;
}

void MaskEditDialog::onComponentClicked(MaskComponent component, bool checked) {
  // Unchecking a box changes nothing in the mask.
  if (!checked) return;
  markSelection(selStart_, selLength_, component);
}

void MaskEditDialog::onBrowse() {
  FileDialogRequest r;
  r.mode = FileDialogRequest::Mode::Open;
  r.title = QStringLiteral("Otevření ZU-souboru k výrobě masky");
  r.filter = qtFileFilter(QStringLiteral("Datové soubory (*.ZU)|*.zu *.ZU *.sav *.SAV *.txt *.TXT|Všechny soubory (*.*)|*"));
  const QString file = chooseFile(this, r);
  if (!file.isEmpty()) openDataFile(file);
}

bool MaskEditDialog::openDataFile(const QString& file) {
  auto content = readFileBytes(file.toStdString());
  // An unreadable file keeps the previous lines and position.
  if (!content) return false;
  fileLines_.clear();
  // The lines stay in the exchange's code page, so that positions are byte positions.
  std::size_t start = 0;
  const std::string& t = *content;
  while (start < t.size()) {
    // Splits at CR, LF or CRLF: "a\r\nb" gives "a" and "b", "a\n\nb" gives "a", "" and "b", and a
    // final line break adds no empty line.
    std::size_t end = t.find_first_of("\r\n", start);
    if (end == std::string::npos) end = t.size();
    fileLines_.push_back(t.substr(start, end - start));
    start = end;
    if (start < t.size() && t[start] == '\r') ++start;
    if (start < t.size() && t[start] == '\n') ++start;
  }
  fileLine_ = -1;
  nextLine();
  return true;
}

void MaskEditDialog::nextLine() {
  // At the last line nextLine stays put.
  if (fileLines_.empty() || fileLine_ + 1 >= static_cast<int>(fileLines_.size())) return;
  ++fileLine_;
  builder_.loadSample(fileLines_[static_cast<std::size_t>(fileLine_)]);
  // The remembered stretch referred to the previous line, so it is dropped.
  selStart_ = -1;
  selLength_ = 0;
  refresh();
}

void MaskEditDialog::openHandEditor() {
  std::string sample = builder_.editLine();
  // An empty builder line falls back to the current file line; with no file opened the user is
  // warned and nothing opens.
  if (sample.empty()) {
    if (fileLine_ < 0) {
      ShowMessageWithSound(QStringLiteral("WAVESND22"), QStringLiteral("Nebyl otevřen soubor dat."),
                           MessageKind::Warning, false, this);
      return;
    }
    sample = fileLines_[static_cast<std::size_t>(fileLine_)];
  }
  HandMaskDialog hand(shown(sample), this);
  if (runDialog(hand) != QDialog::Accepted) return;
  const QString result = hand.resultMask();
  // An empty result leaves the builder's mask as it was.
  if (result.isEmpty()) return;
  builder_.setMask(bytes(result));
  refresh();
}

}  // namespace zunda::ui
