// zunda_gen: writes sample exchange output for the built-in exchange types (and WELL5), with the
// rows that decoding it must give.
//
//   zunda_gen --out DIR [--type KEY|all] [--calls N] [--seed S] [--year Y]
//
// For each type it writes the file the exchange (or its export) produces, named after the type key,
// and KEY.expected.tsv with the columns of "zunda-cli decode --format tsv". For WELL5, which has no
// built-in definition, it also writes the definition file WELL5.DEF.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "core/safefile.h"
#include "core/strutil.h"
#include "exchange/exchangedefinition.h"
#include "exchange/exchangetable.h"
#include "exchange/sampleoutput.h"

using namespace zunda;

namespace {

int usage() {
  std::cerr << "usage: zunda_gen --out DIR [--type KEY|all] [--calls N] [--seed S] [--year Y]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, type = "all";
  SampleOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "zunda_gen: " << a << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--out") out = value();
    else if (a == "--type") type = value();
    else if (a == "--calls") options.calls = toIntDef(value(), -1);
    else if (a == "--seed") options.seed = static_cast<std::uint32_t>(toInt64(value()).value_or(1));
    else if (a == "--year") options.year = toIntDef(value(), 0);
    else return usage();
  }
  if (out.empty() || options.calls < 0 || options.year < 1900 || options.year > 3000) return usage();

  std::vector<ExchangeDefinition> definitions;
  for (const auto& b : builtinExchanges())
    if (type == "all" || iequals(type, b.typeKey)) definitions.push_back(ExchangeDefinition::fromBuiltin(b));
  if (type == "all" || iequals(type, "WELL5")) definitions.push_back(well5Definition());
  if (definitions.empty()) {
    std::cerr << "zunda_gen: unknown exchange type " << type << "\n";
    return 1;
  }
  try {
    std::filesystem::create_directories(out);
    for (const auto& d : definitions) {
      SampleOutput s = generateSamples(d, options);
      writeFileAtomic(std::filesystem::path(out) / s.fileName, s.bytes);
      writeFileAtomic(std::filesystem::path(out) / (d.typeKey + ".expected.tsv"), join(s.expected, "\n") + "\n");
      if (d.typeKey == "WELL5") writeDefinitionFile(std::filesystem::path(out) / "WELL5.DEF", d);
      std::cout << s.fileName << ": " << s.expected.size() - 1 << " lines\n";
    }
  } catch (const std::exception& e) {
    std::cerr << "zunda_gen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
