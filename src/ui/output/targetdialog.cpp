/*
 * Shows the dialog that chooses where a print goes and returns the user's choices. The constructor
 * copies a TTargetOfPrintRec into switches and path boxes, hides the DBF and RTF rows the caller
 * does not offer, and locks the XLSX switch when xlsxAvailable reports false. The browse buttons
 * fill the path boxes through a save-file dialog, and the file and RTF switches decide whether the
 * preview switch can be used. rec() starts from the stored copy, overwrites it with what the
 * widgets show, and passes the result through prepareTargets. ShowTargetDialog writes the record
 * back only when the dialog is accepted.
 */
#include "ui/output/targetdialog.h"

#include <QFileInfo>

#include "output/xlsxexport.h"
#include "ui/common/dialogs.h"
#include "ui/filter/fieldaids.h"
#include "ui_targetdialog.h"

namespace zunda::ui {

namespace {
// Each filter is a list of description and pattern pairs separated by "|", which qtFileFilter
// turns into Qt's form before the file dialog sees it.
const char* const kListingFilter = "Tiskové sestavy (*.LST)|*.lst|Všechy soubory (*.*)|*.*";
const char* const kHtmlFilter = "Html soubory (*.htm)|*.htm;*.html|Všechny soubory (*.*)|*.*";
const char* const kDbfFilter = "Dbf soubory (*.dbf)|*.dbf|Všechny soubory (*.*)|*.*";
const char* const kRtfFilter = "Rtf dokumenty (*.rtf)|*.rtf|Všechny soubory (*.*)|*.*";
const char* const kXmlFilter = "Xml soubory (*.xml)|*.xml|Všechny soubory (*.*)|*.*";
const char* const kCsvFilter = "Csv soubory (*.csv)|*.csv|Všechny soubory (*.*)|*.*";
const char* const kXlsxFilter = "Xlsx sešity (*.xlsx)|*.xlsx|Všechny soubory (*.*)|*.*";
const char* const kPdfFilter = "Pdf dokumenty (*.pdf)|*.pdf|Všechny soubory (*.*)|*.*";
}  // namespace

TargetDialog::TargetDialog(const TTargetOfPrintRec& rec, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TargetDialog>()), rec_(rec) {
  ui_->setupUi(this);
  ui_->cbPrinter->setChecked(rec.toPrinter);
  ui_->cbFile->setChecked(rec.toFile);
  ui_->cbHtml->setChecked(rec.toHtml);
  ui_->cbDbf->setChecked(rec.toDbf);
  ui_->cbRtf->setChecked(rec.toRtf);
  ui_->cbXml->setChecked(rec.toXml);
  ui_->cbCsv->setChecked(rec.toCsv);
  ui_->cbXlsx->setChecked(rec.toXlsx);
  ui_->cbPdf->setChecked(rec.toPdf);
  ui_->cbPreview->setChecked(rec.preview);
  ui_->cbDoNotShow->setChecked(rec.doNotShow);
  // When the caller locks the "do not show" choice, the box still shows its value but cannot be
  // changed.
  ui_->cbDoNotShow->setEnabled(!rec.lockDoNotShow);
  ui_->eFilePath->setText(qs(rec.filePath));
  ui_->eHtmlPath->setText(qs(rec.htmlPath));
  ui_->eDbfPath->setText(qs(rec.dbfPath));
  ui_->eRtfPath->setText(qs(rec.rtfPath));
  ui_->eXmlPath->setText(qs(rec.xmlPath));
  ui_->eCsvPath->setText(qs(rec.csvPath));
  ui_->eXlsxPath->setText(qs(rec.xlsxPath));
  ui_->ePdfPath->setText(qs(rec.pdfPath));
  // Targets the caller does not offer are not shown.
  const bool dbf = rec.offered & offer::Dbf, rtf = rec.offered & offer::Rtf;
  // The casts give the initializer list one element type, which the range-for needs because the
  // widgets have different classes.
  for (QWidget* w : {static_cast<QWidget*>(ui_->cbDbf), static_cast<QWidget*>(ui_->eDbfPath),
                     static_cast<QWidget*>(ui_->btnDbfPath)})
    w->setVisible(dbf);
  for (QWidget* w : {static_cast<QWidget*>(ui_->cbRtf), static_cast<QWidget*>(ui_->eRtfPath),
                     static_cast<QWidget*>(ui_->btnRtfPath)})
    w->setVisible(rtf);
  // A build without the spreadsheet library cannot write XLSX: the switch stays off and says why.
  if (!xlsxAvailable()) {
    // The switch is cleared as well as disabled so that rec() cannot return an XLSX target this
    // build cannot write.
    ui_->cbXlsx->setChecked(false);
    ui_->cbXlsx->setEnabled(false);
    ui_->cbXlsx->setToolTip(QStringLiteral("Toto sestavení programu neumí zapisovat XLSX."));
  }
  // Called once here so the preview switch matches the loaded switches before any toggled signal
  // fires.
  updatePreviewSwitch();

  connect(ui_->cbFile, &QCheckBox::toggled, this, &TargetDialog::updatePreviewSwitch);
  connect(ui_->cbRtf, &QCheckBox::toggled, this, &TargetDialog::updatePreviewSwitch);
  connect(ui_->btnFilePath, &QToolButton::clicked, this,
          [this] { browse(ui_->eFilePath, QStringLiteral("Tisk do souboru"), QString::fromUtf8(kListingFilter)); });
  connect(ui_->btnHtmlPath, &QToolButton::clicked, this,
          [this] { browse(ui_->eHtmlPath, QStringLiteral("Tisk do HTML"), QString::fromUtf8(kHtmlFilter)); });
  connect(ui_->btnDbfPath, &QToolButton::clicked, this,
          [this] { browse(ui_->eDbfPath, QStringLiteral("Tisk do DBF"), QString::fromUtf8(kDbfFilter)); });
  connect(ui_->btnRtfPath, &QToolButton::clicked, this,
          [this] { browse(ui_->eRtfPath, QStringLiteral("Tisk do RTF souboru"), QString::fromUtf8(kRtfFilter)); });
  connect(ui_->btnXmlPath, &QToolButton::clicked, this,
          [this] { browse(ui_->eXmlPath, QStringLiteral("Tisk do XML"), QString::fromUtf8(kXmlFilter)); });
  connect(ui_->btnCsvPath, &QToolButton::clicked, this,
          [this] { browse(ui_->eCsvPath, QStringLiteral("Tisk do CSV"), QString::fromUtf8(kCsvFilter)); });
  connect(ui_->btnXlsxPath, &QToolButton::clicked, this,
          [this] { browse(ui_->eXlsxPath, QStringLiteral("Tisk do XLSX"), QString::fromUtf8(kXlsxFilter)); });
  connect(ui_->btnPdfPath, &QToolButton::clicked, this,
          [this] { browse(ui_->ePdfPath, QStringLiteral("Tisk do PDF"), QString::fromUtf8(kPdfFilter)); });
  connect(ui_->btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui_->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TargetDialog::~TargetDialog() = default;

void TargetDialog::updatePreviewSwitch() {
  // The preview switch can be used only while the text file or the RTF target is on; its checked
  // state is kept while it is disabled.
  ui_->cbPreview->setEnabled(ui_->cbFile->isChecked() || ui_->cbRtf->isChecked());
}

void TargetDialog::browse(QLineEdit* edit, const QString& title, const QString& filter) {
  FileDialogRequest r;
  // Save mode lets the user name a file that does not exist yet.
  r.mode = FileDialogRequest::Mode::Save;
  r.title = title;
  // The current path is offered as the starting point, so an empty box opens the dialog with no
  // starting folder.
  r.folder = edit->text();
  r.filter = qtFileFilter(filter);
  const QString chosen = chooseFile(this, r);
  // An empty result means the dialog was cancelled, and the box then keeps its old path.
  if (!chosen.isEmpty()) edit->setText(chosen);
}

TTargetOfPrintRec TargetDialog::rec() const {
  // Starting from the stored copy keeps fields the dialog has no widget for, such as the offer
  // mask and the lock.
  TTargetOfPrintRec r = rec_;
  r.toPrinter = ui_->cbPrinter->isChecked();
  r.toFile = ui_->cbFile->isChecked();
  r.toHtml = ui_->cbHtml->isChecked();
  // A hidden DBF or RTF switch still reports the state it was loaded with.
  r.toDbf = ui_->cbDbf->isChecked();
  r.toRtf = ui_->cbRtf->isChecked();
  r.toXml = ui_->cbXml->isChecked();
  r.toCsv = ui_->cbCsv->isChecked();
  r.toXlsx = ui_->cbXlsx->isChecked();
  r.toPdf = ui_->cbPdf->isChecked();
  r.preview = ui_->cbPreview->isChecked();
  r.doNotShow = ui_->cbDoNotShow->isChecked();
  // Paths are trimmed so that a name of blanks counts as cleared and gets a default from
  // prepareTargets.
  r.filePath = ss(ui_->eFilePath->text().trimmed());
  r.htmlPath = ss(ui_->eHtmlPath->text().trimmed());
  r.dbfPath = ss(ui_->eDbfPath->text().trimmed());
  r.rtfPath = ss(ui_->eRtfPath->text().trimmed());
  r.xmlPath = ss(ui_->eXmlPath->text().trimmed());
  r.csvPath = ss(ui_->eCsvPath->text().trimmed());
  r.xlsxPath = ss(ui_->eXlsxPath->text().trimmed());
  r.pdfPath = ss(ui_->ePdfPath->text().trimmed());
  // A name cleared in the dialog falls back to the default file of its kind.
  prepareTargets(r);
  return r;
}

bool ShowTargetDialog(TTargetOfPrintRec& rec, QWidget* parent) {
  // The dialog is built from a copy, so rec is changed only on acceptance.
  TargetDialog dialog(rec, parent);
  if (runDialog(dialog) != QDialog::Accepted) return false;
  rec = dialog.rec();
  return true;
}

}  // namespace zunda::ui
