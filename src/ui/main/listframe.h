#pragma once
// TFrame1, the list frame of the three lower tabs: a tab set with one tab per extension, outside
// line or group (TabSet1), the same items as a list left of a splitter (ListBox2), the check list
// of the chosen tab's records (ListBox1) and an information panel with the identifier, the name,
// the number of calls, their price and the pie gauge. The main window fills it; the frame only
// shows and reports the user's choices.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "ui/main/recordtableview.h"
#include "views/checklist.h"

class QLabel;
class QListWidget;
class QSplitter;
class QTabBar;

namespace zunda::ui {

class PieGauge;

class ListFrame : public QWidget {
  Q_OBJECT
 public:
  enum class Kind { Extension, Line, Group };
  ListFrame(Kind kind, QWidget* parent = nullptr);

  Kind kind() const { return kind_; }
  QTabBar* tabs() const { return tabs_; }
  QListWidget* names() const { return names_; }
  RecordTableView* table() const { return table_; }
  CheckList& list() { return list_; }
  PieGauge* pie() const { return pie_; }
  QLabel* identLabel() const { return ident_; }
  QLabel* nameLabel() const { return name_; }
  QLabel* countLabel() const { return count_; }
  QLabel* priceLabel() const { return price_; }

  // One tab per caption (an "&" in a caption shows as itself); tabs of entries without calls are
  // drawn grey. `listItems` fill the list left of the splitter.
  void setTabs(const QStringList& captions, const std::vector<bool>& hasCalls, const QStringList& listItems);
  void clearTabs();
  int currentTab() const;
  void selectTab(int index);
  QString tabCaption(int index) const;  // as given, without the doubled "&"
  bool tabHasCalls(int index) const;

  void setInfo(const QString& ident, const QString& name, const QString& count, const QString& price);
  void setPie(int value, const QString& hint);

 signals:
  void tabChosen(int index);

 private:
  Kind kind_;
  QTabBar* tabs_;
  QListWidget* names_;
  QSplitter* splitter_;
  RecordTableView* table_;
  QLabel* ident_;
  QLabel* name_;
  QLabel* count_;
  QLabel* price_;
  PieGauge* pie_;
  CheckList list_;
  QStringList captions_;
  std::vector<bool> hasCalls_;
  bool filling_ = false;
};

}  // namespace zunda::ui
