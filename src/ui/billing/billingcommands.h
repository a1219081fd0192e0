#pragma once
// The billing commands: receipts and invoices from the checked calls ("Účtenka, &faktura",
// "&Faktury", the "Účtenka" and "Faktury" tool buttons), the direct account ("&Ověření"), bulk
// accounting ("&Hromadné účtování", "&Hromadně zúčtovat", "Hromadně") and the supplier's data
// ("Dat uživatele"). Their windows are not part of the program yet: the actions stay disabled
// until a window's command routes them here.
namespace zunda::ui {

class CommandContext;
class CommandRouter;
class ViewAccess;

class BillingCommands {
 public:
  BillingCommands(CommandContext& context, ViewAccess& views);

  void route(CommandRouter& router);

 private:
  [[maybe_unused]] CommandContext& ctx_;
  [[maybe_unused]] ViewAccess& views_;
};

}  // namespace zunda::ui
