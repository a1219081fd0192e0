#pragma once
// Entry of the desktop application.
namespace zunda::ui {
int runApplication(int argc, char** argv);
}
