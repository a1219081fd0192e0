#pragma once
// The command objects of the main window, one per menu area. Each takes the narrow interfaces it
// needs (CommandContext, ViewAccess, LoadAccess) and routes its own actions; the main window only
// owns them. A new window is its .ui/.h/.cpp triplet plus a command and one route in its area's
// object here; a new area is one more member.
#include <memory>

namespace zunda::ui {

class ArchiveCommands;
class BillingCommands;
class CaptureCommands;
class CommandContext;
class CommandRouter;
class FileCommands;
class HelpCommands;
class LoadAccess;
class OutputCommands;
class ReceptionCommands;
class SettingsCommands;
class ToolCommands;
class ViewAccess;
class ViewCommands;

struct CommandAreas {
  CommandAreas(CommandContext& context, ViewAccess& views, LoadAccess& loads);
  ~CommandAreas();
  // Every area routes its actions.
  void route(CommandRouter& router);

  std::unique_ptr<FileCommands> file;          // "&Soubory" and the working-file tools
  std::unique_ptr<ViewCommands> view;          // the views' pop-up menus, marks and notes, the filter
  std::unique_ptr<OutputCommands> output;      // printing and the listing columns
  std::unique_ptr<SettingsCommands> settings;  // "&Nastavení": options, properties, lists
  std::unique_ptr<BillingCommands> billing;    // receipts, invoices, direct account, bulk accounting
  std::unique_ptr<ReceptionCommands> reception;  // the hotel reception
  std::unique_ptr<ArchiveCommands> archive;    // "&Archiv" and the backups
  std::unique_ptr<CaptureCommands> capture;    // capture and data input, the overflow buffer
  std::unique_ptr<ToolCommands> tools;         // graphs, dialer, recordings
  std::unique_ptr<HelpCommands> help;          // "&Pomoc"
};

}  // namespace zunda::ui
