/*
 * Shows the built-in help pages in a QTextBrowser whose resource loader reads data embedded in the
 * program. showPage turns "file#section" into a URL in a private scheme, and the loader looks up
 * the last segment of that URL's path under "help/"; currentPage turns the URL back into
 * "file#section". showHelp reuses one HelpWindow for each owning window, found as a direct child,
 * and creates it when there is none.
 */
#include "ui/help/helpwindow.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>

#include "core/embedded.h"
#include "ui_helpwindow.h"

namespace zunda::ui {

namespace {

constexpr const char* kScheme = "zundahelp";

// A browser that reads the pages from the files compiled into the program, so the manual needs
// nothing beside the executable.
class EmbeddedBrowser : public QTextBrowser {
 public:
  using QTextBrowser::QTextBrowser;
  QVariant loadResource(int type, const QUrl& name) override {
    // Only the last path segment is looked up, so a link such as "img/a.png" is read as
    // "help/a.png"; HTML and style sheets are decoded as UTF-8 text, and other resources such as
    // images go back as raw bytes.
    if (auto bytes = data::find("help/" + name.path().section(QLatin1Char('/'), -1).toStdString()))
      return type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource
                 ? QVariant(QString::fromUtf8(bytes->data(), static_cast<qsizetype>(bytes->size())))
                 : QVariant(QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size())));
    // Names missing from the embedded data fall back to the default loader.
    return QTextBrowser::loadResource(type, name);
  }
};

}  // namespace

QString helpFileText(const QString& name) {
  auto bytes = data::find("help/" + name.toStdString());
  // A missing file gives a null QString.
  return bytes ? QString::fromUtf8(bytes->data(), static_cast<qsizetype>(bytes->size())) : QString();
}

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::HelpWindow>()) {
  ui_->setupUi(this);
  setWindowFlag(Qt::WindowMinMaxButtonsHint);
  browser_ = new EmbeddedBrowser(this);
  browser_->setObjectName(QStringLiteral("browser"));
  // Links to external URLs open in the system browser, not in this viewer.
  browser_->setOpenExternalLinks(true);
  browser_->setMinimumSize(640, 480);
  ui_->mainLayout->addWidget(browser_);
  auto* buttons = new QDialogButtonBox(this);
  auto* back = buttons->addButton(QStringLiteral("Zpět"), QDialogButtonBox::ActionRole);
  back->setObjectName(QStringLiteral("btnBack"));
  auto* contents = buttons->addButton(QStringLiteral("Obsah"), QDialogButtonBox::ActionRole);
  contents->setObjectName(QStringLiteral("btnContents"));
  buttons->addButton(QStringLiteral("Zavřít"), QDialogButtonBox::RejectRole);
  ui_->mainLayout->addWidget(buttons);
  connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
  // Back starts disabled because backwardAvailable only reports changes.
  back->setEnabled(false);
  connect(contents, &QPushButton::clicked, this, [this] { showPage(QString::fromLatin1(helppage::Manual)); });
  connect(buttons, &QDialogButtonBox::rejected, this, &HelpWindow::close);
  // The title follows the page's own title and falls back to "Návod" when the page has none.
  connect(browser_, &QTextBrowser::sourceChanged, this,
          [this] { setWindowTitle(browser_->documentTitle().isEmpty() ? QStringLiteral("Návod") : browser_->documentTitle()); });
}

HelpWindow::~HelpWindow() = default;

bool HelpWindow::showPage(const QString& page) {
  const QString file = page.section(QLatin1Char('#'), 0, 0);
  // Only the file part is checked, so an unknown section still shows the page from its top; a
  // missing file returns false and leaves the shown page unchanged.
  if (!data::find("help/" + file.toStdString())) return false;
  QUrl url;
  url.setScheme(QString::fromLatin1(kScheme));
  // For "navod.html#tisk" this builds zundahelp:/navod.html#tisk.
  url.setPath(QStringLiteral("/") + file);
  const QString section = page.section(QLatin1Char('#'), 1);
  if (!section.isEmpty()) url.setFragment(section);
  browser_->setSource(url, QTextDocument::HtmlResource);
  return true;
}

QString HelpWindow::currentPage() const {
  const QUrl url = browser_->source();
  // zundahelp:/navod.html#tisk gives back "navod.html#tisk".
  QString page = url.path().section(QLatin1Char('/'), -1);
  if (url.hasFragment()) page += QStringLiteral("#") + url.fragment();
  return page;
}

HelpWindow* showHelp(QWidget* parent, const QString& page) {
  // Over a modal dialog the help window belongs to that dialog, or the dialog would block it.
  QWidget* owner = QApplication::activeModalWidget();
  if (!owner) owner = parent ? parent->window() : nullptr;
  // Only a direct child counts, so each top-level window or modal dialog keeps its own help
  // window.
  HelpWindow* w = owner ? owner->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
  if (!w) {
    w = new HelpWindow(owner);
    // With no owner nothing else would delete the window, so it deletes itself when closed; an
    // owned window only hides and is reused.
    if (!owner) w->setAttribute(Qt::WA_DeleteOnClose);
  }
  w->showPage(page);
  w->show();
  w->raise();
  w->activateWindow();
  return w;
}

}  // namespace zunda::ui
