#pragma once
// The output commands: printing the checked calls of the active view ("Tisk...", "&Tisk výčtu",
// the "Tisk" tool button) and the listing columns ("&Vzoru pro tisk", "&Tiskový předpis").
namespace zunda::ui {

class CommandContext;
class CommandRouter;
class ViewAccess;

// What printing says when no view is open.
inline constexpr const char* kNoViewOpenMessage =
    "Není otevřen žádný výběr dat.\r\nOtevřete nejprve soubor (Soubory – Otevření) a označte záznamy k tisku.";

class OutputCommands {
 public:
  OutputCommands(CommandContext& context, ViewAccess& views);

  void route(CommandRouter& router);

  void print(bool fromToolButton);
  void layout();

 private:
  CommandContext& ctx_;
  ViewAccess& views_;
};

}  // namespace zunda::ui
