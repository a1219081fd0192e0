#pragma once
// TUzivatel ("Údaje o uživateli"): the supplier's own data, printed on every invoice and receipt.
// The postal codes and the bank code are checked against the built-in lists; "&Vcf" writes the
// data as a business card and "Načti &kartu" reads one. OK writes the [USR] line, the line of its section in the user data file
// and the settings "DodFirma", "DodPerson" (and "WDir").
#include <QDialog>
#include <memory>

#include "billing/supplier.h"

namespace Ui {
class SupplierDialog;
}

namespace zunda {
class ConfigData;
class ProgramFiles;
}  // namespace zunda

namespace zunda::ui {

class ShellHost;

class SupplierDialog : public QDialog {
  Q_OBJECT
 public:
  SupplierDialog(const SupplierData& data, QWidget* parent = nullptr);
  ~SupplierDialog() override;

  SupplierData data() const;
  void writeCard();  // "&Vcf"
  void readCard();   // "Načti &kartu": the fields a business card gives

 private:
  void showData(const SupplierData& data);
  std::unique_ptr<Ui::SupplierDialog> ui_;
};

// The supplier data of the configuration data file (with the settings' overrides) in the dialog;
// OK stores them. `host` may be null (no settings store: only [USR] and the user data file).
bool RunSupplierDialog(ConfigData& data, const ProgramFiles& files, ShellHost* host, QWidget* parent = nullptr);

}  // namespace zunda::ui
