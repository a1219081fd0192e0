// The floors of the desktop program's sources: ui/common includes nothing else of the program's
// windows, ui/shell only ui/common, the area folders never the main window (ui/main), and no
// folder under src/ui the program's assembly (src/app). So a window of an area reaches the main
// window only through the interfaces of ui/common, and adding one never touches ui/main's classes.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {

// The folders of src/ui that a folder may include besides its own.
QStringList allowedBelow(const QString& folder) {
  if (folder == QLatin1String("common")) return {};
  if (folder == QLatin1String("shell")) return {QStringLiteral("common")};
  if (folder == QLatin1String("main")) return {QStringLiteral("*")};
  return {QStringLiteral("*"), QStringLiteral("!main")};  // an area folder
}

bool allowed(const QString& folder, const QString& target) {
  if (target == folder) return true;
  const QStringList rules = allowedBelow(folder);
  if (rules.contains(QStringLiteral("!") + target)) return false;
  return rules.contains(QStringLiteral("*")) || rules.contains(target);
}

}  // namespace

class WindowFloorsTest : public QObject {
  Q_OBJECT

 private slots:
  void includesPointDown() {
    const QString root = QStringLiteral(ZUNDA_SOURCE_DIR "/src/ui/");
    const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"(\\w+)/(\\w+)/"));
    int checked = 0;
    QStringList wrong;
    QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      const QString folder = path.mid(root.size()).section(QLatin1Char('/'), 0, 0);
      QFile file(path);
      QVERIFY(file.open(QIODevice::ReadOnly));
      int lineNo = 0;
      for (const QByteArray& line : file.readAll().split('\n')) {
        ++lineNo;
        const auto m = include.match(QString::fromUtf8(line));
        if (!m.hasMatch()) continue;
        ++checked;
        const QString area = m.captured(1), target = m.captured(2);
        if (area == QLatin1String("app") || (area == QLatin1String("ui") && !allowed(folder, target)))
          wrong << QStringLiteral("%1:%2 %3").arg(path.mid(root.size())).arg(lineNo).arg(QString::fromUtf8(line));
      }
    }
    QVERIFY(checked > 200);  // the walk found the sources
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
  }
};

QTEST_MAIN(WindowFloorsTest)
#include "windowfloors_test.moc"
