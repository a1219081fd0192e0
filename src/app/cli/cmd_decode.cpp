// zunda-cli decode: decodes an input file with the installed (or a built-in) exchange definition.
#include <ostream>

#include "app/cli/command.h"
#include "app/cli/exchangesetup.h"
#include "base/programfiles.h"
#include "core/cp1250.h"
#include "core/picture.h"
#include "core/strutil.h"
#include "exchange/decodefile.h"
#include "exchange/inputkind.h"

namespace zunda::cli {
namespace {

std::string textRow(const DecodedLine& d) {
  const TPhoneX& r = d.record;
  std::string s = padLeft(std::to_string(d.number), 6) + "  ";
  if (!d.ok) return s + "BAD  " + fromCp1250(d.line);
  s += padRight(d.incoming ? "in" : "ok", 5) + padRight(r.extension(), 6) + padRight(r.line(), 6) +
       padRight(r.number(), 25) + padLeft(std::to_string(r.impulses()), 6) + padLeft(std::to_string(r.duration()), 7) +
       "  " + padRight(isoDate(r.date()), 11) + padRight(isoTime(r.time()), 9) + padRight(r.mark(), 4) +
       std::to_string(r.client());
  return s;
}

int runDecode(Context& ctx) {
  std::string format = ctx.args.option("--format").value_or("text");
  auto exchange = ctx.args.option("--exchange");
  auto pos = ctx.args.positional();
  if (pos.size() != 1) throw UsageError("expected one input FILE");
  if (format != "text" && format != "tsv") throw UsageError("--format must be text or tsv");
  fs::path input = pos[0];
  std::error_code ec;
  if (!fs::is_regular_file(input, ec)) {
    // A FIFO or a device (/dev/zero) would be read without end.
    ctx.err << "zunda-cli decode: " << input.string() << " does not exist or is not a file\n";
    return 1;
  }

  ExchangeSetup setup = loadExchange(exchange);
  if (!setup.usable)
    ctx.err << "zunda-cli decode: warning: the exchange definition is not usable (see [DEF], [INT], [EXT])\n";
  LineDecoder& decoder = *setup.decoder;
  // Caller names printed by the exchange would name unassigned extensions; this command only shows.
  decoder.setCallerNameSink(
      [&](const std::string& ext, const std::string& name) { setup.data.SetCallerName(ext, name); });

  if (format == "tsv") ctx.out << decodedTsvHeader() << "\n";
  std::int64_t incoming = 0;
  fs::path index = ProgramFiles::initialised() ? ProgramFiles::instance().FileOfKind("idx") : fs::path();
  DecodeFileResult result = decodeFile(input, setup.config, decoder, index, [&](const DecodedLine& d) {
    if (d.incoming) ++incoming;
    ctx.out << (format == "tsv" ? decodedTsvRow(d.number, d.ok, d.record) : textRow(d)) << "\n";
  });
  if (!result.conversionError.empty())
    ctx.err << "zunda-cli decode: conversion failed, the file was read as it is: " << result.conversionError << "\n";
  ctx.err << result.lines << " lines, " << result.good << " calls (" << incoming << " incoming), "
          << (result.lines - result.good) << " not decoded\n";
  if (result.lines > 0 && result.good == 0) {
    std::string why = explainUndecodableInput(input, !setup.config.syTypeLoading);
    ctx.err << "zunda-cli decode: no line of " << input.string() << " is a call of the exchange "
            << setup.config.exCurrentType << (why.empty() ? "" : "; " + why) << "\n";
    return 1;
  }
  return 0;
}

ZUNDA_CLI_COMMAND("decode", "FILE [--format text|tsv] [--exchange KEY]",
                  "decode an input file of exchange output line by line",
                  "Uses the exchange installed in the work folder, or the built-in type KEY with its\n"
                  "first-start defaults. Exchanges with a converter (TELCOM25, ATLANTD8, WELL5, BOSCHI3E)\n"
                  "are converted first. Nothing is priced or stored.\n"
                  "The TSV form has a header line and the columns\n"
                  "  line ok ext outline number impulses duration date time mark client\n"
                  "with dates YYYY-MM-DD and times HH:MM:SS, empty when unset; a line that is not a call\n"
                  "has ok 0 and empty columns. A summary goes to standard error. Exit code 1 when the file\n"
                  "has lines but none of them is a call.",
                  runDecode);

}  // namespace
}  // namespace zunda::cli
