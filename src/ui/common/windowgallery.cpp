#include "ui/common/windowgallery.h"

#include <QApplication>
#include <QDir>
#include <QLayout>
#include <QPixmap>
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

void registerGalleryWindow(const QString& name, std::function<QWidget*()> create) {
  for (auto& w : gallery())
    if (w.name == name) {
      w.create = std::move(create);
      return;
    }
  gallery().push_back({name, std::move(create)});
}

const std::vector<GalleryWindow>& galleryWindows() { return gallery(); }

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
  const bool hadHook = hasMessageHook();
  if (!hadHook) setMessageHook([](const MessageRequest&) { return false; });
  for (const auto& w : gallery()) {
    std::unique_ptr<QWidget> widget(w.create());
    QString file = QDir(folder).filePath(w.name + QStringLiteral(".png"));
    if (widget && renderWidgetToPng(widget.get(), file)) written << file;
    else if (failures) *failures << w.name;
  }
  if (!hadHook) setMessageHook(nullptr);
  return written;
}

}  // namespace zunda::ui
