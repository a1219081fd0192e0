#pragma once
// The routes from the main window's actions (menu items, pop-up items, tool buttons) to the
// command objects, and the rules that say when each action is enabled or shown. The window builds
// its menus and tool bar and declares every action; each menu area's command object then routes
// the actions it serves by their object names:
//
//   router.route("actionOtevreni", [this] { open(false); });
//   router.route("actionTesty", [this] { testFile(); }, [this] { return !rawByteLoading(); });
//   router.showWhen("actionOpravaDatumu", [this] { return pexaToolsOffered(...); });
//
// An action without a route stays disabled (its window is not part of the program yet). The
// window calls updateStates() whenever something a rule reads may have changed (a view opened or
// closed, the tab changed, a load ended) and at every idle pass.
#include <QHash>
#include <QString>
#include <functional>
#include <vector>

class QAction;

namespace zunda::ui {

class CommandRouter {
 public:
  using Run = std::function<void()>;
  using Rule = std::function<bool()>;

  // An action the window built; it is disabled until a route reaches it.
  void declare(QAction* action);
  // Connects the declared action `name` to `run`; `enabled` says when the action may be used
  // (always, when no rule is given). Several actions may share a command. A name that no declared
  // action has is a mistake of the program: std::logic_error.
  void route(const QString& name, Run run, Rule enabled = {});
  // When the declared action `name` is shown (it keeps its visibility while no rule is given).
  void showWhen(const QString& name, Rule visible);

  // Evaluates every rule: a routed action is enabled when its rule holds, an action without a
  // route is disabled, and an action with a visibility rule is shown when the rule holds.
  void updateStates();

  QAction* action(const QString& name) const;
  bool routed(const QString& name) const;

 private:
  struct Entry {
    QAction* action = nullptr;
    bool routed = false;
    Rule enabled;
    Rule visible;
  };
  Entry& entry(const QString& name);
  std::vector<Entry> entries_;
  QHash<QString, std::size_t> byName_;
};

}  // namespace zunda::ui
