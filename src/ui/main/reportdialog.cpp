/*
 * Builds the load report as a grid of caption and bold value labels, with a "Deaktivuj" check box
 * and a single OK button. showLoadReport runs the dialog modally under an arrow cursor and, on OK,
 * turns the check box into the caller's acceptMsg flag.
 */
#include "ui/main/reportdialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "ui/common/dialogs.h"

namespace zunda::ui {

ReportDialog::ReportDialog(std::int64_t lines, std::int64_t stored, std::int64_t size, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("TReport"));
  setWindowTitle(QStringLiteral("Zpráva o zpracování"));
  auto* grid = new QGridLayout(this);
  // Each value label gets an object name so it can be found by name; values are right-aligned so
  // the numbers line up.
  auto row = [this, grid](int r, const QString& caption, const QString& value, const char* name) {
    grid->addWidget(new QLabel(caption, this), r, 0);
    auto* v = new QLabel(value, this);
    v->setObjectName(QString::fromLatin1(name));
    QFont f = v->font();
    f.setBold(true);
    v->setFont(f);
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(v, r, 1);
  };
  row(0, QStringLiteral("Ve vstupním souboru bylo zpracováno zázn.:"), QString::number(lines), "lbCounterLine");
  row(1, QStringLiteral("V souboru bylo uloženo nových záznamů:"), QString::number(stored), "lbDoneLine");
  row(2, QStringLiteral("Zpracovávaný soubor měl velikost:"), QString::number(size) + QStringLiteral(" Bytů"),
      "lbSizeOfFile");
  deactivate_ = new QCheckBox(QStringLiteral("Deaktivuj"), this);
  deactivate_->setObjectName(QStringLiteral("cbDeaktivuj"));
  grid->addWidget(deactivate_, 3, 0, 1, 2);
  auto* buttons = new QDialogButtonBox(this);
  // OK is the only button and accepts the dialog; closing the window or pressing Escape rejects it
  // instead.
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  grid->addWidget(buttons, 4, 0, 1, 2);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

bool ReportDialog::deactivate() const { return deactivate_->isChecked(); }
void ReportDialog::setDeactivate(bool on) { deactivate_->setChecked(on); }

void showLoadReport(QWidget* parent, std::int64_t lines, std::int64_t stored, std::int64_t size, bool& acceptMsg) {
  // The override cursor shows an arrow even while a wait cursor is active, and
  // restoreOverrideCursor pops exactly this one after the dialog ends.
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  ReportDialog report(lines, stored, size, parent);
  const int result = runDialog(report);
  QApplication::restoreOverrideCursor();
  // A checked box means "do not report again": on OK, acceptMsg becomes false. A rejected dialog
  // leaves acceptMsg untouched.
  if (result == QDialog::Accepted) acceptMsg = !report.deactivate();
}

}  // namespace zunda::ui
