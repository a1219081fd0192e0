/*
 * Builds the configuration text for installing one exchange type with one line operation, and
 * writes it. buildInstallationLines validates the request, expands both range texts, and emits
 * sections in a fixed order: [DEF], [INT], [EXT], [SV], an optional [SC], [SLZ], an optional
 * [CFG], then [END]. InstallExchange writes these lines and returns the operation's code.
 * configDataFromLines reads lines of this form back into ConfigData sections.
 */
#include "exchange/installation.h"

#include "core/error.h"
#include "core/sections.h"
#include "core/strutil.h"
#include "core/textfile.h"
#include "exchange/ranges.h"

namespace zunda {

const std::vector<LineOperation>& lineOperations() {
  // Each entry holds a letter, the code that InstallExchange returns for it, and the name to show.
  static const std::vector<LineOperation> ops = {
      {'P', 1, "Pseudotarif"},
      {'T', 0, "Tarif. impulsy 16 kHz"},
      {'C', 3, "Tarif. časové impulsy"},
      {'S', 4, "Spouštěcí impuls"},
  };
  return ops;
}

const LineOperation* findLineOperation(char letter) {
  // ASCII lower case is mapped to upper by subtracting 32, so 'c' finds 'C' (code 3).
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 32);
  for (const auto& op : lineOperations())
    if (op.letter == letter) return &op;
  return nullptr;
}

std::string validateInstallRequest(const InstallRequest& request) {
  if (trim(request.definition.typeKey).empty() || !findLineOperation(request.operation))
    return "Je požadováno vyplnit nejen typ ústředny ale i druh provozu.";
  return {};
}

bool isPexaFamily(std::string_view typeKey) {
  return istartsWith(typeKey, "PEXA") || istartsWith(typeKey, "TLINE") || istartsWith(typeKey, "CTLINE");
}

std::vector<std::string> buildInstallationLines(const InstallRequest& request, const InstallSources& sources) {
  std::string problem = validateInstallRequest(request);
  if (!problem.empty()) throw Error(problem);
  const ExchangeDefinition& d = request.definition;
  // Validation has already rejected an unknown letter, so the lookup cannot return null here.
  const LineOperation& op = *findLineOperation(request.operation);

  // Expand both lists before writing anything, so a bad range text fails the whole installation.
  std::vector<std::string> extensions, outsideLines;
  try {
    extensions = expandRanges(d.extensionRanges);
  } catch (const Error& e) {
    throw Error(std::string("extension ranges: ") + e.what());
  }
  try {
    outsideLines = expandRanges(d.outsideLineRanges);
  } catch (const Error& e) {
    throw Error(std::string("outside-line ranges: ") + e.what());
  }

  // The serial line is written only when it is requested and not blank; otherwise ",,,," is
  // written.
  std::string serial = request.useSerialLine && !trim(d.serialLine).empty() ? trim(d.serialLine)
                                                                            : std::string(SerialLine::kNone);
  std::vector<std::string> out;
  out.emplace_back("[DEF]");
  out.push_back(storedMask(d.mask));
  out.push_back(serial);
  // The type key is trimmed, but the range texts are written exactly as given.
  out.push_back(trim(d.typeKey) + ";" + d.extensionRanges + ";" + d.outsideLineRanges + ";");

  out.emplace_back("[INT]");
  for (std::size_t i = 0; i < extensions.size(); ++i)
    out.push_back(extensions[i] + "=" + std::to_string(i) + "," + std::string(kUnassignedExtension));

  out.emplace_back("[EXT]");
  // A digital exchange with operation 'C' gets `DCU""..`; a non-digital one with 'P' gets
  // `PU""..`.
  std::string params = std::string(request.digital ? "D" : "") + op.letter + "U\"\"..";
  for (std::size_t i = 0; i < outsideLines.size(); ++i)
    out.push_back(outsideLines[i] + "=" + std::to_string(i) + "," + params);

  out.emplace_back("[SV]");
  // [SV] is always written, even with no holidays.
  out.insert(out.end(), sources.holidays.begin(), sources.holidays.end());

  // The number list is carried over only on a reinstallation, and only when it is not empty.
  if (!request.firstInstall && !sources.numberList.empty()) {
    out.emplace_back("[SC]");
    out.insert(out.end(), sources.numberList.begin(), sources.numberList.end());
  }

  out.emplace_back("[SLZ]");
  // The [SLZ] header is always written; the service lines are added only when the type key starts
  // with PEXA, TLINE or CTLINE, in any case.
  if (isPexaFamily(d.typeKey)) {
    const auto& services = builtinLineServices();
    out.insert(out.end(), services.begin(), services.end());
  }

  if (sources.recordOperationCode) {
    out.emplace_back("[CFG]");
    out.push_back("fiPreferencesTariff=" + std::to_string(*sources.recordOperationCode));
    out.emplace_back("syFirstTime=255");
  }
  out.emplace_back("[END]");
  return out;
}

ConfigData configDataFromLines(const std::vector<std::string>& lines) {
  ConfigData data;
  for (auto& s : splitSections(lines, "[END]")) {
    // Lines after [END] are ignored. Sections that data.section does not know are dropped.
    if (s.header == "[END]") break;
    if (Lines* target = data.section(s.name)) *target = std::move(s.lines);
  }
  return data;
}

std::uint8_t InstallExchange(const fs::path& file, const InstallRequest& request, const InstallSources& sources) {
  auto lines = buildInstallationLines(request, sources);
  SaveOptions options;
  // The backup path is the file name with ".bak" added, so "x.cfg" becomes "x.cfg.bak".
  options.backup = fs::path(file.string() + ".bak");
  writeTextLines(file, lines, options);
  return findLineOperation(request.operation)->code;
}

}  // namespace zunda
