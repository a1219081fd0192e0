#pragma once
// The gallery of the program's windows: each area registers a factory for every window it has,
// and `zunda --render-windows DIR` (or a test) renders them all to PNG files on the offscreen
// platform, so anyone can look at a window without a display. A picture is named after the
// window it shows: `<objectName>.png`, or `<objectName>-<part>.png` for one of several pictures
// of a window (a tab, a state).
//
// Areas register from a function called at start (registerAllWindows in ui/main/allwindows.h),
// not from static initialisers, which a static library would drop.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

namespace zunda::ui {

struct GalleryWindow {
  QString part;                      // the tab or state the picture shows; empty for the window alone
  std::function<QWidget*()> create;  // a new top-level window filled with sample content
};

void registerGalleryWindow(std::function<QWidget*()> create, const QString& part = {});
const std::vector<GalleryWindow>& galleryWindows();
void clearGallery();

// `<objectName>` or `<objectName>-<part>`: the picture's file name without ".png".
QString galleryPictureName(const QWidget& window, const QString& part);

// Grabs a window as it would show (laid out, polished, at its size hint or set size) into a PNG.
bool renderWidgetToPng(QWidget* widget, const QString& file);
// Renders every registered window into the folder; returns the files written. A window that is
// not a top-level window with an object name, or whose picture name is taken already, is a
// failure (its reason in `failures`). Message boxes are answered by hooks while rendering, so a
// window that asks something does not block.
QStringList renderGallery(const QString& folder, QStringList* failures = nullptr);

}  // namespace zunda::ui
