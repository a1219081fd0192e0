// zunda-cli exchanges: the built-in exchange definitions.
#include <ostream>

#include "app/cli/command.h"
#include "core/cp1250.h"
#include "core/strutil.h"
#include "exchange/exchangetable.h"

namespace zunda::cli {
namespace {

std::string padUtf8(const std::string& s, std::size_t width) {
  std::size_t n = utf8Length(s);
  return n >= width ? s : s + std::string(width - n, ' ');
}

int runExchanges(Context& ctx) {
  std::string format = ctx.args.option("--format").value_or("text");
  bool full = ctx.args.flag("--full");
  if (!ctx.args.positional().empty()) throw UsageError("no arguments expected");
  const auto& table = builtinExchanges();
  if (format == "tsv") {
    ctx.out << "key\tname\tmask" << (full ? "\textensions\toutlines\tserial" : "") << "\n";
    for (const auto& d : table) {
      ctx.out << d.typeKey << "\t" << d.name << "\t" << d.mask;
      if (full) ctx.out << "\t" << d.extensions << "\t" << d.outsideLines << "\t" << d.serialLine;
      ctx.out << "\n";
    }
    return 0;
  }
  if (format != "text") throw UsageError("--format must be text or tsv");
  std::size_t keyWidth = 0, nameWidth = 0;
  for (const auto& d : table) {
    keyWidth = std::max(keyWidth, d.typeKey.size());
    nameWidth = std::max(nameWidth, utf8Length(d.name));
  }
  for (const auto& d : table) {
    // The mask is quoted: some begin with blanks, and they count.
    ctx.out << padUtf8(d.typeKey, keyWidth + 2) << padUtf8(d.name, nameWidth + 2) << "\"" << d.mask << "\"\n";
    if (full)
      ctx.out << std::string(keyWidth + 2, ' ') << "extensions " << d.extensions << "; outside lines "
              << (d.outsideLines.empty() ? "(none)" : d.outsideLines) << "; serial "
              << (d.serialLine.empty() ? "(none)" : d.serialLine) << "\n";
  }
  return 0;
}

ZUNDA_CLI_COMMAND("exchanges", "[--format text|tsv] [--full]",
                  "list the built-in exchange types: key, name and definition mask",
                  "The mask lays the decoder's letters over one line of the exchange's output:\n"
                  "  i extension, e outside line, n number, t impulses, z duration in seconds,\n"
                  "  f g k hours, minutes, seconds of the duration, u tenths of a minute,\n"
                  "  h m s start time, o p q end time, b AM/PM, d j r day, month, year,\n"
                  "  v client index, c caller name; every other character is ignored.\n"
                  "--full adds the extension and outside-line ranges and the serial-port line.",
                  runExchanges);

}  // namespace
}  // namespace zunda::cli
