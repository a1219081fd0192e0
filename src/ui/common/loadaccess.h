#pragma once
// The loads as the command objects see them: a file loaded through the engine for viewing or
// into the working file only, calls given in memory shown as a view, and the passes over the
// loaded calls that go through the loading state without reading a file (re-filtering, new
// names). Each returns when its work has ended; the window stays responsive meanwhile. The main
// window's load controller implements it.
#include <QString>
#include <vector>

#include "base/phonex.h"

namespace zunda::ui {

class LoadAccess {
 public:
  virtual ~LoadAccess() = default;

  virtual bool loading() const = 0;
  // Loads a file for viewing (lmFileOnly) and opens the view. `moveInput` moves the processed
  // input into the backup folder. True when a view opened.
  virtual bool OpenForView(const QString& file, bool moveInput = true) = 0;
  // Loads a file into the working file only (lmFileUpdateOnly); no view opens.
  virtual bool UpdateWorkingFileOnly(const QString& file) = 0;
  // Opens the view over calls given in memory (de-archived calls: `name` "<ZIP-ARC>").
  virtual bool OpenRecords(const QString& name, const std::vector<TPhoneX>& records) = 0;
  // Re-applies the current filter to the loaded calls without reading any file.
  virtual void Refilter() = 0;
  // Re-applies the lists (names, places) to every loaded call and redraws.
  virtual void RefreshNames() = 0;
  // Asks a running load to stop; the engine rolls the working file back.
  virtual void cancelLoad() = 0;
};

}  // namespace zunda::ui
