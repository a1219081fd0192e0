#pragma once
// TInstallUstred, the exchange installation dialog ("Instalace ústředny"): the user picks a built-in
// exchange type or a definition file, adjusts the mask, the ranges and the serial port, chooses
// the kind of line operation, and installs. "&Instaluj" hands the request to the installer given
// by the caller (which writes the configuration data file); the dialog stays open when the request
// is incomplete or the installer fails.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "exchange/installation.h"

namespace Ui {
class InstallDialog;
}

namespace zunda::ui {

class InstallDialog : public QDialog {
  Q_OBJECT
 public:
  // The installer returns an error text, empty when the installation was written.
  using Installer = std::function<std::string(const InstallRequest&)>;

  explicit InstallDialog(bool firstInstall, Installer installer = {}, QWidget* parent = nullptr);
  ~InstallDialog() override;

  // Chooses a built-in definition by its row in the type list.
  void chooseType(int row);
  // Fills the controls from a definition (a definition file or the options' current one).
  void showDefinition(const ExchangeDefinition& definition);
  // The request the controls hold now.
  InstallRequest request() const;
  // The mask as shown (with its double quotes).
  QString shownMask() const;
  void setShownMask(const QString& mask);

  bool firstInstall() const { return firstInstall_; }

 public slots:
  void install();

 private:
  void onOtherType();
  void onHandMask();
  void setSerialLine(const std::string& line);
  void updateCaption();

  std::unique_ptr<Ui::InstallDialog> ui_;
  bool firstInstall_;
  Installer installer_;
};

// InstallExchange: shows the dialog; on "&Instaluj" writes the configuration data file `file`
// (a reinstallation keeps `numberList` as [SC]) and returns true with the operation kind code.
// False when the user went back ("&Zpět"); on a first installation that ends the program.
bool InstallExchange(QWidget* parent, bool firstInstall, const std::string& file, std::uint8_t& operationKind,
                     const std::vector<std::string>& numberList = {});

}  // namespace zunda::ui
