#pragma once
// The working-file operations of the engine talk to the user through MaintenanceEvents; on the
// desktop they become message boxes with their sounds, yes/no questions, the busy cursor, the
// activity log and a progress window for long runs.
#include <functional>
#include <memory>

#include "exchange/maintenance.h"

class QWidget;

namespace zunda::ui {

// The events for operations run from a window. The progress window (if one opens) lives as long
// as the returned object's owner keeps it; it closes with the operation's progress.
struct DesktopMaintenance {
  MaintenanceEvents events;
  std::shared_ptr<void> state;  // keeps the progress window
};
DesktopMaintenance desktopMaintenanceEvents(QWidget* parent);

// Runs an operation, showing a zunda::Error or file error it throws as an error box; false then.
bool runReportingErrors(QWidget* parent, const std::function<void()>& operation);

}  // namespace zunda::ui
