#pragma once
// TReport, the load report ("Zpráva o zpracování"): the lines read, the records stored and the
// size of the file, with the box "Deaktivuj" that switches the report off.
#include <QDialog>
#include <cstdint>

class QCheckBox;

namespace zunda::ui {

class ReportDialog : public QDialog {
  Q_OBJECT
 public:
  ReportDialog(std::int64_t lines, std::int64_t stored, std::int64_t size, QWidget* parent = nullptr);
  bool deactivate() const;
  void setDeactivate(bool on);

 private:
  QCheckBox* deactivate_;
};

// The host's OnReport: shows the report; when it is closed with OK, `acceptMsg` becomes "not
// Deaktivuj"; otherwise it stays as it was.
void showLoadReport(QWidget* parent, std::int64_t lines, std::int64_t stored, std::int64_t size, bool& acceptMsg);

}  // namespace zunda::ui
