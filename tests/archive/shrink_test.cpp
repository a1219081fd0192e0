#include "archive/shrink.h"

#include <gtest/gtest.h>

#include "archive/zipcodec.h"
#include "archive_support.h"

namespace zunda::zip {
namespace {

std::string unshrinkAll(std::string_view packed, std::uint64_t size) {
  std::string out;
  unshrink(packed, size, [&](std::string_view piece) { out.append(piece); });
  return out;
}

TEST(ShrinkTest, RoundTripsEveryKindOfInput) {
  struct Case {
    const char* what;
    std::string data;
  };
  std::string records;
  for (int i = 0; i < 4000; ++i) records += std::string(200, static_cast<char>(i % 13)) + test::sampleText(50, i);
  const Case cases[] = {
      {"empty", ""},
      {"one byte", "x"},
      {"two bytes", "xy"},
      {"a run (codes used right after they are made)", std::string(100000, 'a')},
      {"all byte values", [] {
         std::string s;
         for (int r = 0; r < 64; ++r)
           for (int c = 0; c < 256; ++c) s += static_cast<char>(c);
         return s;
       }()},
      {"random bytes (the table fills and clears quickly)", test::randomBytes(300000)},
      {"text (many partial clearings)", test::sampleText(3000000)},
      {"records", records},
  };
  for (const auto& c : cases) {
    std::string packed = shrink(c.data);
    EXPECT_EQ(unshrinkAll(packed, c.data.size()), c.data) << c.what;
  }
  EXPECT_LT(shrink(test::sampleText(3000000)).size(), 1500000u);
}

TEST(ShrinkTest, ReportsProgressUpToTheLength) {
  std::string data = test::sampleText(1 << 20);
  std::uint64_t last = 0, total = 0;
  shrink(data, [&](std::uint64_t pos, std::uint64_t all) {
    EXPECT_GE(pos, last);
    last = pos;
    total = all;
  });
  EXPECT_EQ(last, data.size());
  EXPECT_EQ(total, data.size());
}

TEST(ShrinkTest, RefusesDamagedStreams) {
  std::string text = test::sampleText(200000);
  std::string packed = shrink(text);
  std::string notLiteral = "\xFF\x01";  // first code 0x1FF
  struct Case {
    const char* what;
    std::string packed;
    std::uint64_t size;
  };
  const Case cases[] = {
      {"truncated", packed.substr(0, packed.size() / 2), text.size()},
      {"declared size too small", packed, text.size() - 1},
      {"declared size too large", packed, text.size() + 1},
      {"huge declared size", packed.substr(0, 100), 0xFFFFFFFFull},
      {"first code not a literal", notLiteral, 10},
      {"unknown control code", std::string("\x41\x00\x02\x0C", 4), 10},
  };
  for (const auto& c : cases) EXPECT_THROW(unshrinkAll(c.packed, c.size), DataError) << c.what;
}

TEST(ShrinkTest, GarbageNeverYieldsMoreThanDeclared) {
  std::mt19937 rng(7);
  for (int i = 0; i < 300; ++i) {
    std::string junk = test::randomBytes(1 + rng() % 2000, i);
    std::uint64_t size = rng() % 5000;
    std::uint64_t produced = 0;
    try {
      unshrink(junk, size, [&](std::string_view piece) { produced += piece.size(); });
    } catch (const DataError&) {
    }
    EXPECT_LE(produced, size);
  }
}

}  // namespace
}  // namespace zunda::zip
