/*
 * Keeps one entry per declared action: entries_ holds the entries in declaration order, and
 * byName_ maps each object name to its index. A name must be declared before route or showWhen use
 * it, or they throw std::logic_error. route connects the action's triggered signal and stores its
 * enabled rule. updateStates re-reads every rule and touches an action only when its state
 * differs.
 */
#include "ui/common/commandrouter.h"

#include <QAction>
#include <stdexcept>

namespace zunda::ui {

void CommandRouter::declare(QAction* action) {
  const QString name = action->objectName();
  if (name.isEmpty()) throw std::logic_error("an action of the window has no object name");
  auto it = byName_.find(name);
  // Declaring a name again puts the new action in the existing entry and keeps its routed flag and
  // rules.
  if (it != byName_.end()) {
    entries_[*it].action = action;
    return;
  }
  // The index stored is the position the new entry takes in entries_.
  byName_.insert(name, entries_.size());
  entries_.push_back({action, false, {}, {}});
  action->setEnabled(false);
}

CommandRouter::Entry& CommandRouter::entry(const QString& name) {
  auto it = byName_.find(name);
  if (it == byName_.end()) throw std::logic_error("no action of the window is named " + name.toStdString());
  return entries_[*it];
}

void CommandRouter::route(const QString& name, Run run, Rule enabled) {
  Entry& e = entry(name);
  if (e.routed) throw std::logic_error("the action " + name.toStdString() + " is routed twice");
  e.routed = true;
  e.enabled = std::move(enabled);
  // The action is the connection's context, so the connection ends when the action is destroyed.
  QObject::connect(e.action, &QAction::triggered, e.action, [run = std::move(run)] { run(); });
  e.action->setEnabled(!e.enabled || e.enabled());
}

void CommandRouter::showWhen(const QString& name, Rule visible) {
  Entry& e = entry(name);
  e.visible = std::move(visible);
  // The visibility rule is applied at once; updateStates applies it again later.
  e.action->setVisible(e.visible());
}

void CommandRouter::updateStates() {
  for (Entry& e : entries_) {
    const bool enabled = e.routed && (!e.enabled || e.enabled());
    if (e.action->isEnabled() != enabled) e.action->setEnabled(enabled);
    if (e.visible) {
      const bool visible = e.visible();
      if (e.action->isVisible() != visible) e.action->setVisible(visible);
    }
  }
}

QAction* CommandRouter::action(const QString& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : entries_[*it].action;
}

bool CommandRouter::routed(const QString& name) const {
  auto it = byName_.find(name);
  return it != byName_.end() && entries_[*it].routed;
}

}  // namespace zunda::ui
