// Fuzzes the readers of outside bytes in the archive area: the zip archive reader with the
// decoders of every member (stored, shrunk, deflated), and the packed tariff update file. Every
// input must end in a result or a typed error, within the bounds the members declare.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "archive/memberpath.h"
#include "archive/tariffupdate.h"
#include "archive/zipcodec.h"
#include "archive/zipformat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    zunda::zip::ZipImage image = zunda::zip::parseArchive(bytes);
    for (const auto& e : image.entries) {
      (void)zunda::zip::safeMemberPath(e.name);
      std::uint64_t produced = 0;
      try {
        // Large declared sizes are legal; cap the work per input so the fuzzer keeps its pace.
        if (e.header.size > (16u << 20)) continue;
        zunda::zip::unpack(e.header.method, e.data, e.header.size,
                           [&](std::string_view piece) { produced += piece.size(); });
      } catch (const zunda::zip::DataError&) {
      }
      if (produced > e.header.size) std::abort();
    }
  } catch (const zunda::zip::ArchiveError&) {
  }
  (void)zunda::unpackTariffUpdate(bytes);
  return 0;
}
