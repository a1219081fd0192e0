#pragma once
// TfrmZUFDel ("ZUFDel"): archiving a working file up to a date. The user opens a working file
// (it is read whole), picks one of the dates it holds or types one into "Do datumu:", and sees
// how many records that date covers. "&Archivovat" returns the file and the date; RunArchiveUpTo
// then asks, backs the file up and rewrites it.
#include <QDialog>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "base/phonex.h"
#include "core/daynumber.h"

namespace Ui {
class ArchiveUpToDialog;
}

namespace zunda::ui {

struct ArchiveUpToChoice {
  std::filesystem::path file;
  DayNumber upTo = kNoDate;
};

class ArchiveUpToDialog : public QDialog {
  Q_OBJECT
 public:
  // Opens the given working file at once when it exists.
  explicit ArchiveUpToDialog(const std::filesystem::path& workingFile = {}, QWidget* parent = nullptr);
  ~ArchiveUpToDialog() override;

  // Reads a working file; false (after telling the user) when it cannot be read.
  bool openFile(const std::filesystem::path& file);
  ArchiveUpToChoice choice() const;

 public slots:
  // Refuses (the window stays open) without a file or with a date that does not read.
  void accept() override;

 private:
  void updateCount();

  std::unique_ptr<Ui::ArchiveUpToDialog> ui_;
  std::filesystem::path file_;
  std::vector<TPhoneX> records_;
};

// The whole tool: the dialog, then the archiving with its questions and messages. True when the
// file was rewritten.
bool RunArchiveUpTo(const std::filesystem::path& workingFile, QWidget* parent = nullptr);

}  // namespace zunda::ui
