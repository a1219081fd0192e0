#include "ui/common/windowgallery.h"

#include <QApplication>
#include <QDir>
#include <QLayout>
#include <QPixmap>
#include <QSet>
#include <QWidget>
#include <memory>

#include "ui/common/dialogs.h"

namespace zunda::ui {

namespace {
std::vector<GalleryWindow>& gallery() {
  static std::vector<GalleryWindow> g;
  return g;
}
}  // namespace

void registerGalleryWindow(std::function<QWidget*()> create, const QString& part) {
  gallery().push_back({part, std::move(create)});
}

const std::vector<GalleryWindow>& galleryWindows() { return gallery(); }

void clearGallery() { gallery().clear(); }

QString galleryPictureName(const QWidget& window, const QString& part) {
  return part.isEmpty() ? window.objectName() : window.objectName() + QLatin1Char('-') + part;
}

bool renderWidgetToPng(QWidget* widget, const QString& file) {
  widget->setAttribute(Qt::WA_DontShowOnScreen, false);
  widget->show();
  widget->ensurePolished();
  if (widget->layout()) widget->layout()->activate();
  QApplication::processEvents();
  if (widget->size().isEmpty()) widget->resize(widget->sizeHint());
  QPixmap pixmap = widget->grab();
  widget->hide();
  return !pixmap.isNull() && pixmap.save(file, "PNG");
}

QStringList renderGallery(const QString& folder, QStringList* failures) {
  QDir().mkpath(folder);
  QStringList written;
  QSet<QString> names;
  auto fail = [failures](const QString& what) {
    if (failures) *failures << what;
  };
  const bool hadHook = hasMessageHook();
  if (!hadHook) setMessageHook([](const MessageRequest&) { return false; });
  for (const auto& w : gallery()) {
    std::unique_ptr<QWidget> widget;
    try {
      widget.reset(w.create());
    } catch (const std::exception& e) {
      fail(QStringLiteral("a window of part \"%1\": %2").arg(w.part, QString::fromUtf8(e.what())));
      continue;
    }
    if (!widget) {
      fail(QStringLiteral("a window of part \"%1\" was not made").arg(w.part));
      continue;
    }
    const QString name = galleryPictureName(*widget, w.part);
    if (!widget->isWindow() || widget->objectName().isEmpty()) {
      fail(QStringLiteral("%1 (%2) is no top-level window with an object name")
               .arg(name, QString::fromLatin1(widget->metaObject()->className())));
      continue;
    }
    if (names.contains(name)) {
      fail(name + QStringLiteral(" is the name of two pictures"));
      continue;
    }
    names.insert(name);
    const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (renderWidgetToPng(widget.get(), file)) written << file;
    else fail(name);
  }
  if (!hadHook) setMessageHook(nullptr);
  return written;
}

}  // namespace zunda::ui
