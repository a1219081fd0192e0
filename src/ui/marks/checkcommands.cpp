/*
 * Runs the check-mark commands on a check list: each CheckList operation reports whether it did
 * anything, and a false result brings the information message with a click sound. RunCheckSubset
 * refuses an empty list the same way, writes the log line only when a shell context exists, and
 * checks the items chosen in the subset dialog.
 */
#include "ui/marks/checkcommands.h"

#include "ui/filter/fieldaids.h"
#include "ui/marks/subsetdialog.h"
#include "ui/shell/shellcontext.h"

namespace zunda::ui {

namespace {
void sayEmpty(QWidget* parent) {
  ShowMessageWithSound(TSoundType::sndCvak, qs(kNoRecordsMessage), MessageKind::Information, true, parent);
}
}  // namespace

bool RunCheckCommand(CheckList& list, CheckCommand command, QWidget* parent) {
  bool done = false;
  switch (command) {
    case CheckCommand::CheckAll: done = list.CheckAll(); break;
    case CheckCommand::ClearChecks: done = list.ClearChecks(); break;
    case CheckCommand::InvertChecks: done = list.InvertChecks(); break;
  }
  if (!done) sayEmpty(parent);
  return done;
}

long RunCheckSubset(CheckList& list, const RecordStore& store, const SubsetStart& start,
                    const std::string& dateFormat, const std::string& timeFormat, QWidget* parent) {
  if (list.empty()) {
    sayEmpty(parent);
    return -1;
  }
  if (ShellContext* ctx = ShellContext::current()) ctx->writeLog(QStringLiteral("Označování množiny záznamů"));
  const auto choice = ChooseSubset(start, dateFormat, timeFormat, parent);
  // A cancelled dialog returns -1 without any message.
  if (!choice) return -1;
  return static_cast<long>(CheckSubset(list, store, *choice));
}

}  // namespace zunda::ui
