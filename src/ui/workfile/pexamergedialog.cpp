#include "ui/workfile/pexamergedialog.h"

#include "exchange/installation.h"
#include "ui/common/dialogs.h"
#include "ui/filter/fieldaids.h"
#include "ui/shell/shellcontext.h"
#include "ui/workfile/maintenanceevents.h"
#include "ui_pexamergedialog.h"

namespace zunda::ui {

namespace {
constexpr char kRawFileFilter[] = "Pracovní (*.ZU)|*.ZU;*.zu|Všechny soubory (*.*)|*";
}

PexaMergeDialog::PexaMergeDialog(const std::filesystem::path& rawFile, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::PexaMergeDialog>()) {
  ui_->setupUi(this);
  ui_->eFile->setText(qs(rawFile.string()));
  connect(ui_->btnFile, &QToolButton::clicked, this, [this] {
    FileDialogRequest r;
    r.title = QStringLiteral("Sloučení dat z více ústředen T-Line");
    r.folder = ui_->eFile->text();
    r.filter = qtFileFilter(QString::fromUtf8(kRawFileFilter));
    const QString chosen = chooseFile(this, r);
    if (!chosen.isEmpty()) ui_->eFile->setText(chosen);
  });
  connect(ui_->btnOK, &QPushButton::clicked, this, &PexaMergeDialog::accept);
  connect(ui_->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

PexaMergeDialog::~PexaMergeDialog() = default;

PexaMergeChoice PexaMergeDialog::choice() const {
  PexaMergeChoice c;
  c.file = ss(ui_->eFile->text().trimmed());
  c.role = ui_->rbThird->isChecked() ? PexaRole::Third : PexaRole::Second;
  c.evenly = ui_->cbEvenly->isChecked();
  return c;
}

void PexaMergeDialog::accept() {
  std::error_code ec;
  const std::filesystem::path file = choice().file;
  if (file.empty() || !std::filesystem::is_regular_file(file, ec)) {
    ShowMessageWithSound(TSoundType::sndWarn, QStringLiteral("Vyberte existující soubor s daty ústředny."),
                         MessageKind::Warning, false, this);
    return;
  }
  QDialog::accept();
}

bool RunPexaMerge(const std::filesystem::path& rawFile, QWidget* parent) {
  PexaMergeDialog dialog(rawFile, parent);
  if (runDialog(dialog) != QDialog::Accepted) return false;
  const PexaMergeChoice c = dialog.choice();
  DesktopMaintenance m = desktopMaintenanceEvents(parent);
  bool done = false;
  runReportingErrors(parent, [&] { done = mergePexaData(c.file, c.role, c.evenly, m.events); });
  return done;
}

bool pexaToolsOffered(std::string_view exchangeType) { return isPexaFamily(exchangeType); }

}  // namespace zunda::ui
