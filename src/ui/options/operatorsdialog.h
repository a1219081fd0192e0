#pragma once
// "Změny a úpravy operátorů mobilních telefonů": the six operators of the mobile table. "Přid&at"
// (while fewer than six exist), "&Změnit" (the operator's tariffs), "&Smazat", "Brána" (an outside
// line as the operator's GSM gateway), "Mezistátní tarify", and the menu "Ulož data operátora" /
// "Načti data operátora". The dialog edits copies of the table, the [MJT] lines and the outside-line
// list; on OK the caller puts them back and rebuilds the engine's lists.
#include <QDialog>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tariffs/mobiletable.h"
#include "tariffs/tariffrecords.h"

namespace Ui {
class OperatorsDialog;
}
class QListWidget;
class QPushButton;

namespace zunda::ui {

inline constexpr const char* kTextConfirmDeleteOperator = "Opravdu si přejete vybraného operátora odstranit?";
inline constexpr const char* kTextConfirmOverwrite = "Opravdu si přejete přepsat soubor %1 novými daty ?";
inline constexpr const char* kTextFileSaved = "Soubor byl uložen.";
inline constexpr const char* kTextConfirmLoadOperator = "Opravdu si přejete vložit nová data do vybraného operátora ?";
inline constexpr const char* kTextDataLoaded = "Data byla načtena.";

struct OperatorsEdit {
  TMobileTable table;
  std::vector<std::string> mjt;  // [MJT]
  std::vector<std::string> ext;  // [EXT]
};

class OperatorsDialog : public QDialog {
  Q_OBJECT
 public:
  // `patternFolder`: where operator files "*.mob" are offered as patterns; `world`: the countries of
  // the international tariffs.
  OperatorsDialog(OperatorsEdit edit, std::filesystem::path patternFolder, std::vector<TWorldTariff2002> world,
                  QWidget* parent = nullptr);
  ~OperatorsDialog() override;

  const OperatorsEdit& edited() const { return edit_; }
  // The slot of the selected operator, or -1.
  int selectedSlot() const;
  void selectSlot(int slot);

  void addOperator();       // "Přid&at"
  void changeOperator();    // "&Změnit"
  void deleteOperator();    // "&Smazat"
  void gateway();           // "Brána"
  void international();     // "Mezistátní tarify"
  void saveOperatorFile();  // "Ulož data operátora"
  void loadOperatorFile();  // "Načti data operátora"

 private:
  void fill();
  void updateButtons();
  void info(const QString& text);
  void error(const QString& text);

  std::unique_ptr<Ui::OperatorsDialog> ui_;
  OperatorsEdit edit_;
  std::filesystem::path patternFolder_;
  std::vector<TWorldTariff2002> world_;
  QListWidget* list_;
  QPushButton *btnAdd_, *btnChange_, *btnDelete_, *btnGateway_, *btnInternational_;
};

// Runs the dialog; true on OK with `edit` holding the result.
bool RunOperatorsDialog(OperatorsEdit& edit, const std::filesystem::path& patternFolder,
                        std::vector<TWorldTariff2002> world, QWidget* parent = nullptr);

}  // namespace zunda::ui
