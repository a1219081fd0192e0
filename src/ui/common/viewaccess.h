#pragma once
// The record views as the command objects see them: the store of the loaded calls with its index
// lists, the active view and its check list, the listing layout of the columns, and what a command
// tells the views after it changed something (checks, columns, the font, the highlighted word,
// removed records). The main window's view controller implements it.
#include <QFont>
#include <QString>
#include <string>

#include "output/listinglayout.h"
#include "ui/common/highlight.h"
#include "views/recordviews.h"

namespace zunda::ui {

class ViewAccess {
 public:
  virtual ~ViewAccess() = default;

  virtual bool isViewOpen() const = 0;
  // The open view shows calls taken from an archive: they are not in the working file.
  virtual bool viewFromArchive() const = 0;
  // The file the open view was loaded from ("<ZIP-ARC>" for an archive); empty when none was.
  virtual QString viewSource() const = 0;

  // 0 general, 1 extension, 2 outside line, 3 group: the active tab (0 while no view is open).
  virtual int ActiveView() const = 0;
  // The check list of the active view; the commands of a view act on its checked rows.
  virtual CheckList* ActiveCheckList() = 0;
  // The check list of a view by its number; null for a number out of range.
  virtual CheckList* checkList(int view) = 0;
  // The loaded calls: the store, the index lists, the groups, the statistics and load stamps.
  virtual RecordViews& views() = 0;
  // The columns and price texts of the views; null before the engine has started.
  virtual const ListingLayout* layout() const = 0;
  // The name of the active frame's entry for a listing's title: the tab's caption, followed on
  // the extension and outside-line tabs by the entry's name; empty on the general view.
  virtual std::string activeEntryTitle() const = 0;

  // A command changed check marks of the view: its rows are redrawn and the frame's check-mark
  // summary recomputed.
  virtual void checksChanged(int view) = 0;
  // The listing columns changed in the settings: the views take the new columns and headers and
  // keep their lists and checks.
  virtual void layoutChanged() = 0;
  // Records left the store (deleted): everything kept by record position is dropped.
  virtual void recordsRemoved() = 0;
  // Drops the view; the window shows its closed face.
  virtual void CloseView() = 0;

  // Shows a stored call in the general view: that tab, its row current and in sight. False when
  // no view is open or the call is not in it.
  virtual bool showRecord(std::size_t recordIndex) = 0;

  virtual QFont viewFont() const = 0;
  // The font of the statistics memo and of the four check lists.
  virtual void setViewFont(const QFont& font) = 0;
  virtual const Highlight& highlight() const = 0;
  // The word drawn highlighted in the rows of every view.
  virtual void setHighlight(const Highlight& highlight) = 0;
};

}  // namespace zunda::ui
