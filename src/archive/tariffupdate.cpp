#include "archive/tariffupdate.h"

#include <algorithm>

#include "archive/shrink.h"
#include "archive/zipcodec.h"
#include "base/programfiles.h"
#include "core/binary.h"
#include "core/cp1250.h"
#include "core/error.h"
#include "core/safefile.h"
#include "core/sections.h"
#include "core/textfile.h"
#include "tariffs/tzudm2002.h"

namespace zunda {

namespace {

constexpr std::size_t kHeaderSize = 12;
// Tables of a few hundred kilobytes are expected; a larger claim is damage, not an update.
constexpr std::uint32_t kLargestText = 64u << 20;

std::nullopt_t fail(std::string* problem, const std::string& why) {
  if (problem) *problem = why;
  return std::nullopt;
}

}  // namespace

const std::vector<std::string>& tariffUpdateSectionNames() {
  static const std::vector<std::string> names = {"WORLD", "XCALL", "SERVICES1", "SERVICES2", "INTERNET",
                                                 "LOCAL", "INTERCITY", "CUTO", "NSC2002"};
  return names;
}

std::string packTariffUpdate(const std::vector<TextSection>& sections, const std::vector<std::string>& head) {
  const auto& names = tariffUpdateSectionNames();
  auto checkLines = [](const std::string& where, const std::vector<std::string>& lines) {
    for (const auto& line : lines)
      if (!line.empty() && line[0] == '[')
        throw Error("řádek oddílu " + where + " začíná znakem \"[\" a četl by se jako nový oddíl: " + line);
  };
  checkLines("HEAD", head);
  for (const auto& s : sections) {
    if (std::find(names.begin(), names.end(), s.name) == names.end()) throw Error("neznámý oddíl tarifů " + s.name);
    if (std::count_if(sections.begin(), sections.end(), [&](const auto& o) { return o.name == s.name; }) > 1)
      throw Error("oddíl " + s.name + " je uveden vícekrát");
    checkLines(s.name, s.lines);
  }
  std::vector<std::string> lines{"[HEAD]"};
  lines.insert(lines.end(), head.begin(), head.end());
  for (const auto& name : names)
    for (const auto& s : sections)
      if (s.name == name) {
        lines.push_back("[" + name + "]");
        lines.insert(lines.end(), s.lines.begin(), s.lines.end());
      }
  lines.push_back("[END]");
  std::string text = toCp1250(joinLinesCrlf(lines));
  if (text.size() > kLargestText) throw Error("aktualizace tarifů je příliš velká");
  std::string packed = zip::shrink(text);
  le::Writer w;
  w.put<std::uint32_t>(zip::crc32(text));
  w.put<std::uint32_t>(static_cast<std::uint32_t>(packed.size()));
  w.put<std::uint32_t>(static_cast<std::uint32_t>(text.size()));
  w.bytes(packed);
  return w.take();
}

std::optional<std::vector<TextSection>> unpackTariffUpdate(std::string_view bytes, std::string* problem) {
  le::Reader r(bytes);
  std::uint32_t crc = r.get<std::uint32_t>();
  std::uint32_t packedLength = r.get<std::uint32_t>();
  std::uint32_t textLength = r.get<std::uint32_t>();
  if (r.failed()) return fail(problem, "soubor je kratší než jeho hlavička");
  if (packedLength > bytes.size() - kHeaderSize) return fail(problem, "zabalená data nejsou úplná");
  if (textLength > kLargestText) return fail(problem, "ohlášená délka textu je nemožná");
  std::string text;
  try {
    zip::unshrink(bytes.substr(kHeaderSize, packedLength), textLength,
                  [&](std::string_view piece) { text.append(piece); });
  } catch (const zip::DataError& e) {
    return fail(problem, std::string("zabalená data jsou poškozena: ") + e.what());
  }
  if (zip::crc32(text) != crc) return fail(problem, "chybné CRC");

  std::vector<std::string> lines = splitLines(text);
  for (auto& line : lines) line = fromCp1250(line);
  const auto& names = tariffUpdateSectionNames();
  std::vector<TextSection> out;
  for (auto& section : splitSections(lines, "[END]")) {
    if (std::find(names.begin(), names.end(), section.name) == names.end()) continue;  // HEAD, END, unknown
    auto known = std::find_if(out.begin(), out.end(), [&](const auto& s) { return s.name == section.name; });
    if (known != out.end())
      known->lines = std::move(section.lines);
    else
      out.push_back(std::move(section));
  }
  return out;
}

std::optional<std::vector<TextSection>> readTariffUpdate(const std::filesystem::path& file, std::string* problem) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  auto bytes = readFileBytes(file);
  if (!bytes) return fail(problem, "soubor nelze číst");
  return unpackTariffUpdate(*bytes, problem);
}

std::filesystem::path tariffUpdateFile(const ProgramFiles& files) { return files.BesideExecutable(".tar.zuq"); }

void installTariffUpdate(const ProgramFiles& files) {
  if (auto update = readTariffUpdate(tariffUpdateFile(files))) TzuDM2002::setSharedUpdate(std::move(*update));
}

}  // namespace zunda
