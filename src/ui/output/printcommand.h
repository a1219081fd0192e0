#pragma once
// The print command of a view on the desktop ("Tisk...", "&Tisk výčtu"): PrintSelection with the
// desktop's dialogs: message boxes with their sounds, the target dialog, the print preview with
// the print dialog, the text preview window and the activity log.
#include <string_view>

#include "output/printselection.h"

class QWidget;

namespace zunda {
class UserLists;
}

namespace zunda::ui {

// The host of PrintSelection for a window. The layout and configuration must outlive the host.
PrintHost desktopPrintHost(QWidget* parent, const ListingLayout& layout, const TConfig& config);

// Who writes the RTF document: "Zunda <major>.<minor>" and the account's full name.
DocumentAuthor desktopDocumentAuthor();

// Prints the checked calls of a view to the chosen targets; the targets chosen are stored in the
// configuration. True when the targets ran.
bool PrintCheckedCalls(QWidget* parent, CheckList& list, const RecordStore& store, std::string_view title,
                       TConfig& config, const UserLists& lists, bool fromToolButton = false);

}  // namespace zunda::ui
