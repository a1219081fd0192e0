#pragma once
// Reading an input file of exchange output as the loader does: text lines (ended by CR LF, LF or
// a lone CR; a last line without an end counts), or raw records framed by the settings when
// syTypeLoading is set. Lines are the bytes as the exchange printed them (Windows-1250). Of a line
// longer than kMaxLineLength only its first kKeptOfLongLine bytes are handed out (the decoder
// refuses it); memory stays bounded on a file without any line end.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "base/config.h"
#include "exchange/rawframing.h"

namespace zunda {

namespace fs = std::filesystem;

class InputLineReader {
 public:
  // Text lines, or raw records with the given framing. Throws FileError when the file cannot be opened.
  InputLineReader(const fs::path& path, std::optional<RawFraming> raw = std::nullopt);
  // As the configuration says (syTypeLoading and the tl* settings).
  static InputLineReader forConfig(const fs::path& path, const TConfig& config);

  // The next line; false at the end.
  bool next(std::string& line);
  // The next line appended to `text` (lines gathered in one buffer without a copy); false at the
  // end, with `text` as it was.
  bool appendNext(std::string& text);
  // Bytes of the file taken so far.
  std::uint64_t bytesRead() const;
  std::uint64_t fileSize() const { return size_; }
  bool raw() const { return raw_ != nullptr; }

 private:
  bool refill();

  std::unique_ptr<std::ifstream> in_;
  std::unique_ptr<RawRecordReader> raw_;
  std::uint64_t size_ = 0;
  std::uint64_t consumed_ = 0;
  std::string buf_;
  std::size_t pos_ = 0;
  std::string record_;  // a raw record, for appendNext
};

}  // namespace zunda
