#pragma once
// The check-mark commands of a view ("&Označit vše", "&Smazat značky", "P&rohodit výběr") and
// "Označit &jen něco" on the desktop: they change the check list and tell the user when the list
// is empty. The view redraws its check boxes and recomputes its summary afterwards.
#include <QString>
#include <string>

#include "views/checklist.h"
#include "views/checksubset.h"

class QWidget;

namespace zunda::ui {

enum class CheckCommand { CheckAll, ClearChecks, InvertChecks };

// False (after "Soubor neobsahuje žádné záznamy.") when the list is empty.
bool RunCheckCommand(CheckList& list, CheckCommand command, QWidget* parent = nullptr);

struct SubsetStart;

// CheckSubset of the general view: on an empty list the message; otherwise logs "Označování
// množiny záznamů", runs the subset dialog and checks the chosen items. Returns the number of
// checked items, or -1 when nothing was done.
long RunCheckSubset(CheckList& list, const RecordStore& store, const SubsetStart& start,
                    const std::string& dateFormat, const std::string& timeFormat, QWidget* parent = nullptr);

}  // namespace zunda::ui
