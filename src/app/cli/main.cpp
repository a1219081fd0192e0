// zunda-cli: the program's work without a window.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/cli/command.h"
#include "archive/tariffupdate.h"
#include "base/programfiles.h"
#include "core/error.h"
#include "core/strutil.h"

using namespace zunda;

namespace {

// Summaries line up after the longest command name plus two blanks. For example, with "list" and
// "install" every summary starts after 2 + 7 + 2 = 11 characters.
void printUsage(std::ostream& out) {
  out << "Usage: zunda-cli [--workdir DIR] [--shared] COMMAND [ARGS...]\n"
         "       zunda-cli help [COMMAND]\n\n"
         "Global options:\n"
         "  --workdir DIR   work folder of the program's files (also /WDIR:DIR); by default\n"
         "                  $XDG_DATA_HOME/Zunda (~/.local/share/Zunda)\n"
         "  --shared        keep the working file in the folder shared by all users (/NTMACHINE)\n"
         "  --version       print the version\n\n"
         "Commands:\n";
  std::size_t width = 0;
  for (const auto& c : cli::commands()) width = std::max(width, c.name.size());
  for (const auto& c : cli::commands()) out << "  " << padRight(c.name, width + 2) << c.summary << "\n";
  out << "\nThe main job: install an exchange once, then load each file of its output and list the\n"
         "priced calls:\n"
         "  zunda-cli --workdir DIR install KXTD816 --kind P --own-number 224240000\n"
         "  zunda-cli --workdir DIR load DIR/Zunda.zu\n"
         "  zunda-cli --workdir DIR list [--format text|tsv|json]\n"
         "\nExit code 0 on success; otherwise a message on standard error.\n";
}

// With no name, the full usage is printed. An unknown name gives exit code 2, the code used for
// usage faults.
int help(const std::vector<std::string>& rest) {
  if (rest.empty()) {
    printUsage(std::cout);
    return 0;
  }
  const cli::Command* c = cli::findCommand(rest[0]);
  if (!c) {
    std::cerr << "zunda-cli: unknown command " << rest[0] << "\n";
    return 2;
  }
  std::cout << "Usage: zunda-cli [--workdir DIR] " << c->name << (c->usage.empty() ? "" : " ") << c->usage << "\n\n"
            << c->summary << "\n";
  // A help text that lacks a final line break gets one, so its output ends with a newline.
  if (!c->help.empty()) std::cout << "\n" << c->help << (endsWith(c->help, "\n") ? "" : "\n");
  return 0;
}

// Standard output of every command: buffered, written to the descriptor directly, and keeping the
// first write error with its reason (a full disk under "> file", a full or closed device). Once one
// write has failed nothing more is written, so that no later piece lands after a gap.
class CheckedOutput : public std::streambuf {
 public:
  // The whole 64 KiB buffer is the put area, so overflow is reached only when it is full or on an
  // explicit eof.
  CheckedOutput(int fd, bool lineBuffered) : fd_(fd), lineBuffered_(lineBuffered) {
    setp(buffer_, buffer_ + sizeof buffer_);
  }
  ~CheckedOutput() override { sync(); }
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override {
    // The full buffer is drained first, and c then goes into the freshly reset area; an eof value
    // only flushes.
    if (drain() != 0) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    // When line buffered (a terminal), each line break is written out at once.
    if (lineBuffered_ && c == '\n' && drain() != 0) return traits_type::eof();
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    std::streamsize done = std::streambuf::xsputn(s, n);
    // The base xsputn copies the text in and calls overflow whenever the buffer fills. A line
    // break anywhere in the written part then drains on a terminal. Returning 0 on failure makes
    // the ostream set badbit.
    if (lineBuffered_ && done > 0 && std::memchr(s, '\n', static_cast<std::size_t>(done)) && drain() != 0) return 0;
    return done;
  }
  int sync() override { return drain(); }

 private:
  int drain() {
    const char* p = pbase();
    std::size_t n = static_cast<std::size_t>(pptr() - pbase());
    // The put area is reset before writing, so after a failed drain the buffered bytes are dropped
    // rather than written again.
    setp(buffer_, buffer_ + sizeof buffer_);
    // After the first error nothing more is written, so no later output lands after a gap.
    if (error_ != 0) return -1;
    while (n > 0) {
      ssize_t w = ::write(fd_, p, n);
      // A write interrupted by a signal is retried. A write of zero bytes counts as EIO, so the
      // loop cannot spin.
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        error_ = w < 0 ? errno : EIO;
        return -1;
      }
      p += w;
      n -= static_cast<std::size_t>(w);
    }
    return 0;
  }

  int fd_;
  bool lineBuffered_;
  int error_ = 0;
  char buffer_[1 << 16];
};

// Every command's output is checked once it has run: a write error on standard output ends the
// program with a message and exit code 1, never with a success that left the output cut short.
// Failures the command noted in ctx.failed do too.
int finish(CheckedOutput& out, const std::string& name, int code, bool failed) {
  // cout must be flushed into out before its error is read; otherwise the last buffered bytes
  // would go unchecked.
  std::cout.flush();
  if (out.error() != 0) {
    std::cerr << "zunda-cli" << (name.empty() ? "" : " " + name)
              << ": cannot write the output: " << std::strerror(out.error()) << "\n";
    // An output error turns success into 1 but keeps a non-zero code the command returned.
    return code == 0 ? 1 : code;
  }
  // ctx.failed changes the code only when the command reported success.
  return code == 0 && failed ? 1 : code;
}

std::string executablePath(const char* argv0) {
  std::error_code ec;
  // On Linux /proc/self/exe gives the real executable path; when it cannot be read, argv[0] is
  // used as given.
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(argv0) : p.string();
}

}  // namespace

int main(int argc, char** argv) {
  // Output is line buffered only when standard output is a terminal; redirected output goes out in
  // 64 KiB blocks.
  CheckedOutput out(STDOUT_FILENO, ::isatty(STDOUT_FILENO) != 0);
  // std::cout writes through `out` for the run and gets its own buffer back before `out` ends.
  struct Restore {
    std::streambuf* old;
    ~Restore() { std::cout.rdbuf(old); }
  } restore{std::cout.rdbuf(&out)};
  ProgramFilesOptions files;
  files.executablePath = executablePath(argv[0]);
  std::vector<std::string> args(argv + 1, argv + argc);
  std::size_t i = 0;
  // Global options are read up to the first word that is none of them; that word is the command.
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--workdir" || a == "-w") {
      if (i + 1 >= args.size()) {
        std::cerr << "zunda-cli: --workdir needs a folder\n";
        return 2;
      }
      files.workFolder = args[++i];
    } else if (startsWith(a, "--workdir=")) {
      // 10 is the length of "--workdir=" and 6 that of "/WDIR:", which is matched regardless of
      // case.
      files.workFolder = a.substr(10);
    } else if (istartsWith(a, "/WDIR:")) {
      files.workFolder = a.substr(6);
    } else if (a == "--shared" || iequals(a, "/NTMACHINE") || iequals(a, "/XPMACHINE")) {
      files.sharedMode = true;
    } else if (a == "--help" || a == "-h") {
      printUsage(std::cout);
      return finish(out, {}, 0, false);
    } else if (a == "--version") {
      std::cout << "zunda-cli " << ZUNDA_VERSION << "\n";
      return finish(out, {}, 0, false);
    } else {
      break;
    }
  }
  // With only global options or none at all, the usage goes to standard error with code 2.
  if (i >= args.size()) {
    printUsage(std::cerr);
    return 2;
  }
  std::string name = args[i++];
  std::vector<std::string> rest(args.begin() + static_cast<long>(i), args.end());
  // help is handled before findCommand, so it needs no registry entry.
  if (name == "help") return finish(out, name, help(rest), false);
  const cli::Command* command = cli::findCommand(name);
  if (!command) {
    std::cerr << "zunda-cli: unknown command " << name << " (see zunda-cli help)\n";
    return 2;
  }
  cli::Context ctx{cli::Args(std::move(rest)), std::cout, std::cerr, ::isatty(STDOUT_FILENO) != 0};
  int code = 0;
  try {
    // The program files are set up inside the try, so a failing setup is reported as this
    // command's error with code 1.
    ProgramFiles::init(files);
    installTariffUpdate(ProgramFiles::instance());
    code = command->run(ctx);
  } catch (const cli::UsageError& e) {
    std::cerr << "zunda-cli " << name << ": " << e.what() << "\nUsage: zunda-cli " << name << " " << command->usage
              << "\n";
    code = 2;
  } catch (const std::exception& e) {
    std::cerr << "zunda-cli " << name << ": " << e.what() << "\n";
    code = 1;
  }
  return finish(out, name, code, ctx.failed);
}
