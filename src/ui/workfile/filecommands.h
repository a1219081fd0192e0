#pragma once
// The commands of the file menu ("&Soubory") and of the working-file tools: opening a file for
// viewing (also the "open" tool button with the default data file), adding a file to the data
// file, archiving up to a date ("Odmazání dat"), the test of a raw data file, packing, the
// information window, the end command, the bad records of the last load ("&Chybné záznamy") and
// the two tools of the PEXA family ("Oprava datumů", "Sloučení dat").
#include <QString>

namespace zunda::ui {

class CommandContext;
class CommandRouter;
class LoadAccess;
class ViewAccess;

class FileCommands {
 public:
  FileCommands(CommandContext& context, ViewAccess& views, LoadAccess& loads);

  // Connects this area's actions and declares when they are enabled or shown.
  void route(CommandRouter& router);

  // "&Otevření" (a file chosen in the file dialog) or the tool button (the default data file):
  // the selection filter first, then the load for viewing.
  void open(bool fromToolButton);
  void addData();
  void archiveUpTo();
  void testFile();
  void pack();
  void information();
  void end(bool fromToolButton);
  void badRecords();
  void dateRepair();
  void dataMerge();

  // The selection filter dialog; OK stores its values in the settings and returns true.
  bool askSelectionFilter();

 private:
  bool rawByteLoading() const;
  CommandContext& ctx_;
  ViewAccess& views_;
  LoadAccess& loads_;
};

}  // namespace zunda::ui
