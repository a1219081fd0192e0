#pragma once
// The font of every fixed-width listing on screen and on paper: "Courier New", or the system's
// fixed-width font where it is missing, so the columns of a listing line stay aligned.
#include <QFont>

namespace zunda::ui {

QFont listingFont(int pointSize = 9);

}  // namespace zunda::ui
