/*
 * Shows the unparsed input lines of a BadRecords list in two columns and lets the user correct
 * them one at a time. A double click selects an entry for editing, and a single click cancels
 * that. The put button writes the edit into the list and the view. done() runs when the window
 * closes. It stores the column widths and, if anything was corrected, saves the corrections and
 * reports the file. Tree rows match the list's entries by index, because fill() adds them in
 * order.
 */
#include "ui/badrecords/badrecordswindow.h"

#include <QHeaderView>
#include <QScreen>
#include <QTreeWidgetItem>
#include <algorithm>

#include "base/settingsstore.h"
#include "core/strutil.h"
#include "ui/common/dialogs.h"
#include "ui/filter/fieldaids.h"
#include "ui/shell/shellcontext.h"
#include "ui_badrecordswindow.h"

namespace zunda::ui {

namespace {
constexpr char kSection[] = "BadRecOpr";
constexpr char kWidthsKey[] = "ResHeaderSections";
constexpr int kDefaultWidths[] = {77, 290};
}  // namespace

BadRecordsWindow::BadRecordsWindow(BadRecords& list, std::filesystem::path inputFile, SettingsStore* store,
                                   QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::BadRecordsWindow>()), list_(list), input_(std::move(inputFile)),
      store_(store) {
  ui_->setupUi(this);
  setWindowTitle(qs(BadRecords::caption(input_)));
  ui_->lvBad->setHeaderLabels({QStringLiteral("Číslo řádku"), QStringLiteral("Chybný text")});
  ui_->lvBad->setFont(QFont(QStringLiteral("monospace")));
  ui_->lvBad->header()->setStretchLastSection(false);
  // The default widths are at least wide enough for the captions in the font in use.
  int widths[] = {std::max(kDefaultWidths[0], ui_->lvBad->header()->sectionSizeHint(0)),
                  std::max(kDefaultWidths[1], ui_->lvBad->header()->sectionSizeHint(1))};
  if (store_) {
    // The stored value is "w0,w1". Each part counts only if it parses to an int between 1 and
    // 3999, so "120,abc" sets column 0 to 120 and leaves column 1 at its default.
    const auto stored = split(store_->readString(kSection, kWidthsKey, ""), ',');
    for (std::size_t i = 0; i < 2 && i < stored.size(); ++i) {
      if (auto w = toInt(trim(stored[i])); w && *w > 0 && *w < 4000) widths[i] = *w;
    }
  }
  // The rows must exist before the text column can be sized to its contents.
  fill();
  // The faulty lines are shown whole: the text column is at least as wide as the longest line
  // (the list scrolls sideways), and the window grows to show it as far as the screen allows.
  ui_->lvBad->setTextElideMode(Qt::ElideNone);
  ui_->lvBad->resizeColumnToContents(1);
  // The 12 pixels are added as a margin beyond the measured content width.
  widths[1] = std::max(widths[1], ui_->lvBad->columnWidth(1) + 12);
  ui_->lvBad->setColumnWidth(0, widths[0]);
  ui_->lvBad->setColumnWidth(1, widths[1]);
  int maxWidth = 1000;
  // Without a screen the window may be 1000 wide; otherwise up to 90% of the available width.
  if (const QScreen* screen = this->screen()) maxWidth = screen->availableGeometry().width() * 9 / 10;
  // The total is both columns plus 60, clamped to [460, maxWidth]. std::max keeps the upper bound
  // at least 460, since clamp needs lo <= hi. Columns of 77 and 600 on a 1920-wide screen give
  // 737.
  resize(std::clamp(widths[0] + widths[1] + 60, 460, std::max(460, maxWidth)), 360);

  connect(ui_->lvBad, &QTreeWidget::itemClicked, this, &BadRecordsWindow::onClicked);
  connect(ui_->lvBad, &QTreeWidget::itemDoubleClicked, this, &BadRecordsWindow::onDoubleClicked);
  connect(ui_->eEdit, &QLineEdit::textChanged, this,
          [this] { ui_->btnPut->setEnabled(edited_ >= 0 && !ui_->eEdit->text().isEmpty()); });
  connect(ui_->btnPut, &QPushButton::clicked, this, &BadRecordsWindow::onPut);
  connect(ui_->btnBack, &QPushButton::clicked, this, &QDialog::reject);
}

BadRecordsWindow::~BadRecordsWindow() = default;

void BadRecordsWindow::fill() {
  ui_->lvBad->clear();
  for (const auto& entry : list_.entries()) {
    auto [number, text] = BadRecords::splitEntry(entry);
    auto* item = new QTreeWidgetItem(ui_->lvBad, {qs(number), qs(text)});
    item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    item->setToolTip(1, qs(text));
  }
}

void BadRecordsWindow::onClicked() {
  // A single click cancels any edit in progress.
  edited_ = -1;
  ui_->eEdit->clear();
  ui_->btnPut->setEnabled(false);
}

void BadRecordsWindow::onDoubleClicked() {
  // The row is -1 when there is no current item, and then the double click is ignored.
  const int row = ui_->lvBad->indexOfTopLevelItem(ui_->lvBad->currentItem());
  if (row < 0) return;
  edited_ = row;
  ui_->eEdit->setText(qs(BadRecords::splitEntry(list_.entries()[static_cast<std::size_t>(row)]).second));
  ui_->btnPut->setEnabled(!ui_->eEdit->text().isEmpty());
  ui_->eEdit->setFocus();
}

void BadRecordsWindow::onPut() {
  // If the list refuses the correction, the view and changed_ stay as they were.
  if (edited_ < 0 || !list_.correct(static_cast<std::size_t>(edited_), ss(ui_->eEdit->text()))) return;
  ui_->lvBad->topLevelItem(edited_)->setText(1, ui_->eEdit->text());
  changed_ = true;
}

void BadRecordsWindow::done(int result) {
  if (store_) {
    // The widths are stored on every close, before any save.
    store_->writeString(kSection, kWidthsKey,
                        std::to_string(ui_->lvBad->columnWidth(0)) + "," + std::to_string(ui_->lvBad->columnWidth(1)));
  }
  if (changed_) {
    try {
      // saved_ is set only when the save succeeds.
      saved_ = list_.saveCorrections(input_, today(), timeOfDayNow());
      ShowMessageWithSound(TSoundType::sndSave, qs(BadRecords::savedMessage(saved_)), MessageKind::Information,
                           false, this);
    } catch (const std::exception& e) {
      // The corrections stay in the engine's list for this run.
      ShowMessageWithSound(TSoundType::sndErr, qs(e.what()), MessageKind::Error, false, this);
    }
  }
  QDialog::done(result);
}

void ShowBadRecords(BadRecords& list, const std::filesystem::path& inputFile, QWidget* parent) {
  ShellContext* ctx = ShellContext::current();
  // Outside a running shell there is no store, so the widths are neither read nor kept.
  BadRecordsWindow window(list, inputFile, ctx ? &ctx->settings : nullptr, parent);
  runDialog(window);
}

}  // namespace zunda::ui
