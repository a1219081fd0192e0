// libFuzzer target: decoding lines by any mask and framing any raw bytes must never crash, hang or
// read outside the input. Built with -DZUNDA_BUILD_FUZZ=ON (see tests/fuzz/CMakeLists.txt); seed
// inputs in tests/fuzz/corpus/decode (more lines to start from are in tests/data/exchanges).
//
// Input layout: byte 0 picks the mask (a built-in one, or one taken from the input), byte 1 the
// exchange type and the options, the rest is the line and, after a NUL, the raw bytes to frame.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "exchange/exchangetable.h"
#include "exchange/linedecoder.h"
#include "exchange/rawframing.h"

using namespace zunda;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  const auto& table = builtinExchanges();
  std::uint8_t pick = data[0], flags = data[1];
  in.remove_prefix(2);

  std::string mask;
  if (pick < table.size() * 4) {
    mask = table[pick % table.size()].mask;
  } else {
    // A mask from the input: up to the first newline.
    auto nl = in.find('\n');
    mask = std::string(in.substr(0, nl));
    in.remove_prefix(nl == std::string_view::npos ? in.size() : nl + 1);
  }
  static const char* kTypes[] = {"", "PEXA", "TLINE2", "OMEGA", "ALPH60", "BOSCHI3E", "KXTD816", "ctline"};
  DecoderSettings s;
  s.exchangeType = kTypes[flags & 7];
  s.correctBadComputerDate = flags & 8;
  s.incomingSwitch = flags & 16;
  s.incomingMarker = flags & 32 ? "0;2;7" : "<I>";
  s.incomingPosition = flags & 64 ? 40 : 0;
  if (flags & 128) s.nationalPrefixes = ";;+;0";

  auto nul = in.find('\0');
  std::string_view line = in.substr(0, nul);
  std::string_view raw = nul == std::string_view::npos ? std::string_view() : in.substr(nul + 1);

  LineDecoder decoder(mask, s);
  decoder.setCallerNameSink([](const std::string&, const std::string&) {});
  decoder.setNumberNameLookup([](std::string_view n) { return std::string(n.substr(0, 3)); });
  TPhoneX rec;
  std::string rawNumber;
  if (decoder.DecodeLine(line, rec, rawNumber)) {
    if (rec.numberView().size() > 24) __builtin_trap();
  }
  decoder.IsIncoming(line, rec);

  // Frame the raw bytes in each mode; every record must move the input on.
  for (int mode = 0; mode < 3; ++mode) {
    RawFraming f;
    f.mode = static_cast<RawFraming::Mode>(mode);
    f.fixedSize = 1 + flags % 97;
    f.separator = flags & 1 ? "\x03" : "\r\n";
    f.ignore = flags & 2 ? "\r\n" : "";
    f.began = flags & 4 ? "\x02" : "";
    std::istringstream stream{std::string(raw)};
    RawRecordReader reader(stream, f);
    std::string record;
    std::uint64_t last = 0;
    std::size_t records = 0;
    while (reader.ReadRawRecord(record)) {
      if (reader.bytesRead() <= last) __builtin_trap();
      last = reader.bytesRead();
      if (++records > raw.size() + 1) __builtin_trap();
      decoder.DecodeLine(record, rec, rawNumber);
    }
  }
  return 0;
}
