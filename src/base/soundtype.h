#pragma once
// The sounds the engine asks its host to play (the host decides whether and how).
namespace zunda {

enum class TSoundType {
  sndAbout,
  sndCvak,
  sndSave,
  sndEnd,
  sndHavarie,
  sndWarn,
  sndPozor,
  sndKasa,
  sndOpen,
  sndBegin,
  sndDelete,
  sndErr,
  sndClose,
};

}  // namespace zunda
