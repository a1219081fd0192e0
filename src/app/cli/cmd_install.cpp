// zunda-cli install: installs an exchange definition into the work folder.
#include <ostream>

#include "app/cli/command.h"
#include "app/cli/enginehost.h"
#include "app/cli/workspace.h"
#include "base/programfiles.h"
#include "core/error.h"
#include "core/strutil.h"
#include "exchange/exchangedefinition.h"
#include "exchange/installation.h"
#include "exchange/ranges.h"
#include "tariffs/classifier.h"
#include "tariffs/holidays.h"

namespace zunda::cli {
namespace {

int runInstall(Context& ctx) {
  auto definitionFile = ctx.args.option("--definition");
  std::string kind = ctx.args.option("--kind").value_or("P");
  bool digital = ctx.args.flag("--digital");
  auto serial = ctx.args.option("--serial");
  bool noSerial = ctx.args.flag("--no-serial");
  auto mask = ctx.args.option("--mask");
  bool force = ctx.args.flag("--force");
  auto ownNumber = ctx.args.option("--own-number");
  auto pos = ctx.args.positional();
  if (ownNumber) {
    // Refused before anything is written, as the engine would refuse it afterwards.
    *ownNumber = replaceAll(*ownNumber, " ", "");
    TConfig scratch;
    ReadConfig(scratch, {});
    if (!setClientPlace(scratch, TzuDM2002::shared(), *ownNumber)) {
      ctx.err << "zunda-cli install: " << *ownNumber
              << " is not a number of the Czech numbering plan (area code and subscriber number); nothing was "
                 "installed\n";
      return 1;
    }
  }

  InstallRequest request;
  if (definitionFile) {
    if (!pos.empty()) throw UsageError("give either KEY or --definition FILE");
    auto d = readDefinitionFile(*definitionFile);
    if (!d) {
      ctx.err << "zunda-cli install: " << *definitionFile << " is not a definition file (three lines needed)\n";
      return 1;
    }
    request.definition = *d;
  } else {
    if (pos.size() != 1) throw UsageError("expected one exchange type KEY (see zunda-cli exchanges)");
    const BuiltinExchange* b = findBuiltinExchange(pos[0]);
    if (!b) {
      ctx.err << "zunda-cli install: unknown exchange type " << pos[0] << " (see zunda-cli exchanges)\n";
      return 1;
    }
    request.definition = ExchangeDefinition::fromBuiltin(*b);
  }
  if (mask) request.definition.mask = storedMask(*mask);
  if (serial) {
    SerialLine s = SerialLine::parse(*serial);
    std::string problem = s.validate();
    if (!problem.empty()) throw UsageError(problem);
    request.definition.serialLine = s.text();
  }
  request.useSerialLine = !noSerial;
  if (kind.size() != 1 || !findLineOperation(kind[0])) throw UsageError("--kind must be P, T, C or S");
  request.operation = static_cast<char>(upperAscii(kind)[0]);
  request.digital = digital;

  const ProgramFiles& files = ProgramFiles::instance();
  fs::path dataFile = files.FileOfKind("dt");
  InstallSources sources;
  RebuildHolidays(sources.holidays);  // this year's public holidays
  std::error_code ec;
  if (fs::exists(dataFile, ec)) {
    if (!force) {
      ctx.err << "zunda-cli install: " << dataFile.string()
              << " already holds a configuration; --force replaces it (the number list is kept, the old file\n"
                 "stays as "
              << dataFile.string() << ".bak)\n";
      return 1;
    }
    request.firstInstall = false;
    Workspace ws = Workspace::open();
    sources.numberList = ws.data.SC;
  }
  const LineOperation& op = *findLineOperation(request.operation);
  sources.recordOperationCode = op.code;
  InstallExchange(dataFile, request, sources);

  std::size_t extensions = expandRanges(request.definition.extensionRanges).size();
  std::size_t lines = expandRanges(request.definition.outsideLineRanges).size();
  ctx.out << "Installed " << request.definition.typeKey << " into " << dataFile.string() << ": " << extensions
          << " extensions, " << lines << " outside lines, operation " << op.letter << " (" << op.caption << ")"
          << (request.digital ? ", digital" : "") << "\n";
  if (ownNumber) {
    // The first start of the engine over the new installation, with the own number set.
    EngineHost host(ctx);
    host.engine().setClientPlace(*ownNumber);
    host.finish(true);
    ctx.out << "Own number " << host.engine().config().syCallerNumber << ", area code "
            << host.engine().config().syCallerUTO << "\n";
  }
  return 0;
}

ZUNDA_CLI_COMMAND("install",
                  "KEY | --definition FILE [--kind P|T|C|S] [--digital] [--serial PORT,BAUD,PARITY,BITS,STOP] "
                  "[--no-serial] [--mask MASK] [--own-number NUMBER] [--force]",
                  "install an exchange: write the work folder's configuration data file",
                  "KEY is a built-in exchange type (zunda-cli exchanges); --definition reads a definition file\n"
                  "(mask, serial-port line, \"type;extension ranges;outside-line ranges;\") instead.\n"
                  "--kind is the line operation written into every outside line: P pseudotariff (default),\n"
                  "T 16 kHz impulses, C time impulses, S start impulse. --digital marks the outside lines\n"
                  "digital. --serial replaces the definition's serial-port line, --no-serial writes none,\n"
                  "--mask replaces its mask. An existing configuration is replaced only with --force; its\n"
                  "number list is kept and the old file stays as <file>.bak. --own-number sets the own\n"
                  "telephone number (see zunda-cli own-number); a number the numbering tables do not know\n"
                  "is refused before anything is written.",
                  runInstall);

}  // namespace
}  // namespace zunda::cli
