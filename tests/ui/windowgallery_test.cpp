// The rendered windows: every picture `zunda --render-windows` writes is named after a real
// top-level window of the program (`<objectName>.png` or `<objectName>-<part>.png`), every
// window's object name is listed in the window table of docs/architecture.md, and every window
// listed there has a picture.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>
#include <memory>

#include "ui/common/windowgallery.h"
#include "ui/main/allwindows.h"
#include "ui_test_support.h"

using namespace zunda::ui;
using namespace zunda::ui::test;

namespace {

// The object names in the first column of the table under "### Window names".
QSet<QString> documentedWindowNames() {
  QFile file(QStringLiteral(ZUNDA_SOURCE_DIR "/docs/architecture.md"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  QSet<QString> names;
  const QRegularExpression row(QStringLiteral("^\\|\\s*`(\\w+)`"));
  bool inTable = false;
  for (const QString& line : lines) {
    if (line.startsWith(QLatin1String("### Window names"))) {
      inTable = true;
      continue;
    }
    if (!inTable) continue;
    if (line.startsWith(QLatin1Char('#'))) break;
    const auto m = row.match(line);
    if (m.hasMatch()) names.insert(m.captured(1));
  }
  return names;
}

}  // namespace

class WindowGalleryTest : public QObject {
  Q_OBJECT

 private slots:
  void everyPictureIsNamedAfterADocumentedWindow() {
    PrivateHome home;
    const QSet<QString> documented = documentedWindowNames();
    QVERIFY2(documented.size() >= 25, "the window table of docs/architecture.md was not found");

    registerAllWindows();
    QSet<QString> windows;
    for (const GalleryWindow& g : galleryWindows()) {
      std::unique_ptr<QWidget> w(g.create());
      QVERIFY(w);
      const QString name = galleryPictureName(*w, g.part);
      QVERIFY2(w->isWindow(), qPrintable(name + QStringLiteral(" is not a top-level window")));
      QVERIFY2(!w->objectName().isEmpty(), w->metaObject()->className());
      QVERIFY2(!w->objectName().contains(QLatin1Char('-')), qPrintable(name));
      QVERIFY2(documented.contains(w->objectName()),
               qPrintable(w->objectName() + QStringLiteral(" is not in the window table of docs/architecture.md")));
      windows.insert(w->objectName());
    }
    for (const QString& name : documented)
      QVERIFY2(windows.contains(name), qPrintable(name + QStringLiteral(" is documented but has no picture")));

    // The program's own pictures.
    QTemporaryDir dir;
    QProcess zunda;
    zunda.start(QStringLiteral(ZUNDA_GUI_PATH), {QStringLiteral("--render-windows"), dir.path()});
    QVERIFY(zunda.waitForFinished(120000));
    QCOMPARE(zunda.exitCode(), 0);
    const QStringList pictures = QDir(dir.path()).entryList({QStringLiteral("*.png")}, QDir::Files);
    QCOMPARE(pictures.size(), int(galleryWindows().size()));
    for (const QString& file : pictures) {
      const QString objectName = file.chopped(4).section(QLatin1Char('-'), 0, 0);
      QVERIFY2(windows.contains(objectName), qPrintable(file + QStringLiteral(" is named after no window")));
    }
  }
};

QTEST_MAIN(WindowGalleryTest)
#include "windowgallery_test.moc"
