#pragma once
// The termios form of the serial line settings (kept apart from serialport.h, which must stay free
// of <termios.h> for the termios2 speed code).
#include <termios.h>

#include "exchange/serialport.h"

namespace zunda::serialdetail {

// Raw mode with the given data bits, parity, stop bits and flow control, and the speed when termios
// has a constant for it (false: the speed must be set with setCustomBaudRate).
bool applyLineSettings(termios& t, const SerialLineSettings& settings);

}  // namespace zunda::serialdetail
