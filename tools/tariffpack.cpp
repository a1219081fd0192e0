// tariffpack: writes and checks the packed tariff update file that the program reads at start
// (base name + ".tar.zuq" beside its files), so that tariff changes reach users as one file.
//
//   tariffpack write OUT [--head TEXT]... NAME=FILE...   pack table texts into OUT
//   tariffpack show FILE [NAME]                          check FILE; list its sections or print one
//
// NAME is one of WORLD XCALL SERVICES1 SERVICES2 INTERNET LOCAL INTERCITY CUTO NSC2002 (any case);
// FILE is the table's text in the syntax of that built-in table, Windows-1250 or UTF-8.
#include <iostream>
#include <string>
#include <vector>

#include "archive/tariffupdate.h"
#include "core/safefile.h"
#include "core/strutil.h"
#include "core/textfile.h"

using namespace zunda;

namespace {

int usage() {
  std::cerr << "Usage: tariffpack write OUT [--head TEXT]... NAME=FILE...\n"
               "       tariffpack show FILE [NAME]\n"
               "NAME: " << join(tariffUpdateSectionNames(), " ") << "\n";
  return 2;
}

int write(const std::vector<std::string>& args) {
  if (args.size() < 2) return usage();
  std::vector<std::string> head;
  std::vector<TextSection> sections;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--head") {
      if (++i >= args.size()) return usage();
      head.push_back(args[i]);
      continue;
    }
    auto eq = args[i].find('=');
    if (eq == std::string::npos) return usage();
    auto lines = readTextLines(args[i].substr(eq + 1));
    if (!lines) {
      std::cerr << "tariffpack: cannot read " << args[i].substr(eq + 1) << "\n";
      return 1;
    }
    std::string name = upperAscii(args[i].substr(0, eq));
    sections.push_back({"[" + name + "]", name, std::move(*lines)});
  }
  if (sections.empty()) return usage();
  writeFileAtomic(args[0], packTariffUpdate(sections, head));
  // Read back what was written, as the program will.
  std::string problem;
  if (!readTariffUpdate(args[0], &problem)) {
    std::cerr << "tariffpack: " << args[0] << " does not read back: " << problem << "\n";
    return 1;
  }
  for (const auto& s : sections) std::cout << s.name << ": " << s.lines.size() << " lines\n";
  return 0;
}

int show(const std::vector<std::string>& args) {
  if (args.empty() || args.size() > 2) return usage();
  std::string problem;
  auto sections = readTariffUpdate(args[0], &problem);
  if (!sections) {
    std::cerr << "tariffpack: " << args[0] << (problem.empty() ? " does not exist" : " is unusable: " + problem)
              << " (the program ignores it)\n";
    return 1;
  }
  for (const auto& s : *sections) {
    if (args.size() == 2) {
      if (!iequals(s.name, args[1])) continue;
      for (const auto& line : s.lines) std::cout << line << "\n";
      return 0;
    }
    std::cout << s.name << ": " << s.lines.size() << " lines\n";
  }
  if (args.size() == 2) {
    std::cerr << "tariffpack: no section " << args[1] << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return usage();
  std::string verb = args[0];
  args.erase(args.begin());
  try {
    if (verb == "write") return write(args);
    if (verb == "show") return show(args);
  } catch (const std::exception& e) {
    std::cerr << "tariffpack: " << e.what() << "\n";
    return 1;
  }
  return usage();
}
