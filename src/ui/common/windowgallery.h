#pragma once
// The gallery of the program's windows: each area registers a factory for every window it has,
// and `zunda --render-windows DIR` (or a test) renders them all to PNG files on the offscreen
// platform, so anyone can look at a window without a display.
//
// Areas register from a function called at start (see registerShellWindows), not from static
// initialisers, which a static library would drop.
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace zunda::ui {

struct GalleryWindow {
  QString name;                      // the PNG's file name without ".png"
  std::function<QWidget*()> create;  // a new top-level window filled with sample content
};

void registerGalleryWindow(const QString& name, std::function<QWidget*()> create);
const std::vector<GalleryWindow>& galleryWindows();

// Grabs a window as it would show (laid out, polished, at its size hint or set size) into a PNG.
bool renderWidgetToPng(QWidget* widget, const QString& file);
// Renders every registered window into the folder; returns the files written. Message boxes are
// answered by hooks while rendering, so a window that asks something does not block.
QStringList renderGallery(const QString& folder, QStringList* failures = nullptr);

}  // namespace zunda::ui
