#include "ui/shell/application.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

namespace zunda::ui {

int runApplication(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Zunda");
  QApplication::setOrganizationName("BRENAL");
  QMainWindow window;
  window.setWindowTitle("Zunda");
  window.setCentralWidget(new QLabel("Zunda"));
  window.resize(800, 600);
  window.show();
  return app.exec();
}

}  // namespace zunda::ui
