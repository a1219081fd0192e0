/*
 * Builds the start guide as a stack of five pages created in code under the form's main layout: a
 * logo column, the page stack, then a row of Předchozí, Další and Zavřít buttons. Each command
 * button calls its GuideActions callback only when that callback is set, so an empty GuideActions
 * gives a guide whose buttons do nothing. The current page is the stacked widget's index; setPage
 * clamps it, and pageChanged then enables the navigation buttons to match. "Zpracovat data" passes
 * the radio choice and the trimmed file field to the process callback and accepts the dialog,
 * while Zavřít plays a sound and rejects it.
 */
#include "ui/help/guidedialog.h"

#include <QButtonGroup>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>

#include "ui/common/dialogs.h"
#include "ui/common/logo.h"
#include "ui/shell/shellcontext.h"
#include "ui_guidedialog.h"

namespace zunda::ui {

namespace {

// With no current shell context the sound is skipped.
void playWave(const char* wave) {
  if (ShellContext* ctx = ShellContext::current()) ctx->sounds.PlayWave(QString::fromLatin1(wave));
}

// A page: its heading, an explaining text and room for its buttons.
QVBoxLayout* addPage(QStackedWidget* pages, const char* heading, const char* text) {
  // The page is parented to the stack, and the returned layout lets the caller add buttons below
  // the text; the constructor later adds a spacer at the end of every page.
  auto* page = new QWidget(pages);
  auto* layout = new QVBoxLayout(page);
  auto* title = new QLabel(QString::fromUtf8(heading), page);
  QFont f = title->font();
  f.setBold(true);
  // The heading is 1.3 times the label's point size, so 9 pt becomes 11.7 pt.
  f.setPointSizeF(f.pointSizeF() * 1.3);
  title->setFont(f);
  layout->addWidget(title);
  auto* body = new QLabel(QString::fromUtf8(text), page);
  body->setWordWrap(true);
  layout->addWidget(body);
  pages->addWidget(page);
  return layout;
}

// AlignLeft keeps each button at its natural width instead of stretching it across the page, and
// the object name is what a lookup by name finds.
QPushButton* addButton(QVBoxLayout* layout, const char* name, const char* text) {
  auto* b = new QPushButton(QString::fromUtf8(text), layout->parentWidget());
  b->setObjectName(QString::fromLatin1(name));
  layout->addWidget(b, 0, Qt::AlignLeft);
  return b;
}

}  // namespace

GuideDialog::GuideDialog(GuideActions actions, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::GuideDialog>()), actions_(std::move(actions)) {
  // setupUi must run first so that mainLayout exists before the logo row and then the button row
  // are appended to it.
  ui_->setupUi(this);
  auto* body = new QHBoxLayout;
  auto* logo = new QLabel(this);
  logo->setPixmap(zundaLogo(120));
  logo->setAlignment(Qt::AlignTop);
  body->addWidget(logo);
  pages_ = new QStackedWidget(this);
  pages_->setObjectName(QStringLiteral("pages"));
  pages_->setMinimumSize(420, 260);
  // Stretch factor 1 gives the spare width to the pages, while the logo keeps its pixmap width.
  body->addWidget(pages_, 1);
  ui_->mainLayout->addLayout(body);

  // The pages are added in order, so indices 0 to 4 are the guide's page numbers; kPages must
  // equal the number of addPage calls, or the clamp in setPage and the Další button would disagree
  // with the stack.
  addPage(pages_, "Vítejte v průvodci Zundau",
          "Průvodce vás provede jedním celým kolem práce s programem: pojmenujete pobočky, získáte data "
          "z ústředny, nastavíte filtr a data zpracujete.\n\nNa další stránku přejdete tlačítkem Další. "
          "Průvodce můžete kdykoli zavřít; co v něm nastavíte, zůstane nastaveno.");
  QVBoxLayout* p2 = addPage(pages_, "Nastavení provozních seznamů:",
                            "Zadejte jména uživatelů poboček. Výčty, účtenky a faktury pak ukazují jména místo "
                            "čísel poboček.");
  // Every button checks its callback first, because calling an empty std::function throws
  // std::bad_function_call.
  connect(addButton(p2, "btnExtensionUsers", "Uživatelé poboček"), &QPushButton::clicked, this, [this] {
    if (actions_.extensionUsers) actions_.extensionUsers();
  });
  QVBoxLayout* p3 = addPage(pages_, "Čtení dat z ústředny/bufferu:",
                            "Data o hovorech stáhnete přímo z ústředny, nebo připojíte soubor, který ústředna "
                            "uložila do bufferu.");
  connect(addButton(p3, "btnDownload", "Stáhnout data z ústředny"), &QPushButton::clicked, this, [this] {
    if (actions_.download) actions_.download();
  });
  connect(addButton(p3, "btnAppendBuffer", "Připojit data z bufferu"), &QPushButton::clicked, this, [this] {
    if (actions_.appendBuffer) actions_.appendBuffer();
  });
  QVBoxLayout* p4 = addPage(pages_, "Nastavení filtru pro načtení dat:",
                            "Filtrem omezíte, které hovory se zobrazí: období, druhy hovorů, pobočky a linky.");
  connect(addButton(p4, "btnFilter", "Nastavit filtr pro restrikce"), &QPushButton::clicked, this, [this] {
    if (actions_.filter) actions_.filter();
  });
  QVBoxLayout* p5 = addPage(pages_, "Načtení dat ze souboru:",
                            "Zvolte, odkud se data načtou, a zpracujte je. Hovory se ocení, uloží do pracovního "
                            "souboru a zobrazí.");
  // Adding both radio buttons to the fifth page's layout makes them children of that page, so Qt's
  // auto-exclusivity turns them into one choice; the work file is checked by default.
  rbWorkFile_ = new QRadioButton(QStringLiteral("Z pracovního souboru."), this);
  rbWorkFile_->setObjectName(QStringLiteral("rbWorkFile"));
  rbOtherFile_ = new QRadioButton(QStringLiteral("Z jiného souboru."), this);
  rbOtherFile_->setObjectName(QStringLiteral("rbOtherFile"));
  rbWorkFile_->setChecked(true);
  auto* fileRow = new QHBoxLayout;
  editFile_ = new QLineEdit(this);
  editFile_->setObjectName(QStringLiteral("editFile"));
  auto* browse = new QToolButton(this);
  browse->setObjectName(QStringLiteral("btnBrowse"));
  browse->setText(QStringLiteral("…"));
  fileRow->addWidget(editFile_);
  fileRow->addWidget(browse);
  p5->addWidget(rbWorkFile_);
  p5->addWidget(rbOtherFile_);
  p5->addLayout(fileRow);
  connect(addButton(p5, "btnProcess", "Zpracovat data"), &QPushButton::clicked, this, &GuideDialog::process);
  // Only typing (textEdited, not a programmatic setText) switches the choice to the other file.
  connect(editFile_, &QLineEdit::textEdited, this, [this] { rbOtherFile_->setChecked(true); });
  // An empty result means the file dialog was cancelled, which leaves the field and the choice as
  // they were; otherwise the radio is set explicitly, because setText does not emit textEdited.
  connect(browse, &QToolButton::clicked, this, [this] {
    FileDialogRequest r;
    r.title = QStringLiteral("Načtení dat ze souboru");
    r.filter = QStringLiteral("Pracovní (*.ZU *.zu *.SAV *.sav *.RS *.rs);;Všechny soubory (*)");
    QString file = chooseFile(this, r);
    if (file.isEmpty()) return;
    editFile_->setText(file);
    rbOtherFile_->setChecked(true);
  });
  // This runs after all five pages are complete, so each page's spacer lands below its last widget
  // and pushes the content to the top.
  for (int i = 0; i < pages_->count(); ++i) pages_->widget(i)->layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));

  auto* buttons = new QHBoxLayout;
  btnPrevious_ = new QPushButton(QStringLiteral("&Předchozí"), this);
  btnPrevious_->setObjectName(QStringLiteral("btnPrevious"));
  btnNext_ = new QPushButton(QStringLiteral("&Další"), this);
  btnNext_->setObjectName(QStringLiteral("btnNext"));
  auto* close = new QPushButton(QStringLiteral("Zavřít"), this);
  close->setObjectName(QStringLiteral("btnClose"));
  close->setToolTip(QStringLiteral("Uzavření průvodce."));
  buttons->addStretch();
  buttons->addWidget(btnPrevious_);
  buttons->addWidget(btnNext_);
  buttons->addWidget(close);
  ui_->mainLayout->addLayout(buttons);
  connect(btnPrevious_, &QPushButton::clicked, this, &GuideDialog::previous);
  connect(btnNext_, &QPushButton::clicked, this, &GuideDialog::next);
  // Rejecting does not undo anything an action already did.
  connect(close, &QPushButton::clicked, this, [this] {
    playWave("WAVESND40");
    reject();
  });
  // Sets the button states for page 0: Předchozí disabled and Další enabled.
  pageChanged();
}

GuideDialog::~GuideDialog() = default;

int GuideDialog::page() const { return pages_->currentIndex(); }

void GuideDialog::setPage(int page) {
  // setPage(7) shows page 4 and setPage(-1) shows page 0; pageChanged runs even when the index
  // does not change.
  pages_->setCurrentIndex(std::clamp(page, 0, kPages - 1));
  pageChanged();
}

void GuideDialog::next() {
  playWave("WAVESND04");
  setPage(page() + 1);
}

void GuideDialog::previous() {
  playWave("WAVESND04");
  setPage(page() - 1);
}

void GuideDialog::pageChanged() {
  // On page 0 Předchozí is off, and on page 4 (kPages - 1) Další is off.
  btnPrevious_->setEnabled(page() > 0);
  btnNext_->setEnabled(page() < kPages - 1);
}

void GuideDialog::process() {
  // The trimmed field text is passed even when the work file is chosen, and the callback decides
  // by otherFile; accept runs whether or not a callback is set.
  if (actions_.process) actions_.process(rbOtherFile_->isChecked(), editFile_->text().trimmed());
  accept();
}

}  // namespace zunda::ui
