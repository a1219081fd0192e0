#pragma once
// TzuDM2002: the built-in 2002 tariff tables, parsed once into typed records and prefix indexes,
// and the lookups over them and the user lists. Created once at program start; a tariff update
// may then replace whole tables; after that the tables do not change.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/daynumber.h"
#include "core/sections.h"
#include "tariffs/countrylist.h"
#include "tariffs/internetlist.h"
#include "tariffs/prefixtables.h"
#include "tariffs/pricetrace.h"
#include "tariffs/renumbering.h"
#include "tariffs/servicelist.h"
#include "tariffs/tariffrecords.h"

namespace zunda {



// The outcome of a table lookup.
struct TariffResult {
  bool found = false;
  double price = 0;
  std::string description;
  std::size_t matchedLength = 0;
};

struct FixedLineResult : TariffResult {
  bool local = false;          // local (true) or long distance (false)
  int band = 3;                // tariff band: 0 strong, 1 weak, 2 night
};

struct AreaResult {
  bool found = false;
  std::string text;            // town (old numbering) or region " TO:" town (closed numbering)
  std::size_t matchedLength = 0;
};

// A rough description of a bare number: its text and a rough kind (0 unknown, 1 local, 2 service,
// 4 other national, 5 international, 7 internet).
struct NumberDescription {
  std::string text;
  int roughKind = 0;
};

// Texts of the descriptions.
inline constexpr std::string_view kTextUnknownNumber = "--neznámé--";
inline constexpr std::string_view kTextNoNumber = "== BEZ ČÍSLA ==";
inline constexpr std::string_view kTextLocal = "== místní ==";

class TzuDM2002 {
 public:
  using TableTexts = std::map<std::string, std::vector<std::string>, std::less<>>;

  // The names of the built-in tables; data/tariffs/<name>.txt holds each one.
  static const std::vector<std::string_view>& tableNames();

  // Every table from the program's built-in data.
  static TzuDM2002 fromBuiltinData();
  // A process-wide instance read from the built-in data on first use, for hosts that do not keep
  // their own (the command-line tool), with the update handed over by setSharedUpdate applied.
  static const TzuDM2002& shared();
  // The tariff update the shared instance applies when it is built (the program reads its update
  // file at start and hands the sections over). False when the shared instance exists already.
  static bool setSharedUpdate(std::vector<TextSection> sections);

  TzuDM2002() = default;
  // Tables from texts (tests and tools); a table not given is empty.
  explicit TzuDM2002(const TableTexts& texts);

  // Replaces one table by new lines (a tariff update); false for a name that is not a table.
  // WOM, the world sub-tables, the Prague districts and the renumbering table are never replaced
  // by updates, but may be by this call. A replaced C_UTO is not reordered.
  bool replaceTable(std::string_view name, const std::vector<std::string>& lines);
  // Applies the sections of a tariff update ("[WORLD]" W2002, "[XCALL]" XCall2002, "[SERVICES1]",
  // "[SERVICES2]", "[INTERNET]", "[LOCAL]", "[INTERCITY]", "[CUTO]", "[NSC2002]"); other sections
  // are ignored. Returns the names of the tables replaced.
  std::vector<std::string> applyUpdate(const std::vector<TextSection>& sections);
  // The table name an update section header stands for ("[WORLD]" → "W2002"), or empty.
  static std::string_view tableOfUpdateSection(std::string_view header);

  // Lines that did not parse when the tables were read (left out of every lookup).
  const std::vector<TableProblem>& problems() const { return problems_; }
  // A table's text as read (empty for an unknown name).
  const std::vector<std::string>& text(std::string_view table) const;

  // Parsed tables.
  const WorldList& world() const { return world_; }
  const XCallList& xcall() const { return xcall_; }
  const ServiceList& services1() const { return services1_; }
  const ServiceList& services2() const { return services2_; }
  const InternetList& internet() const { return internet_; }
  const std::vector<TMistniTariff2002>& localLines() const { return local_; }
  const std::vector<TMezimestskyTariff2002>& longDistanceLines() const { return longDistance_; }
  const WorldSubTables& subTables() const { return sub_; }
  const NamedPrefixTable& areas() const { return areas_; }      // C_UTO
  const NamedPrefixTable& regions() const { return regions_; }  // NSC2002
  const NamedPrefixTable& pragueDistricts() const { return prague_; }
  const RenumberingTable& renumbering() const { return renumbering_; }

  // Lookups. Where a user list is given it is searched before the built-in table (world, X-Call,
  // services) or instead of it when not empty (internet).
  TariffResult PriceWorld(std::string_view number, int duration, const WorldList* user, bool strong,
                          int programNumber, int tariffGroup, PriceTrace* trace = nullptr) const;
  TariffResult PriceXCall(std::string_view number, int duration, const XCallList* user,
                          PriceTrace* trace = nullptr) const;
  TariffResult PriceService(std::string_view number, std::string_view nationalPrefix, int duration,
                            const ServiceList* user, bool strong, int programNumber, int tariffGroup,
                            PriceTrace* trace = nullptr) const;
  // `minimums` are the minimum durations of pairs 1..12 (setting fiICallMinValue).
  TariffResult PriceInternet(std::string_view number, std::string_view nationalPrefix, int duration,
                             const InternetList* user, int programNumber, int tariffGroup, DaySeconds time,
                             bool nonWorkingDay, const std::array<std::int32_t, 12>& minimums,
                             PriceTrace* trace = nullptr) const;
  // What a local call is described as ("místní <...>", the own area looked up; not found when the
  // lookup finds nothing). It depends only on the national prefix and the own area: a caller that
  // prices many calls looks it up once and hands it to PriceFixedLine.
  struct LocalCallArea {
    bool found = false;
    std::string description;
    std::size_t matchedLength = 0;
  };
  LocalCallArea LocalArea(std::string_view nationalPrefix, std::string_view ownArea) const;
  // Local when the number is local (isLocalNumber), priced by the first local line; otherwise long
  // distance to the area LookupArea finds (not found when it finds none). `local`, when given, is
  // LocalArea of the same national prefix and own area.
  FixedLineResult PriceFixedLine(std::string_view number, std::string_view nationalPrefix, std::string_view ownArea,
                                 int duration, bool holiday, DayNumber date, DaySeconds time, int programNumber,
                                 int tariffGroup, PriceTrace* trace = nullptr,
                                 const LocalCallArea* local = nullptr) const;
  // The same into `r` (every field set): a caller that prices many calls keeps one result, so that
  // its description's storage is reused rather than allocated for each call.
  void PriceFixedLineInto(FixedLineResult& r, std::string_view number, std::string_view nationalPrefix,
                          std::string_view ownArea, int duration, bool holiday, DayNumber date, DaySeconds time,
                          int programNumber, int tariffGroup, PriceTrace* trace = nullptr,
                          const LocalCallArea* local = nullptr) const;
  AreaResult LookupArea(std::string_view number, std::string_view nationalPrefix) const;
  // The Prague district of a number (the first PRG line whose digits begin it), or empty.
  std::string PragueDistrict(std::string_view number) const;

  // A description of a bare number by the built-in tables (DescribeNumber): a country, a service,
  // the internet, "== místní ==", or the area of a national number.
  NumberDescription DescribeNumber(std::string_view number, std::string_view nationalPrefix,
                                   std::string_view ownArea, std::string_view internationalPrefix) const;

  // The world entries for the mobile operators' dialog, sorted by their line text.
  std::vector<TWorldTariff2002> worldListForMobileDialog() const;
  // Whether the number begins with a prefix of the sub-table "USA", "CAN", "RUS" or "KAZ".
  bool inSubTable(std::string_view code, std::string_view number) const;

 private:
  void parse(std::string_view name);

  TableTexts texts_;
  bool creating_ = false;
  std::vector<TableProblem> problems_;
  WorldList world_;
  XCallList xcall_;
  ServiceList services1_, services2_;
  InternetList internet_;
  std::vector<TMistniTariff2002> local_;
  std::vector<TMezimestskyTariff2002> longDistance_;
  WorldSubTables sub_;
  NamedPrefixTable areas_, regions_, prague_;
  RenumberingTable renumbering_;
};

// The local test: with a national prefix a number is local when it does not begin with it; under
// the closed numbering (no national prefix) it is local when it begins with the own area code.
bool isLocalNumber(std::string_view number, std::string_view nationalPrefix, std::string_view ownArea);

}  // namespace zunda
