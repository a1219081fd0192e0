// Rules of the source tree that the compiler does not check: the core's folders form floors and a
// folder includes only its own floor's files and those of the floors below it; a type name is
// defined once per namespace; a file name is used once. The floors are the table in
// docs/architecture.md.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace zunda {
namespace {

namespace fs = std::filesystem;

const fs::path kSources = fs::path(ZUNDA_SOURCE_DIR) / "src";

// Folder of src/ -> floor. Folders on one floor do not include each other either.
const std::map<std::string, int>& floors() {
  static const std::map<std::string, int> f = {
      {"core", 0},    {"base", 1},   {"exchange", 2}, {"tariffs", 2}, {"engine", 3},     {"views", 4},
      {"output", 5},  {"billing", 6}, {"archive", 6},  {"graphs", 6},  {"dialer", 6},     {"users", 6},
      {"recordings", 6}, {"shell", 6}, {"ui", 7},       {"app", 8},
  };
  return f;
}

struct SourceFile {
  fs::path path;
  std::string area;  // first folder under src/
  std::vector<std::string> lines;
};

std::vector<SourceFile> sourceFiles() {
  std::vector<SourceFile> files;
  for (const auto& entry : fs::recursive_directory_iterator(kSources)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    SourceFile f;
    f.path = entry.path();
    f.area = fs::relative(entry.path(), kSources).begin()->string();
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) f.lines.push_back(line);
    files.push_back(std::move(f));
  }
  return files;
}

TEST(SourceRules, EveryFolderHasAFloor) {
  for (const auto& entry : fs::directory_iterator(kSources)) {
    if (!entry.is_directory()) continue;
    EXPECT_TRUE(floors().count(entry.path().filename().string()))
        << entry.path().filename() << " is not in the table of floors (docs/architecture.md)";
  }
}

TEST(SourceRules, IncludesPointDown) {
  const std::regex include(R"(^\s*#\s*include\s+"([a-z_]+)/)");
  int checked = 0;
  for (const auto& f : sourceFiles()) {
    auto own = floors().find(f.area);
    if (own == floors().end()) continue;
    for (std::size_t i = 0; i < f.lines.size(); ++i) {
      std::smatch m;
      if (!std::regex_search(f.lines[i], m, include)) continue;
      const std::string target = m[1];
      if (target == f.area) continue;
      ++checked;
      auto other = floors().find(target);
      ASSERT_NE(other, floors().end()) << f.path << ":" << i + 1 << " includes from an unknown folder " << target;
      EXPECT_LT(other->second, own->second)
          << fs::relative(f.path, kSources).string() << ":" << i + 1 << " (" << f.area << ", floor " << own->second
          << ") includes " << target << "/ (floor " << other->second << "): " << f.lines[i];
    }
  }
  EXPECT_GT(checked, 100);  // the walk found the sources
}

// Two definitions of one name in one namespace link into one program and break the one-definition
// rule silently (it only works while the compiler inlines). Headers are where shared types live.
TEST(SourceRules, ATypeNameIsDefinedOncePerNamespace) {
  const std::regex nameSpace(R"(^namespace ([\w:]+) \{)");
  const std::regex type(R"(^(?:struct|class|enum class|enum|union) (\w+)(?: final)?\s*(?::[^:]|\{|$))");
  const std::regex alias(R"(^using (\w+) =)");
  const std::regex closing(R"(^\}\s*// namespace [\w:]+)");
  std::map<std::pair<std::string, std::string>, std::vector<std::string>> seen;
  for (const auto& f : sourceFiles()) {
    if (f.path.extension() != ".h") continue;
    std::vector<std::string> open = {"(global)"};
    for (const auto& line : f.lines) {
      std::smatch m;
      if (std::regex_search(line, m, nameSpace)) open.push_back(m[1]);
      else if (std::regex_search(line, m, closing) && open.size() > 1) open.pop_back();
      else if (std::regex_search(line, m, type) || std::regex_search(line, m, alias))
        seen[{open.back(), m[1]}].push_back(fs::relative(f.path, kSources).string());
    }
  }
  for (const auto& [key, where] : seen) {
    if (where.size() < 2) continue;
    std::string list;
    for (const auto& w : where) list += " " + w;
    ADD_FAILURE() << key.first << "::" << key.second << " is defined in more than one header:" << list;
  }
}

// One name, one file: a header name found twice makes a reader open the wrong one.
TEST(SourceRules, AFileNameIsUsedOnce) {
  std::map<std::string, std::vector<std::string>> byName;
  for (const auto& f : sourceFiles())
    if (f.path.filename() != "main.cpp") byName[f.path.filename().string()].push_back(fs::relative(f.path, kSources));
  for (const auto& [name, where] : byName)
    if (where.size() > 1) ADD_FAILURE() << name << " is the name of " << where.size() << " files: " << where[0] << ", " << where[1];
}

}  // namespace
}  // namespace zunda
