#pragma once
// Hotel reception accounting: the guest book (one guest record per room = extension), kept in the
// [RCP] section of the configuration data file, the sums of the rooms' calls while guests stay,
// the reception account over a rooms text, reloading the capture file and clearing a room.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/phonex.h"
#include "billing/receipt.h"
#include "core/daynumber.h"
#include "core/safefile.h"

namespace zunda {

struct TConfig;
class ConfigData;

inline constexpr std::string_view kVacantRoom = "<VOLNO>";
inline constexpr DayNumber kFirstCallStart = 876581;  // 31 December 3999

namespace receptionmsg {
inline constexpr std::string_view ModeOn = "Zahájení práce funkce Recepce";
inline constexpr std::string_view ModeOff = "Ukončení práce funkce Recepce";
inline constexpr std::string_view VacateQuestion = "Opravdu si přejete vyprázdnit záznam ?";
inline constexpr std::string_view TitleHotel = "HOTEL";
inline constexpr std::string_view TitleTariff = "TARIF";
// "Přejete si vymazat účet \"%s\" hosta?" CR LF "(záznamy o hovorech budou odstraněny)"
std::string clearQuestion(std::string_view rooms);
}  // namespace receptionmsg

struct TRecepceRec {
  std::string extension;
  std::string guest{kVacantRoom};
  std::int32_t calls = 0;
  std::int32_t impulses = 0;
  double price = 0;
  std::int32_t reserved1 = -1, reserved2 = -1;
  DayNumber arrivalDate = kNoDate;
  DaySeconds arrivalTime = kNoTime;
  DayNumber firstCall = kFirstCallStart;
  std::int32_t reserved3 = -1;
  DayNumber lastCall = kNoDate;
  std::int32_t reserved4 = 86399;
};

class GuestBook {
 public:
  // Rebuilds the records from the [RCP] lines: extension, arrival, the two reserved values and the
  // guest are taken over; the sums start afresh. An empty section is first filled from the
  // extension list with one vacant room per extension.
  static GuestBook load(ConfigData& data);
  static GuestBook fromRcpLines(const std::vector<std::string>& rcp);
  // The vacant line of a room: extension + ",-1,-1,-1,-1,0,0,0,<VOLNO>".
  static std::string vacantLine(std::string_view extension);

  const std::vector<TRecepceRec>& rooms() const { return rooms_; }
  TRecepceRec* room(std::string_view extension);
  const TRecepceRec* room(std::string_view extension) const;

  // A call pushed by the engine: added to its room (price = its summed listing price) when it was
  // made from the guest's arrival on (callFromArrival); a call of an extension without a room, or
  // one made before the arrival, is only counted.
  void push(const TPhoneX& record, double price);
  std::int64_t callsWithoutRoom() const { return withoutRoom_; }
  std::int64_t callsBeforeArrival() const { return beforeArrival_; }
  // Sums back to zero before the loaded calls are pushed again.
  void resetSums();

  // The [RCP] lines: extension, arrival date, arrival time, reserved 1, reserved 2, calls,
  // impulses, price (default float form), guest.
  std::vector<std::string> rcpLines() const;
  // Writes them into the section.
  void store(ConfigData& data) const;
  // The room list of the extension tab: extension ";" guest.
  std::vector<std::string> roomList() const;
  // The rows of the book: room, guest, arrival (date " " time), separated by TAB.
  std::vector<std::string> bookRows(const TConfig& config) const;

  // "Uprav": stores name, date and time into the room; nothing happens (false) when the name is
  // empty or "<VOLNO>" or there is no such room. An invalid date or time is stored as -1.
  bool checkIn(std::string_view extension, std::string_view guest, std::string_view dateText,
               std::string_view timeText, const TConfig& config);
  // "Vyprázdni záznam": the room becomes vacant, arrival -1.
  bool vacate(std::string_view extension);
  // After clearing a room: vacant, arrival -1, reserved -1 and the sums 0.
  void resetRoom(std::string_view extension);

 private:
  std::vector<TRecepceRec> rooms_;
  std::int64_t withoutRoom_ = 0;
  std::int64_t beforeArrival_ = 0;
};

// The rooms of a rooms text: comma-separated, blanks trimmed, empty items dropped.
std::vector<std::string> roomsOf(std::string_view roomsText);

// The reception account (TReceptAccount): the receipt fields without the arrival box.
struct ReceptionAccount {
  std::string rooms;
  std::string guest;
  long calls = 0;
  long impulses = 0;
  double price = 0;
  bool generalUser = true;
  bool smallFont = false;
};
// Opens on a room with its guest and sums.
ReceptionAccount openReceptionAccount(const GuestBook& book, std::string_view extension);
// Every change of the rooms field: calls, price and impulses become the sums over the rooms named.
void recomputeReceptionAccount(const GuestBook& book, ReceptionAccount& account);
// What OK returns: calls and price truncated to whole numbers (the guest account bills whole
// currency units), the rest as it stands.
ReceptionAccount acceptReceptionAccount(const ReceptionAccount& account);
// The receipt of the guest account: name line = guest, extensions = rooms text, the room's
// arrival (of the first room named).
ReceiptInput guestAccountReceipt(const GuestBook& book, const ReceptionAccount& accepted);

// "Obnov": when the capture file is set and exists, it is renamed to the same name with the
// extension ".RS$" and its content appended byte for byte to the ".sav" file (created when
// missing). A ".RS$" file still waiting from an earlier reload is kept: the new content is
// appended to it instead of replacing it. Returns the file to load, or nothing.
std::optional<fs::path> reloadCaptureFile(const fs::path& captureFile, const fs::path& savFile);

// "Vymaž" in the working file: every record whose extension equals one of the rooms
// (case-insensitive) gets the status 3 (removed) and is rewritten in place. Returns how many
// records were marked.
std::int64_t markRoomCallsDeleted(const fs::path& workingFile, const std::vector<std::string>& rooms);

}  // namespace zunda
