// zunda: the desktop application.
#include "app/gui/application.h"

int main(int argc, char** argv) { return zunda::gui::runApplication(argc, argv); }
