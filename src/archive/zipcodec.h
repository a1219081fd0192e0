#pragma once
// The compression methods of zip members: stored (0), shrunk (1, written by this program's own
// coder) and deflated (8, by zlib), with the standard CRC-32. Decoders stream their output to a
// sink in pieces and never produce more bytes than the member declares, so a damaged or hostile
// member costs neither unbounded memory nor unbounded time.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/error.h"

namespace zunda::zip {

enum Method : std::uint16_t { kStored = 0, kShrunk = 1, kImploded = 6, kDeflated = 8 };

// Damaged compressed data: the stream is malformed, ends early or yields more than declared.
class DataError : public Error {
 public:
  using Error::Error;
};

// Receives decoded bytes, piece by piece.
using Sink = std::function<void(std::string_view piece)>;
// Reports progress of packing: bytes of input consumed so far and the input's length.
using Progress = std::function<void(std::uint64_t position, std::uint64_t total)>;

// The standard CRC-32 (polynomial 0xEDB88320, initial value all ones, final complement);
// `crc` is the value of the bytes before, for computing it piece by piece.
std::uint32_t crc32(std::string_view bytes, std::uint32_t crc = 0);

bool isSupportedMethod(std::uint16_t method);

// Raw deflate stream (no zlib header or trailer) at zlib's default level.
std::string deflateRaw(std::string_view data, const Progress& progress = {});
// Inflates a raw deflate stream that must yield exactly `size` bytes.
void inflateRaw(std::string_view packed, std::uint64_t size, const Sink& sink);

// Packs bytes by a method (stored, shrunk or deflated); throws DataError for any other.
std::string pack(std::uint16_t method, std::string_view data, const Progress& progress = {});
// Unpacks a member's data that must yield exactly `size` bytes; throws DataError when damaged
// and for an unsupported method.
void unpack(std::uint16_t method, std::string_view packed, std::uint64_t size, const Sink& sink);
// The same into a string; nothing on any failure.
std::optional<std::string> unpackToString(std::uint16_t method, std::string_view packed, std::uint64_t size);

}  // namespace zunda::zip
