#include "shell/sounds.h"

#include <string>

#include "base/config.h"
#include "core/strutil.h"

namespace zunda {

std::string_view waveName(TSoundType sound) {
  switch (sound) {
    case TSoundType::sndAbout: return "DEFAULTWAVE";
    case TSoundType::sndCvak: return "WAVESND04";
    case TSoundType::sndSave: return "WAVESND05";
    case TSoundType::sndEnd: return "WAVESND10";
    case TSoundType::sndHavarie: return "WAVESND12";
    case TSoundType::sndWarn: return "WAVESND22";
    case TSoundType::sndPozor: return "WAVESND23";
    case TSoundType::sndKasa: return "WAVESND25";
    case TSoundType::sndOpen: return "WAVESND28";
    case TSoundType::sndBegin: return "WAVESND32";
    case TSoundType::sndDelete: return "WAVESND35";
    case TSoundType::sndErr: return "WAVESND37";
    case TSoundType::sndClose: return "WAVESND40";
  }
  return "DEFAULTWAVE";
}

std::string waveFile(std::string_view resourceName) { return "sounds/" + lowerAscii(resourceName) + ".wav"; }

std::string_view waveOfMessageKind(MessageKind kind) {
  switch (kind) {
    case MessageKind::Warning: return "WAVESND22";
    case MessageKind::Error: return "WAVESND37";
    case MessageKind::Information: return "WAVESND23";
  }
  return "WAVESND23";
}

bool soundsAllowed(bool configurationLoaded, std::uint32_t optParameters) {
  return configurationLoaded && (optParameters & opt::PlaySounds) != 0;
}

}  // namespace zunda
