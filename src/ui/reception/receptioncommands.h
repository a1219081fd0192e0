#pragma once
// The commands of the hotel reception ("Recepce/Hovorna"): switching reception mode on, and the
// four buttons of its "Hotel" tool group: the guest book ("Kniha"), reloading the captured calls
// ("Obnov"), the guest's account with its receipt ("Účet") and clearing a room ("Vymaž").
// Reception mode is the flag opt::Reception of the settings; the main window shows it (the
// "HOTEL" title, the Hotel tool group, the rooms on the extension tab). Closing the view ends it.
#include <string>

#include "billing/reception.h"

namespace zunda::ui {

class CommandContext;
class CommandRouter;
class LoadAccess;
class ViewAccess;

class ReceptionCommands {
 public:
  ReceptionCommands(CommandContext& context, ViewAccess& views, LoadAccess& loads);

  void route(CommandRouter& router);

  bool receptionMode() const;
  // "Recepce/Hovorna": closes loaded data, sets the mode and opens the default data file.
  void startReception();
  // "Kniha": the guest book; its changes go into [RCP] and the configuration data file.
  void guestBook();
  // "Obnov": the capture file goes to ".RS$" (its lines kept in the ".sav" file) and is loaded.
  // False when there was nothing to reload.
  bool reload();
  // "Účet": reload, the reception account of the current room, then the receipt.
  void account();
  // "Vymaž": the rooms of the last account (or the current room) lose their calls and become
  // vacant, after the question.
  void clearRoom();

  // The guest book with the sums of the calls in the view (from each guest's arrival on).
  GuestBook bookWithCalls();

 private:
  // The room of the current extension: the extension of the open extension tab's calls, else
  // the first occupied room, else the first room.
  std::string currentRoom(const GuestBook& book);

  CommandContext& ctx_;
  ViewAccess& views_;
  LoadAccess& loads_;
  std::string lastRooms_;  // the rooms text of the last account, for "Vymaž"
};

}  // namespace zunda::ui
