#include "tariffs/outsidelines.h"

#include <algorithm>
#include <cctype>

#include "base/configdata.h"
#include "core/strutil.h"

namespace zunda {

namespace {

// The parameter text (after the first ",") split into flags, parent exchange and phone number.
struct ParamParts {
  std::string flags, parent, phone, rest;
  bool quoted = false;
};

ParamParts splitParams(std::string_view params) {
  ParamParts p;
  auto q1 = params.find('"');
  if (q1 == std::string_view::npos) {
    p.flags = std::string(params);
    return p;
  }
  p.quoted = true;
  p.flags = std::string(params.substr(0, q1));
  auto q2 = params.find('"', q1 + 1);
  if (q2 == std::string_view::npos) {
    p.parent = std::string(params.substr(q1 + 1));
    return p;
  }
  p.parent = std::string(params.substr(q1 + 1, q2 - q1 - 1));
  std::string_view after = params.substr(q2 + 1);
  auto d1 = after.find('.');
  if (d1 != std::string_view::npos) {
    auto d2 = after.find('.', d1 + 1);
    p.phone = std::string(after.substr(d1 + 1, d2 == std::string_view::npos ? std::string_view::npos : d2 - d1 - 1));
    if (d2 != std::string_view::npos) p.rest = std::string(after.substr(d2 + 1));
  }
  return p;
}

void readFlags(std::string_view flagsText, TStLinTmpPrm& r) {
  std::string f = upperAscii(flagsText);
  auto has = [&](char c) { return f.find(c) != std::string::npos; };
  r.trafficType = has('T')   ? traffic::MeteringImpulses
                  : has('P') ? traffic::Pseudotariff
                  : has('C') ? traffic::TimeImpulses
                  : has('S') ? traffic::StartImpulse
                             : traffic::NotStated;
  r.account = has('U') ? 1 : 0;
  r.digital = has('D') ? 1 : 0;
  r.mobile = has('M') ? 1 : 0;
  r.tariffGroup = has('B') ? tariffgroup::Home : has('I') ? tariffgroup::Isdn : tariffgroup::Business;
  std::string digits = digitsOnly(f);
  r.programNumber = digits.empty() ? 1 : toIntDef(digits.substr(0, 9), 1);
}

}  // namespace

TStLinTmpPrm parseOutsideLineParams(std::string_view line) {
  OutsideLineEntry e = parseOutsideLine(line);
  TStLinTmpPrm r;
  r.lineId = trim(e.line);
  r.indexText = e.index;
  ParamParts p = splitParams(e.parameters);
  r.parentExchange = p.parent;
  r.phoneNumber = p.phone;
  readFlags(p.flags, r);
  return r;
}

TStLinTmpPrm defaultLineParams(const TConfig& config) {
  TStLinTmpPrm r;
  r.trafficType = config.fiPreferencesTariff;
  r.account = 1;
  r.digital = config.syDigitalStL ? 1 : 0;
  r.tariffGroup = config.defaultTariffGroup;
  r.programNumber = config.defaultProgramNumber;
  return r;
}

namespace {

constexpr std::size_t kShortId = 7;

// An identifier of at most kShortId bytes as a number: its bytes and its length.
std::uint64_t shortKey(std::string_view id) {
  std::uint64_t key = static_cast<std::uint64_t>(id.size()) << 56;
  for (std::size_t i = 0; i < id.size(); ++i) key |= static_cast<std::uint64_t>(static_cast<unsigned char>(id[i])) << (8 * i);
  return key;
}

}  // namespace

void OutsideLines::assign(const std::vector<std::string>& extLines) {
  byId_.clear();
  short_.clear();
  for (const auto& line : extLines) {
    TStLinTmpPrm p = parseOutsideLineParams(line);
    byId_.try_emplace(p.lineId, std::move(p));
  }
  for (const auto& [id, params] : byId_)
    if (id.size() <= kShortId) short_.push_back({shortKey(id), params});
  std::sort(short_.begin(), short_.end(), [](const ShortEntry& a, const ShortEntry& b) { return a.key < b.key; });
}

const TStLinTmpPrm* OutsideLines::find(std::string_view lineId) const {
  if (byId_.empty()) return nullptr;
  const std::string_view id = trimView(lineId);
  if (id.size() <= kShortId) {
    const std::uint64_t key = shortKey(id);
    auto at = std::lower_bound(short_.begin(), short_.end(), key,
                               [](const ShortEntry& e, std::uint64_t k) { return e.key < k; });
    return at != short_.end() && at->key == key ? &at->params : nullptr;
  }
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : &it->second;
}

TStLinTmpPrm OutsideLines::paramsOf(std::string_view lineId, const TConfig& config) const {
  const TStLinTmpPrm* p = find(lineId);
  return p ? *p : defaultLineParams(config);
}

void applyToAllLines(std::vector<std::string>& extLines, AllLinesCommand command) {
  for (auto& line : extLines) {
    OutsideLineEntry e = parseOutsideLine(line);
    ParamParts p = splitParams(e.parameters);
    std::string& f = p.flags;
    auto removeAll = [&](std::string_view letters) {
      std::string kept;
      for (char c : f)
        if (letters.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c)))) == std::string_view::npos)
          kept += c;
      f = kept;
    };
    auto ensure = [&](char c) {
      if (upperAscii(f).find(c) == std::string::npos) f += c;
    };
    switch (command) {
      case AllLinesCommand::MeteringImpulses:
      case AllLinesCommand::Pseudotariff:
      case AllLinesCommand::TimeImpulses:
      case AllLinesCommand::StartImpulse: {
        static constexpr char letters[] = {'T', 'P', 'C', 'S'};
        removeAll("TPCS");
        f.insert(f.begin(), letters[static_cast<int>(command)]);
        break;
      }
      case AllLinesCommand::Account:
        ensure('U');
        break;
      case AllLinesCommand::Digital:
        ensure('D');
        break;
      case AllLinesCommand::HomeProgram:
        removeAll("BI0123456789");
        f += "B2";
        break;
      case AllLinesCommand::BusinessProgram:
        removeAll("BI0123456789");
        f += "1";
        break;
    }
    std::string params = f;
    if (p.quoted || !p.parent.empty() || !p.phone.empty()) params += "\"" + p.parent + "\"." + p.phone + "." + p.rest;
    line = e.line + "=" + e.index + "," + params;
  }
}

}  // namespace zunda
