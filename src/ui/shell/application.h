#pragma once
// Entry of the desktop application.
//
//   zunda [switches] [FILE]
//   zunda --render-windows DIR   renders every window to DIR/<name>.png (offscreen) and ends
namespace zunda::ui {
int runApplication(int argc, char** argv);
}
