#include "shell/startparams.h"

#include "core/strutil.h"

namespace zunda {

using namespace workconf;

namespace {

std::string entryLine(std::string_view names, std::string_view folder, std::string_view section) {
  return std::string(names) + "\t \t" + std::string(folder) + "\t" + std::string(section);
}

}  // namespace

StartParams::StartParams(SettingsStore& store, std::string programFolder, std::string_view preselected)
    : store_(store), programFolder_(std::move(programFolder)) {
  flags = readStartFlags(store_, true);
  auto names = [&](std::string_view section) {
    return store_.readString(section, DodFirma, FirmaDefault) + " " + store_.readString(section, DodPerson, PersonDefault);
  };
  entries_.push_back(entryLine(names(Basic), basicWorkFolder(store_, programFolder_), Basic));
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::string section = std::string(Prefix) + letter;
    if (!store_.hasSection(section)) continue;
    std::string line = entryLine(names(section), store_.readString(section, WDir, "") + " ", section);
    if (line.find(std::string(FirmaDefault) + " " + std::string(PersonDefault)) != std::string::npos) continue;
    entries_.push_back(std::move(line));
  }
  if (!preselected.empty())
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (sectionOf(static_cast<int>(i)) == preselected) checked_ = static_cast<int>(i);
}

std::string StartParams::field(std::string_view line, int n) {
  auto parts = split(line, '\t');
  return n >= 1 && n <= static_cast<int>(parts.size()) ? parts[static_cast<std::size_t>(n - 1)] : std::string();
}

std::string StartParams::displayText(std::string_view line) {
  std::string text = field(line, 1);
  text = replaceAll(text, PersonDefault, "?");
  return replaceAll(text, FirmaDefault, "?");
}

std::string StartParams::folderOf(int index) const { return trim(field(entries_.at(static_cast<std::size_t>(index)), 3)); }

std::string StartParams::skip() {
  if (entries_.empty()) return {};
  checked_ = 0;
  return folderOf(0);
}

bool StartParams::addNew() {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    bool taken = false;
    for (std::size_t i = 1; i < entries_.size() && !taken; ++i) {
      std::string section = field(entries_[i], 4);
      taken = !section.empty() && section.back() == letter;
    }
    if (taken) continue;
    entries_.push_back(std::string(startparamsmsg::NewUserEntry) + "\t \t \t" + std::string(Prefix) + letter);
    return true;
  }
  return false;
}

void StartParams::remove(int index) {
  if (index < 0 || index >= static_cast<int>(entries_.size()) || isBasic(index)) return;
  store_.eraseSection(sectionOf(index));
  entries_.erase(entries_.begin() + index);
  if (checked_ == index) checked_ = -1;
  else if (checked_ > index) --checked_;
}

void StartParams::setFolder(int index, std::string_view folder) {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return;
  std::string f = trim(folder);
  if (f.size() > 1 && (f.back() == '/' || f.back() == '\\')) f.pop_back();
  std::string& line = entries_[static_cast<std::size_t>(index)];
  line = entryLine(field(line, 1), f, field(line, 4));
}

std::optional<std::string> StartParams::accept() {
  if (entries_.size() == 1) checked_ = 0;
  if (checked_ < 0) return std::nullopt;
  writeStartFlags(store_, flags);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const std::string& line = entries_[i];
    std::string section = field(line, 4);
    std::string folder = trim(field(line, 3));
    if (section == Basic) {
      store_.writeString(startkey::Section, startkey::OvDName, folder);
    } else {
      store_.writeString(section, WDir, folder);
      if (startsWith(line, startparamsmsg::NewUserEntry)) store_.writeString(section, DodFirma, startparamsmsg::NewUserFirma);
    }
  }
  store_.writeString(startkey::Section, startkey::OvUser, sectionOf(checked_));
  store_.writeInt(startkey::Section, startkey::OvCntUser, static_cast<std::int64_t>(entries_.size()));
  return folderOf(checked_);
}

}  // namespace zunda
