/*
 * Shows listing lines in a modal window in the listing font, with a line count. Ctrl+C copies the
 * selected lines. ShowPreview runs the window until it is closed.
 */
#include "ui/output/previewwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QScreen>

#include "ui/common/dialogs.h"
#include "ui/filter/fieldaids.h"
#include "ui/output/listingfont.h"
#include "ui_previewwindow.h"

namespace zunda::ui {

PreviewWindow::PreviewWindow(const std::vector<std::string>& lines, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::PreviewWindow>()) {
  ui_->setupUi(this);
  const QFont font = listingFont(9);
  ui_->lbLines->setFont(font);
  QStringList items;
  items.reserve(static_cast<qsizetype>(lines.size()));
  int widest = 0;
  const QFontMetrics metrics(font);
  for (const auto& line : lines) {
    items << qs(line);
    // The width is measured with the same font the list uses, so the window can fit the longest
    // line.
    widest = std::max(widest, metrics.horizontalAdvance(items.back()));
  }
  ui_->lbLines->addItems(items);
  ui_->lcCount->setText(QStringLiteral("Řádků: %1").arg(items.size()));
  connect(ui_->btnClose, &QPushButton::clicked, this, &QDialog::accept);
  // Wide enough for the listing's lines, within the screen.
  QSize size(widest + 60, 480);
  if (const QScreen* screen = QApplication::primaryScreen())
    size = size.boundedTo(screen->availableSize() * 9 / 10);
  resize(size.expandedTo(QSize(480, 320)));
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    QStringList text;
    for (int i = 0; i < ui_->lbLines->count(); ++i) {
      if (ui_->lbLines->item(i)->isSelected()) text << ui_->lbLines->item(i)->text();
    }
    // Lines are joined with CR LF, with no trailing break. With nothing selected, the clipboard is
    // set to an empty string.
    QApplication::clipboard()->setText(text.join(QStringLiteral("\r\n")));
    return;
  }
  // Every other key goes to QDialog, which keeps its usual key handling.
  QDialog::keyPressEvent(event);
}

void ShowPreview(const std::vector<std::string>& lines, QWidget* parent) {
  PreviewWindow window(lines, parent);
  runDialog(window);
}

}  // namespace zunda::ui
