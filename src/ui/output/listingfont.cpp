/*
 * Builds the fixed-width listing font. When the named font does not resolve to a fixed-pitch font,
 * the family is replaced by the system's fixed-width font.
 */
#include "ui/output/listingfont.h"

#include <QFontDatabase>
#include <QFontInfo>

#include "output/printedlisting.h"

namespace zunda::ui {

QFont listingFont(int pointSize) {
  QFont font(QString::fromLatin1(kPrintFontName.data(), static_cast<qsizetype>(kPrintFontName.size())));
  font.setStyleHint(QFont::TypeWriter, QFont::PreferMatch);
  font.setFixedPitch(true);
  if (!QFontInfo(font).fixedPitch()) font.setFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
  // A zero or negative size falls back to 9 points.
  font.setPointSize(pointSize > 0 ? pointSize : 9);
  return font;
}

}  // namespace zunda::ui
