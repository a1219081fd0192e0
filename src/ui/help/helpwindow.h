#pragma once
// The program's manual, shown in the program: a browser over the Czech help pages compiled into
// it ("navod.html" the manual, "instalace.html" the installation notes, "zmeny.html" the change
// list). A page may name a section ("navod.html#tisk"): the windows' help buttons open the
// section that describes them. One window serves every request; it stays open beside the others.
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class HelpWindow;
}
class QTextBrowser;

namespace zunda::ui {

// Pages and sections of the manual.
namespace helppage {
inline constexpr const char* Manual = "navod.html";
inline constexpr const char* Installation = "instalace.html";
inline constexpr const char* Changes = "zmeny.html";
inline constexpr const char* Lists = "navod.html#seznamy";
inline constexpr const char* Operators = "navod.html#operatori";
inline constexpr const char* Options = "navod.html#moznosti";
inline constexpr const char* Printing = "navod.html#tisk";
inline constexpr const char* FirstStart = "navod.html#prvni-start";
}  // namespace helppage

class HelpWindow : public QDialog {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);
  ~HelpWindow() override;

  // Shows a page ("navod.html", "navod.html#tisk"); false when the program carries no such page.
  bool showPage(const QString& page);
  // The page shown, with its section.
  QString currentPage() const;
  QTextBrowser* browser() const { return browser_; }

 private:
  std::unique_ptr<Ui::HelpWindow> ui_;
  QTextBrowser* browser_;
};

// Opens the manual at a page in the one help window (created on first use, owned by `parent`'s
// top-level window) and brings it forward. Returns the window.
HelpWindow* showHelp(QWidget* parent, const QString& page);

// The text of a built-in help file ("tipy.txt"), or an empty text.
QString helpFileText(const QString& name);

}  // namespace zunda::ui
