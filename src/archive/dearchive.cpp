/*
 * Lists an archive's members, unpacks chosen members into one record file in the data folder, and
 * hands those records to a viewer before deleting the file. Dearchive joins only whole records
 * from each member and replaces any earlier record file. LoadDearchived takes the record file
 * Dearchive returned, reads it and removes it. RecordFeed serves stored records one per call.
 */
#include "archive/dearchive.h"

#include "archive/memberpath.h"
#include "archive/pubzips.h"
#include "base/workingfile.h"
#include "core/error.h"
#include "core/safefile.h"
#include "core/strutil.h"

namespace zunda {

namespace fs = std::filesystem;

std::vector<ArchiveMemberRow> ArchiveMembers(const fs::path& archive) {
  std::vector<ArchiveMemberRow> rows;
  TPubZips zips;
  // An archive that cannot be opened gives an empty list, not an error.
  if (!zips.Open(archive.string(), false)) return rows;
  for (const auto& e : zips.Entries()) {
    // The listing line ends with size, packed size, ratio and "date time"; the name may hold anything.
    std::string line = TPubZips::ListingLine(e);
    // Skipping the name and the one separator after it starts the tail at a known place, so tabs
    // inside the name cannot shift the four fields.
    std::vector<std::string> tail = split(std::string_view(line).substr(e.name.size() + 1), '\t');
    ArchiveMemberRow row;
    row.name = e.name;
    row.size = e.header.size;
    row.packedSize = e.header.compressedSize;
    // A tail without exactly four fields leaves ratio, date and time empty; the sizes come from
    // the header either way.
    if (tail.size() == 4) {
      row.ratio = tail[2];
      auto blank = tail[3].find(' ');
      row.date = tail[3].substr(0, blank);
      if (blank != std::string::npos) row.time = tail[3].substr(blank + 1);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

DearchiveResult Dearchive(const fs::path& archive, const std::vector<std::string>& members, const fs::path& dataFolder,
                          const MaintenanceEvents& events) {
  DearchiveResult result;
  // With no members nothing is logged, opened or written, and an existing record file stays.
  if (members.empty()) return result;
  events.logLine(std::string(dearchivetext::StartLog), std::string(dearchivetext::Operation));

  TPubZips zips;
  zips.OnError = [&](TPubZips&, const std::string& text) { events.tell(text, MessageKind::Warning); };
  if (!zips.Open(archive.string(), false)) throw FileError(archive.string(), "archiv neexistuje");

  fs::create_directories(dataFolder);
  std::string records;
  for (const auto& name : members) {
    const zip::ZipEntry* e = zips.Find(name);
    // Folder entries are skipped without counting as failed.
    if (e && e->isFolder()) continue;
    // Members are unpacked in memory and only their records reach the record file, so no member
    // name ever becomes a path; a name that would lead outside the folder is still refused, as an
    // unpacking into the folder would refuse it.
    if (!zip::safeMemberPath(name)) {
      events.tell("Soubor " + name + " by byl uložen mimo cílovou složku. Překračuji...", MessageKind::Warning);
      result.failed.push_back(name);
      continue;
    }
    std::optional<std::string> bytes = zips.ExtractToString(name);
    if (!bytes) {
      result.failed.push_back(name);
      continue;
    }
    // Only whole records are kept: a member two and a half records long keeps two, and the half
    // record's bytes go to droppedBytes.
    std::size_t whole = bytes->size() - bytes->size() % TPhoneX::kSize;
    result.droppedBytes += bytes->size() - whole;
    records.append(*bytes, 0, whole);
    result.unpacked.push_back(name);
  }

  fs::path recordFile = dataFolder / std::string(dearchivetext::RecordFile);
  std::error_code ec;
  // The old record file goes first, so a run that unpacks no records leaves none and recordFile
  // stays empty.
  fs::remove(recordFile, ec);
  if (!records.empty()) {
    writeFileAtomic(recordFile, records);
    result.recordFile = recordFile;
    result.records = static_cast<std::int64_t>(records.size() / TPhoneX::kSize);
  }
  return result;
}

void LoadDearchived(const fs::path& recordFile, const std::function<void(const std::vector<TPhoneX>&)>& show,
                    const MaintenanceEvents& events) {
  std::error_code ec;
  if (recordFile.empty() || !fs::exists(recordFile, ec)) return;
  std::vector<TPhoneX> records = readWorkingFile(recordFile);
  // Declared after the read, so a read that throws leaves the file in place; once read, the file
  // is removed even when show throws.
  struct RemoveAfter {
    const fs::path& file;
    ~RemoveAfter() {
      std::error_code e;
      fs::remove(file, e);
    }
  } removeAfter{recordFile};
  if (show) show(records);
  events.logLine(std::string(dearchivetext::EndLog), std::string(dearchivetext::Operation));
}

void RecordFeed::operator()(TPhoneX& data, bool& isValid, int& max) {
  // max is set to the full count on every call; once all records are served isValid is false and
  // data is left unchanged.
  max = static_cast<int>(records_.size());
  isValid = next_ < records_.size();
  if (isValid) data = records_[next_++];
}

}  // namespace zunda
