#pragma once
// Converters of exchange exports that are not one text line per call into lines that a definition
// mask can decode. Each reads the input file and writes the same name with the extension ".ZU$".
//
//  TELCOM25  a printed report: call lines get the date of the report heading appended.
//  ATLANTD8  tab-separated lines of seven fields, rebuilt to the Atlantis D8 mask.
//  WELL5     a comma-separated export; answered outbound rows become fixed lines.
//  BOSCHI3E  binary records ended by ETX, each made a 58-character line; an index of the records
//            (offset ";" length per record) goes to the "idx" file.
//
// A converter never throws: it returns false with a message when the input cannot be read or the
// output cannot be written, and the caller then loads the unconverted file.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "base/config.h"

namespace zunda {

namespace fs = std::filesystem;

// The progress indicator of a long operation: opened with a caption, colour and range, moved, and
// closed with (0, 100, false, 0xFF0000, "", 0).
struct ProgressEvents {
  std::function<void(std::int64_t min, std::int64_t max, bool visible, std::uint32_t color, const std::string& caption,
                     std::int64_t position)>
      progressSet;
  std::function<void(const std::string& caption, std::int64_t position)> progress;

  void open(std::int64_t max, std::uint32_t color, const std::string& caption) const {
    if (progressSet) progressSet(0, max, true, color, caption, 0);
  }
  void move(const std::string& caption, std::int64_t position) const {
    if (progress) progress(caption, position);
  }
  void close() const {
    if (progressSet) progressSet(0, 100, false, 0xFF0000, "", 0);
  }
};

inline constexpr std::uint32_t kConverterColor = 0x00FF00;

enum class ConverterKind { None, Telcom25, AtlantisD8, Well5, BoschI3E };
// The converter the exchange type begins with (compared without regard to case).
ConverterKind converterFor(std::string_view exchangeType);
// The input's name with its extension replaced by ".ZU$".
fs::path convertedFileName(const fs::path& input);

bool ConvertTelcom25(const fs::path& input, const ProgressEvents& events, std::string* error = nullptr);
bool ConvertAtlantisD8(const fs::path& input, const ProgressEvents& events, std::string* error = nullptr);
bool ConvertWell5(const fs::path& input, const ProgressEvents& events, std::string* error = nullptr);
// `indexFile` is the "idx" program file. On success syTypeLoading is switched off, since the
// output is text.
bool ConvertBoschI3E(const fs::path& input, const fs::path& indexFile, TConfig& config, const ProgressEvents& events,
                     std::string* error = nullptr);

// Runs the converter of the configured exchange type; false when the type has none or it failed.
bool runConverter(ConverterKind kind, const fs::path& input, const fs::path& indexFile, TConfig& config,
                  const ProgressEvents& events, std::string* error = nullptr);

}  // namespace zunda
