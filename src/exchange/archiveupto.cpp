/*
 * Archives a working file up to a day. The whole file is read into memory and the user confirms
 * twice. The file is then copied to the first free backup name, and only after that is it
 * rewritten with the records dated after the chosen day.
 */
#include "exchange/archiveupto.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "base/workingfile.h"

namespace zunda {

std::vector<DayNumber> datesOfRecords(const std::vector<TPhoneX>& records) {
  std::set<DayNumber> dates;
  for (const auto& r : records)
    if (r.date() >= 0) dates.insert(r.date());
  return {dates.begin(), dates.end()};
}

fs::path archiveBackupName(const fs::path& workingFile) {
  for (int n = 1;; ++n) {
    fs::path candidate = workingFile;
    // For "calls.tf" the candidates are "calls.tf.zaloha_1.tfz", "calls.tf.zaloha_2.tfz" and so
    // on. The loop has no upper bound.
    candidate.replace_extension(".tf.zaloha_" + std::to_string(n) + ".tfz");
    std::error_code ec;
    if (!fs::exists(candidate, ec)) return candidate;
  }
}

ArchiveResult archiveUpToDate(const fs::path& workingFile, DayNumber upTo, const MaintenanceEvents& events) {
  ArchiveResult result;
  std::vector<TPhoneX> records = readWorkingFile(workingFile);
  result.total = static_cast<std::int64_t>(records.size());
  // Records dated exactly on upTo are counted as archived.
  result.archived = std::count_if(records.begin(), records.end(), [&](const TPhoneX& r) { return r.date() <= upTo; });

  if (!events.confirm("Opravdu si přejete archivovat záznamy do uvedeného datumu?")) return result;
  char question[256];
  std::snprintf(question, sizeof question, "Opravdu si přejete archivovat %lld záznamů z %lld?",
                static_cast<long long>(result.archived), static_cast<long long>(result.total));
  if (!events.confirm(question)) return result;

  // The backup is a complete copy made before anything changes; the working file is then replaced
  // in one step, so that an interruption never leaves the program without its file.
  result.backup = archiveBackupName(workingFile);
  std::error_code ec;
  // copy_options::none fails rather than overwrite, so a file that took the name after the check
  // is not clobbered. A partial copy is removed.
  fs::copy_file(workingFile, result.backup, fs::copy_options::none, ec);
  if (ec) {
    fs::remove(result.backup, ec);
    events.tell("Záloha se nezdařila.", MessageKind::Error);
    result.backup.clear();
    return result;
  }
  events.tell("Původní soubor byl zálohován do " + result.backup.string() + ".\r\nNyní dojde k vlastnímu zápisu.");
  std::vector<TPhoneX> kept;
  // archived counts a subset of records, so this subtraction cannot go below zero.
  kept.reserve(records.size() - static_cast<std::size_t>(result.archived));
  for (const auto& r : records)
    if (r.date() > upTo) kept.push_back(r);
  writeWorkingFile(workingFile, kept);
  result.done = true;
  events.tell("Požadované záznamy byly úspěšně archivovány!");
  return result;
}

}  // namespace zunda
