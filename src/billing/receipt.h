#pragma once
// The cash receipt ("Účtenka za telefonní hovor"): what it bills, its content and its four
// targets (the printer page model, the text listing, the HTML page, the RTF document from the
// template UCTERTF001). The guest account of the hotel reception issues the same receipt.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "billing/billingoutput.h"
#include "billing/supplier.h"
#include "core/daynumber.h"
#include "output/callsequence.h"

namespace zunda {

class CheckList;

struct ReceiptInput {
  std::string extensions;  // comma text of the distinct extensions, sorted
  std::string userName;    // the extension's name, the line's identifier, a guest
  long calls = 0;
  long impulses = 0;
  double price = 0;
  DayNumber arrivalDate = kNoDate;  // billed from; by default today 00:00
  DaySeconds arrivalTime = 0;
  bool generalUser = true;  // "Pobočka pro" (set) or "Host/pokoj" (clear)
  bool smallFont = false;
};

// The selection rule of the receipt and the pre-filled invoice: the checked rows, every row when
// none is checked; every check mark is cleared afterwards. Empty when the list has no rows (the
// host then shows kNoCheckedRecordsMessage).
std::vector<std::size_t> takeBillingSelection(CheckList& list);

// Whether a call was made at or after an arrival: a guest pays for the calls from the arrival on,
// not for those of the room's previous guest. Every call counts when the arrival has no date, and
// so does a call without a date (it cannot be placed); a call without a time counts as made at the
// start of its day, and an arrival without a time as made at 00:00.
bool callFromArrival(const TPhoneX& call, DayNumber arrivalDate, DaySeconds arrivalTime);

// The arrival a receipt is billed from.
struct Arrival {
  DayNumber date = kNoDate;
  DaySeconds time = 0;
};

// The receipt of selected calls; `price` gives a call's summed listing price. With an arrival only
// the calls from the arrival on are counted and summed (the extensions are those of every selected
// call) and the receipt shows that arrival; without one it shows today 00:00.
ReceiptInput receiptOfCalls(const CallSequence& calls, std::string_view userName,
                            const std::function<double(const TPhoneX&)>& price,
                            std::optional<Arrival> from = std::nullopt);

// The values of the receipt dialog (TVystavenaUctenka) as typed; OK returns them with the count
// and the impulses truncated to integers and the price read from its text.
struct ReceiptDialogValues {
  std::string extensions, userName, calls, price, impulses;
  std::string arrivalDate, arrivalTime;
  bool generalUser = true, smallFont = false;
};
ReceiptDialogValues receiptDialogValues(const ReceiptInput& input, const TConfig& config);
// False with the input unchanged when the price or the arrival is not readable.
bool applyReceiptDialog(const ReceiptDialogValues& values, const TConfig& config, ReceiptInput& input);
// A count field truncated to a whole number (blanks and a trailing unit such as " ks" ignored).
long truncatedCount(std::string_view text);

// "Neděle" ... "Sobota": entry (day number + 6) mod 7.
std::string_view czechWeekdayName(DayNumber day);
// "Účtenka za telefonní hovor", with "y" for two calls or more.
std::string receiptTitle(long calls);

// Everything the receipt says, in reading order.
struct ReceiptContent {
  std::string heading;
  std::string weekday, date, time;  // of issue
  std::string title;
  bool generalUser = true;
  std::string userName, extensions;
  long calls = 0, impulses = 0;
  std::string arrival;       // date and time formats
  std::string arrivalShort;  // short date and short time
  std::string price;         // money text and currency label
  std::vector<std::string> operatorLines;  // name (or contact), address, "Telef.: ", "IČ: " [+ " Plátce DPH"]
  std::string operatorName;  // name + " (" + contact + ")", either alone when the other is empty
  std::string operatorAddress, operatorPhone, operatorIco;
  std::string issuedBy;      // the program's current user
};
ReceiptContent receiptContent(const ReceiptInput& input, const TgetDodDataRec& supplier, std::string_view issuedBy,
                              const TConfig& config, DayNumber today, DaySeconds now);

std::vector<std::string> receiptTextLines(const ReceiptContent& c);
void writeReceiptHtml(const ReceiptContent& c, const fs::path& path);
void writeReceiptRtf(const ReceiptContent& c, const DocumentAuthor& author, const TConfig& config, DayNumber today,
                     DaySeconds now, const fs::path& path);
std::vector<std::string> receiptTemplateLines();
// Font sizes small / normal (normal = small + 2): heading 11 bold, issue line 9, title 13, the
// name and call lines 10, "Provozovatel: " 10, operator lines 8, "Vystavil:" 9.
PrintJob printReceipt(const ReceiptContent& c, bool smallFont, const PrintMetrics& metrics);

// Issuing the receipt: every chosen target in the fixed order (RTF, printer, HTML, text listing).
WrittenFiles writeReceipt(const ReceiptInput& input, const TgetDodDataRec& supplier, std::string_view issuedBy,
                          const TTargetOfPrintRec& targets, const BillingOutput& output);

}  // namespace zunda
