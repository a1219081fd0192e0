#pragma once
// The playing length of a wave recording, read from its RIFF structure: the "fmt " chunk gives the
// average bytes per second, the "data" chunk the size of the sound. Any file can be given: what is
// not a readable wave file has the length 0.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/daynumber.h"

namespace zunda {

namespace fs = std::filesystem;

struct WaveInfo {
  std::uint16_t formatTag = 0, channels = 0, blockAlign = 0, bitsPerSample = 0;
  std::uint32_t samplesPerSecond = 0, averageBytesPerSecond = 0;
  std::uint64_t dataSize = 0;  // the bytes of sound actually present
  bool hasFormat = false, hasData = false;
  bool truncated = false;  // the data chunk claims more bytes than the file holds
  // dataSize / bytes per second (the average, or rate x block alignment when the average is 0);
  // 0 without a format block, a data chunk or a rate.
  double seconds() const;
};

// What is wrong with a wave file, for the list of recordings: no format block, no data, no length,
// or a data chunk cut short; empty for a sound file.
std::string waveFault(const WaveInfo& info);

// Reads the chunks of a RIFF/WAVE image. A "fmt " chunk of at least 16 bytes gives the format;
// a data chunk that claims more bytes than the file holds counts what is there.
WaveInfo parseWave(std::string_view bytes);
// The same for a file, reading only its chunk headers; an unreadable file gives an empty info.
WaveInfo readWaveInfo(const fs::path& file);

inline double waveLengthSeconds(const fs::path& file) { return readWaveInfo(file).seconds(); }

// A recording of `seconds` of silence (8000 one-byte samples a second, mono) whose last change is
// the local day and time `end`, as a recorder leaves it when its call ends: the sample recordings
// of the window pictures and of the tests. Throws FileError when it cannot be written or dated.
void writeSilentRecording(const fs::path& file, int seconds, DayNumber day, DaySeconds end);

}  // namespace zunda
