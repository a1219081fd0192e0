#pragma once
// "Dearchivace z diskety": the members of the archive (name, size, packed size, ratio, date,
// time) to tick; "Ote&vři" returns the ticked ones, which the caller opens as a read-only view.
// A member of the split form tells its extension and month in its name ("pob-21-dat-3m2003y.tf").
#include <QDialog>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "archive/dearchive.h"

namespace Ui {
class DearchiveDialog;
}

namespace zunda::ui {

class DearchiveDialog : public QDialog {
  Q_OBJECT
 public:
  explicit DearchiveDialog(const std::vector<ArchiveMemberRow>& members, QWidget* parent = nullptr);
  ~DearchiveDialog() override;

  std::vector<std::string> chosenMembers() const;
  void tickMember(int row, bool on);

 private:
  std::unique_ptr<Ui::DearchiveDialog> ui_;
};

// Runs the dialog: the ticked members on "Ote&vři", nothing on "&Zpět" or when none is ticked.
std::vector<std::string> ChooseArchiveMembers(const std::vector<ArchiveMemberRow>& members, QWidget* parent = nullptr);

}  // namespace zunda::ui
