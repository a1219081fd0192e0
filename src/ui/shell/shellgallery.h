#pragma once
// Registers the shell's windows in the window gallery (ui/common/windowgallery.h), each filled
// with sample content.
namespace zunda::ui {
void registerShellWindows();
}
