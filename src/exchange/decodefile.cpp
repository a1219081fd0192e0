/*
 * Decodes a whole input file line by line and calls `each` with every line's number, text, success
 * and incoming flags. When the exchange type has a converter, that converter runs first; if it
 * succeeds, its ".ZU$" output is read instead and deleted when decoding ends, and if it fails, the
 * error is kept in the result and the original file is read. applyFirstStart prepares a
 * configuration as after the engine's first start, and the TSV helpers format decoded records.
 */
#include "exchange/decodefile.h"

#include "core/picture.h"
#include "core/strutil.h"
#include "exchange/exchangedefaults.h"
#include "exchange/exchangedefinition.h"
#include "exchange/inputlines.h"

namespace zunda {

DecodeFileResult decodeFile(const fs::path& input, TConfig& config, LineDecoder& decoder, const fs::path& indexFile,
                            const std::function<void(const DecodedLine&)>& each, const ProgressEvents& events) {
  DecodeFileResult result;
  fs::path toRead = input;
  ConverterKind kind = converterFor(config.exCurrentType);
  if (kind != ConverterKind::None) {
    // With no index path given, the index is written beside the input as "<input>.idx".
    fs::path index = indexFile.empty() ? fs::path(input.string() + ".idx") : indexFile;
    if (runConverter(kind, input, index, config, events, &result.conversionError)) {
      toRead = convertedFileName(input);
      result.converted = true;
    }
  }
  // The guard removes the converted file on every exit, including an exception from the reader or
  // the callback; without a conversion it holds null and removes nothing.
  struct RemoveConverted {
    const fs::path* path;
    ~RemoveConverted() {
      if (path) {
        std::error_code ec;
        fs::remove(*path, ec);
      }
    }
  } removeConverted{result.converted ? &toRead : nullptr};

  InputLineReader reader = InputLineReader::forConfig(toRead, config);
  // Trimming applies only to text lines, never to raw-framed records.
  bool trimLines = !reader.raw() && (config.optParameters & opt::TrimInputLine);
  bool exactLength = config.optParameters & opt::ExactLineLength;
  std::string line;
  DecodedLine d;
  while (reader.next(line)) {
    ++result.lines;
    std::string_view view = trimLines ? trimView(line) : std::string_view(line);
    d.number = result.lines;
    d.line = view;
    // With the exact-length option, a line that decodes but does not fit the mask length still
    // counts as bad.
    d.ok = decoder.DecodeLine(view, d.record) && !(exactLength && !decoder.fitsMaskLength(view));
    // Only a good line is tested for being incoming.
    d.incoming = d.ok && decoder.IsIncoming(view, d.record);
    if (d.ok) ++result.good;
    each(d);
  }
  return result;
}

bool applyFirstStart(const ConfigData& data, TConfig& config) {
  bool usable = CheckExchangeDefinition(data, config);
  // 255 marks the first start after installation; writing 254 keeps a later call from applying the
  // defaults again.
  if (config.syFirstTime == 255) {
    config.syFirstTime = 254;
    ApplyExchangeDefaults(config);
    applyMaskFlags(config, data.DEF.empty() ? std::string() : lowerAscii(data.DEF[0]));
  }
  return usable;
}

std::string decodedTsvHeader() { return "line\tok\text\toutline\tnumber\timpulses\tduration\tdate\ttime\tmark\tclient"; }

std::string decodedTsvRow(std::int64_t number, bool ok, const TPhoneX& r) {
  std::string row = std::to_string(number);
  // A failed line keeps all 11 columns: its number, 0 and nine empty cells.
  if (!ok) return row + "\t0\t\t\t\t\t\t\t\t\t";
  row += "\t1\t" + r.extension() + "\t" + r.line() + "\t" + r.number() + "\t" + std::to_string(r.impulses()) + "\t" +
         std::to_string(r.duration()) + "\t" + isoDate(r.date()) + "\t" + isoTime(r.time()) + "\t" + r.mark() + "\t" +
         std::to_string(r.client());
  return row;
}

}  // namespace zunda
