#pragma once
// Help and guidance: the about box ("O programu"), the manual ("Návod") and the installation notes
// ("Instalace") in the help window, the tips ("Tipy"), the change list ("Změny po vydání") and the
// start guide ("Průvodce"). The guide's buttons run commands of other menu areas, which the
// command areas hand over with setGuideActions.
#include <QString>

#include "ui/help/guidedialog.h"

namespace zunda::ui {

class CommandContext;
class CommandRouter;
class LoadAccess;
class ViewAccess;

class HelpCommands {
 public:
  HelpCommands(CommandContext& context, ViewAccess& views, LoadAccess& loads);

  void route(CommandRouter& router);
  // The guide's commands of other areas: "Uživatelé poboček", "Stáhnout data z ústředny" and
  // "Nastavit filtr pro restrikce" (the buffer and the processing are this object's own).
  void setGuideActions(GuideActions actions) { guideActions_ = std::move(actions); }

  void about();
  // The manual at a page and section ("navod.html#tisk").
  void manual(const QString& page);
  // "Tipy"; at start (the application's message) only while the tips flag is set.
  void tips(bool atStart);
  void changeList();
  void guide();
  // The first start after an installation: the change list, then the guide.
  void firstStart();

  // The guide's own commands.
  void appendBuffer();
  void process(bool otherFile, const QString& file);

 private:
  CommandContext& ctx_;
  ViewAccess& views_;
  LoadAccess& loads_;
  GuideActions guideActions_;
};

}  // namespace zunda::ui
