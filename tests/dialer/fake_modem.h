#pragma once
// A modem on a pseudo-terminal pair: the program under test opens the slave device as its modem
// port, the test reads what reaches the master and answers each command line as a Hayes modem
// does ("OK"). The slave stays open here, so nothing the program wrote is lost when it closes
// the port.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

namespace zunda::test {

class FakeModem {
 public:
  FakeModem() {
    char name[256];
    termios raw{};
    cfmakeraw(&raw);
    EXPECT_EQ(::openpty(&master_, &slave_, name, &raw, nullptr), 0);
    path_ = name;
  }
  ~FakeModem() {
    ::close(master_);
    ::close(slave_);
  }
  FakeModem(const FakeModem&) = delete;
  FakeModem& operator=(const FakeModem&) = delete;

  const std::string& path() const { return path_; }
  int slave() const { return slave_; }
  // What the master reads until `want` bytes came or nothing more comes for a while; every command
  // ended by CR is answered with "OK".
  std::string received(std::size_t want = 0) {
    std::string out;
    char buf[256];
    pollfd p{master_, POLLIN, 0};
    while ((want == 0 || out.size() < want) && ::poll(&p, 1, want ? 5000 : 50) > 0) {
      ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) break;
      for (ssize_t i = 0; i < n; ++i)
        if (buf[i] == '\r') answer("\r\nOK\r\n");
      out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
  }

 private:
  void answer(const std::string& text) {
    if (::write(master_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) ADD_FAILURE() << "no answer";
  }

  int master_ = -1, slave_ = -1;
  std::string path_;
};

}  // namespace zunda::test
