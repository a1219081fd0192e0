#pragma once
// The text editor ("&Editor", also what the engine's OnEdit opens after a conversion) and the file
// viewer ("Prohlížeč") of raw data files: Windows-1250 text shown with line numbers, a search
// ("&Hledat:", "&Další") and, in the editor, "&Uložit", which replaces the file safely (written
// beside it, then renamed over it, lines ended by CR LF). The viewer is the same window read-only
// (object name "FileViewer").
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class TextEditorDialog;
}

namespace zunda::ui {

class TextEditorDialog : public QDialog {
  Q_OBJECT
 public:
  enum class Mode { Edit, View };
  TextEditorDialog(Mode mode, const QString& file = {}, QWidget* parent = nullptr);
  ~TextEditorDialog() override;

  // Reads a file (Windows-1250, or UTF-8 when it is that); false after telling the user.
  bool openFile(const QString& file);
  bool save();
  // Selects the next occurrence of the search text from the cursor, wrapping at the end.
  bool findNext();
  QString file() const { return file_; }
  bool modified() const;

 public slots:
  void reject() override;

 private:
  std::unique_ptr<Ui::TextEditorDialog> ui_;
  Mode mode_;
  QString file_;
};

// "&Editor" and "Prohlížeč": the window on the file (or none), modal until closed.
void ShowTextEditor(const QString& file, QWidget* parent = nullptr);
void ShowFileViewer(const QString& file, QWidget* parent = nullptr);

}  // namespace zunda::ui
