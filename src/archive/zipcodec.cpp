#include "archive/zipcodec.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

#include "archive/shrink.h"

namespace zunda::zip {

namespace {

constexpr std::size_t kChunk = 1 << 18;

// zlib counts in uInt; pieces of at most this size keep every count in range.
uInt chunkOf(std::size_t remaining) { return static_cast<uInt>(std::min<std::size_t>(remaining, kChunk)); }

}  // namespace

std::uint32_t crc32(std::string_view bytes, std::uint32_t crc) {
  uLong value = crc;
  const auto* p = reinterpret_cast<const Bytef*>(bytes.data());
  std::size_t n = bytes.size();
  while (n > 0) {
    uInt piece = chunkOf(n);
    value = ::crc32(value, p, piece);
    p += piece;
    n -= piece;
  }
  return static_cast<std::uint32_t>(value);
}

bool isSupportedMethod(std::uint16_t method) {
  return method == kStored || method == kShrunk || method == kDeflated;
}

std::string deflateRaw(std::string_view data, const Progress& progress) {
  z_stream zs{};
  if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw DataError("deflate cannot start");
  std::string out;
  out.resize(deflateBound(&zs, static_cast<uLong>(std::min<std::size_t>(data.size(), std::numeric_limits<uLong>::max()))));
  std::size_t consumed = 0;
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    if (zs.avail_in == 0 && consumed < data.size()) {
      uInt piece = chunkOf(data.size() - consumed);
      zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + consumed));
      zs.avail_in = piece;
      consumed += piece;
    }
    std::size_t written = zs.total_out;
    if (out.size() - written < kChunk) out.resize(out.size() + kChunk);
    zs.next_out = reinterpret_cast<Bytef*>(out.data() + written);
    zs.avail_out = chunkOf(out.size() - written);
    rc = deflate(&zs, consumed == data.size() ? Z_FINISH : Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
      deflateEnd(&zs);
      throw DataError("deflate failed");
    }
    if (progress) progress(consumed - zs.avail_in, data.size());
  }
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

void inflateRaw(std::string_view packed, std::uint64_t size, const Sink& sink) {
  z_stream zs{};
  if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) throw DataError("inflate cannot start");
  struct End {
    z_stream& zs;
    ~End() { inflateEnd(&zs); }
  } end{zs};
  std::string buffer(static_cast<std::size_t>(std::min<std::uint64_t>(std::max<std::uint64_t>(size, 1), kChunk)), '\0');
  std::size_t consumed = 0;
  std::uint64_t produced = 0;
  for (;;) {
    if (zs.avail_in == 0 && consumed < packed.size()) {
      uInt piece = chunkOf(packed.size() - consumed);
      zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data() + consumed));
      zs.avail_in = piece;
      consumed += piece;
    }
    // Never ask for more than the declared size (plus one byte, to notice a stream that yields more).
    std::uint64_t room = size - produced + 1;
    zs.next_out = reinterpret_cast<Bytef*>(buffer.data());
    zs.avail_out = static_cast<uInt>(std::min<std::uint64_t>(buffer.size(), room));
    int rc = inflate(&zs, Z_NO_FLUSH);
    std::size_t got = static_cast<std::size_t>(zs.next_out - reinterpret_cast<Bytef*>(buffer.data()));
    if (got > size - produced) throw DataError("data yield more than the declared size");
    produced += got;
    if (got > 0 && sink) sink(std::string_view(buffer.data(), got));
    if (rc == Z_STREAM_END) break;
    if (rc == Z_NEED_DICT || rc == Z_DATA_ERROR || rc == Z_MEM_ERROR) throw DataError("deflated data are damaged");
    if (rc == Z_BUF_ERROR && zs.avail_in == 0 && consumed >= packed.size())
      throw DataError("deflated data end early");
  }
  if (produced != size) throw DataError("deflated data end early");
}

std::string pack(std::uint16_t method, std::string_view data, const Progress& progress) {
  switch (method) {
    case kStored:
      if (progress) progress(data.size(), data.size());
      return std::string(data);
    case kShrunk:
      return shrink(data, progress);
    case kDeflated:
      return deflateRaw(data, progress);
    default:
      throw DataError("unsupported compression method " + std::to_string(method));
  }
}

void unpack(std::uint16_t method, std::string_view packed, std::uint64_t size, const Sink& sink) {
  switch (method) {
    case kStored:
      if (packed.size() != size) throw DataError("stored data differ from the declared size");
      for (std::size_t pos = 0; pos < packed.size(); pos += kChunk)
        if (sink) sink(packed.substr(pos, kChunk));
      return;
    case kShrunk:
      unshrink(packed, size, sink);
      return;
    case kDeflated:
      inflateRaw(packed, size, sink);
      return;
    default:
      throw DataError("unsupported compression method " + std::to_string(method));
  }
}

std::optional<std::string> unpackToString(std::uint16_t method, std::string_view packed, std::uint64_t size) {
  try {
    std::string out;
    // Memory grows with what the data really yield, not with what they declare.
    unpack(method, packed, size, [&](std::string_view piece) { out.append(piece); });
    return out;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace zunda::zip
