#pragma once
// The commands of the view pop-up menus and of marking: close, copy to the clipboard, the check
// marks (all, none, inverted, "Označit &jen něco"), the notes of the numbers ("&Poznámka", and a
// double click on a row for the note and own mark of one call), the highlighted word, the font of
// the views, the delete command ("&Vymazat") and the selection filter of an open view ("Filtr").
namespace zunda {
class CheckList;
}

namespace zunda::ui {

class CommandContext;
class CommandRouter;
class LoadAccess;
class ViewAccess;

class ViewCommands {
 public:
  ViewCommands(CommandContext& context, ViewAccess& views, LoadAccess& loads);

  void route(CommandRouter& router);

  void close();
  void copy();
  void checkAll();
  void clearChecks();
  void invertChecks();
  void checkSubset();
  void noteList();
  // A double click on a row of a view: the note of its number and the call's own mark.
  void numberNote(int view, int row);
  void highlight();
  void font();
  void remove();
  void filter();

 private:
  void checkCommand(bool (CheckList::*command)());
  CommandContext& ctx_;
  ViewAccess& views_;
  LoadAccess& loads_;
};

}  // namespace zunda::ui
