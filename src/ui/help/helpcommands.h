#pragma once
// Help and guidance: the about box ("O programu"), and, when their windows come, the manual
// ("Návod", "Instalace": shown only while their help files lie in the program folder), the tips,
// the change list and the start guide ("Průvodce").
namespace zunda::ui {

class CommandContext;
class CommandRouter;

class HelpCommands {
 public:
  explicit HelpCommands(CommandContext& context);

  void route(CommandRouter& router);

  void about();

 private:
  CommandContext& ctx_;
};

}  // namespace zunda::ui
