#include "ui/filter/fieldaids.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QTimer>
#include <QWidgetAction>

#include "core/picture.h"

namespace zunda::ui {

namespace {

// Sends the focus back to a time field left with a text that is not a time.
class TimeGuard : public QObject {
 public:
  TimeGuard(QLineEdit* edit, std::string format) : QObject(edit), edit_(edit), format_(std::move(format)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == edit_ && event->type() == QEvent::FocusOut) {
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      // Switching windows or opening a menu is not leaving the field.
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
          !isTimeText(edit_->text(), format_)) {
        QApplication::beep();
        QTimer::singleShot(0, edit_, [e = edit_] {
          if (e->isVisible()) {
            e->setFocus(Qt::OtherFocusReason);
            e->selectAll();
          }
        });
      }
    }
    return false;
  }

 private:
  QLineEdit* edit_;
  std::string format_;
};

// A mask character that Qt's input masks would read as a rule is escaped.
QString maskLiteral(char c) {
  static const QString meta = QStringLiteral("AaNnXx90Dd#HhBb><![]{}\\;");
  const QString s{QLatin1Char(c)};
  return meta.contains(QLatin1Char(c)) ? QStringLiteral("\\") + s : s;
}

}  // namespace

bool isTimeText(const QString& text, const std::string& timeFormat) {
  return parseTimePicture(ss(text), timeFormat).has_value();
}

void makeTimeField(QLineEdit* edit, const std::string& timeFormat) {
  // The format is "hh" c "mm" c "ss": the hour's first digit may be left blank.
  const char sep = timeFormat.size() > 2 ? timeFormat[2] : ':';
  edit->setInputMask(QStringLiteral("09") + maskLiteral(sep) + QStringLiteral("99") + maskLiteral(sep) +
                     QStringLiteral("99;_"));
  edit->installEventFilter(new TimeGuard(edit, timeFormat));
}

void addCalendarPopup(QLineEdit* edit, const std::string& dateFormat) {
  auto* action = edit->addAction(edit->style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                 QLineEdit::TrailingPosition);
  action->setToolTip(QStringLiteral("Vybrat datum v kalendáři"));
  QObject::connect(action, &QAction::triggered, edit, [edit, dateFormat] {
    QMenu menu(edit);
    auto* calendar = new QCalendarWidget(&menu);
    calendar->setLocale(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    calendar->setFirstDayOfWeek(Qt::Monday);
    if (auto d = parseDatePicture(ss(edit->text().trimmed()), dateFormat)) {
      CivilDate c = civilDate(*d);
      calendar->setSelectedDate(QDate(c.year, c.month, c.day));
    }
    auto* holder = new QWidgetAction(&menu);
    holder->setDefaultWidget(calendar);
    menu.addAction(holder);
    QObject::connect(calendar, &QCalendarWidget::clicked, &menu, [&](const QDate& date) {
      edit->setText(qs(formatDate(dayNumber(date.year(), date.month(), date.day()), dateFormat)));
      menu.close();
    });
    menu.exec(edit->mapToGlobal(QPoint(edit->width() - menu.sizeHint().width(), edit->height())));
  });
}

QString hintText(std::string_view hint) {
  auto bar = hint.find('|');
  return qs(hint.substr(0, bar));
}

}  // namespace zunda::ui
