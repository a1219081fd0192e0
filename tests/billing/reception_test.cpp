// Hotel reception: the guest book in [RCP], sums of pushed calls, check-in, the account over a
// rooms text, reloading the capture file and clearing rooms in the working file.
#include <gtest/gtest.h>

#include "base/configdata.h"
#include "base/workingfile.h"
#include "billing/reception.h"
#include "billing_fixture.h"
#include "test_support.h"

namespace zunda {
namespace {

using test::billingConfig;
using test::call;

ConfigData hotel() {
  ConfigData d;
  d.INT = {"21=Pokoje,Pokoj 21", "22=Pokoje,Pokoj 22", "23=,Kuchyně"};
  return d;
}

TEST(GuestBook, EmptySectionGivesOneVacantRoomPerExtension) {
  ConfigData d = hotel();
  const GuestBook book = GuestBook::load(d);
  EXPECT_EQ(d.RCP, (std::vector<std::string>{"21,-1,-1,-1,-1,0,0,0,<VOLNO>", "22,-1,-1,-1,-1,0,0,0,<VOLNO>",
                                             "23,-1,-1,-1,-1,0,0,0,<VOLNO>"}));
  ASSERT_EQ(book.rooms().size(), 3u);
  EXPECT_EQ(book.rooms()[0].guest, "<VOLNO>");
  EXPECT_EQ(book.rooms()[0].firstCall, 876581);
  EXPECT_EQ(book.rooms()[0].lastCall, -1);
  EXPECT_EQ(book.rooms()[0].reserved4, 86399);
  EXPECT_EQ(book.roomList()[1], "22;<VOLNO>");
}

TEST(GuestBook, RebuildTakesGuestsAndArrivalsButNotSums) {
  ConfigData d = hotel();
  d.RCP = {"21,150000,50400,-1,-1,7,9,12.5,\"Jan Novák\"", "22,-1,-1,-1,-1,0,0,0,<VOLNO>"};
  GuestBook book = GuestBook::load(d);
  ASSERT_EQ(book.rooms().size(), 2u) << "the section holds the rooms; the extension list is not consulted";
  const TRecepceRec& r = book.rooms()[0];
  EXPECT_EQ(r.guest, "Jan Novák");
  EXPECT_EQ(r.arrivalDate, 150000);
  EXPECT_EQ(r.arrivalTime, 50400);
  EXPECT_EQ(r.calls, 0);
  EXPECT_EQ(r.price, 0);

  const DayNumber d1 = dayNumber(2024, 4, 8), d2 = dayNumber(2024, 4, 9);
  book.push(call("21", "91", 1.25, d2, 2), 1.5);
  book.push(call("21", "91", 2.0, d1, 1), 2.25);
  book.push(call("23", "91", 9, d1), 9);  // an extension that is not a room
  EXPECT_EQ(book.room("21")->calls, 2);
  EXPECT_EQ(book.room("21")->impulses, 3);
  EXPECT_DOUBLE_EQ(book.room("21")->price, 3.75);
  EXPECT_EQ(book.room("21")->firstCall, d1);
  EXPECT_EQ(book.room("21")->lastCall, d2);
  EXPECT_EQ(book.callsWithoutRoom(), 1);
  EXPECT_EQ(book.rcpLines()[0], "21,150000,50400,-1,-1,2,3,3.75,\"Jan Novák\"");
}

// A guest pays from the arrival on: a room's earlier calls belong to the previous guest.
TEST(GuestBook, SumsStartAtTheArrival) {
  ConfigData d = hotel();
  d.RCP = {"21,-1,-1,-1,-1,0,0,0,<VOLNO>", "22,-1,-1,-1,-1,0,0,0,<VOLNO>"};
  GuestBook book = GuestBook::load(d);
  const DayNumber d1 = dayNumber(2025, 11, 10);
  ASSERT_TRUE(book.checkIn("21", "Jan Novák", "10.11.2025", "14:00", billingConfig()));
  auto at = [](const char* room, DayNumber day, DaySeconds time) {
    TPhoneX r = call(room, "01", 1, day, 1);
    r.setTime(time);
    return r;
  };
  for (const TPhoneX& r : {at("21", d1 - 1, 15 * 3600), at("21", d1, 13 * 3600), at("21", d1, 14 * 3600),
                           at("21", d1 + 1, 9 * 3600), at("22", d1 - 1, 9 * 3600)})
    book.push(r, 2.5);
  EXPECT_EQ(book.room("21")->calls, 2);
  EXPECT_DOUBLE_EQ(book.room("21")->price, 5.0);
  EXPECT_EQ(book.room("21")->firstCall, d1);
  EXPECT_EQ(book.room("22")->calls, 1) << "a vacant room without an arrival sums every call";
  EXPECT_EQ(book.callsBeforeArrival(), 2);
  ReceptionAccount a = openReceptionAccount(book, "21");
  EXPECT_EQ(a.calls, 2);
}

TEST(GuestBook, CheckInAndVacate) {
  ConfigData d = hotel();
  GuestBook book = GuestBook::load(d);
  const TConfig config = billingConfig();
  EXPECT_FALSE(book.checkIn("21", "<VOLNO>", "08.04.2024", "14:30", config)) << "\"<VOLNO>\" changes nothing";
  EXPECT_FALSE(book.checkIn("21", "  ", "08.04.2024", "14:30", config));
  EXPECT_FALSE(book.checkIn("99", "Novák", "08.04.2024", "14:30", config));
  EXPECT_EQ(book.room("21")->guest, "<VOLNO>");
  EXPECT_TRUE(book.checkIn("21", "Novák", "08.04.2024", "14:30", config));
  EXPECT_EQ(book.room("21")->arrivalDate, dayNumber(2024, 4, 8));
  EXPECT_EQ(book.room("21")->arrivalTime, 14 * 3600 + 30 * 60);
  EXPECT_TRUE(book.checkIn("22", "Dvořák", "32.04.2024", "25:00", config));
  EXPECT_EQ(book.room("22")->arrivalDate, kNoDate) << "an invalid date is stored as -1";
  EXPECT_EQ(book.room("22")->arrivalTime, kNoTime);
  EXPECT_EQ(book.bookRows(config)[0], "21\tNovák\t08.04.2024 14:30:00");
  EXPECT_EQ(book.bookRows(config)[1], "22\tDvořák\t");
  EXPECT_TRUE(book.vacate("21"));
  EXPECT_EQ(book.room("21")->guest, "<VOLNO>");
  EXPECT_EQ(book.room("21")->arrivalDate, kNoDate);
}

TEST(ReceptionAccount, SumsOverTheRoomsText) {
  ConfigData d = hotel();
  GuestBook book = GuestBook::load(d);
  const TConfig config = billingConfig();
  book.checkIn("21", "Novák", "08.04.2024", "14:30", config);
  book.push(call("21", "91", 0, dayNumber(2024, 4, 9), 2), 10.75);  // after the arrival
  book.push(call("22", "91", 0, 1, 1), 5.5);
  ReceptionAccount a = openReceptionAccount(book, "23");
  EXPECT_EQ(a.calls, 0) << "a room without calls";
  EXPECT_EQ(a.price, 0);
  a = openReceptionAccount(book, "21");
  EXPECT_EQ(a.guest, "Novák");
  EXPECT_EQ(a.calls, 1);
  a.rooms = " 21 , 22,,99";
  recomputeReceptionAccount(book, a);
  EXPECT_EQ(a.calls, 2);
  EXPECT_EQ(a.impulses, 3);
  EXPECT_DOUBLE_EQ(a.price, 16.25);
  const ReceptionAccount ok = acceptReceptionAccount(a);
  EXPECT_EQ(ok.price, 16) << "the guest account bills whole currency units";
  const ReceiptInput in = guestAccountReceipt(book, ok);
  EXPECT_EQ(in.userName, "Novák");
  EXPECT_EQ(in.extensions, " 21 , 22,,99");
  EXPECT_EQ(in.arrivalDate, dayNumber(2024, 4, 8));
  EXPECT_EQ(in.calls, 2);
  EXPECT_EQ(roomsOf(" 21 , 22,,99"), (std::vector<std::string>{"21", "22", "99"}));
  EXPECT_EQ(receptionmsg::clearQuestion("21,22"),
            "Přejete si vymazat účet \"21,22\" hosta?\r\n(záznamy o hovorech budou odstraněny)");
}

class ReceptionFiles : public test::TempFolderTest {};

TEST_F(ReceptionFiles, ClearingRoomsMarksTheirCallsDeletedInPlace) {
  const fs::path tf = folder() / "Zunda.tf";
  std::vector<TPhoneX> calls = {call("21", "91", 1, 1), call("22", "91", 1, 1), call("23", "91", 1, 1),
                                call("21", "92", 1, 1)};
  calls[2].setExtension("2A");
  writeWorkingFile(tf, calls);
  EXPECT_EQ(markRoomCallsDeleted(tf, {"21", "2a"}), 3) << "case-insensitive";
  auto back = readWorkingFile(tf);
  ASSERT_EQ(back.size(), 4u);
  EXPECT_EQ(back[0].status(), TPhoneX::kStatusDeleted);
  EXPECT_EQ(back[1].status(), TPhoneX::kStatusNormal);
  EXPECT_EQ(back[2].status(), TPhoneX::kStatusDeleted);
  EXPECT_EQ(back[3].status(), TPhoneX::kStatusDeleted);
  back[0].setStatus(0);
  back[1].setStatus(0);
  EXPECT_EQ(back[1], calls[1]) << "nothing else changed";
  EXPECT_EQ(markRoomCallsDeleted(tf, {"21"}), 0) << "already removed";
  EXPECT_EQ(markRoomCallsDeleted(folder() / "missing.tf", {"21"}), 0);
  EXPECT_FALSE(fs::exists(folder() / "missing.tf"));

  ConfigData d = hotel();
  GuestBook book = GuestBook::load(d);
  book.checkIn("21", "Novák", "08.04.2024", "14:30", test::billingConfig());
  book.push(calls[0], 3);
  book.resetRoom("21");
  book.store(d);
  EXPECT_EQ(d.RCP[0], GuestBook::vacantLine("21"));
  EXPECT_EQ(d.RCP[0], "21,-1,-1,-1,-1,0,0,0,<VOLNO>");
}

TEST_F(ReceptionFiles, ReloadMovesTheCaptureFileAndKeepsTheSafetyCopy) {
  const fs::path capture = folder() / "Zunda.Rs", sav = folder() / "Zunda.sav";
  EXPECT_FALSE(reloadCaptureFile(capture, sav)) << "no capture file: nothing";
  writeFileAtomic(capture, "line 1\r\n");
  writeFileAtomic(sav, "old\r\n");
  auto loaded = reloadCaptureFile(capture, sav);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->filename(), "Zunda.RS$");
  EXPECT_FALSE(fs::exists(capture));
  EXPECT_EQ(*readFileBytes(*loaded), "line 1\r\n");
  EXPECT_EQ(*readFileBytes(sav), "old\r\nline 1\r\n");
  // A ".RS$" file still waiting is not replaced: the new lines are added to it.
  writeFileAtomic(capture, "line 2\r\n");
  ASSERT_TRUE(reloadCaptureFile(capture, sav));
  EXPECT_EQ(*readFileBytes(*loaded), "line 1\r\nline 2\r\n");
  EXPECT_EQ(*readFileBytes(sav), "old\r\nline 1\r\nline 2\r\n");
  fs::remove(sav);
  writeFileAtomic(capture, "line 3\r\n");
  ASSERT_TRUE(reloadCaptureFile(capture, sav));
  EXPECT_EQ(*readFileBytes(sav), "line 3\r\n") << "the safety file is created when missing";
}

}  // namespace
}  // namespace zunda
