#pragma once
// "&Kopírovat" of a view: the fixed-width listing lines of the checked calls on the clipboard.
#include <string>

#include "output/listinglayout.h"
#include "views/checklist.h"

class QWidget;

namespace zunda::ui {

// The clipboard text: ListingLine of every checked item in list order, each followed by CR LF,
// the sequence number being the item's 1-based position in the list. Empty when nothing is
// checked.
std::string checkedListingText(const CheckList& list, const RecordStore& store, const ListingLayout& layout);

// The command: on an empty list "Soubor neobsahuje žádné záznamy." (information); otherwise logs
// "Kopie do schránky" and puts the text on the clipboard. False for the empty list.
bool CopyCheckedToClipboard(const CheckList& list, const RecordStore& store, const ListingLayout& layout,
                            QWidget* parent = nullptr);

}  // namespace zunda::ui
