#include "recordings/wavefile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <fstream>

#include "core/binary.h"
#include "core/error.h"
#include "core/safefile.h"

namespace zunda {

double WaveInfo::seconds() const {
  if (!hasFormat || !hasData) return 0;
  double rate = averageBytesPerSecond;
  if (rate <= 0) rate = static_cast<double>(samplesPerSecond) * blockAlign;
  return rate > 0 ? static_cast<double>(dataSize) / rate : 0;
}

namespace {

// Walks the chunks through a reader of `size` bytes: read(offset, n) gives up to n bytes there.
template <typename ReadAt>
WaveInfo walkChunks(std::uint64_t size, ReadAt read) {
  WaveInfo info;
  std::string head = read(0, 12);
  if (head.size() < 12 || head.compare(0, 4, "RIFF") != 0 || head.compare(8, 4, "WAVE") != 0) return info;
  std::uint64_t pos = 12;
  while (pos + 8 <= size && !info.hasData) {
    std::string chunk = read(pos, 8);
    if (chunk.size() < 8) break;
    const auto* p = reinterpret_cast<const unsigned char*>(chunk.data());
    std::uint64_t chunkSize = le::u32(p + 4);
    std::uint64_t body = pos + 8;
    std::uint64_t present = std::min<std::uint64_t>(chunkSize, size - body);
    if (chunk.compare(0, 4, "fmt ") == 0 && chunkSize >= 16 && present >= 16) {
      std::string f = read(body, 16);
      if (f.size() == 16) {
        const auto* q = reinterpret_cast<const unsigned char*>(f.data());
        info.formatTag = le::u16(q);
        info.channels = le::u16(q + 2);
        info.samplesPerSecond = le::u32(q + 4);
        info.averageBytesPerSecond = le::u32(q + 8);
        info.blockAlign = le::u16(q + 12);
        info.bitsPerSample = le::u16(q + 14);
        info.hasFormat = true;
      }
    } else if (chunk.compare(0, 4, "data") == 0 && info.hasFormat) {
      info.dataSize = present;
      info.hasData = true;
      // A streamed recording leaves the size at its largest value: that is no cut.
      info.truncated = present < chunkSize && chunkSize != 0xFFFFFFFFu;
    }
    pos = body + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
  }
  return info;
}

}  // namespace

std::string waveFault(const WaveInfo& info) {
  if (!info.hasFormat) return "není čitelný zvukový soubor (chybí formát)";
  if (!info.hasData) return "chybí zvuková data";
  if (info.seconds() <= 0) return "nulová délka";
  if (info.truncated) return "zkrácený soubor";
  return {};
}

WaveInfo parseWave(std::string_view bytes) {
  return walkChunks(bytes.size(), [&](std::uint64_t at, std::size_t n) {
    return at >= bytes.size() ? std::string() : std::string(bytes.substr(at, n));
  });
}

WaveInfo readWaveInfo(const fs::path& file) {
  std::error_code ec;
  std::uint64_t size = fs::file_size(file, ec);
  if (ec) return {};
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  return walkChunks(size, [&](std::uint64_t at, std::size_t n) {
    std::string out(n, '\0');
    in.clear();
    in.seekg(static_cast<std::streamoff>(at));
    in.read(out.data(), static_cast<std::streamsize>(n));
    out.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return out;
  });
}

void writeSilentRecording(const fs::path& file, int seconds, DayNumber day, DaySeconds end) {
  const std::string sound(static_cast<std::size_t>(seconds < 0 ? 0 : seconds) * 8000, '\x80');
  le::Writer w;
  w.bytes("RIFF");
  w.put<std::uint32_t>(static_cast<std::uint32_t>(36 + sound.size()));
  w.bytes("WAVEfmt ");
  w.put<std::uint32_t>(16);
  w.put<std::uint16_t>(1);     // PCM
  w.put<std::uint16_t>(1);     // mono
  w.put<std::uint32_t>(8000);  // samples a second
  w.put<std::uint32_t>(8000);  // bytes a second
  w.put<std::uint16_t>(1);     // block alignment
  w.put<std::uint16_t>(8);     // bits a sample
  w.bytes("data");
  w.put<std::uint32_t>(static_cast<std::uint32_t>(sound.size()));
  w.bytes(sound);
  writeFileAtomic(file, w.take());
  const CivilDate c = civilDate(day);
  std::tm t{};
  t.tm_year = c.year - 1900;
  t.tm_mon = c.month - 1;
  t.tm_mday = c.day;
  t.tm_sec = end;  // mktime carries seconds over into minutes, hours and the next day
  t.tm_isdst = -1;
  const std::time_t when = std::mktime(&t);
  const timespec times[2] = {{when, 0}, {when, 0}};
  if (::utimensat(AT_FDCWD, file.c_str(), times, 0) != 0) throw FileError(file.string(), "cannot set its time");
}

}  // namespace zunda
