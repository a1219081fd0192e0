#pragma once
// Framing raw exchange output into records when input is read as bytes (syTypeLoading):
//  - fixed size: each record is tlFixSizeCount bytes; a short last record is padded with blanks;
//  - separator: bytes are collected until the separator sequence tlSeparatorStr has been seen (it
//    stays in the record); every occurrence of the sequence tlIgnoreStr is dropped; when
//    tlBeganStr occurs in the record, what stands before its first occurrence is dropped;
//    of a record longer than any exchange line (a missing separator) only kKeptOfLongLine bytes
//    are kept and the rest up to the next separator is skipped, as in the fixed-size mode;
//  - otherwise: blocks of at most 512 bytes, each record running to the first CR LF of its block
//    (the CR LF is consumed, not kept), or the whole block when it holds none.
// Every sequence is a byte string in the exchange's code page.
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "base/config.h"

namespace zunda {

struct RawFraming {
  enum class Mode { FixedSize, Separator, Block };
  Mode mode = Mode::Block;
  std::size_t fixedSize = 80;
  std::string separator;  // Windows-1250 bytes
  std::string ignore;
  std::string began;

  // tlFixSize first, then tlSeparator, otherwise the block mode. A fixed size of 0 and an empty
  // separator frame nothing; they fall back to the block mode, so that reading always moves on.
  static RawFraming fromConfig(const TConfig& config);
};

inline constexpr std::size_t kRawBlockSize = 512;

class RawRecordReader {
 public:
  RawRecordReader(std::istream& in, RawFraming framing);
  // The next record; false at the end of the input.
  bool ReadRawRecord(std::string& record);
  // Bytes taken from the input so far.
  std::uint64_t bytesRead() const { return consumed_; }

 private:
  bool fill(std::size_t wanted);  // makes at least `wanted` bytes available when the input has them
  std::size_t available() const { return buf_.size() - pos_; }
  void consume(std::size_t n);
  bool readFixed(std::string& record);
  bool readSeparated(std::string& record);
  bool readBlock(std::string& record);

  std::istream& in_;
  RawFraming framing_;
  std::vector<char> buf_;
  std::size_t pos_ = 0;
  bool eof_ = false;
  std::uint64_t consumed_ = 0;
};

}  // namespace zunda
