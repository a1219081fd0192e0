#include "shell/fileassociations.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/strutil.h"
#include "shell/filetypes.h"

namespace zunda {

const std::array<ProgramFileType, 13>& programFileTypes() {
  static constexpr std::array<ProgramFileType, 13> types = {{
      {".zaf", true, 1, "Zunda adresy faktur", "ZU4_AF_File"},
      {".dt", true, 3, "Zunda datová banka", "ZU4_DT_File"},
      {".def", true, 4, "Zunda distributorské definice", "ZU4_DEF_File"},
      {".zff", true, 5, "Zunda fakturník", "ZU4_FF_File"},
      {".zfk", true, 6, "Zunda faktury", "ZU4_FK_File"},
      {".sav", false, 7, "Zunda staré záznamy", "ZU4_SAV_File"},
      {".zu", true, 8, "Zunda pracovní soubor", "ZU4_ZU_File"},
      {".rs", true, 8, "Zunda zdrojový soubor", "ZU4_RS_File"},
      {".de", false, 9, "Zunda podpůrný soubor", "ZU4_DE_File"},
      {".zuw", true, 10, "Zunda popisek waves", "ZU4_ZUW_File"},
      {".tf", false, 4, "Zunda interní soubor", "ZU4_TF_File"},
      {".mob", false, 4, "Zunda interní tabulka", "ZU4_TB_File"},
      {".own", false, 4, "Zunda interní seznam", "ZU4_OWN_File"},
  }};
  return types;
}

namespace {

bool startsEnds(const std::string& name, std::string_view prefix, std::string_view suffix) {
  return name.size() > prefix.size() + suffix.size() && startsWith(name, prefix) && endsWith(name, suffix);
}

// Whether a desktop entry's Exec line names the program.
bool execNamesProgram(const fs::path& entry) {
  std::ifstream in(entry);
  std::string line;
  while (std::getline(in, line))
    if (startsWith(line, "Exec=") && lowerAscii(line).find("zunda") != std::string::npos) return true;
  return false;
}

}  // namespace

std::vector<std::string> unregisterProgramFileTypes(const fs::path& dataHome) {
  std::vector<std::string> removed;
  std::error_code ec;
  std::vector<std::string> extensions;
  for (const auto& e : fs::directory_iterator(dataHome / "mime" / "packages", ec)) {
    std::string name = e.path().filename().string();
    if (startsEnds(name, "zunda-", ".xml")) extensions.push_back(name.substr(6, name.size() - 10));
  }
  std::sort(extensions.begin(), extensions.end());
  for (const auto& ext : extensions)
    if (UnregisterFileType("." + ext, dataHome)) removed.push_back("." + ext);
  for (const auto& e : fs::directory_iterator(dataHome / "applications", ec)) {
    std::string name = e.path().filename().string();
    if (startsEnds(name, "zunda-", ".desktop") && execNamesProgram(e.path())) fs::remove(e.path(), ec);
  }
  return removed;
}

bool registerProgramFileTypes(const fs::path& dataHome, const std::string& programPath, std::string* error) {
  std::vector<std::string> failed;
  for (const auto& t : programFileTypes()) {
    FileTypeRegistration r;
    r.extension = t.extension;
    r.withOpenCommand = t.opens;
    r.icon = "zunda";
    r.programPath = programPath;
    r.description = t.description;
    r.typeName = t.typeName;
    std::string why;
    if (!RegisterFileType(r, dataHome, &why)) failed.push_back(std::string(t.extension) + " (" + why + ")");
  }
  refreshDesktopDatabases(dataHome);
  if (!failed.empty() && error) *error = join(failed, ", ");
  return failed.empty();
}

}  // namespace zunda
