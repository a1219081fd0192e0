/*
 * Keeps the reception's guest book: one record per room extension, read from and written to the
 * RCP lines of the configuration data. Sums are built by resetSums and then push for each call.
 * push only adds, and only for calls made from the room's arrival on. Check-in, vacating and
 * resetting edit a room in place. A guest account sums the rooms named in its comma text and
 * becomes a receipt input. Two file helpers take the capture file away for reloading and mark a
 * room's calls deleted in the working file.
 */
#include "billing/reception.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/config.h"
#include "base/configdata.h"
#include "base/workingfile.h"
#include "core/commatext.h"
#include "core/error.h"
#include "core/picture.h"
#include "core/strutil.h"
#include "views/filterform.h"

namespace zunda {

namespace receptionmsg {
std::string clearQuestion(std::string_view rooms) {
  return "Přejete si vymazat účet \"" + std::string(rooms) + "\" hosta?\r\n(záznamy o hovorech budou odstraněny)";
}
}  // namespace receptionmsg

// A vacant room in the nine-field layout rcpLines writes. Arrival date, arrival time and both
// reserved values are -1; calls, impulses and price are 0; then comes the vacant guest name.
std::string GuestBook::vacantLine(std::string_view extension) {
  return toCommaText({std::string(extension)}) + ",-1,-1,-1,-1,0,0,0," + std::string(kVacantRoom);
}

// Blank lines are skipped, and a missing or unreadable number reads as -1. A line with fewer than
// nine fields gets the vacant guest name. Fields 5 to 7, the stored sums, are not read from the
// line.
GuestBook GuestBook::fromRcpLines(const std::vector<std::string>& rcp) {
  GuestBook book;
  for (const auto& line : rcp) {
    if (trimView(line).empty()) continue;
    const auto f = parseCommaText(line);
    auto at = [&](std::size_t i) { return i < f.size() ? f[i] : std::string(); };
    auto num = [&](std::size_t i) { return toInt(at(i)).value_or(-1); };
    TRecepceRec r;
    r.extension = at(0);
    r.arrivalDate = num(1);
    r.arrivalTime = num(2);
    r.reserved1 = num(3);
    r.reserved2 = num(4);
    r.guest = f.size() > 8 ? f[8] : std::string(kVacantRoom);
    book.rooms_.push_back(std::move(r));
  }
  return book;
}

GuestBook GuestBook::load(ConfigData& data) {
  // all_of is true for an empty RCP as well. In that case the book is rebuilt from INT's extension
  // lines with every room vacant, and the rebuilt lines replace data.RCP.
  const bool empty =
      std::all_of(data.RCP.begin(), data.RCP.end(), [](const std::string& l) { return trimView(l).empty(); });
  if (empty) {
    data.RCP.clear();
    for (const auto& line : data.INT) {
      const std::string ext = parseExtensionLine(line).extension;
      if (!ext.empty()) data.RCP.push_back(vacantLine(ext));
    }
  }
  return fromRcpLines(data.RCP);
}

TRecepceRec* GuestBook::room(std::string_view extension) {
  // Exact, case-sensitive comparison; the first matching room wins. The pointer points into rooms_
  // and stays valid while no room is added.
  auto it = std::find_if(rooms_.begin(), rooms_.end(), [&](const TRecepceRec& r) { return r.extension == extension; });
  return it == rooms_.end() ? nullptr : &*it;
}

const TRecepceRec* GuestBook::room(std::string_view extension) const {
  return const_cast<GuestBook*>(this)->room(extension);
}

void GuestBook::push(const TPhoneX& record, double price) {
  TRecepceRec* r = room(record.extension());
  // These calls are not summed. Calls of an extension without a room are counted in withoutRoom_,
  // and calls before the arrival in beforeArrival_.
  if (!r) {
    ++withoutRoom_;
    return;
  }
  // The guest pays from the arrival on; earlier calls of the room were a previous guest's.
  if (!callFromArrival(record, r->arrivalDate, r->arrivalTime)) {
    ++beforeArrival_;
    return;
  }
  ++r->calls;
  r->impulses += record.impulses();
  r->price += price;
  r->firstCall = std::min(r->firstCall, record.date());
  r->lastCall = std::max(r->lastCall, record.date());
}

void GuestBook::resetSums() {
  for (auto& r : rooms_) {
    r.calls = 0;
    r.impulses = 0;
    r.price = 0;
    r.firstCall = kFirstCallStart;
    r.reserved3 = -1;
    r.lastCall = kNoDate;
    r.reserved4 = 86399;
  }
  withoutRoom_ = 0;
  beforeArrival_ = 0;
}

std::vector<std::string> GuestBook::rcpLines() const {
  std::vector<std::string> lines;
  for (const auto& r : rooms_) {
    // The nine fields are written in the order fromRcpLines reads them.
    lines.push_back(toCommaText({r.extension, std::to_string(r.arrivalDate), std::to_string(r.arrivalTime),
                                 std::to_string(r.reserved1), std::to_string(r.reserved2), std::to_string(r.calls),
                                 std::to_string(r.impulses), formatDouble(r.price), r.guest}));
  }
  return lines;
}

void GuestBook::store(ConfigData& data) const { data.RCP = rcpLines(); }

std::vector<std::string> GuestBook::roomList() const {
  std::vector<std::string> out;
  for (const auto& r : rooms_) out.push_back(r.extension + ";" + r.guest);
  return out;
}

std::vector<std::string> GuestBook::bookRows(const TConfig& config) const {
  std::vector<std::string> out;
  for (const auto& r : rooms_) {
    const std::string arrival =
        trim(formatDate(r.arrivalDate, dateFormatOf(config)) + " " + formatTime(r.arrivalTime, timeFormatOf(config)));
    out.push_back(r.extension + "\t" + r.guest + "\t" + arrival);
  }
  return out;
}

bool GuestBook::checkIn(std::string_view extension, std::string_view guest, std::string_view dateText,
                        std::string_view timeText, const TConfig& config) {
  const std::string name = trim(guest);
  if (name.empty() || name == kVacantRoom) return false;
  TRecepceRec* r = room(extension);
  if (!r) return false;
  r->guest = name;
  // An unreadable date still checks the guest in, with no arrival date, so every call of the room
  // then counts for that guest.
  r->arrivalDate = parseDatePicture(trim(dateText), dateFormatOf(config)).value_or(kNoDate);
  // The time box holds hours and minutes; a full time with seconds is read as well.
  const std::string tf = timeFormatOf(config);
  // The first five characters of the time format are tried first. Text longer than five
  // characters, or text that fails, is read with the whole format: "14:30" gives hours and
  // minutes, "14:30:15" also seconds.
  auto t = parseTimePicture(trim(timeText), tf.substr(0, 5));
  if (!t || trim(timeText).size() > 5) t = parseTimePicture(trim(timeText), tf);
  r->arrivalTime = t ? t->seconds() : kNoTime;
  return true;
}

bool GuestBook::vacate(std::string_view extension) {
  TRecepceRec* r = room(extension);
  if (!r) return false;
  // Vacating clears only the guest and the arrival. resetRoom also clears the reserved values and
  // the sums.
  r->guest = kVacantRoom;
  r->arrivalDate = kNoDate;
  r->arrivalTime = kNoTime;
  return true;
}

void GuestBook::resetRoom(std::string_view extension) {
  TRecepceRec* r = room(extension);
  if (!r) return;
  r->guest = kVacantRoom;
  r->arrivalDate = kNoDate;
  r->arrivalTime = kNoTime;
  r->reserved1 = -1;
  r->reserved2 = -1;
  r->calls = 0;
  r->impulses = 0;
  r->price = 0;
}

std::vector<std::string> roomsOf(std::string_view roomsText) {
  std::vector<std::string> out;
  // " 101, ,102" gives 101 and 102, because items are trimmed and empty ones dropped.
  for (const auto& item : split(roomsText, ',')) {
    std::string r = trim(item);
    if (!r.empty()) out.push_back(std::move(r));
  }
  return out;
}

ReceptionAccount openReceptionAccount(const GuestBook& book, std::string_view extension) {
  ReceptionAccount a;
  a.rooms = extension;
  if (const TRecepceRec* r = book.room(extension)) a.guest = r->guest;
  recomputeReceptionAccount(book, a);
  return a;
}

void recomputeReceptionAccount(const GuestBook& book, ReceptionAccount& a) {
  a.calls = 0;
  a.impulses = 0;
  a.price = 0;
  // A room not in the book adds nothing, and a room listed twice is summed twice.
  for (const auto& room : roomsOf(a.rooms)) {
    if (const TRecepceRec* r = book.room(room)) {
      a.calls += r->calls;
      a.impulses += r->impulses;
      a.price += r->price;
    }
  }
}

ReceptionAccount acceptReceptionAccount(const ReceptionAccount& account) {
  ReceptionAccount a = account;
  // The price is truncated toward zero, so 123.90 becomes 123.
  a.price = std::trunc(a.price);
  return a;
}

ReceiptInput guestAccountReceipt(const GuestBook& book, const ReceptionAccount& a) {
  ReceiptInput in;
  in.extensions = a.rooms;
  in.userName = a.guest;
  in.calls = a.calls;
  in.impulses = a.impulses;
  in.price = a.price;
  in.generalUser = a.generalUser;
  in.smallFont = a.smallFont;
  in.arrivalDate = kNoDate;
  in.arrivalTime = kNoTime;
  // The arrival comes from the first listed room only. With no listed room, or an unknown one, the
  // receipt has no arrival.
  const auto rooms = roomsOf(a.rooms);
  if (!rooms.empty()) {
    if (const TRecepceRec* r = book.room(rooms.front())) {
      in.arrivalDate = r->arrivalDate;
      in.arrivalTime = r->arrivalTime;
    }
  }
  return in;
}

std::optional<fs::path> reloadCaptureFile(const fs::path& captureFile, const fs::path& savFile) {
  std::error_code ec;
  if (captureFile.empty() || !fs::is_regular_file(captureFile, ec)) return std::nullopt;
  fs::path waiting = captureFile;
  // Without an earlier ".RS$" file, the capture file is renamed straight to the waiting file.
  waiting.replace_extension(".RS$");
  // The capture file is taken away by one rename first, so a block the capture program appends
  // meanwhile goes to a new capture file rather than being lost. A ".RS$" file of an earlier
  // reload that was not loaded yet is kept: the new calls are appended to it.
  const bool merge = fs::exists(waiting, ec);
  fs::path taken = waiting;
  if (merge) taken += ".part";
  fs::rename(captureFile, taken, ec);
  // A failed rename throws before any content is read or copied.
  if (ec) throw FileError(captureFile.string(), "nelze přejmenovat: " + ec.message());
  const std::string content = readFileOrThrow(taken);
  if (merge) {
    appendToFile(waiting, content);
    fs::remove(taken, ec);
  }
  // savFile also receives every reloaded block. The waiting path is returned both with and without
  // merging.
  appendToFile(savFile, content);
  return waiting;
}

std::int64_t markRoomCallsDeleted(const fs::path& workingFile, const std::vector<std::string>& rooms) {
  std::error_code ec;
  if (rooms.empty() || !fs::exists(workingFile, ec)) return 0;
  std::vector<std::string> upper;
  // Both sides go through upperCz, so room names match regardless of case.
  for (const auto& r : rooms) upper.push_back(upperCz(r));
  std::int64_t marked = 0;
  WorkingFile file(workingFile);
  file.replay([&](std::int64_t, TPhoneX& record) {
    // Already deleted records are skipped, so they are not counted again. The callback returns
    // true only for the records it marks.
    if (record.status() == TPhoneX::kStatusDeleted) return false;
    const std::string ext = upperCz(record.extension());
    if (std::find(upper.begin(), upper.end(), ext) == upper.end()) return false;
    record.setStatus(TPhoneX::kStatusDeleted);
    ++marked;
    return true;
  });
  file.flush();
  file.close();
  return marked;
}

}  // namespace zunda
