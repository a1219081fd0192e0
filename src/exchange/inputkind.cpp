#include "exchange/inputkind.h"

#include <fstream>

namespace zunda {

namespace {
constexpr std::size_t kSniffSize = 64 * 1024;
// Fewer bytes than this are too few to call a file anything but text.
constexpr std::size_t kMinimumSample = 16;
}  // namespace

InputKind sniffInputKind(std::string_view head) {
  if (head.size() >= 2) {
    auto b0 = static_cast<unsigned char>(head[0]), b1 = static_cast<unsigned char>(head[1]);
    if ((b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF)) return InputKind::Utf16;
  }
  if (head.size() < kMinimumSample) return InputKind::Text;
  std::size_t nulEven = 0, nulOdd = 0, control = 0;
  for (std::size_t i = 0; i < head.size(); ++i) {
    auto b = static_cast<unsigned char>(head[i]);
    if (b == 0) {
      ++(i % 2 ? nulOdd : nulEven);
    } else if (b < 32 && b != '\t' && b != '\r' && b != '\n' && b != '\f' && b != 0x1A && b != 0x1B) {
      ++control;  // TAB, line ends, form feed, DOS end of file and printer escapes occur in text
    }
  }
  const std::size_t half = head.size() / 2;
  // Latin text in UTF-16 has a NUL as every high byte and almost never a NUL as a low byte.
  if ((nulOdd * 10 >= half * 9 && nulEven * 10 < half) || (nulEven * 10 >= half * 9 && nulOdd * 10 < half))
    return InputKind::Utf16;
  if ((nulEven + nulOdd + control) * 20 >= head.size()) return InputKind::Binary;
  return InputKind::Text;
}

InputKind sniffInputFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return InputKind::Text;
  std::string head(kSniffSize, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  return sniffInputKind(head);
}

std::string describeInputKind(InputKind kind) {
  switch (kind) {
    case InputKind::Utf16:
      return "the file is UTF-16 text, not the exchange's own output; save it as Windows-1250 (or ASCII) text "
             "and load it again";
    case InputKind::Binary:
      return "the file holds binary data, not lines of text";
    case InputKind::Text:
      break;
  }
  return {};
}

std::string explainUndecodableInput(const std::filesystem::path& file, bool readAsText) {
  InputKind kind = sniffInputFile(file);
  if (kind == InputKind::Binary && !readAsText) return {};
  return describeInputKind(kind);
}

}  // namespace zunda
