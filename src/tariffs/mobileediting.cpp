#include "tariffs/mobileediting.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "base/configdata.h"
#include "core/cp1250.h"
#include "core/error.h"
#include "core/safefile.h"
#include "core/strutil.h"
#include "core/textfile.h"
#include "tariffs/mobileinternational.h"

namespace zunda {

std::optional<std::string> operatorNameProblem(const TMobileTable& table, std::string_view name, int except) {
  std::string n = trim(name);
  if (n.empty()) return std::string("Jméno operátora nesmí být prázdné.");
  if (toCp1250(n).size() > TMobileOperator::sName - 1) return std::string("Jméno operátora může mít nejvýše 24 znaků.");
  if (n.find('.') != std::string::npos || n.find('"') != std::string::npos)
    return std::string("Jméno operátora nesmí obsahovat tečku ani uvozovky.");
  int existing = table.findByName(n);
  if (existing >= 0 && existing != except) return "Operátor " + n + " již existuje.";
  return std::nullopt;
}

int addOperator(TMobileTable& table, std::string_view name, const TMobileOperator* pattern) {
  int slot = table.firstEmptySlot();
  if (slot < 0) throw Error("Tabulka mobilů už obsahuje šest operátorů.");
  if (auto problem = operatorNameProblem(table, name)) throw Error(*problem);
  TMobileOperator op;
  if (pattern) op = *pattern;
  op.setName(trim(name));
  table[slot] = op;
  return slot;
}

std::vector<OperatorPattern> operatorPatterns(const TMobileTable& table, const fs::path& folder) {
  std::vector<OperatorPattern> patterns;
  for (int i = 0; i < TMobileTable::kOperators; ++i)
    if (!table[i].empty()) patterns.push_back({trim(table[i].name()), i, {}});
  std::vector<OperatorPattern> files;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (!iequals(p.extension().string(), ".mob") || !it->is_regular_file(ec)) continue;
    files.push_back({"." + p.stem().string(), -1, p});
  }
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.label < b.label; });
  patterns.insert(patterns.end(), files.begin(), files.end());
  return patterns;
}

void deleteOperator(TMobileTable& table, int slot) { table[slot] = TMobileOperator(); }

void convertPricesToPerMinute(TMobileOperator& op) {
  int q = op.quantum() > 0 ? op.quantum() : 1;
  op.scalePrices(60.0 / q);
  op.setPricesPerQuantum(false);
}

TMobileOperator readOperatorFile(const fs::path& file) {
  auto fail = [&]() {
    char text[1024];
    std::snprintf(text, sizeof text, "Soubor %s se nepodařilo úspěšně otevřít.", file.string().c_str());
    return Error(text);
  };
  std::error_code ec;
  auto size = fs::file_size(file, ec);
  if (ec || (size != TMobileOperator::kSize && size != TMobileTable::kFileSize)) throw fail();
  auto bytes = readFileBytes(file);
  if (!bytes || (bytes->size() != TMobileOperator::kSize && bytes->size() != TMobileTable::kFileSize)) throw fail();
  return TMobileOperator::fromBytes(std::string_view(*bytes).substr(0, TMobileOperator::kSize));
}

std::string proposedOperatorFileName(const TMobileOperator& op) {
  std::string name = trim(op.name());
  for (char& c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32) c = '_';
  if (name.empty() || name == "." || name == "..") name = "operator";
  return name + ".mob";
}

fs::path mjtCompanionOf(const fs::path& file) {
  fs::path p = file;
  p.replace_extension(".mjt");
  return p;
}

fs::path tildeBackupOf(const fs::path& file) {
  fs::path p = file;
  std::string ext = file.extension().string();
  p.replace_extension(".~" + (ext.empty() ? std::string() : ext.substr(1)));
  return p;
}

std::vector<std::string> operatorMjtLines(const std::vector<std::string>& mjt, int operatorNo) {
  std::string head = std::to_string(operatorNo) + ",";
  std::vector<std::string> lines;
  for (const auto& line : mjt)
    if (startsWith(line, head)) lines.push_back(line);
  return lines;
}

void setOperatorMjtLines(std::vector<std::string>& mjt, int operatorNo, const std::vector<TOperTarifMSParam>& lines) {
  std::string head = std::to_string(operatorNo) + ",";
  auto first = std::find_if(mjt.begin(), mjt.end(), [&](const std::string& l) { return startsWith(l, head); });
  std::size_t at = static_cast<std::size_t>(first - mjt.begin());
  std::erase_if(mjt, [&](const std::string& l) { return startsWith(l, head); });
  std::vector<std::string> texts;
  for (TOperTarifMSParam p : lines) {
    p.operatorNo = static_cast<std::uint8_t>(operatorNo);
    texts.push_back(formatMjtLine(p));
  }
  mjt.insert(mjt.begin() + static_cast<std::ptrdiff_t>(std::min(at, mjt.size())), texts.begin(), texts.end());
}

bool saveOperatorData(const fs::path& file, const TMobileTable& table, int slot, const std::vector<std::string>& mjt) {
  writeFileAtomic(file, table[slot].bytes(), SaveOptions{tildeBackupOf(file)});
  std::vector<std::string> lines = operatorMjtLines(mjt, slot + 1);
  fs::path companion = mjtCompanionOf(file);
  if (lines.empty()) {
    std::error_code ec;
    if (fs::exists(companion, ec)) {
      fs::path backup = tildeBackupOf(companion);
      fs::remove(backup, ec);
      fs::rename(companion, backup, ec);
      if (ec) throw FileError(companion.string(), "starý soubor nelze odložit: " + ec.message());
    }
    return false;
  }
  writeTextLines(companion, lines, SaveOptions{tildeBackupOf(companion)});
  return true;
}

void loadOperatorData(const fs::path& file, TMobileTable& table, int slot, std::vector<std::string>& mjt) {
  TMobileOperator op = readOperatorFile(file);
  std::vector<std::string> added;
  fs::path companion = mjtCompanionOf(file);
  std::error_code ec;
  if (fs::exists(companion, ec)) {
    auto lines = readTextLines(companion);
    if (!lines) throw FileError(companion.string(), "soubor nelze číst");
    std::string number = std::to_string(slot + 1);
    for (const auto& line : *lines) {
      auto comma = line.find(',');
      if (comma == std::string::npos || mjtLineOperator(line) == 0) continue;
      added.push_back(number + line.substr(comma));
    }
  }
  table[slot] = op;
  std::string head = std::to_string(slot + 1) + ",";
  std::erase_if(mjt, [&](const std::string& line) { return startsWith(line, head); });
  mjt.insert(mjt.end(), added.begin(), added.end());
}

void assignGateway(std::vector<std::string>& extLines, std::string_view lineId, std::string_view operatorName,
                   bool mobileStation, bool gatewayImpulses) {
  std::string name = trim(operatorName);
  if (name.find('.') != std::string::npos || name.find('"') != std::string::npos)
    throw Error("Jméno operátora nesmí obsahovat tečku ani uvozovky.");
  std::string id = trim(lineId);
  auto it = std::find_if(extLines.begin(), extLines.end(),
                         [&](const std::string& line) { return trim(parseOutsideLine(line).line) == id; });

  OutsideLineEntry entry;
  if (it != extLines.end()) entry = parseOutsideLine(*it);
  else entry.line = id;

  // The parameters: flags up to the first double quote, the parent exchange in quotes, then
  // ".<phone number>." and whatever followed.
  std::string_view params = entry.parameters;
  std::string flags, parent, rest;
  auto q1 = params.find('"');
  if (q1 == std::string_view::npos) {
    flags = std::string(params);
  } else {
    flags = std::string(params.substr(0, q1));
    auto q2 = params.find('"', q1 + 1);
    if (q2 != std::string_view::npos) {
      parent = std::string(params.substr(q1 + 1, q2 - q1 - 1));
      std::string_view after = params.substr(q2 + 1);
      auto d1 = after.find('.');
      auto d2 = d1 == std::string_view::npos ? std::string_view::npos : after.find('.', d1 + 1);
      if (d2 != std::string_view::npos) rest = std::string(after.substr(d2 + 1));
    } else {
      parent = std::string(params.substr(q1 + 1));
    }
  }

  std::string upper = upperAscii(flags);
  std::erase_if(flags, [](char c) { return c == 'M' || c == 'm'; });
  if (mobileStation) flags += 'M';
  // A pseudotariff line (a "P" and no "T", which would win) gets metering impulses.
  if (gatewayImpulses && upper.find('T') == std::string::npos && upper.find('P') != std::string::npos)
    for (char& c : flags)
      if (c == 'P' || c == 'p') c = 'T';

  std::string line = entry.line + "=" + entry.index + "," + flags + "\"" + parent + "\"." + name + "." + rest;
  if (it != extLines.end()) *it = line;
  else extLines.push_back(line);
}

}  // namespace zunda
