#pragma once
// Files of the data folder compiled into the program (tables, templates, sounds).
#include <optional>
#include <string_view>
#include <vector>

namespace zunda::data {

struct Entry {
  std::string_view path;   // relative to the data folder, with "/" separators
  std::string_view bytes;  // the file's contents, exactly as stored
};

// Every embedded file, sorted by path.
const std::vector<Entry>& entries();

// The contents of one embedded file, or nothing when no such file was compiled in.
std::optional<std::string_view> find(std::string_view path);

}  // namespace zunda::data
