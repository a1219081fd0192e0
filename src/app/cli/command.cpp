#include "app/cli/command.h"

#include <algorithm>

#include "core/strutil.h"

namespace zunda::cli {

namespace {
std::vector<Command>& registry() {
  static std::vector<Command> r;
  return r;
}

bool matches(const std::string& arg, std::string_view name, std::string* inlineValue) {
  if (arg == name) return true;
  if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 && arg[name.size()] == '=') {
    if (inlineValue) *inlineValue = arg.substr(name.size() + 1);
    return true;
  }
  return false;
}
}  // namespace

std::optional<std::string> Args::option(std::string_view name) {
  auto all = options(name);
  if (all.empty()) return std::nullopt;
  return all.back();
}

std::vector<std::string> Args::options(std::string_view name) {
  std::vector<std::string> values;
  for (std::size_t i = 0; i < args_.size();) {
    std::string inlineValue;
    bool hasInline = false;
    if (args_[i] == "--") break;
    if (matches(args_[i], name, &inlineValue)) {
      hasInline = args_[i].size() > name.size();
      if (hasInline) {
        values.push_back(inlineValue);
        args_.erase(args_.begin() + static_cast<long>(i));
      } else {
        if (i + 1 >= args_.size()) throw UsageError("option " + std::string(name) + " needs a value");
        values.push_back(args_[i + 1]);
        args_.erase(args_.begin() + static_cast<long>(i), args_.begin() + static_cast<long>(i) + 2);
      }
      continue;
    }
    ++i;
  }
  return values;
}

bool Args::flag(std::string_view name) {
  bool found = false;
  for (std::size_t i = 0; i < args_.size();) {
    if (args_[i] == "--") break;
    if (args_[i] == name) {
      found = true;
      args_.erase(args_.begin() + static_cast<long>(i));
      continue;
    }
    ++i;
  }
  return found;
}

std::vector<std::string> Args::positional() const {
  std::vector<std::string> out;
  bool rest = false;
  for (const auto& a : args_) {
    if (!rest && a == "--") {
      rest = true;
      continue;
    }
    if (!rest && a.size() > 1 && a[0] == '-' && !(a[1] >= '0' && a[1] <= '9'))
      throw UsageError("unknown option " + a);
    out.push_back(a);
  }
  return out;
}

void registerCommand(Command command) {
  auto& r = registry();
  auto it = std::lower_bound(r.begin(), r.end(), command.name,
                             [](const Command& c, const std::string& n) { return c.name < n; });
  r.insert(it, std::move(command));
}

const std::vector<Command>& commands() { return registry(); }

const Command* findCommand(std::string_view name) {
  for (const auto& c : registry())
    if (c.name == name) return &c;
  return nullptr;
}

std::string tsvField(std::string s) {
  for (char& c : s)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return s;
}

std::string consoleText(std::string text) { return replaceAll(replaceAll(text, "\r\n", "\n"), "\r", "\n"); }

}  // namespace zunda::cli
