#pragma once
// TOznacovacDlg ("Označování"): the word drawn highlighted in every view row and whether it is
// drawn in bold. An empty word turns highlighting off.
#include <QDialog>
#include <memory>
#include <optional>

#include "ui/common/highlight.h"

namespace Ui {
class HighlightDialog;
}

namespace zunda::ui {

class HighlightDialog : public QDialog {
  Q_OBJECT
 public:
  explicit HighlightDialog(const Highlight& current, QWidget* parent = nullptr);
  ~HighlightDialog() override;

  Highlight highlight() const;

 private:
  std::unique_ptr<Ui::HighlightDialog> ui_;
};

// SetHighlight's dialog: the new word and bold flag on OK, nothing on "&Zpět".
std::optional<Highlight> ChooseHighlight(const Highlight& current, QWidget* parent = nullptr);

}  // namespace zunda::ui
