#pragma once
// "Zálohy a služby": three pages. "Zálohovat": the groups to back up (a check list with their
// defaults), the target folder or medium and "Protokol o zálohování"; "Obnovit": a backup file,
// its content and the restore; "Servisní menu": the diagnostic and repair zips, optionally handed
// to the mail program. The window collects the choices; the services its caller gives run them
// (the backup with its medium check and progress, the restore after its question, the zips).
#include <QDialog>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "archive/backup.h"
#include "archive/servicefiles.h"

namespace Ui {
class BackupDialog;
}

namespace zunda::ui {

struct BackupServices {
  std::function<void(const BackupRequest& request)> backup;
  // The listing lines of a backup's members.
  std::function<std::vector<std::string>(const std::filesystem::path& backup)> content;
  std::function<void(const std::filesystem::path& backup)> restore;
  std::function<void(ServiceKind kind, const std::filesystem::path& folder, bool mail)> service;
};

class BackupDialog : public QDialog {
  Q_OBJECT
 public:
  // `folder` is where the backup and the service zips go at first.
  BackupDialog(const std::filesystem::path& folder, BackupServices services, QWidget* parent = nullptr);
  ~BackupDialog() override;

  // 0 "Zálohovat", 1 "Obnovit", 2 "Servisní menu".
  void showPage(int page);
  std::vector<BackupGroup> checkedGroups() const;
  void checkGroup(BackupGroup group, bool on);
  // The backup as the page stands; "&Zálohovat" runs it.
  BackupRequest request() const;
  // The backup file of the restore page, with its content listed.
  void chooseBackupFile(const std::filesystem::path& file);

 private:
  std::unique_ptr<Ui::BackupDialog> ui_;
  BackupServices services_;
};

}  // namespace zunda::ui
