#include "archive/memberpath.h"

#include <string>

namespace zunda::zip {

namespace fs = std::filesystem;

std::optional<fs::path> safeMemberPath(std::string_view name) {
  if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
  std::string s(name);
  for (char& c : s)
    if (c == '\\') c = '/';
  if (s.front() == '/') return std::nullopt;
  if (s.size() >= 2 && s[1] == ':' && ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z')))
    return std::nullopt;
  fs::path out;
  std::size_t start = 0;
  while (start <= s.size()) {
    std::size_t slash = s.find('/', start);
    if (slash == std::string::npos) slash = s.size();
    std::string part = s.substr(start, slash - start);
    if (part == "..") return std::nullopt;
    if (!part.empty() && part != ".") out /= part;
    start = slash + 1;
  }
  if (out.empty()) return std::nullopt;
  return out;
}

bool staysInside(const fs::path& folder, const fs::path& path) {
  std::error_code ec;
  fs::path base = fs::weakly_canonical(folder, ec);
  if (ec) return false;
  fs::path full = fs::weakly_canonical(path, ec);
  if (ec) return false;
  auto b = base.begin(), p = full.begin();
  for (; b != base.end(); ++b, ++p) {
    if (b->empty() && std::next(b) == base.end()) break;  // a trailing separator
    if (p == full.end() || *p != *b) return false;
  }
  return true;
}

}  // namespace zunda::zip
