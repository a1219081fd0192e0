#include "tariffs/prefixindex.h"

namespace zunda {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isWild(char c) { return c == 'X' || c == 'x'; }
}  // namespace

std::int32_t PrefixIndex::child(std::int32_t node, char c) const {
  const Node& n = nodes_[static_cast<std::size_t>(node)];
  if (isDigit(c)) return n.digit[c - '0'];
  for (std::int32_t k = n.other; k != kNoChild; k = nodes_[static_cast<std::size_t>(k)].sibling)
    if (nodes_[static_cast<std::size_t>(k)].ch == c) return k;
  return kNoChild;
}

std::int32_t PrefixIndex::makeChild(std::int32_t node, char c, bool wild) {
  std::int32_t existing = wild ? nodes_[static_cast<std::size_t>(node)].wildcard : child(node, c);
  if (existing != kNoChild) return existing;
  auto created = static_cast<std::int32_t>(nodes_.size());
  nodes_.emplace_back();
  Node& n = nodes_[static_cast<std::size_t>(node)];
  if (wild) {
    n.wildcard = created;
    wildcards_ = true;
  } else if (isDigit(c)) {
    n.digit[c - '0'] = created;
  } else {
    nodes_.back().ch = c;
    nodes_.back().sibling = n.other;
    n.other = created;
  }
  return created;
}

void PrefixIndex::add(std::string_view pattern, std::uint32_t id, bool wildcards) {
  bool exactLength = false;
  std::int32_t node = 0;
  for (char c : pattern) {
    bool wild = wildcards && isWild(c);
    exactLength = exactLength || wild;
    node = makeChild(node, c, wild);
  }
  Node& n = nodes_[static_cast<std::size_t>(node)];
  std::uint32_t& lo = exactLength ? n.minExact : n.minPrefix;
  std::uint32_t& hi = exactLength ? n.maxExact : n.maxPrefix;
  if (lo == kNone || id < lo) lo = id;
  if (hi == kNone || id > hi) hi = id;
  ++entries_;
  noteRoot();
}

void PrefixIndex::clear() {
  nodes_.assign(1, Node{});
  entries_ = 0;
  wildcards_ = false;
  noteRoot();
}

void PrefixIndex::noteRoot() {
  const Node& root = nodes_[0];
  rootDigits_ = 0;
  for (unsigned d = 0; d < 10; ++d)
    if (root.digit[d] != kNoChild) rootDigits_ = static_cast<std::uint16_t>(rootDigits_ | (1u << d));
  rootOpen_ = root.minPrefix != kNone || root.minExact != kNone || root.wildcard != kNoChild;
}

std::optional<PrefixIndex::Hit> PrefixIndex::search(std::string_view text, bool exactOnly, bool smallest) const {
  // Most texts leave a list at its first character (a local number among the service patterns):
  // nothing matches when the root holds no entry, has no wildcard and no child for that character.
  if (!text.empty()) {
    const Node& root = nodes_[0];
    if (root.minPrefix == kNone && root.wildcard == kNoChild && child(0, text[0]) == kNoChild) return std::nullopt;
  }
  if (!wildcards_) {
    // Without wildcards there is one path along the text and every entry is a prefix entry.
    Hit best{kNone, 0};
    std::int32_t node = 0;
    for (std::size_t depth = 0;; ++depth) {
      const Node& n = nodes_[static_cast<std::size_t>(node)];
      const bool atEnd = depth == text.size();
      if (!exactOnly || atEnd) {
        const std::uint32_t id = smallest ? n.minPrefix : n.maxPrefix;
        if (id != kNone && (best.id == kNone || (smallest ? id < best.id : id > best.id)))
          best = Hit{id, static_cast<std::uint32_t>(depth)};
      }
      if (atEnd) break;
      node = child(node, text[depth]);
      if (node == kNoChild) break;
    }
    if (best.id == kNone) return std::nullopt;
    return best;
  }

  Hit best{kNone, 0};
  bool found = false;
  auto consider = [&](std::uint32_t id, std::size_t length) {
    if (id == kNone) return;
    if (!found || (smallest ? id < best.id : id > best.id)) {
      best = Hit{id, static_cast<std::uint32_t>(length)};
      found = true;
    }
  };
  // A node reached after `depth` characters: its prefix entries match unless only whole texts
  // count; its exact-length entries match when the text ends here.
  auto visit = [&](const Node& n, std::size_t depth) {
    bool atEnd = depth == text.size();
    if (!exactOnly || atEnd) consider(smallest ? n.minPrefix : n.maxPrefix, depth);
    if (atEnd) consider(smallest ? n.minExact : n.maxExact, depth);
  };

  // Follow the characters of the text; a node with a wildcard child leaves a branch to follow
  // afterwards (patterns are short, so there are few).
  struct Branch {
    std::int32_t node;
    std::size_t depth;
  };
  Branch pending[16];
  std::size_t pendingCount = 0;
  std::vector<Branch> overflow;
  auto walk = [&](std::int32_t node, std::size_t depth) {
    while (true) {
      const Node& n = nodes_[static_cast<std::size_t>(node)];
      visit(n, depth);
      if (depth == text.size()) return;
      const char c = text[depth];
      if (n.wildcard != kNoChild && c >= '0' && c <= '9') {
        if (pendingCount < std::size(pending))
          pending[pendingCount++] = {n.wildcard, depth + 1};
        else
          overflow.push_back({n.wildcard, depth + 1});
      }
      node = child(node, c);
      if (node == kNoChild) return;
      ++depth;
    }
  };
  walk(0, 0);
  while (pendingCount > 0 || !overflow.empty()) {
    Branch b;
    if (!overflow.empty()) {
      b = overflow.back();
      overflow.pop_back();
    } else {
      b = pending[--pendingCount];
    }
    walk(b.node, b.depth);
  }
  if (!found) return std::nullopt;
  return best;
}

}  // namespace zunda
