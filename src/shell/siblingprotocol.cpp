#include "shell/siblingprotocol.h"

#include "core/strutil.h"

namespace zunda::sibling {

namespace {

std::string escape(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      default: out += c;
    }
  }
  return out;
}

std::string unescape(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    char n = s[++i];
    out += n == 't' ? '\t' : n == 'r' ? '\r' : n == 'n' ? '\n' : n;
  }
  return out;
}

}  // namespace

std::string encode(const Message& m) {
  std::string line = escape(m.name) + "\t" + std::to_string(m.wParam);
  if (!m.text.empty()) line += "\t" + escape(m.text);
  return line + "\n";
}

std::vector<Message> MessageReader::feed(std::string_view bytes) {
  std::vector<Message> out;
  for (char c : bytes) {
    if (c != '\n') {
      if (discarding_) continue;
      pending_ += c;
      if (pending_.size() > kMaxLine) {
        pending_.clear();
        discarding_ = true;
      }
      continue;
    }
    if (discarding_) {
      discarding_ = false;
      continue;
    }
    std::string line = std::move(pending_);
    pending_.clear();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto fields = split(line, '\t');
    if (fields.size() < 2 || fields.size() > 3 || fields[0].empty()) continue;
    std::string_view digits = fields[1];
    if (!digits.empty() && digits[0] == '-') digits.remove_prefix(1);
    if (!isDigits(digits) || digits.size() > 18) continue;
    Message m{unescape(fields[0]), *toInt64(fields[1]), fields.size() == 3 ? unescape(fields[2]) : std::string()};
    out.push_back(std::move(m));
  }
  return out;
}

void Coordinator::AnnounceToLoader(bool on) {
  if (!hooks_.siblingExists || !hooks_.siblingExists()) return;
  siblingPresent_ = true;
  if (hooks_.setCaptureEnabled) hooks_.setCaptureEnabled(false);
  if (hooks_.showIndicator) hooks_.showIndicator(true);
  if (hooks_.sendToSibling) hooks_.sendToSibling({std::string(AnnounceMessage), on ? 1 : 0, {}});
}

void Coordinator::handle(const Message& m) {
  if (m.name == InstanceMessage) {
    if (hooks_.focusMainWindow) hooks_.focusMainWindow();
  } else if (m.name == AnnounceMessage) {
    if (m.wParam == 1) {
      siblingReading_ = true;
      if (hooks_.setCaptureEnabled) hooks_.setCaptureEnabled(false);
      if (hooks_.showIndicator) hooks_.showIndicator(true);
      AnnounceToLoader(true);
    } else {
      siblingReading_ = false;
      if (hooks_.setCaptureEnabled) hooks_.setCaptureEnabled(true);
      if (hooks_.showIndicator) hooks_.showIndicator(false);
    }
  } else if (m.name == DataMessage) {
    if (hooks_.overflowImportOn && hooks_.overflowImportOn() && hooks_.postOverflowImport) hooks_.postOverflowImport();
  } else if (m.name == OpenFileMessage) {
    if (hooks_.focusMainWindow) hooks_.focusMainWindow();
    if (!m.text.empty() && hooks_.openFile) hooks_.openFile(m.text);
  }
}

}  // namespace zunda::sibling
