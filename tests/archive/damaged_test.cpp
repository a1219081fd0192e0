// Archives from outside may be truncated, damaged or made to harm: every one is refused with a
// message, read within its bounds, and never unpacks into more than its members declare.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "archive/pubzips.h"
#include "archive/zipcodec.h"
#include "archive/zipformat.h"
#include "archive_support.h"
#include "core/binary.h"
#include "test_support.h"

namespace zunda::zip {
namespace {

// Builds a member whose header agrees with its data: `size` is the plain length, `compressedSize`
// is the length of what `pack` returned, and `crc` comes from the plain bytes, so tests that want
// a lying header overwrite one field afterwards.
ZipEntry member(const std::string& name, std::string_view data, std::uint16_t method = kDeflated) {
  ZipEntry e;
  e.rawName = e.name = name;
  e.data = pack(method, data);
  e.header.method = method;
  e.header.size = static_cast<std::uint32_t>(data.size());
  e.header.compressedSize = static_cast<std::uint32_t>(e.data.size());
  e.header.crc = crc32(data);
  return e;
}

// Joins the pieces `writeArchive` hands to the callback, in the order given, into one byte string.
std::string archiveOf(const std::vector<ZipEntry>& entries, std::string_view comment = "") {
  std::string bytes;
  writeArchive(entries, comment, [&](std::string_view p) { bytes.append(p); });
  return bytes;
}

// Overwrites a little-endian value in place to damage a header; nothing checks bounds, so `at`
// plus the value's width must lie inside `bytes`.
void put32(std::string& bytes, std::size_t at, std::uint32_t v) {
  le::store(reinterpret_cast<unsigned char*>(bytes.data() + at), v);
}
void put16(std::string& bytes, std::size_t at, std::uint16_t v) {
  le::store(reinterpret_cast<unsigned char*>(bytes.data() + at), v);
}

// Unpacks every member as extraction does, counting what it yields.
void unpackAll(const ZipImage& image) {
  // A `DataError` is swallowed because damaged data may fail part way, but what was yielded before
  // the throw still counts, and it must not pass the declared size.
  for (const auto& e : image.entries) {
    std::uint64_t produced = 0;
    try {
      unpack(e.header.method, e.data, e.header.size, [&](std::string_view p) { produced += p.size(); });
    } catch (const DataError&) {
    }
    EXPECT_LE(produced, e.header.size);
  }
}

// The comment has non-ASCII bytes and sits at the end, so the cuts also land inside the end
// record's comment; `n` starts at 1 because the empty input is checked in the next test.
TEST(DamagedArchiveTest, EveryTruncationIsRefused) {
  std::string good = archiveOf({member("a.txt", test::sampleText(3000)), member("b.txt", "bbb", kStored)}, "komentář");
  ASSERT_EQ(parseArchive(good).entries.size(), 2u);
  for (std::size_t n = 1; n < good.size(); ++n) EXPECT_THROW(parseArchive(good.substr(0, n)), ArchiveError) << n;
}

TEST(DamagedArchiveTest, ImpossibleSizesAndOffsetsAreRefused) {
  std::string good = archiveOf({member("a.txt", test::sampleText(3000)), member("b.txt", "bbb", kStored)});
  // With an empty comment the end record is the last `kEndRecordSize` bytes; offsets below follow
  // the standard ZIP layout, where the end record holds the directory's offset at byte 16.
  const std::size_t end = good.size() - kEndRecordSize;
  const std::size_t dir = le::u32(reinterpret_cast<const unsigned char*>(good.data() + end + 16));
  // The second directory header follows the first one's fixed part plus its 5-byte name "a.txt",
  // which assumes the writer puts no extra field or comment there.
  const std::size_t secondDir = dir + kCentralHeaderSize + 5;
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
  };
  // Central-header offsets used: 20 compressed size, 24 plain size (all ones marks ZIP64), 28 name
  // length, 42 local header offset; end-record offsets: 4 disk number, 8 and 10 member counts, 12
  // directory size; local-header offsets: 22 plain size, 30 start of the name.
  const Case cases[] = {
      {"compressed size beyond the file", [&](std::string& b) { put32(b, dir + 20, 0x7FFFFFFF); }},
      {"local header offset beyond the file", [&](std::string& b) { put32(b, dir + 42, 0x7FFFFFF0); }},
      {"local header offset inside the directory", [&](std::string& b) { put32(b, dir + 42, static_cast<std::uint32_t>(dir)); }},
      {"more members than the directory holds", [&](std::string& b) { put16(b, end + 8, 3); put16(b, end + 10, 3); }},
      {"directory beyond the end record", [&](std::string& b) { put32(b, end + 12, 0x10000); }},
      {"name length beyond the directory", [&](std::string& b) { put16(b, secondDir + 28, 0xFFFF); }},
      {"two members sharing their data", [&](std::string& b) { put32(b, secondDir + 42, 0); put16(b, secondDir + 28, 5);
                                                              // The second member is renamed "a.txt" and pointed
                                                              // at offset 0, so its local name matches and only
                                                              // the shared data remains to be refused.
                                                              std::memcpy(b.data() + secondDir + kCentralHeaderSize, "a.txt", 5); }},
      {"local name differs from the directory", [&](std::string& b) { b[30] = 'X'; }},
      {"local sizes differ from the directory", [&](std::string& b) { put32(b, 22, 1); }},
      {"split over several disks", [&](std::string& b) { put16(b, end + 4, 1); }},
      {"no end record", [&](std::string& b) { b[end] = 'X'; }},
      {"ZIP64", [&](std::string& b) { put32(b, dir + 24, 0xFFFFFFFF); }},
  };
  for (const auto& c : cases) {
    // Each case damages a fresh copy, so every expectation tests exactly one fault.
    std::string bytes = good;
    c.damage(bytes);
    EXPECT_THROW(parseArchive(bytes), ArchiveError) << c.what;
  }
  EXPECT_THROW(parseArchive("this is a text file, not an archive"), ArchiveError);
  EXPECT_THROW(parseArchive(""), ArchiveError);  // a 0-byte file is no archive
}

// The fixed seed 11 makes any failing copy reproducible; only `ArchiveError` is caught here, so
// any other exception thrown by parsing fails the test.
TEST(DamagedArchiveTest, FlippedBytesNeverCrash) {
  std::string good = archiveOf({member("a.txt", test::sampleText(4000)), member("s.txt", test::sampleText(4000, 3), kShrunk),
                                member("b.txt", "bbb", kStored)});
  std::mt19937 rng(11);
  for (int i = 0; i < 2000; ++i) {
    std::string bytes = good;
    // One to four random bytes per copy are overwritten with random values.
    for (int k = 0, n = 1 + static_cast<int>(rng() % 4); k < n; ++k) bytes[rng() % bytes.size()] = static_cast<char>(rng());
    try {
      unpackAll(parseArchive(bytes));
    } catch (const ArchiveError&) {
    }
  }
}

// A member may declare fewer bytes than its data yield, or far more than it holds.
TEST(DamagedArchiveTest, MembersNeverYieldMoreThanDeclared) {
  // `2 << 20` is 2 MiB: the first member yields 2 MiB but declares 1000, the second declares
  // 0xFFFFFFF0 but holds only "tiny", and the third repeats the first with the shrink method, so
  // both codecs are bounded.
  std::string big(2 << 20, 'x');
  ZipEntry liar = member("small.txt", big);
  liar.header.size = 1000;
  ZipEntry boaster = member("huge.txt", "tiny");
  boaster.header.size = 0xFFFFFFF0;
  ZipEntry shrunkLiar = member("shrunk.txt", big, kShrunk);
  shrunkLiar.header.size = 1000;
  for (const ZipEntry& e : {liar, boaster, shrunkLiar}) {
    std::uint64_t produced = 0;
    EXPECT_THROW(unpack(e.header.method, e.data, e.header.size, [&](std::string_view p) { produced += p.size(); }),
                 DataError)
        << e.name;
    // Even though `unpack` throws, the output handed out before the throw must stay within the
    // declared size.
    EXPECT_LE(produced, e.header.size);
  }
}

class DamagedFileTest : public test::TempFolderTest {};

TEST_F(DamagedFileTest, ZipBombsAreRefusedBeforeAnythingIsWritten) {
  // 16 MiB of zeros; `16u << 20` keeps the shift unsigned.
  const std::string zeros(16u << 20, '\0');  // packs about 1000:1
  std::string calls;                         // the program's own kind of data: about 10:1
  // A counter is appended to each piece until the text reaches 3 MiB, so the pieces are not
  // identical copies.
  for (int i = 0; calls.size() < (3u << 20); ++i) calls += test::sampleText(250) + std::to_string(i);
  std::vector<ZipEntry> manySmall;
  std::vector<std::string> allSmall;
  for (int i = 0; i < 40; ++i) {
    allSmall.push_back("z" + std::to_string(i));
    // Forty 1 MiB members: the expected message names the archive, not one file, and all forty are
    // in `refused`, so the refusal comes from their total.
    manySmall.push_back(member(allSmall.back(), std::string(1u << 20, 'z')));
  }
  struct Case {
    const char* what;
    std::vector<ZipEntry> entries;
    // The third case lists none, so its members must all unpack.
    std::vector<std::string> refused;  // members that must not be unpacked
    const char* message;
  } cases[] = {
      {"one member of an absurd ratio",
       {member("ok.txt", "ok"), member("bomb.bin", zeros)},
       {"bomb.bin"},
       "Soubor bomb.bin by se rozbalil z"},
      {"many small members of an absurd total", manySmall, allSmall, "Archiv by se rozbalil z"},
      {"real data and a small run of zeros",
       {member("calls.tf", calls), member("pad.bin", std::string(1u << 20, '\0'))},
       {},
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path arc = folder() / "a.zip", out = folder() / "out";
    // Each case starts without an output folder, so `fs::exists` sees only this case's files.
    fs::remove_all(out);
    writeFileAtomic(arc, archiveOf(c.entries));
    TPubZips zips;
    std::vector<std::string> errors;
    zips.OnError = [&](TPubZips&, const std::string& text) { errors.push_back(text); };
    ASSERT_TRUE(zips.Open(arc.string(), false));
    // Listing reads only the directory, so even a bomb lists all its members.
    EXPECT_EQ(zips.Listing().size(), c.entries.size());  // listing is harmless
    for (const auto& e : c.entries) {
      bool refused = std::find(c.refused.begin(), c.refused.end(), e.name) != c.refused.end();
      // Extraction to disk and to memory must agree: refused members yield neither a file nor a
      // string.
      EXPECT_EQ(zips.Extract(e.name, out.string()), !refused) << e.name;
      EXPECT_EQ(fs::exists(out / e.name), !refused) << e.name;
      EXPECT_EQ(zips.ExtractToString(e.name).has_value(), !refused) << e.name;
    }
    // An empty `message` means the case expects no error at all.
    if (*c.message) {
      ASSERT_FALSE(errors.empty());
      EXPECT_NE(errors.back().find(c.message), std::string::npos) << errors.back();
      EXPECT_NE(errors.back().find("zip bomb"), std::string::npos) << errors.back();
    } else {
      // Streaming into an `EXPECT` is evaluated only on failure, so `errors[0]` is read only when
      // the list is non-empty.
      EXPECT_TRUE(errors.empty()) << errors[0];
    }
  }
}

TEST_F(DamagedFileTest, AnEmptyFileIsNoArchive) {
  fs::path arc = folder() / "empty.zip";
  writeFileAtomic(arc, "");
  TPubZips zips;
  // The same object is reused, so the second open also checks that the first failed open left
  // nothing open.
  for (bool forWriting : {false, true}) {
    try {
      zips.Open(arc.string(), forWriting);
      // Reached only when `Open` returned instead of throwing.
      ADD_FAILURE() << "opened";
    } catch (const FileError& e) {
      EXPECT_NE(std::string(e.what()).find("není archiv zip"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(zips.IsOpen());
  }
}

TEST_F(DamagedFileTest, OpeningRefusesAndExtractionLeavesNothing) {
  fs::path arc = folder() / "a.zip";
  writeFileAtomic(arc, "PK\x03\x04 garbage that is no archive");
  TPubZips zips;
  EXPECT_THROW(zips.Open(arc.string(), true), FileError);
  EXPECT_FALSE(zips.IsOpen());

  // 100000 bytes behind a declared size of 1000.
  ZipEntry liar = member("small.txt", std::string(100000, 'x'));
  liar.header.size = 1000;
  writeFileAtomic(arc, archiveOf({liar}));
  std::vector<std::string> errors;
  zips.OnError = [&](TPubZips&, const std::string& text) { errors.push_back(text); };
  ASSERT_TRUE(zips.Open(arc.string(), false));
  EXPECT_FALSE(zips.Extract("small.txt", (folder() / "out").string()));
  ASSERT_EQ(errors.size(), 1u);
  // `rfind` at position 0 returning 0 means the text starts with that prefix.
  EXPECT_EQ(errors[0].rfind("Soubor small.txt je poškozen", 0), 0u) << errors[0];
  // `fs::is_empty` throws for a missing path, so this also needs the folder to exist, and it must
  // hold no partly written file.
  EXPECT_TRUE(fs::is_empty(folder() / "out"));
}

}  // namespace
}  // namespace zunda::zip
