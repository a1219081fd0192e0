/*
 * Shows a list of tips one at a time, with a counter. The constructor reduces `first` modulo the
 * count, steps it back one, and then calls nextTip, so the first tip shown is exactly `first`;
 * nextTip wraps from the last tip to the first. The caller reads the check box through
 * dontShowAgain after the dialog has closed.
 */
#include "ui/help/tipsdialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "ui/help/helpwindow.h"
#include "ui_tipsdialog.h"

namespace zunda::ui {

QStringList builtinTips() {
  QStringList tips;
  // Blank lines are skipped and every line is trimmed; a missing file yields an empty list.
  for (const QString& line : helpFileText(QStringLiteral("tipy.txt")).split(QLatin1Char('\n')))
    if (!line.trimmed().isEmpty()) tips << line.trimmed();
  return tips;
}

TipsDialog::TipsDialog(QStringList tips, int first, bool dontShow, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TipsDialog>()), tips_(std::move(tips)) {
  ui_->setupUi(this);
  auto* frame = new QFrame(this);
  frame->setFrameShape(QFrame::StyledPanel);
  frame->setBackgroundRole(QPalette::Base);
  frame->setAutoFillBackground(true);
  auto* row = new QHBoxLayout(frame);
  auto* icon = new QLabel(frame);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
  icon->setAlignment(Qt::AlignTop);
  row->addWidget(icon);
  auto* column = new QVBoxLayout;
  number_ = new QLabel(frame);
  number_->setObjectName(QStringLiteral("labelNumber"));
  QFont bold = number_->font();
  bold.setBold(true);
  number_->setFont(bold);
  text_ = new QLabel(frame);
  text_->setObjectName(QStringLiteral("labelTip"));
  text_->setWordWrap(true);
  text_->setMinimumSize(380, 110);
  text_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  column->addWidget(number_);
  column->addWidget(text_, 1);
  row->addLayout(column, 1);
  ui_->mainLayout->addWidget(frame);

  auto* bottom = new QHBoxLayout;
  dontShow_ = new QCheckBox(QStringLiteral("Příště již nezobrazit"), this);
  dontShow_->setObjectName(QStringLiteral("cbDontShow"));
  dontShow_->setChecked(dontShow);
  bottom->addWidget(dontShow_);
  auto* buttons = new QDialogButtonBox(this);
  auto* next = buttons->addButton(QStringLiteral("&Další tip"), QDialogButtonBox::ActionRole);
  next->setObjectName(QStringLiteral("btnNext"));
  auto* close = buttons->addButton(QStringLiteral("Zavřít"), QDialogButtonBox::AcceptRole);
  close->setObjectName(QStringLiteral("btnClose"));
  close->setDefault(true);
  bottom->addWidget(buttons);
  ui_->mainLayout->addLayout(bottom);
  connect(next, &QPushButton::clicked, this, &TipsDialog::nextTip);
  connect(buttons, &QDialogButtonBox::accepted, this, &TipsDialog::accept);
  // With one tip or none there is nothing to step to.
  next->setEnabled(tips_.size() > 1);

  current_ = tips_.isEmpty() ? 0 : ((first % tips_.size()) + tips_.size()) % tips_.size();
  current_ = (current_ + static_cast<int>(tips_.size()) - 1) % std::max<int>(1, static_cast<int>(tips_.size()));
  nextTip();
}

TipsDialog::~TipsDialog() = default;

void TipsDialog::nextTip() {
  if (tips_.isEmpty()) return;
  // Index 4 of 5 wraps to 0.
  current_ = (current_ + 1) % static_cast<int>(tips_.size());
  number_->setText(QStringLiteral("Víte, že… (%1/%2)").arg(current_ + 1).arg(tips_.size()));
  text_->setText(tips_[current_]);
}

bool TipsDialog::dontShowAgain() const { return dontShow_->isChecked(); }

}  // namespace zunda::ui
