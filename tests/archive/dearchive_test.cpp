// De-archiving members of the program's archive into the DATA folder and loading them in memory.
#include "archive/dearchive.h"

#include <gtest/gtest.h>

#include <set>

#include "archive/pubzips.h"
#include "archive/zipcodec.h"
#include "archive/zipformat.h"
#include "records_fixture.h"

namespace zunda {
namespace {

using test::call;
using test::extensionsOf;

std::string bytesOf(const std::vector<TPhoneX>& records) {
  std::string out;
  for (const auto& r : records) out.append(r.bytes());
  return out;
}

// An archive written member by member as given, names unchecked (as a hostile archive would be);
// the members named in `wrongCrc` carry a CRC that does not match their data.
void writeRawArchive(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& members,
                     const std::set<std::string>& wrongCrc = {}) {
  std::vector<zip::ZipEntry> entries;
  for (const auto& [name, data] : members) {
    zip::ZipEntry e;
    e.rawName = e.name = name;
    e.data = data;
    e.header.size = e.header.compressedSize = static_cast<std::uint32_t>(data.size());
    e.header.crc = zip::crc32(data) ^ (wrongCrc.count(name) ? 1u : 0u);
    entries.push_back(e);
  }
  std::string bytes;
  zip::writeArchive(entries, "", [&](std::string_view p) { bytes.append(p); });
  writeFileAtomic(path, bytes);
}

class DearchiveTest : public test::TempFolderTest {
 protected:
  fs::path archive() const { return folder() / "Zunda.zip"; }
  fs::path data() const { return folder() / "DATA"; }
  test::Recorder rec_;
};

TEST_F(DearchiveTest, ChosenMembersAreJoinedLoadedAndRemoved) {
  const DayNumber day = dayNumber(2003, 3, 1);
  writeRawArchive(archive(), {{"pob-21-dat-3m2003y.tf", bytesOf({call("21", day, day, 0), call("21", day, day, 1)})},
                              {"pob-22-dat-3m2003y.tf", bytesOf({call("22", day, day, 0)})},
                              {"pob-23-dat-3m2003y.tf", bytesOf({call("23", day, day, 0)})}});

  auto rows = ArchiveMembers(archive());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].name, "pob-21-dat-3m2003y.tf");
  EXPECT_EQ(rows[0].size, 500u);
  EXPECT_EQ(rows[0].ratio, "0%");
  EXPECT_EQ(rows[0].date.size(), 10u);
  EXPECT_EQ(rows[0].time.size(), 8u);

  auto r = Dearchive(archive(), {"pob-23-dat-3m2003y.tf", "pob-21-dat-3m2003y.tf"}, data(), rec_.events());
  EXPECT_EQ(r.records, 3);
  EXPECT_EQ(r.recordFile, data() / "ZUNDA.TF");
  EXPECT_TRUE(r.failed.empty());
  EXPECT_EQ(rec_.logs, std::vector<std::string>{"Zahájení dearchivace"});
  // Only the record file is left in DATA: the unpacked members were consumed.
  EXPECT_EQ(std::distance(fs::directory_iterator(data()), fs::directory_iterator()), 1);

  std::vector<TPhoneX> shown;
  LoadDearchived(r.recordFile, [&](const std::vector<TPhoneX>& records) { shown = records; }, rec_.events());
  EXPECT_EQ(extensionsOf(shown), (std::vector<std::string>{"23", "21", "21"}));
  EXPECT_FALSE(fs::exists(r.recordFile));
  EXPECT_EQ(rec_.logs.back(), "Ukončení dearchivace");

  // The engine's record source hands them out one by one.
  RecordFeed feed(shown);
  TPhoneX item;
  bool valid = false;
  int max = 0;
  std::vector<std::string> fed;
  for (feed(item, valid, max); valid; feed(item, valid, max)) fed.push_back(item.extension());
  EXPECT_EQ(max, 3);
  EXPECT_EQ(fed, extensionsOf(shown));
}

TEST_F(DearchiveTest, NothingChosenDoesNothing) {
  writeRawArchive(archive(), {{"a.tf", bytesOf({call("21", 1, 1, 0)})}});
  fs::create_directories(data());
  writeFileAtomic(data() / "ZUNDA.TF", "older");
  auto r = Dearchive(archive(), {}, data(), rec_.events());
  EXPECT_TRUE(r.recordFile.empty());
  EXPECT_TRUE(rec_.logs.empty());
  EXPECT_EQ(readFileBytes(data() / "ZUNDA.TF"), "older");
}

TEST_F(DearchiveTest, MembersNeverLeaveTheDataFolderNorShiftRecords) {
  const std::string one = bytesOf({call("21", 1, 1, 0)});
  fs::create_directories(folder() / "elsewhere");
  fs::create_directories(data());
  fs::create_directory_symlink(folder() / "elsewhere", data() / "link");
  writeRawArchive(archive(), {{"../escape.tf", one},
                              {"/tmp/zunda-absolute.tf", one},
                              {"link/through.tf", one},
                              {"ZUNDA.TF", one},              // the record file's own name
                              {"sub/torn.tf", one + "xyz"},   // a cut-short record at its end
                              {"next.tf", bytesOf({call("22", 1, 1, 0)})},
                              {"damaged.tf", one}},
                  {"damaged.tf"});
  std::vector<std::string> all;
  for (const auto& m : ArchiveMembers(archive())) all.push_back(m.name);

  auto r = Dearchive(archive(), all, data(), rec_.events());
  // A link already in DATA cannot lead a member out: no member name becomes a path.
  EXPECT_EQ(r.failed, (std::vector<std::string>{"../escape.tf", "/tmp/zunda-absolute.tf", "damaged.tf"}));
  EXPECT_EQ(r.droppedBytes, 3u);
  EXPECT_FALSE(fs::exists(folder() / "escape.tf"));
  EXPECT_FALSE(fs::exists("/tmp/zunda-absolute.tf"));
  EXPECT_TRUE(fs::is_empty(folder() / "elsewhere"));
  EXPECT_EQ(rec_.messages.size(), 3u);
  EXPECT_TRUE(rec_.told("Soubor damaged.tf má chybné CRC !"));

  std::vector<TPhoneX> shown;
  LoadDearchived(r.recordFile, [&](const std::vector<TPhoneX>& records) { shown = records; }, rec_.events());
  EXPECT_EQ(extensionsOf(shown), (std::vector<std::string>{"21", "21", "21", "22"}));
}

}  // namespace
}  // namespace zunda
