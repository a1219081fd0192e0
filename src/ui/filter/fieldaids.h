#pragma once
// Small aids shared by the dialogs of the viewing loop: text conversions between the core's UTF-8
// strings and Qt, time fields that cannot be left holding a time the time format does not read,
// and a calendar to pick a date into a date field.
#include <QString>
#include <string>
#include <string_view>

class QLineEdit;
class QWidget;

namespace zunda::ui {

inline QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string ss(const QString& s) { return s.toUtf8().toStdString(); }

// Turns a line edit into a time field of the time format ("hh:mm:ss" with any separator): an
// input mask of two-digit hours, minutes and seconds, and a guard that sends the focus back while
// the text does not read as a time.
void makeTimeField(QLineEdit* edit, const std::string& timeFormat);
// Whether the text reads as a time of the format.
bool isTimeText(const QString& text, const std::string& timeFormat);

// Adds a calendar button to a date field; a picked day is written in the date format.
void addCalendarPopup(QLineEdit* edit, const std::string& dateFormat);

// The hint of a control from the original form "short|long": the short part.
QString hintText(std::string_view hint);

}  // namespace zunda::ui
