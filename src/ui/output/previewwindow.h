#pragma once
// TfrmPreview ("Náhled tisku do souboru"): the lines of a text listing, read-only, in the listing
// font, with a close button. Lines can be selected and copied (Ctrl+C).
#include <QDialog>
#include <memory>
#include <string>
#include <vector>

namespace Ui {
class PreviewWindow;
}

namespace zunda::ui {

class PreviewWindow : public QDialog {
  Q_OBJECT
 public:
  explicit PreviewWindow(const std::vector<std::string>& lines, QWidget* parent = nullptr);
  ~PreviewWindow() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::unique_ptr<Ui::PreviewWindow> ui_;
};

// ShowPreview: shows the lines modally until the window is closed.
void ShowPreview(const std::vector<std::string>& lines, QWidget* parent = nullptr);

}  // namespace zunda::ui
