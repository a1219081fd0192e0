/*
 * Archives and deletes call records of the working file. chosenSlots picks record numbers (live
 * records only), the records' bytes are grouped into zip members per run or per extension and
 * month, and writeMembers appends them after whatever a member already holds and saves the archive
 * through TPubZips. Only after that save succeeds does markRecords set the status byte in the
 * working file, and Pack then compacts it. Deletion skips the archive and only marks and packs.
 * The load-stamp helpers turn a load date and time into "yyyymmddhhmmss" and back, and
 * slotsOfRecords maps copies held by the host back to file positions.
 */
#include "archive/recordarchive.h"

#include <algorithm>
#include <ctime>
#include <deque>
#include <map>
#include <set>
#include <unordered_map>

#include "archive/pubzips.h"
#include "archive/zipcodec.h"
#include "base/programfiles.h"
#include "base/workingfile.h"
#include "core/error.h"
#include "core/safefile.h"

namespace zunda {

namespace {

using Slots = std::vector<std::int64_t>;

// Pads to two digits: 7 gives "07" and 12 stays "12"; a value over 99 keeps all its digits.
std::string twoDigits(int v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}

// Both selection helpers skip records that are not live, so a record already deleted or archived
// is never taken a second time.
bool isLive(const TPhoneX& r) {
  return r.status() != TPhoneX::kStatusDeleted && r.status() != TPhoneX::kStatusArchived;
}

// The records of the file chosen by load stamps or by record numbers, in file order.
Slots chosenSlots(const std::vector<TPhoneX>& records, const RecordChoice& choice) {
  // The set removes duplicate numbers and keeps them ascending, so the result is in file order
  // whatever order the choice listed them in.
  std::set<std::int64_t> chosen;
  // Stamps that parseLoadStamp rejects are dropped silently; a record matches only when its load
  // date and load time both equal a parsed stamp.
  if (choice.by == RecordChoice::By::LoadStamps) {
    std::set<std::pair<DayNumber, DaySeconds>> stamps;
    for (const auto& s : choice.stamps)
      if (auto p = parseLoadStamp(s)) stamps.insert(*p);
    for (std::size_t i = 0; i < records.size(); ++i)
      if (isLive(records[i]) && stamps.count({records[i].loadDate(), records[i].loadTime()}))
        chosen.insert(static_cast<std::int64_t>(i));
  } else if (choice.by == RecordChoice::By::Selection) {
    // Out-of-range or no longer live numbers are dropped, so a stale selection can yield fewer
    // slots than it listed, or none at all.
    for (std::int64_t s : choice.recordSlots)
      if (s >= 0 && s < static_cast<std::int64_t>(records.size()) && isLive(records[static_cast<std::size_t>(s)]))
        chosen.insert(s);
  } else {
    for (std::size_t i = 0; i < records.size(); ++i)
      if (isLive(records[i])) chosen.insert(static_cast<std::int64_t>(i));
  }
  return {chosen.begin(), chosen.end()};
}

// Gives the records their new status in the working file, in place, and forces it to the disk.
void markRecords(const fs::path& workingFile, const Slots& slots, std::uint8_t status) {
  WorkingFile file(workingFile);
  for (std::int64_t s : slots) {
    TPhoneX r = file.read(s);
    r.setStatus(status);
    file.write(s, r);
  }
  file.flush();
  file.close();
}

// The records a member already holds (whole records only), so that new records are added to them
// instead of replacing them. Throws when the member cannot be unpacked or its CRC is wrong.
std::string existingMemberData(const TPubZips& zips, const std::string& name) {
  // With no member of that name, or a folder entry, the new records make up the member alone.
  const zip::ZipEntry* e = zips.Find(name);
  if (!e || e->isFolder()) return {};
  // Checked before unpacking so that a member declaring absurd sizes is never inflated; the throw
  // ends writeMembers before Save, leaving the archive file untouched.
  if (std::string why = zip::absurdMember(*e); !why.empty()) throw Error(why + " Archiv nebyl změněn.");
  auto data = TPubZips::UnpackString(e->data, e->header.method, e->header.size);
  if (!data || zip::crc32(*data) != e->header.crc)
    throw Error("Soubor " + name + " v archivu je poškozen; archiv nebyl změněn.");
  // Drops a cut-short tail: 620 bytes with 250-byte records gives 620 % 250 = 120, keeping 500
  // bytes, two whole records.
  data->resize(data->size() - data->size() % TPhoneX::kSize);
  return *data;
}

// Writes the members (name -> records to add) into the archive. False, with the reason told, when
// the archive could not be read or written; the archive then stays as it was.
bool writeMembers(const fs::path& archive, const std::map<std::string, std::string>& members,
                  const MaintenanceEvents& events) {
  // Receives the last OnError text, so a false AddData can be reported with its reason.
  std::string problem;
  try {
    TPubZips zips;
    zips.OnError = [&](TPubZips&, const std::string& text) { problem = text; };
    zips.Open(archive.string(), true);
    std::time_t now = std::time(nullptr);
    for (const auto& [name, records] : members) {
      // Old records come first and the new ones follow, so archiving into an existing member never
      // drops what it held.
      std::string data = existingMemberData(zips, name) + records;
      if (!zips.AddData(name, data, now)) throw Error(problem);
    }
    // The archive is written once, after every member is in place; if anything above throws, Save
    // is never reached.
    zips.Save();
    return true;
  } catch (const std::exception& e) {
    // Errors from Open, existingMemberData, AddData and Save all end here; returning false makes
    // the caller skip marking the records.
    problem = e.what();
  }
  events.logLine(std::string(archivetext::ArchiveFailed) + archive.string() + " (" + problem + ")",
                 std::string(archivetext::ArchiveOperation));
  events.tell(std::string(archivetext::ArchiveFailed) + archive.string(), MessageKind::Error);
  return false;
}

}  // namespace

std::string loadStampText(DayNumber day, DaySeconds seconds) {
  // A negative day means no load date, giving an empty stamp, which LoadStamps leaves out.
  if (day < 0) return {};
  CivilDate c = civilDate(day);
  int h = 0, m = 0, s = 0;
  splitSeconds(std::max(seconds, 0), h, m, s);
  std::string year = std::to_string(c.year);
  while (year.size() < 4) year.insert(year.begin(), '0');
  return year + twoDigits(c.month) + twoDigits(c.day) + twoDigits(h) + twoDigits(m) + twoDigits(s);
}

std::string loadStampOf(const TPhoneX& record) { return loadStampText(record.loadDate(), record.loadTime()); }

std::optional<std::pair<DayNumber, DaySeconds>> parseLoadStamp(std::string_view stamp) {
  // Requiring exactly 14 ASCII digits means num below only ever sees digit characters.
  if (stamp.size() != 14 || !std::all_of(stamp.begin(), stamp.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  auto num = [&](std::size_t from, std::size_t len) {
    int v = 0;
    for (std::size_t i = from; i < from + len; ++i) v = v * 10 + (stamp[i] - '0');
    return v;
  };
  auto day = tryDayNumber(num(0, 4), num(4, 2), num(6, 2));
  int h = num(8, 2), m = num(10, 2), s = num(12, 2);
  // The stamp is rejected when tryDayNumber gives no day or the time fields go past 23:59:59.
  if (!day || h > 23 || m > 59 || s > 59) return std::nullopt;
  return std::make_pair(*day, secondsOfDay(h, m, s));
}

std::vector<std::string> LoadStamps(const std::vector<TPhoneX>& records) {
  // Every stamp has the same fixed width of digits, so the set's text order is also time order.
  std::set<std::string> stamps;
  for (const auto& r : records)
    if (auto s = loadStampOf(r); !s.empty()) stamps.insert(s);
  return {stamps.begin(), stamps.end()};
}

std::string splitMemberName(std::string_view extension, DayNumber date) {
  std::string ext;
  // Reading unsigned chars keeps bytes of 128 and above (UTF-8) unchanged, while path separators,
  // control characters and 127 become "_".
  for (unsigned char c : extension) ext += (c == '/' || c == '\\' || c < 32 || c == 127) ? '_' : static_cast<char>(c);
  int month = 0, year = 0;
  // Without a date, month and year stay 0: extension "21" gives "pob-21-dat-0m0y.tf".
  if (date >= 0) {
    CivilDate c = civilDate(date);
    month = c.month;
    year = c.year;
  }
  return "pob-" + ext + "-dat-" + std::to_string(month) + "m" + std::to_string(year) + "y.tf";
}

std::string runMemberName(DayNumber day, DaySeconds seconds) {
  std::string stamp = loadStampText(day, seconds);
  // Splits the stamp into date and time: "20030321101500" gives "Arc-20030321-101500.tf".
  return "Arc-" + stamp.substr(0, 8) + "-" + stamp.substr(8) + ".tf";
}

std::vector<std::int64_t> slotsOfRecords(const fs::path& workingFile, const std::vector<TPhoneX>& records) {
  std::vector<TPhoneX> stored = readWorkingFile(workingFile);
  // Records with identical bytes share one queue that holds their slot numbers in ascending order.
  std::unordered_map<std::string_view, std::deque<std::int64_t>> bySlot;
  for (std::size_t i = 0; i < stored.size(); ++i)
    if (isLive(stored[i])) bySlot[stored[i].bytes()].push_back(static_cast<std::int64_t>(i));
  std::vector<std::int64_t> slots;
  for (const auto& r : records) {
    auto it = bySlot.find(r.bytes());
    if (it == bySlot.end() || it->second.empty()) continue;
    // Each match takes the earliest unused slot and removes it, so two equal copies claim two
    // different file records.
    slots.push_back(it->second.front());
    it->second.pop_front();
  }
  // Sorted so the result is in file order like chosenSlots, whatever the order of the host's
  // records.
  std::sort(slots.begin(), slots.end());
  return slots;
}

RecordArchiveFiles RecordArchiveFiles::of(const ProgramFiles& files) {
  return {files.FileOfKind("tf"), files.FileOfKind("zip"),
          {files.FileOfKind("$$$"), files.FileOfKind("bad"), files.FileOfKind("del")}};
}

RecordOperationResult ArchiveRecords(const RecordArchiveFiles& files, const RecordChoice& choice, bool split,
                                     const MaintenanceEvents& events) {
  RecordOperationResult result;
  const std::string operation(archivetext::ArchiveOperation);

  // This path marks nothing: the working file is archived as a whole and then removed instead of
  // being packed.
  if (choice.by == RecordChoice::By::AllData && !split) {
    // The working file itself becomes the member (whole records only; a cut-short tail is no call).
    std::error_code ec;
    std::string bytes;
    // A missing working file leaves bytes empty; nothing is written and the result is ok with zero
    // records.
    if (fs::exists(files.workingFile, ec)) bytes = readFileOrThrow(files.workingFile);
    bytes.resize(bytes.size() - bytes.size() % TPhoneX::kSize);
    if (!bytes.empty()) {
      std::string member = files.workingFile.filename().string();
      if (!writeMembers(files.archive, {{member, bytes}}, events)) {
        events.logLine(std::string(archivetext::ArchiveLog), operation);
        return result;
      }
      result.members.push_back(member);
      result.records = static_cast<std::int64_t>(bytes.size() / TPhoneX::kSize);
      for (std::int64_t i = 0; i < result.records; ++i) result.recordSlots.push_back(i);
      // Removal happens only after the archive was saved; if it fails, FileError is thrown
      // although the archive already holds the records.
      fs::remove(files.workingFile, ec);
      if (ec) throw FileError(files.workingFile.string(), "nelze odstranit: " + ec.message());
    }
    result.ok = true;
    events.logLine(std::string(archivetext::ArchiveLog), operation);
    events.tell(std::string(archivetext::ArchiveDone));
    return result;
  }

  std::vector<TPhoneX> records = readWorkingFile(files.workingFile);
  Slots slots = chosenSlots(records, choice);
  // Only an empty selection warns; with load stamps or split AllData an empty choice still goes on
  // to Pack.
  if (choice.by == RecordChoice::By::Selection && slots.empty()) {
    events.tell(std::string(archivetext::NothingChecked), MessageKind::Warning);
    return result;
  }
  if (!slots.empty()) {
    std::map<std::string, std::string> members;
    // Computed once, so every unsplit record of this run lands in the same member.
    const std::string runMember = runMemberName(today(), timeOfDayNow());
    for (std::int64_t s : slots) {
      TPhoneX r = records[static_cast<std::size_t>(s)];
      // Only the copy is marked, so the archived bytes carry archived status; the working file
      // changes later, through markRecords.
      r.setStatus(TPhoneX::kStatusArchived);
      // With split, a record of extension "21" dated in March 2003 goes to
      // "pob-21-dat-3m2003y.tf".
      members[split ? splitMemberName(r.extension(), r.date()) : runMember].append(r.bytes());
    }
    if (!writeMembers(files.archive, members, events)) {
      events.logLine(std::string(archivetext::ArchiveLog), operation);
      return result;
    }
    for (const auto& m : members) result.members.push_back(m.first);
    // Runs only after writeMembers succeeded; an error here propagates while the archive already
    // holds the records.
    markRecords(files.workingFile, slots, TPhoneX::kStatusArchived);
    result.records = static_cast<std::int64_t>(slots.size());
    result.recordSlots = slots;
  }
  // Also packs records that an earlier run archived and marked but could not pack.
  result.packed = Pack(files.workingFile, files.maintenance, events);
  result.ok = true;
  events.logLine(std::string(archivetext::ArchiveLog), operation);
  events.tell(std::string(archivetext::ArchiveDone));
  return result;
}

RecordOperationResult DeleteRecords(const RecordArchiveFiles& files, const RecordChoice& choice,
                                    const MaintenanceEvents& events) {
  RecordOperationResult result;
  const std::string operation(archivetext::DeleteOperation);
  // Only load stamps or a selection may drive deletion.
  if (choice.by == RecordChoice::By::AllData) throw Error("deleting takes load stamps or a selection");

  std::vector<TPhoneX> records = readWorkingFile(files.workingFile);
  Slots slots = chosenSlots(records, choice);
  if (choice.by == RecordChoice::By::Selection && slots.empty()) {
    events.tell(std::string(archivetext::NothingChecked), MessageKind::Warning);
    return result;
  }
  // Unlike archiving, a marking error is caught and reported here instead of being thrown.
  try {
    if (!slots.empty()) markRecords(files.workingFile, slots, TPhoneX::kStatusDeleted);
  } catch (const std::exception& e) {
    events.logLine(std::string(archivetext::DeleteLog) + ": " + e.what(), operation);
    events.tell(std::string(archivetext::MarkFailed), MessageKind::Error);
    events.tell(std::string(archivetext::DeleteFailed), MessageKind::Warning);
    return result;
  }
  result.records = static_cast<std::int64_t>(slots.size());
  result.recordSlots = slots;
  if (!slots.empty()) result.packed = Pack(files.workingFile, files.maintenance, events);
  // Succeeds when nothing was chosen or packing worked; after a failed pack the records stay
  // marked deleted in the file.
  result.ok = slots.empty() || result.packed;
  events.logLine(std::string(archivetext::DeleteLog), operation);
  if (result.ok)
    events.tell(std::string(archivetext::DeleteDone));
  else
    events.tell(std::string(archivetext::DeleteFailed), MessageKind::Warning);
  return result;
}

}  // namespace zunda
