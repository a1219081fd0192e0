#pragma once
// Classification of outgoing calls: what kind of call a dialled number is (local, long distance,
// international, service, internet, X-Call, mobile gateway), its tariff band, its base price and
// its description, written into the call record. This is the pricing half of the engine: the
// engine owns one Classifier over its settings, the built-in tables and the user lists.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "base/config.h"
#include "base/phonex.h"
#include "tariffs/outsidelines.h"
#include "tariffs/pricetrace.h"
#include "tariffs/tzudm2002.h"
#include "tariffs/userlists.h"

namespace zunda {

// Call kinds (byte 0 of the call record).
namespace callkind {
inline constexpr std::uint8_t Erroneous = 0, Unknown = 1, Local = 2, Service = 3, LongDistance = 4,
                              International = 5, Internet = 6, Incoming = 7, MobileOperator1 = 8,
                              MobileOperator2 = 9, MobileOperator3 = 10, MobileOperator4 = 11, MobileToFixed = 12,
                              MobileAbroad = 13, MobileLocalNetworks = 14, MobileLongDistanceNetworks = 15,
                              MobileOperator5 = 16, MobileOperator6 = 17;
}
// The label of a call kind as the selection filter shows it; kinds 8..11, 16, 17 take the name of
// mobile operator 1..6 from `operatorNames` (empty when not given).
std::string callKindLabel(int kind, const std::array<std::string, 6>* operatorNames = nullptr);

// Texts written into descriptions by the classification.
namespace classtext {
inline constexpr std::string_view Short = "== KRÁTKÉ ==";
inline constexpr std::string_view WrongLength = "== CHYBNÁ DÉLKA ==";
inline constexpr std::string_view NotRecognised = "== NEROZPOZNANÉ ==";
inline constexpr std::string_view UnknownAbroad = "== NEZNÁMÉ ==";
inline constexpr std::string_view UnknownNational = "== NEPOZNANÉ ==";
inline constexpr std::string_view UnknownOrWrong = "== NEZNÁMÉ/CHYBNÉ ==";
inline constexpr std::string_view Wrong = "== CHYBNÉ ==";
inline constexpr std::string_view WrongWidth = "== CHYBNÉ (<>) ==";
inline constexpr std::string_view XCallPrefix = "XCall: ";
}  // namespace classtext

// Day numbers of the numbering changes: after 21 September 2002 the closed numbering (no national
// prefix, nine-digit national numbers); after 14 January 2006 numbers may be ported to another
// operator.
inline constexpr DayNumber kLastDayOfOldNumbering = 147091;
inline constexpr DayNumber kLastDayBeforePorting = 148302;

struct FixedLineClassification {
  int kind = callkind::Erroneous;
  double price = 0;
  int band = 3;
  std::string description;
  std::size_t matchedLength = 0;
};

// The mobile-gateway path: prices a call of a line with the mobile flag by the operator named in the
// line's phone-number field, writing kind, price and description into the record. It returns false
// when no operator bears that name; the call then takes the fixed-line path. The trace, when given,
// receives the operator's billing steps.
using MobileGateway = std::function<bool(TPhoneX& record, const TStLinTmpPrm& line, PriceTrace* trace)>;

class Classifier {
 public:
  Classifier(TConfig& config, const TzuDM2002& tables, const UserLists& lists);

  void setMobileGateway(MobileGateway gateway) { mobileGateway_ = std::move(gateway); }

  // Classifies and prices an outgoing call in place. False only for a national number too short for
  // the closed numbering ("== CHYBNÁ DÉLKA =="): the caller does not store that record. Sets the
  // setting fiIdNations to the numbering era of the call's date ("" or "0").
  bool ClassifyRecord(TPhoneX& record, PriceTrace* trace = nullptr);

  // The fixed-line classification of a number on a line with the given parameters. `local`, when
  // given, is the description of local calls for the settings' national prefix and own area.
  FixedLineClassification ClassifyFixedLine(std::string_view number, const TStLinTmpPrm& line, std::int32_t duration,
                                            std::int32_t impulses, DayNumber date, DaySeconds time,
                                            PriceTrace* trace = nullptr,
                                            const TzuDM2002::LocalCallArea* local = nullptr) const;

  // A description of a bare number with the own area code and the national prefix in force (the
  // era of the most recently classified call).
  NumberDescription DescribeNumber(std::string_view number) const;

  bool IsHoliday(DayNumber day) const;
  bool IsStrongPeriod(DayNumber day, DaySeconds time) const;

  // The parameters of an outside line: its [EXT] entry, or the exchange defaults.
  TStLinTmpPrm lineParams(std::string_view lineId) const;

  TConfig& config() const { return config_; }
  const TzuDM2002& tables() const { return tables_; }
  const UserLists& lists() const { return lists_; }

 private:
  // The description of local calls for the national prefix and own area in force, looked up again
  // only when either changes (ClassifyRecord).
  const TzuDM2002::LocalCallArea& localArea();
  void classifyFixedLineInto(FixedLineClassification& r, FixedLineResult& fixedLine, std::string_view number,
                             const TStLinTmpPrm& line, std::int32_t duration, std::int32_t impulses, DayNumber date,
                             DaySeconds time, PriceTrace* trace, const TzuDM2002::LocalCallArea* local) const;

  TConfig& config_;
  const TzuDM2002& tables_;
  const UserLists& lists_;
  MobileGateway mobileGateway_;
  struct LocalAreaKey {
    bool valid = false;
    std::string nationalPrefix, ownArea;
  } localAreaKey_;
  TzuDM2002::LocalCallArea localArea_;
  FixedLineClassification classified_;  // ClassifyRecord's, reused
  FixedLineResult fixedLine_;
  // The record's description field of the descriptions set lately, so that a description that
  // comes again (most do, call after call) is copied, not converted again.
  void setDescription(TPhoneX& record, std::string_view text);
  struct DescriptionField {
    bool used = false;
    std::string text;
    std::array<unsigned char, TPhoneX::sDescription> field{};
  };
  std::array<DescriptionField, 256> descriptions_;
};

// The own place: a number given as the client's own (with or without the national prefix) is looked
// up in the area tables; when found, syCallerNumber becomes the number and syCallerUTO as many of its
// first digits as the area code has. Under the closed numbering (system date after 21 September
// 2002) fiIdNations is emptied first. Returns whether the area was found; nothing changes otherwise.
bool setClientPlace(TConfig& config, const TzuDM2002& tables, std::string_view number);

// The own number at start: when the area lookup of the closed numbering does not know it, "0" + the
// number is converted by the 2002 renumbering and the result returned when it differs; otherwise
// the number itself.
std::string renumberOwnNumber(const TzuDM2002& tables, std::string_view ownNumber);

// One call priced directly (the direct account, the modem's connections): the outside-line defaults
// (traffic type, digital flag, tariff group, program number) are set for the call and restored
// afterwards, also when pricing throws; the record has no outside line, so the defaults apply
// unless `line` names an entry of the outside-line list.
struct DirectCall {
  std::string number;
  std::int32_t duration = 60;
  std::int32_t impulses = 0;
  DayNumber date = kNoDate;
  DaySeconds time = kNoTime;
  std::uint8_t trafficType = traffic::Pseudotariff;
  std::uint8_t tariffGroup = tariffgroup::Home;
  std::uint8_t programNumber = 2;
  std::string line;
};
struct DirectResult {
  TPhoneX record;
  bool accepted = true;  // what ClassifyRecord returned
};
DirectResult priceDirectCall(Classifier& classifier, const DirectCall& call, PriceTrace* trace = nullptr);

}  // namespace zunda
