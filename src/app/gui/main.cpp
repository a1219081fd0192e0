// zunda: the desktop application.
#include "ui/shell/application.h"

int main(int argc, char** argv) { return zunda::ui::runApplication(argc, argv); }
