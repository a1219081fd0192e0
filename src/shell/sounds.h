#pragma once
// The program's sounds: every TSoundType names one built-in wave (data/sounds/<name>.wav).
#include <cstdint>
#include <string_view>

#include "base/soundtype.h"
#include "core/messagekind.h"

namespace zunda {

// The wave's resource name ("WAVESND04", ...).
std::string_view waveName(TSoundType sound);
// The embedded file of a resource name: "sounds/<lower-case name>.wav".
std::string waveFile(std::string_view resourceName);
// The wave the main window plays for a message box of a kind, whatever sound was asked for.
std::string_view waveOfMessageKind(MessageKind kind);

// Sounds play only while the configuration is loaded and the play-sounds bit (0x2000) is set.
bool soundsAllowed(bool configurationLoaded, std::uint32_t optParameters);

}  // namespace zunda
