#include "output/scriptrows.h"

#include <charconv>
#include <cstdio>
#include <vector>

#include "core/binary.h"
#include "core/cp1250.h"
#include "core/picture.h"

namespace zunda {

namespace {

// The columns, a contract with scripts: their names and order stay.
constexpr const char* kColumns[] = {"ext",  "outline", "number", "impulses", "duration",      "date",
                                    "time", "kind",    "band",   "price",    "listing_price", "description",
                                    "name", "mark",    "status", "loaded"};

// A text field's Windows-1250 bytes.
std::string_view field(const TPhoneX& r, std::size_t offset, std::size_t size) {
  return le::rawString(r.data() + offset, size);
}

// Whether a byte of a JSON text needs escaping.
bool jsonSpecial(unsigned char c) { return c == '"' || c == '\\' || c < 0x20; }

}  // namespace

void ScriptRowWriter::row(std::string& out, const TPhoneX& stored, const PricedCall& p) {
  const TPhoneX& r = p.record;
  column_ = 0;
  if (json_) out += '{';
  text(out, r.extensionBytes());
  text(out, r.lineBytes());
  text(out, r.numberView(), false);
  number(out, r.impulses());
  number(out, r.duration());
  begin(out);
  if (json_) out += '"';
  appendIsoDate(out, r.date());
  if (json_) out += '"';
  begin(out);
  if (json_) out += '"';
  appendIsoTime(out, r.time());
  if (json_) out += '"';
  number(out, r.kind());
  number(out, r.band());
  decimal(out, stored.price());
  decimal(out, p.summedPrice);
  text(out, field(r, TPhoneX::oDescription, TPhoneX::sDescription));
  text(out, field(r, TPhoneX::oSecondText, TPhoneX::sSecondText));
  text(out, field(r, TPhoneX::oMark, TPhoneX::sMark));
  number(out, r.status());
  begin(out);
  if (json_) out += '"';
  if (r.loadDate() > 0) {
    appendIsoDate(out, r.loadDate());
    out += ' ';
    appendIsoTime(out, r.loadTime());
  }
  if (json_) out += '"';
  out += json_ ? "}\n" : "\n";
}

void ScriptRowWriter::begin(std::string& out) {
  // In JSON each column begins with its name: `"ext":`, then `,"outline":` and so on.
  static const auto kJsonStarts = [] {
    std::vector<std::string> starts;
    for (const char* name : kColumns) starts.push_back((starts.empty() ? "\"" : ",\"") + std::string(name) + "\":");
    return starts;
  }();
  if (json_) out += kJsonStarts[column_];
  else if (column_ > 0) out += '\t';
  ++column_;
}

void ScriptRowWriter::number(std::string& out, long long v) {
  begin(out);
  char buf[24];
  out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// The shortest text that reads back as the same double (formatDouble).
void ScriptRowWriter::decimal(std::string& out, double v) {
  begin(out);
  char buf[64];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec != std::errc()) out += '0';
  else out.append(buf, ptr);
}

// A text field: Windows-1250 bytes as UTF-8 (the number's digits as they stand, `convert` false).
void ScriptRowWriter::text(std::string& out, std::string_view cp1250, bool convert) {
  begin(out);
  std::string_view utf8 = cp1250;
  if (convert && asciiPrefix(cp1250) != cp1250.size()) {
    scratch_.clear();
    appendFromCp1250(scratch_, cp1250);
    utf8 = scratch_;
  }
  if (!json_) {
    const std::size_t from = out.size();
    out += utf8;
    for (std::size_t k = from; k < out.size(); ++k)
      if (out[k] == '\t' || out[k] == '\n' || out[k] == '\r') out[k] = ' ';
    return;
  }
  out += '"';
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    std::size_t plain = i;
    while (plain < utf8.size() && !jsonSpecial(static_cast<unsigned char>(utf8[plain]))) ++plain;
    out.append(utf8.data() + i, plain - i);
    if (plain == utf8.size()) break;
    i = plain;
    const char ch = utf8[i];
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(ch));
      out += buf;
    }
  }
  out += '"';
}

void streamScriptListing(const ListingLayout& layout, const CallBlocks& calls, bool json, const EmitText& emit) {
  if (!json) {
    std::string header;
    for (const char* name : kColumns) {
      if (!header.empty()) header += '\t';
      header += name;
    }
    header += '\n';
    emit(header);
  }
  OrderedFormatter formatter(emit);
  calls.forEach([&](const CallSequence& block) {
    formatter.run(block.size(), [&](std::size_t i, std::string& out) {
      thread_local ScriptRowWriter writers[2] = {ScriptRowWriter(false), ScriptRowWriter(true)};
      writers[json ? 1 : 0].row(out, block[i], layout.price(block[i]));
    });
  });
  formatter.finish();
}

}  // namespace zunda
