#pragma once
// Registers the windows of the archive (archiving, de-archiving, the data manager, backups and
// services) in the window gallery.
namespace zunda::ui {

void registerArchiveWindows();

}  // namespace zunda::ui
