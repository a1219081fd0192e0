#pragma once
// THromadUcto ("Výběr %s pro hromadné účtování"): the pick list of bulk accounting. One row per
// extension, outside line or group with its call count and price; the user ticks the units to
// settle (the pop-up menu ticks all, none or inverts), chooses "Jen výpisy" (listings in place of
// invoices) and may print the preliminary settlement of all units ("&Tisk"; "Neprázdné" and
// "Zatržené" narrow what the printer gets). rows() returns the rows with their ticks.
#include <QDialog>
#include <functional>
#include <memory>

#include "billing/settlement.h"

namespace Ui {
class BulkPickDialog;
}

namespace zunda::ui {

class BulkPickDialog : public QDialog {
  Q_OBJECT
 public:
  // `printSettlement` runs "&Tisk" over the rows as ticked at that moment.
  using PrintSettlement = std::function<void(const std::vector<UnitRow>& rows, SettlementPrintFilter filter)>;
  BulkPickDialog(UnitKind kind, std::vector<UnitRow> rows, bool listingsOnly, PrintSettlement printSettlement = {},
                 QWidget* parent = nullptr);
  ~BulkPickDialog() override;

  std::vector<UnitRow> rows() const;
  bool listingsOnly() const;
  // The pop-up menu: 1 tick all, 0 untick all, -1 invert.
  void tickAll(int how);
  void tick(int row, bool on);

 private:
  std::unique_ptr<Ui::BulkPickDialog> ui_;
  UnitKind kind_;
  std::vector<UnitRow> rows_;
  PrintSettlement printSettlement_;
};

// The pick list of the bulk run: false on "&Zpět"; on OK the rows carry their ticks and
// `listingsOnly` the box.
bool PickBulkUnits(UnitKind kind, bool& listingsOnly, std::vector<UnitRow>& rows,
                   const BulkPickDialog::PrintSettlement& printSettlement, QWidget* parent = nullptr);

}  // namespace zunda::ui
