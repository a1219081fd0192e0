#pragma once
// ConversionsDialog ("&Převody"): runs one of the text conversions on a chosen file: the four
// built-in converters of exchange exports (TELCOM25, ATLANTD8, WELL5, BOSCHI3E) or a conversion
// plug-in. The result is the input's ".ZU$" file beside it, which "Prohlédnout výstup" shows.
#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "base/config.h"
#include "exchange/pluginmanager.h"

namespace Ui {
class ConversionsDialog;
}

namespace zunda::ui {

class ConversionsDialog : public QDialog {
  Q_OBJECT
 public:
  // `config` is the engine's settings (the Bosch converter switches syTypeLoading off in it);
  // `indexFile` the "idx" program file.
  ConversionsDialog(TConfig& config, std::filesystem::path indexFile, std::vector<TPluginsInfo> plugins,
                    const QString& input = {}, QWidget* parent = nullptr);
  ~ConversionsDialog() override;

  // Runs the chosen conversion; true when the output was written.
  bool convert();
  QString output() const;

 private:
  void updateControls();
  std::unique_ptr<Ui::ConversionsDialog> ui_;
  TConfig& config_;
  std::filesystem::path indexFile_;
  std::vector<TPluginsInfo> plugins_;
};

}  // namespace zunda::ui
