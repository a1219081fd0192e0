/*
 * Builds the clipboard text of a view's checked calls and runs the copy command.
 * checkedListingText walks the whole check list and formats each checked item with its stored
 * record. CopyCheckedToClipboard first refuses an empty list, then logs the copy and puts the text
 * on the clipboard.
 */
#include "ui/output/clipboardcopy.h"

#include <QApplication>
#include <QClipboard>

#include "ui/filter/fieldaids.h"
#include "ui/shell/shellcontext.h"

namespace zunda::ui {

std::string checkedListingText(const CheckList& list, const RecordStore& store, const ListingLayout& layout) {
  std::string text;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!list.checked(i)) continue;
    // The number is the item's position in the whole list, not its rank among the checked items.
    // With items 0 and 2 checked, the lines carry the numbers 1 and 3.
    text += layout.ListingLine(static_cast<long>(i + 1), layout.price(store[list.recordIndex(i)]));
    text += "\r\n";
  }
  return text;
}

bool CopyCheckedToClipboard(const CheckList& list, const RecordStore& store, const ListingLayout& layout,
                            QWidget* parent) {
  // Only a list with no items at all is refused. A list with no checked items passes this test and
  // puts an empty string on the clipboard.
  if (list.empty()) {
    ShowMessageWithSound(QStringLiteral("WAVESND23"), qs(kNoRecordsMessage), MessageKind::Information, true, parent);
    return false;
  }
  if (ShellContext* ctx = ShellContext::current()) ctx->writeLog(QStringLiteral("Kopie do schránky"));
  QApplication::clipboard()->setText(qs(checkedListingText(list, store, layout)));
  return true;
}

}  // namespace zunda::ui
