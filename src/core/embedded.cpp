#include "core/embedded.h"

#include <algorithm>

namespace zunda::data {

std::optional<std::string_view> find(std::string_view path) {
  const auto& all = entries();
  auto it = std::lower_bound(all.begin(), all.end(), path,
                             [](const Entry& e, std::string_view p) { return e.path < p; });
  if (it == all.end() || it->path != path) return std::nullopt;
  return it->bytes;
}

}  // namespace zunda::data
