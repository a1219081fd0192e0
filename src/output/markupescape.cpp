#include "output/markupescape.h"

#include "core/cp1250.h"

namespace zunda {

namespace {

const char* htmlEntity(char32_t c) {
  switch (c) {
    case U'"': return "&quot;";
    case U'&': return "&amp;";
    // "&#39;" rather than "&apos;", which HTML 4 readers do not know; "~" needs no escaping
    // ("&tilde;" would show the small tilde U+02DC instead).
    case U'\'': return "&#39;";
    case U'<': return "&lt;";
    case U'>': return "&gt;";
    case U'\u201A': return "&sbquo;";
    case U'\u201E': return "&bdquo;";
    case U'\u2020': return "&dagger;";
    case U'\u2021': return "&Dagger;";
    case U'\u2039': return "&lsaquo;";
    case U'\u2018': return "&lsquo;";
    case U'\u2019': return "&rsquo;";
    case U'\u201C': return "&ldquo;";
    case U'\u201D': return "&rdquo;";
    case U'\u2013': return "&ndash;";
    case U'\u2014': return "&mdash;";
    case U'\u2122': return "&trade;";
    case U'\u203A': return "&rsaquo;";
    case U'\u00A6': return "&brvbar;";
    case U'\u00A7': return "&sect;";
    case U'\u00A9': return "&copy;";
    case U'\u00AB': return "&laquo;";
    case U'\u00BB': return "&raquo;";
    case U'\u00AC': return "&not;";
    case U'\u00AD': return "&shy;";
    case U'\u00AE': return "&reg;";
    case U'\u00B0': return "&deg;";
    case U'\u00B5': return "&micro;";
    case U'\u00B6': return "&para;";
    case U'\u00B7': return "&middot;";
    default: return nullptr;
  }
}

void appendReference(std::string& out, char32_t c) {
  out += "&#";
  out += std::to_string(static_cast<unsigned long>(c));
  out += ';';
}

// The bytes that need a look: every byte from 0x80 (a letter beyond ASCII), the markup
// characters and, for XML, the control characters other than TAB, LF and CR.
struct Special {
  bool html[256] = {}, xml[256] = {};
  constexpr Special() {
    for (int c = 0x80; c < 256; ++c) html[c] = xml[c] = true;
    for (unsigned char c : {'"', '&', '\'', '<', '>'}) html[c] = xml[c] = true;
    for (int c = 0; c < 0x20; ++c) xml[c] = c != '\t' && c != '\n' && c != '\r';
  }
};
constexpr Special kSpecial;

// The length of the run at the start of `s` that is written as it stands.
std::size_t plainPrefix(std::string_view s, const bool (&special)[256]) {
  std::size_t i = 0;
  while (i < s.size() && !special[static_cast<unsigned char>(s[i])]) ++i;
  return i;
}

}  // namespace

std::string htmlEscape(std::string_view s) {
  std::string out;
  appendHtmlEscaped(out, s);
  return out;
}

void appendHtmlEscaped(std::string& out, std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t plain = plainPrefix(s.substr(i), kSpecial.html);
    out.append(s.data() + i, plain);
    i += plain;
    if (i == s.size()) break;
    std::size_t start = i;
    char32_t c = nextUtf8(s, i);
    if (const char* e = htmlEntity(c)) {
      out += e;
    } else if (c >= 0x80 && unicodeToCp1250(c) < 0) {
      appendReference(out, c);
    } else {
      out.append(s.substr(start, i - start));
    }
  }
}

std::string xmlEscape(std::string_view s) {
  std::string out;
  appendXmlEscaped(out, s);
  return out;
}

void appendXmlEscaped(std::string& out, std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t plain = plainPrefix(s.substr(i), kSpecial.xml);
    out.append(s.data() + i, plain);
    i += plain;
    if (i == s.size()) break;
    std::size_t start = i;
    char32_t c = nextUtf8(s, i);
    switch (c) {
      case U'"': out += "&quot;"; continue;
      case U'&': out += "&amp;"; continue;
      case U'\'': out += "&apos;"; continue;
      case U'<': out += "&lt;"; continue;
      case U'>': out += "&gt;"; continue;
      default: break;
    }
    const bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
    if (!allowed) {
      out += '?';
    } else if (c >= 0x80 && (c <= 0x9F || unicodeToCp1250(c) < 0)) {
      appendReference(out, c);
    } else {
      out.append(s.substr(start, i - start));
    }
  }
}

}  // namespace zunda
