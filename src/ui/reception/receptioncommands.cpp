/*
 * Handles the hotel reception commands: switching reception mode on, the guest book, reloading the
 * capture file, the guest account with its receipt, and clearing rooms. route enables the mode
 * switch only while the mode is off and the other four only while it is on, as read from the
 * Reception bit of the engine configuration. bookWithCalls loads the book from the engine data and
 * adds the priced calls of the open view, and the account and guest-book commands work on that
 * book. lastRooms_ carries the rooms of the last accepted account over to clearRoom, which falls
 * back to currentRoom when it is empty.
 */
#include "ui/reception/receptioncommands.h"

#include "billing/supplier.h"
#include "core/strutil.h"
#include "engine/tarificator.h"
#include "ui/common/commandcontext.h"
#include "ui/common/commandrouter.h"
#include "ui/common/loadaccess.h"
#include "ui/common/viewaccess.h"
#include "ui/filter/fieldaids.h"
#include "ui/reception/guestbookdialog.h"
#include "ui/reception/receptionaccountdialog.h"
#include "ui/reception/receptionoutput.h"

namespace zunda::ui {

ReceptionCommands::ReceptionCommands(CommandContext& context, ViewAccess& views, LoadAccess& loads)
    : ctx_(context), views_(views), loads_(loads) {}

void ReceptionCommands::route(CommandRouter& r) {
  r.route(
      "actionRecepce", [this] { startReception(); }, [this] { return !receptionMode(); });
  auto inMode = [this] { return receptionMode(); };
  r.route(
      "spiHotelListOfClients", [this] { guestBook(); }, inMode);
  r.route(
      "spiHotelReloadDataformRS", [this] { reload(); }, inMode);
  r.route(
      "spiHotelEraseOfClientsList", [this] { clearRoom(); }, inMode);
  r.route(
      "spiHotelClientAccount", [this] { account(); }, inMode);
}

bool ReceptionCommands::receptionMode() const {
  return (ctx_.engine().config().optParameters & opt::Reception) != 0;
}

void ReceptionCommands::startReception() {
  if (ctx_.busy() || receptionMode()) return;
  TTarificator& engine = ctx_.engine();
  if (views_.isViewOpen()) views_.CloseView();
  // The view is closed before the bit is set, so it reopens below under reception mode.
  engine.config().optParameters |= opt::Reception;
  GuestBook::load(engine.data());  // a first use fills [RCP] with one vacant room per extension
  // Rooms remembered from an earlier session must not be cleared by mistake in this one.
  lastRooms_.clear();
  ctx_.log(qs(receptionmsg::ModeOn));
  // The command states are refreshed so the router re-evaluates the mode predicates at once.
  ctx_.commandStatesChanged();
  // The working "zu" file is opened only if no view is open at this point.
  if (!views_.isViewOpen()) loads_.OpenForView(qs(engine.files().FileOfKind("zu").string()), true);
}

GuestBook ReceptionCommands::bookWithCalls() {
  GuestBook book = GuestBook::load(ctx_.engine().data());
  const ListingLayout* layout = views_.layout();
  // Without an open view or a layout the book is returned without calls.
  if (!views_.isViewOpen() || !layout) return book;
  const RecordStore& store = views_.views().store();
  const CheckList& general = views_.views().general();
  for (std::size_t i = 0; i < general.size(); ++i) {
    const TPhoneX& r = store[general.recordIndex(i)];
    // Each call of the general list is added with its summed price, so the sums follow the view's
    // current filter.
    book.push(r, layout->price(r).summedPrice);
  }
  return book;
}

std::string ReceptionCommands::currentRoom(const GuestBook& book) {
  // The first record of view 1's list is used only when that view is active and its extension is a
  // room in the book.
  if (views_.isViewOpen() && views_.ActiveView() == 1) {
    const CheckList* list = views_.checkList(1);
    if (list && list->size() > 0) {
      const std::string ext = trim(views_.views().store()[list->recordIndex(0)].extension());
      if (book.room(ext)) return ext;
    }
  }
  // After that the first occupied room is chosen, then the first room, and an empty book gives an
  // empty string.
  for (const TRecepceRec& r : book.rooms())
    if (r.guest != kVacantRoom) return r.extension;
  return book.rooms().empty() ? std::string() : book.rooms().front().extension;
}

void ReceptionCommands::guestBook() {
  if (ctx_.busy()) return;
  TTarificator& engine = ctx_.engine();
  GuestBook book = bookWithCalls();
  if (!EditGuestBook(book, engine.config(), ctx_.dialogParent())) return;
  // The book is stored only when EditGuestBook reports a change.
  book.store(engine.data());
  // The book is written at once: a guest checked in must not wait for the end of the program.
  engine.SaveAllDat();
  if (views_.isViewOpen()) loads_.Refilter();  // the extension tab lists the rooms anew
}

bool ReceptionCommands::reload() {
  if (ctx_.busy()) return false;
  const ProgramFiles& files = ctx_.engine().files();
  std::optional<fs::path> file;
  try {
    // Both errors and a missing file return false; an error is also shown to the user.
    file = reloadCaptureFile(files.FileOfKind("zu"), files.FileOfKind("sav"));
  } catch (const std::exception& e) {
    ctx_.message(QStringLiteral("WAVESND37"), qs(e.what()), MessageKind::Error);
    return false;
  }
  if (!file) return false;
  // The ".RS$" file moves into the backup folder once loaded; its lines stay in the ".sav" file.
  loads_.OpenForView(qs(file->string()), true);
  return true;
}

void ReceptionCommands::account() {
  if (ctx_.busy()) return;
  // The reload runs first so the newest calls are in the book; its result is ignored and the
  // account is shown either way.
  reload();
  TTarificator& engine = ctx_.engine();
  const GuestBook book = bookWithCalls();
  const std::string room = currentRoom(book);
  if (room.empty()) return;
  const auto accepted = AskReceptionAccount(book, openReceptionAccount(book, room), ctx_.dialogParent());
  if (!accepted) return;
  // The accepted rooms are remembered so a following room clear acts on the rooms just billed.
  lastRooms_ = accepted->rooms;
  const ReceiptInput input = guestAccountReceipt(book, *accepted);
  try {
    IssueGuestReceipt(ctx_.dialogParent(), input, supplierBlock(supplierFromUsr(engine.data().USR)), engine.config());
  } catch (const std::exception& e) {
    ctx_.message(QStringLiteral("WAVESND37"), qs(e.what()), MessageKind::Error);
  }
}

void ReceptionCommands::clearRoom() {
  if (ctx_.busy()) return;
  TTarificator& engine = ctx_.engine();
  GuestBook book = GuestBook::load(engine.data());
  // The rooms of the last account take priority over the current room.
  const std::string roomsText = lastRooms_.empty() ? currentRoom(book) : lastRooms_;
  // For example "21,22" becomes two rooms; text with no rooms ends the command before any
  // question.
  const std::vector<std::string> rooms = roomsOf(roomsText);
  if (rooms.empty()) return;
  if (!ctx_.ask(qs(receptionmsg::clearQuestion(roomsText)))) return;
  std::int64_t marked = 0;
  try {
    // A failure leaves lastRooms_ as it was, so a retry acts on the same rooms.
    marked = markRoomCallsDeleted(engine.workingFile(), rooms);
  } catch (const std::exception& e) {
    ctx_.message(QStringLiteral("WAVESND37"), qs(e.what()), MessageKind::Error);
    return;
  }
  // The remembered rooms are used once, whether or not any call was marked.
  lastRooms_.clear();
  // When no call was marked, the book and the view are left unchanged.
  if (marked == 0) return;
  // The book is reset, stored and written at once, matching the working file.
  for (const auto& r : rooms) book.resetRoom(r);
  book.store(engine.data());
  engine.SaveAllDat();
  // The view loses the calls the file lost: every call of the rooms.
  RecordViews& v = views_.views();
  const std::size_t removed = v.removeRecords([&rooms](const TPhoneX& r) {
    // Extensions are trimmed and compared without regard to case, as the rooms were given.
    const std::string ext = trim(r.extension());
    for (const auto& room : rooms)
      if (iequals(ext, room)) return true;
    return false;
  });
  if (removed > 0) views_.recordsRemoved();
  if (views_.isViewOpen()) {
    // A view left with no records is closed instead of refiltered.
    if (!v.store().empty())
      loads_.Refilter();
    else
      views_.CloseView();
  }
}

}  // namespace zunda::ui
