#pragma once
// TSeznPrgDLG: the lists dialog ("Seznamy"). Each tab edits one list of the configuration data
// (nodes, world, services, X-Call, holidays, extensions, outside lines, the number list and the
// internet bands) on a copy; OK puts the lists back in their stored order and form. The caller
// then rebuilds the engine's lookups from the configuration data.
#include <QDialog>
#include <array>
#include <memory>
#include <string>

#include "base/config.h"
#include "base/configdata.h"
#include "tariffs/listediting.h"
#include "tariffs/outsidelines.h"
#include "tariffs/tariffrecords.h"

namespace Ui {
class ListsDialog;
}
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTabWidget;

namespace zunda::ui {

class ListsDialog : public QDialog {
  Q_OBJECT
 public:
  // The tabs in their order.
  enum Tab { Nodes, World, Services, XCall, Holidays, Extensions, OutsideLines, Numbers, ICall, TabCount };

  // onlyTab -1: every tab, the lists sorted by their first field and "Seznam" active; otherwise
  // that tab alone. `builtinInternet` is what the "I-Call" tab starts from when [ICL] is empty.
  ListsDialog(ConfigData& data, TConfig& config, int onlyTab = -1, ListLines builtinInternet = {},
              QWidget* parent = nullptr);
  ~ListsDialog() override;

  int currentTab() const;
  const ListLines& lines(Tab tab) const { return pages_[tab].lines; }

  void insertEntry();                  // "&Vlož"
  void deleteEntry();                  // "&Smaž"
  void saveToFile();                   // "&Ulož"
  void loadFromFile(bool append);      // "Načti ze souboru" / "Přidej ze souboru"
  void applyToAll(AllLinesCommand c);  // the "Vše …" commands of the outside-line tab
  // "Tarify" of band 0 or 1 of the current pair of the "I-Call" tab.
  void editBandPrices(int band);
  // The internet bands as the "I-Call" tab holds them (pairs of lines).
  const std::vector<TInternetTariff2002>& internetBands() const { return bands_; }

 public slots:
  void accept() override;

 private:
  struct Page {
    const char* section = "";
    QWidget* widget = nullptr;
    QListWidget* list = nullptr;
    QLineEdit* entry = nullptr;  // the new entry in its stored form (tabs without their own fields)
    ListLines lines;
    bool changed = false;
  };
  void buildPage(Tab tab, const char* title, const char* section);
  void buildServiceFields(Page& page);
  void buildXCallFields(Page& page);
  void buildNodeFields(Page& page);
  void buildWorldFields(Page& page);
  void buildNumberFields(Page& page);
  void buildInternetPage(Page& page);
  void fillInternetPairs();
  void takeInternetLines(const ListLines& lines);
  ListLines internetLines() const;
  int currentPair() const;
  void fill(Tab tab);
  void warn(std::string_view text);
  bool insertLine(Page& page, const std::string& line);
  std::string serviceFromFields();
  std::string xcallFromFields();
  std::string nodeFromFields();
  std::string worldFromFields();
  std::string numberFromFields();

  std::unique_ptr<Ui::ListsDialog> ui_;
  ConfigData& data_;
  TConfig& config_;
  std::array<Page, TabCount> pages_;
  std::array<int, TabCount> tabIndex_{};  // the tab widget's index of each page, -1 when not shown

  // Services: pattern, name and the strong and weak triples.
  QLineEdit *editSvcPattern_ = nullptr, *editSvcName_ = nullptr;
  QDoubleSpinBox *spinSvcStrongPrice_ = nullptr, *spinSvcWeakPrice_ = nullptr;
  QSpinBox *spinSvcStrongFirst_ = nullptr, *spinSvcStrongQuantum_ = nullptr, *spinSvcWeakFirst_ = nullptr,
           *spinSvcWeakQuantum_ = nullptr;
  // X-Call: prefix, name, price, first interval, quantum; the hours and weekends.
  QLineEdit *editXcPrefix_ = nullptr, *editXcName_ = nullptr, *editXcFrom_ = nullptr, *editXcTo_ = nullptr;
  QDoubleSpinBox* spinXcPrice_ = nullptr;
  QSpinBox *spinXcFirst_ = nullptr, *spinXcQuantum_ = nullptr;
  QCheckBox* cbXcWeekends_ = nullptr;
  // Nodes: prefix, name, "Jedná se o místní uzel".
  QLineEdit *editNodePrefix_ = nullptr, *editNodeName_ = nullptr;
  QCheckBox* cbNodeLocal_ = nullptr;
  // World: prefix, name, the sub-table choice, HOME and BUSINESS strong and weak prices.
  QLineEdit *editWPrefix_ = nullptr, *editWName_ = nullptr;
  QComboBox* comboWKind_ = nullptr;
  QDoubleSpinBox *spinWHomeStrong_ = nullptr, *spinWHomeWeak_ = nullptr, *spinWBusStrong_ = nullptr,
                 *spinWBusWeak_ = nullptr;
  // Number list: number, code, operator, name.
  QLineEdit *editScNumber_ = nullptr, *editScCode_ = nullptr, *editScName_ = nullptr;
  QComboBox* comboScOperator_ = nullptr;
  // I-Call: the bands in pairs, one tab per pair, and the pairs' minimum durations.
  std::vector<TInternetTariff2002> bands_;
  std::array<std::int32_t, 12> icallMinimums_{};
  QTabWidget* icallTabs_ = nullptr;
};

// Runs the dialog; true on OK (the lists are then written back into `data`).
bool RunListsDialog(ConfigData& data, TConfig& config, int onlyTab = -1, ListLines builtinInternet = {},
                    QWidget* parent = nullptr);

}  // namespace zunda::ui
