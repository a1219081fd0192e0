#pragma once
// TPexaShift ("Sloučení dat z více ústředen T-Line"): renumbers the raw data of one PEXA / TLINE
// exchange as the second or third exchange of a site, so that the calls of several exchanges can
// be kept in one working file. RunPexaMerge asks, keeps the file as ".OLD" and rewrites it.
#include <QDialog>
#include <filesystem>
#include <memory>

#include "exchange/pexatools.h"

namespace Ui {
class PexaMergeDialog;
}

namespace zunda::ui {

struct PexaMergeChoice {
  std::filesystem::path file;
  PexaRole role = PexaRole::Second;
  bool evenly = false;  // "Rozdělit rovnoměrně"
};

class PexaMergeDialog : public QDialog {
  Q_OBJECT
 public:
  explicit PexaMergeDialog(const std::filesystem::path& rawFile = {}, QWidget* parent = nullptr);
  ~PexaMergeDialog() override;

  PexaMergeChoice choice() const;

 public slots:
  void accept() override;  // refused while the file does not exist

 private:
  std::unique_ptr<Ui::PexaMergeDialog> ui_;
};

// The whole tool. True when the file was rewritten.
bool RunPexaMerge(const std::filesystem::path& rawFile, QWidget* parent = nullptr);

// Whether the two tools of this exchange family ("Oprava datumů", "Sloučení dat") are offered for
// the installed exchange type.
bool pexaToolsOffered(std::string_view exchangeType);

}  // namespace zunda::ui
