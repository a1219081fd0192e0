#pragma once
// The per-user settings store: what the original program kept under its registry key
// "Software\BRENAL\<base name>" (start parameters, work configurations, window placements,
// tool-bar layout) lives in one ini-style file, $XDG_CONFIG_HOME/BRENAL/<base name>.ini.
//
// File format (UTF-8): "[Section]" lines, each followed by "key=value" lines. Section and key names
// compare without regard to case, like registry names. In values a backslash, a line feed and a
// carriage return are written as "\\", "\n" and "\r". Lines that fit neither form are ignored, and
// a file that cannot be read gives an empty store: every reader then yields its default.
//
// Writers change the store in memory; sync() writes the file safely (whole new file, then rename)
// when something changed.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zunda {

namespace fs = std::filesystem;

class SettingsStore {
 public:
  // An empty path keeps the store in memory only (tests, the window renderer).
  explicit SettingsStore(fs::path file = {});
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // $XDG_CONFIG_HOME/BRENAL/<base name>.ini
  static fs::path defaultPath(std::string_view baseName);

  const fs::path& file() const { return file_; }

  std::optional<std::string> value(std::string_view section, std::string_view key) const;
  bool hasKey(std::string_view section, std::string_view key) const { return value(section, key).has_value(); }
  bool hasSection(std::string_view section) const;
  std::vector<std::string> sections() const;
  std::vector<std::string> keys(std::string_view section) const;

  std::string readString(std::string_view section, std::string_view key, std::string_view def) const;
  // "1"/"true" are true and "0"/"false" false (any case); anything else gives the default.
  bool readBool(std::string_view section, std::string_view key, bool def) const;
  std::int64_t readInt(std::string_view section, std::string_view key, std::int64_t def) const;

  void writeString(std::string_view section, std::string_view key, std::string_view value);
  void writeBool(std::string_view section, std::string_view key, bool value);
  void writeInt(std::string_view section, std::string_view key, std::int64_t value);
  void eraseKey(std::string_view section, std::string_view key);
  void eraseSection(std::string_view section);

  // Writes the file when the store changed since it was read or last written; throws FileError.
  void sync();
  bool dirty() const { return dirty_; }
  // The file's text of the current contents.
  std::string text() const;

 private:
  struct Entry {
    std::string key;
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };
  const Section* find(std::string_view section) const;
  Section& findOrAdd(std::string_view section);
  void parse(std::string_view text);

  fs::path file_;
  std::vector<Section> sections_;
  bool dirty_ = false;
};

}  // namespace zunda
