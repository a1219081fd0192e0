#pragma once
// Entry of the desktop application: the process start and the assembly of the shell, the engine
// and the main window.
//
//   zunda [switches] [FILE]
//   zunda --render-windows DIR   renders every window to DIR/<objectName>[-<part>].png (offscreen)
//                                and ends
namespace zunda::gui {
int runApplication(int argc, char** argv);
}
