// zunda-cli guests: the hotel reception's guest book without the window: list the rooms with their
// guests and the sums of their calls, check a guest in, empty a record, issue a guest's account and
// clear rooms (their calls are removed from the working file).
#include <algorithm>
#include <ostream>

#include "app/cli/billingcli.h"
#include "app/cli/callselection.h"
#include "app/cli/command.h"
#include "base/programfiles.h"
#include "billing/invoiceamounts.h"
#include "billing/reception.h"
#include "core/picture.h"
#include "core/strutil.h"
#include "output/charpad.h"
#include "output/listingprices.h"
#include "views/filterform.h"

namespace zunda::cli {
namespace {

// The guest book of the work folder with the sums of the selected calls pushed into it.
GuestBook bookWithCalls(CallSelection& sel) {
  GuestBook book = GuestBook::load(sel.ws.data);
  const ListingServices services = tariffListingServices(sel.ws.config, sel.lists);
  for (std::size_t i : sel.selected) book.push(sel.records[i], services.price(sel.records[i]).summedPrice);
  return book;
}

int list(Context& ctx) {
  const std::string format = ctx.args.option("--format").value_or("text");
  if (format != "text" && format != "tsv") throw UsageError("--format must be text or tsv");
  CallSelection sel = selectCalls(ctx);
  if (ctx.args.positional().size() != 1) throw UsageError("list takes no arguments");
  const GuestBook book = bookWithCalls(sel);
  const TConfig& c = sel.ws.config;
  const auto rows = book.bookRows(c);
  if (format == "tsv") {
    ctx.out << "room\tguest\tarrival\tcalls\timpulses\tprice\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const TRecepceRec& r = book.rooms()[i];
      ctx.out << rows[i] << '\t' << r.calls << '\t' << r.impulses << '\t' << fixed2(r.price) << '\n';
    }
    return 0;
  }
  ctx.out << padRightChars("Pobočka", 9) << padRightChars("Host/Pokoj", 32) << padRightChars("Příchod", 20)
          << "Hovorů       Cena\n";
  for (const auto& r : book.rooms()) {
    const std::string arrival = trim(formatDate(r.arrivalDate, "dd.mm.yyyy") + " " + formatTime(r.arrivalTime, "hh:mm"));
    ctx.out << padRightChars(r.extension, 9) << padRightChars(r.guest, 32) << padRightChars(arrival, 20)
            << padLeftChars(std::to_string(r.calls), 6) << padLeftChars(fixed2(r.price), 11) << '\n';
  }
  return 0;
}

int checkin(Context& ctx) {
  const auto arrival = arrivalOption(ctx.args);
  const auto pos = ctx.args.positional();
  if (pos.size() != 3) throw UsageError("checkin ROOM NAME [--arrival \"DATE HH:MM\"]");
  Workspace ws = Workspace::open();
  GuestBook book = GuestBook::load(ws.data);
  if (!book.room(pos[1])) {
    ctx.err << "zunda-cli guests: there is no room " << pos[1] << "\n";
    return 1;
  }
  // The arrival as the book's boxes take it: the date and the time in the configured formats.
  std::string dateText = formatDate(today(), dateFormatOf(ws.config));
  std::string timeText = formatTime(timeOfDayNow(), timeFormatOf(ws.config));
  if (arrival) {
    auto words = split(trim(*arrival), ' ');
    words.erase(std::remove(words.begin(), words.end(), std::string()), words.end());
    if (words.empty() || words.size() > 2) throw UsageError("--arrival expects \"DATE [HH:MM]\"");
    if (words[0].find('-') != std::string::npos) {
      auto d = parseDatePicture(words[0], "yyyy-mm-dd");
      if (!d) throw UsageError("--arrival: not a date: " + words[0]);
      dateText = formatDate(*d, dateFormatOf(ws.config));
    } else {
      dateText = words[0];
    }
    timeText = words.size() == 2 ? words[1] : formatTime(0, timeFormatOf(ws.config));
  }
  if (!book.checkIn(pos[1], pos[2], dateText, timeText, ws.config)) {
    ctx.err << "zunda-cli guests: a guest needs a name other than " << kVacantRoom << "\n";
    return 1;
  }
  book.store(ws.data);
  ws.save();
  const TRecepceRec& r = *book.room(pos[1]);
  ctx.out << "Room " << r.extension << ": " << r.guest << ", arrival "
          << (r.arrivalDate < 0 ? std::string("not set") : isoDate(r.arrivalDate) + " " + isoTime(r.arrivalTime))
          << "\n";
  return 0;
}

int vacate(Context& ctx) {
  const auto pos = ctx.args.positional();
  if (pos.size() != 2) throw UsageError("vacate ROOM");
  Workspace ws = Workspace::open();
  GuestBook book = GuestBook::load(ws.data);
  if (!book.vacate(pos[1])) {
    ctx.err << "zunda-cli guests: there is no room " << pos[1] << "\n";
    return 1;
  }
  book.store(ws.data);
  ws.save();
  ctx.out << "Room " << pos[1] << " is " << kVacantRoom << "\n";
  return 0;
}

int account(Context& ctx) {
  const bool general = ctx.args.flag("--general");
  const bool small = ctx.args.flag("--small");
  const std::string by = issuedBy(ctx.args);
  FileTargets targets = fileTargets(ctx.args, "text,html,rtf");
  CallSelection sel = selectCalls(ctx);
  const auto pos = ctx.args.positional();
  if (pos.size() != 2) throw UsageError("account ROOMS (e.g. 21 or 21,22)");
  const GuestBook book = bookWithCalls(sel);
  const auto rooms = roomsOf(pos[1]);
  if (rooms.empty() || !book.room(rooms.front())) {
    ctx.err << "zunda-cli guests: there is no room " << pos[1] << "\n";
    return 1;
  }
  ReceptionAccount a = openReceptionAccount(book, rooms.front());
  a.rooms = pos[1];
  recomputeReceptionAccount(book, a);
  a.generalUser = general;
  a.smallFont = small;
  const ReceiptInput in = guestAccountReceipt(book, acceptReceptionAccount(a));
  const BillingOutput out = billingOutput(sel.ws.config);
  const TgetDodDataRec supplier = supplierOf(sel.ws);
  if (!targets.any) {
    for (const auto& line : receiptTextLines(receiptContent(in, supplier, by, sel.ws.config, out.today, out.now)))
      ctx.out << line << "\n";
    return 0;
  }
  reportWritten(ctx, writeReceipt(in, supplier, by, targets.rec, out));
  return 0;
}

int clear(Context& ctx) {
  const bool yes = ctx.args.flag("--yes");
  const auto file = ctx.args.option("--file");
  const auto pos = ctx.args.positional();
  if (pos.size() != 2) throw UsageError("clear ROOMS --yes");
  Workspace ws = Workspace::open();
  GuestBook book = GuestBook::load(ws.data);
  const auto rooms = roomsOf(pos[1]);
  for (const auto& r : rooms) {
    if (!book.room(r)) {
      ctx.err << "zunda-cli guests: there is no room " << r << "\n";
      return 1;
    }
  }
  if (!yes) {
    ctx.err << receptionmsg::clearQuestion(pos[1]) << "\nzunda-cli guests: add --yes to clear\n";
    return 1;
  }
  const fs::path workingFile = file ? fs::path(*file) : ProgramFiles::instance().FileOfKind("tf");
  const std::int64_t marked = markRoomCallsDeleted(workingFile, rooms);
  if (marked > 0) {
    for (const auto& r : rooms) book.resetRoom(r);
    book.store(ws.data);
    ws.save();
  }
  ctx.out << "Removed " << marked << " calls of " << pos[1] << (marked > 0 ? "; the rooms are vacant" : "") << "\n";
  return 0;
}

int runGuests(Context& ctx) {
  const auto& args = ctx.args.remaining();
  if (args.empty() || startsWith(args.front(), "-"))
    throw UsageError("expected list, checkin, vacate, account or clear first");
  const std::string sub = args.front();
  if (sub == "list") return list(ctx);
  if (sub == "checkin") return checkin(ctx);
  if (sub == "vacate") return vacate(ctx);
  if (sub == "account") return account(ctx);
  if (sub == "clear") return clear(ctx);
  throw UsageError("unknown subcommand " + sub);
}

ZUNDA_CLI_COMMAND("guests",
                  "list [FILTER OPTIONS] [--format text|tsv] | checkin ROOM NAME [--arrival \"DATE HH:MM\"] | "
                  "vacate ROOM | account ROOMS [FILTER OPTIONS] [--general] [--small] [--issued-by NAME] "
                  "[--text|--html|--rtf FILE] | clear ROOMS --yes [--file WORKINGFILE]",
                  "the hotel reception's guest book: rooms, check-in, a guest's account, clearing rooms",
                  std::string("The guest book is the [RCP] section of the work folder's configuration data file, one\n"
                              "room per extension (filled with vacant rooms \"<VOLNO>\" on first use).\n"
                              "  list      rooms, guests, arrivals and the number and summed price of each room's\n"
                              "            calls among the selected calls of the working file\n"
                              "  checkin   puts a guest into a room (arrival now unless --arrival \"2024-04-08 14:30\")\n"
                              "  vacate    empties a room's record (\"Vyprázdni záznam\"); its calls stay\n"
                              "  account   the guest's receipt over the rooms named (\"21,22\" sums both rooms); the\n"
                              "            price is billed in whole currency units; printed, or written with --text,\n"
                              "            --html, --rtf FILE\n"
                              "  clear     removes the rooms' calls from the working file (status 3, rewritten in\n"
                              "            place) and makes the rooms vacant; asks for --yes\n\n") +
                      kFilterOptionsHelp,
                  runGuests);

}  // namespace
}  // namespace zunda::cli
