// zunda-cli: the program's work without a window.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/cli/command.h"
#include "archive/tariffupdate.h"
#include "base/programfiles.h"
#include "core/error.h"
#include "core/strutil.h"

using namespace zunda;

namespace {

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
  if (!c->help.empty()) std::cout << "\n" << c->help << (endsWith(c->help, "\n") ? "" : "\n");
  return 0;
}

std::string executablePath(const char* argv0) {
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(argv0) : p.string();
}

}  // namespace

int main(int argc, char** argv) {
  ProgramFilesOptions files;
  files.executablePath = executablePath(argv[0]);
  std::vector<std::string> args(argv + 1, argv + argc);
  std::size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--workdir" || a == "-w") {
      if (i + 1 >= args.size()) {
        std::cerr << "zunda-cli: --workdir needs a folder\n";
        return 2;
      }
      files.workFolder = args[++i];
    } else if (startsWith(a, "--workdir=")) {
      files.workFolder = a.substr(10);
    } else if (istartsWith(a, "/WDIR:")) {
      files.workFolder = a.substr(6);
    } else if (a == "--shared" || iequals(a, "/NTMACHINE") || iequals(a, "/XPMACHINE")) {
      files.sharedMode = true;
    } else if (a == "--help" || a == "-h") {
      printUsage(std::cout);
      return 0;
    } else if (a == "--version") {
      std::cout << "zunda-cli " << ZUNDA_VERSION << "\n";
      return 0;
    } else {
      break;
    }
  }
  if (i >= args.size()) {
    printUsage(std::cerr);
    return 2;
  }
  std::string name = args[i++];
  std::vector<std::string> rest(args.begin() + static_cast<long>(i), args.end());
  if (name == "help") return help(rest);
  const cli::Command* command = cli::findCommand(name);
  if (!command) {
    std::cerr << "zunda-cli: unknown command " << name << " (see zunda-cli help)\n";
    return 2;
  }
  try {
    ProgramFiles::init(files);
    installTariffUpdate(ProgramFiles::instance());
    cli::Context ctx{cli::Args(std::move(rest)), std::cout, std::cerr, ::isatty(STDOUT_FILENO) != 0};
    return command->run(ctx);
  } catch (const cli::UsageError& e) {
    std::cerr << "zunda-cli " << name << ": " << e.what() << "\nUsage: zunda-cli " << name << " " << command->usage
              << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "zunda-cli " << name << ": " << e.what() << "\n";
    return 1;
  }
}
