#pragma once
// TStrLstIni: a string list of NAME=value lines with typed accessors; the serialiser of the
// configuration record.
//
// A key is found by the first line whose upper-cased text begins with the upper-cased "NAME="
// (so "fiPayImpuls" never matches the line of "fiPayImpulsFar"). A value is the text after the
// first "=", trimmed of codes 0..32 at both ends. Every reader returns its default when the key is
// missing or its value is empty.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/daynumber.h"

namespace zunda {

class TStrLstIni {
 public:
  TStrLstIni() = default;
  explicit TStrLstIni(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  // Index of the key's line, or -1.
  int TestStrExistInList(std::string_view name) const;
  // The trimmed value, or an empty text when the key is missing.
  std::string value(std::string_view name) const;
  bool has(std::string_view name) const { return TestStrExistInList(name) >= 0; }

  bool ReadBool(std::string_view name, bool def) const;
  // A value that does not convert, or that lies outside [min, max], yields the default.
  std::int64_t ReadInt(std::string_view name, std::int64_t def, std::int64_t min = INT64_MIN,
                       std::int64_t max = INT64_MAX) const;
  std::string ReadString(std::string_view name, std::string_view def) const;
  double ReadFloat(std::string_view name, double def) const;
  // "dd.mm.yyyy"; a text that does not parse yields -1.
  DayNumber ReadDate(std::string_view name, DayNumber def) const;
  // "hh:mm:ss"; a text that does not parse yields -1.
  DaySeconds ReadTime(std::string_view name, DaySeconds def) const;
  std::string ReadControlText(std::string_view name, std::string_view def) const;

  void WriteString(std::string_view name, std::string_view value);
  void WriteBool(std::string_view name, bool value) { WriteString(name, value ? "1" : "0"); }
  void WriteInt(std::string_view name, std::int64_t value) { WriteString(name, std::to_string(value)); }
  void WriteFloat(std::string_view name, double value);
  void WriteDate(std::string_view name, DayNumber value);
  void WriteTime(std::string_view name, DaySeconds value);
  void WriteControlText(std::string_view name, std::string_view value);

  void clear() { lines_.clear(); }
  // A sorted list keeps its lines in case-insensitive order of their keys; writing inserts in place.
  void setSorted(bool sorted);
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
  bool sorted_ = false;
};

// The control-text form of stored separators: every character below code 32 and every "#" is
// written as "#" and its decimal code (and so is a digit that follows such a code, so that the
// digits of two codes never run together); the reverse turns "#" + digits (up to 255) back into
// the character.
std::string encodeControlText(std::string_view text);
std::string decodeControlText(std::string_view text);

}  // namespace zunda
