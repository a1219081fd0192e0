/*
 * Connects the view's print command to the desktop by filling the callbacks of PrintSelection's
 * host with the window's sounds, message boxes, target dialog, print preview, text preview and
 * activity log. PrintCheckedCalls builds a local listing layout, an author and a print context,
 * then hands them and the host to PrintSelection in one call. The host's print callback holds
 * references to that layout and configuration, so the host must not be used after the call
 * returns.
 */
#include "ui/output/printcommand.h"

#include "base/config.h"
#include "output/listingprices.h"
#include "shell/systeminfo.h"
#include "shell/versioninfo.h"
#include "ui/filter/fieldaids.h"
#include "ui/output/listingprinter.h"
#include "ui/output/previewwindow.h"
#include "ui/output/targetdialog.h"
#include "ui/shell/shellcontext.h"

namespace zunda::ui {

// Each callback captures the parent window by pointer, so the host must not be used once that
// window is destroyed.
PrintHost desktopPrintHost(QWidget* parent, const ListingLayout& layout, const TConfig& config) {
  PrintHost h;
  // With no current ShellContext the click is skipped rather than failing.
  h.clickSound = [] {
    if (ShellContext* ctx = ShellContext::current()) ctx->sounds.play(TSoundType::sndCvak);
  };
  h.message = [parent](std::string_view text, MessageKind kind) {
    ShowMessageWithSound(TSoundType::sndCvak, qs(text), kind, true, parent);
  };
  h.ask = [parent](std::string_view question) { return AskWithSound(qs(question), parent); };
  h.chooseTargets = [parent](TTargetOfPrintRec& rec) { return ShowTargetDialog(rec, parent); };
  // The print dialog is part of the printer target's preview (runListingPrint).
  h.print = [parent, &layout, &config](std::string_view title, const CallSequence& calls) {
    // The clock is read when the print runs, not when the host is built.
    runListingPrint(parent, {layout, config, std::string(title), calls, PrintClock{today(), timeOfDayNow()}});
  };
  h.preview = [parent](const std::vector<std::string>& lines) { ShowPreview(lines, parent); };
  // Like the click sound, logging does nothing when no shell context exists.
  h.log = [](std::string_view text) {
    if (ShellContext* ctx = ShellContext::current()) ctx->writeLog(qs(text));
  };
  return h;
}

DocumentAuthor desktopDocumentAuthor() {
  const TCompileInfo& info = programCompileInfo();
  DocumentAuthor a;
  a.program = "Zunda " + info.Major + "." + info.Minor;
  // Without a shell context a fresh TSystemInfo supplies the owner name.
  a.operatorName = ShellContext::current() ? ShellContext::current()->system.RegOwner : TSystemInfo().RegOwner;
  return a;
}

bool PrintCheckedCalls(QWidget* parent, CheckList& list, const RecordStore& store, std::string_view title,
                       TConfig& config, const UserLists& lists, bool fromToolButton) {
  // The layout lives on this stack frame and outlives the host only because PrintSelection
  // finishes before the function returns.
  const ListingLayout layout(config, tariffListingServices(config, lists));
  PrintContext context{layout, config, desktopDocumentAuthor(), today()};
  return PrintSelection(list, store, title, context, desktopPrintHost(parent, layout, config), fromToolButton);
}

}  // namespace zunda::ui
