// Arbitrary serial speeds through the kernel's termios2 (BOTHER). Kept in its own file because the
// kernel's termios headers cannot be included together with the C library's <termios.h>.
#include <asm/ioctls.h>
#include <asm/termbits.h>

#include "exchange/serialport.h"

extern "C" int ioctl(int fd, unsigned long request, ...);

namespace zunda::serialdetail {

bool setCustomBaudRate(int fd, int baudRate) {
  struct termios2 t;
  if (ioctl(fd, TCGETS2, &t) != 0) return false;
  t.c_cflag &= ~static_cast<tcflag_t>(CBAUD);
  t.c_cflag |= BOTHER;
  t.c_cflag &= ~static_cast<tcflag_t>(CBAUD << IBSHIFT);
  t.c_cflag |= BOTHER << IBSHIFT;
  t.c_ispeed = static_cast<speed_t>(baudRate);
  t.c_ospeed = static_cast<speed_t>(baudRate);
  return ioctl(fd, TCSETS2, &t) == 0;
}

}  // namespace zunda::serialdetail
