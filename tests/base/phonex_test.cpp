/*
 * Tests `TPhoneX`, a fixed call record of 250 bytes. Numbers sit at fixed offsets in little-endian
 * order, and text fields are a length byte followed by Windows-1250 bytes cut at the field's
 * capacity. The record round-trips through a 500-character hex form, and damaged length bytes or
 * bad hex are handled without reading outside a field.
 */
#include "base/phonex.h"

#include <gtest/gtest.h>

namespace zunda {
namespace {

TEST(TPhoneX, LayoutIsLittleEndianAtTheTabledOffsets) {
  TPhoneX r;
  r.setKind(7);
  r.setBand(3);
  r.setStatus(5);
  r.setExtension("12345678");  // cut to 5
  r.setLine("01");
  r.setNumber("00420224000000");
  r.setImpulses(0x01020304);
  r.setDuration(10000);
  // A time of -1 is stored as four 0xFF bytes at offsets 52 to 55.
  r.setTime(-1);
  r.setDate(147092);
  r.setPrice(1.5);
  r.setClient(9);
  r.setDescription("== PŘÍCHOZÍ ==");
  r.setSecondText("Novák");
  r.setLoadDate(150000);
  r.setLoadTime(3600);
  r.setMark("#");
  r.setPorted("T");
  const unsigned char* b = r.data();
  EXPECT_EQ(b[0], 7);
  EXPECT_EQ(b[1], 3);
  EXPECT_EQ(b[2], 5);
  EXPECT_EQ(b[3], 5);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b + 4), 5), "12345");
  // The line field's length byte at 9 holds 2, and the number field's length byte at 15 holds 14.
  EXPECT_EQ(b[9], 2);
  EXPECT_EQ(b[15], 14);
  // 0x01020304 is stored low byte first: 04 at offset 40, 01 at offset 43.
  EXPECT_EQ(b[40], 4);
  EXPECT_EQ(b[43], 1);
  EXPECT_EQ(b[52], 0xFF);
  EXPECT_EQ(b[55], 0xFF);
  EXPECT_EQ(b[60 + 6], 0xF8);  // 1.5 = 0x3FF8000000000000
  EXPECT_EQ(b[60 + 7], 0x3F);
  EXPECT_EQ(b[72], 14);        // "== PŘÍCHOZÍ ==" is 14 Windows-1250 bytes
  EXPECT_EQ(b[74 + 3], 0xD8);  // Ř
  // The mark field is the length byte 1 at 242 followed by '#'.
  EXPECT_EQ(b[242], 1);
  EXPECT_EQ(b[243], '#');
  EXPECT_EQ(b[247], 'T');
  EXPECT_EQ(r.description(), "== PŘÍCHOZÍ ==");
  EXPECT_EQ(r.extension(), "12345");

  auto back = TPhoneX::fromHex(r.hex());
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, r);
  // Each of the 250 bytes becomes two hex digits. The record starts with kind 07, band 03 and
  // status 05.
  EXPECT_EQ(r.hex().size(), 500u);
  EXPECT_EQ(r.hex().substr(0, 6), "070305");
}

// Text fields are cut at their capacity in characters, whether the text is plain ASCII (copied
// in runs) or holds two-byte letters and characters without a Windows-1250 form at any place.
TEST(TPhoneX, TextFieldsConvertAndCutAtTheirCapacity) {
  const std::string ascii79(79, 'a');
  struct Case {
    std::string utf8;
    std::string cp1250;
  } cases[] = {
      {"", ""},
      {"abcdefg", "abcdefg"},
      {"abcdefgh", "abcdefgh"},
      {"abcdefghČ", "abcdefgh\xC8"},
      {"abcdefgČhijklmnopq", "abcdefg\xC8hijklmnopq"},
      {"Čabcdefghijklmnop€x", "\xC8" "abcdefghijklmnop\x80x"},
      {"abcdefgh\xE2\x82\xAC\xF0\x9F\x98\x80z", "abcdefgh\x80?z"},
      {std::string(100, 'b'), std::string(80, 'b')},
      {ascii79 + "Ř" + "xyz", ascii79 + "\xD8"},
      {ascii79 + "xyzxyzxyz", ascii79 + "x"},
      {std::string("abc\0defghijk", 12), std::string("abc\0defghijk", 12)},
  };
  for (const auto& c : cases) {
    TPhoneX r;
    r.data()[TPhoneX::oDescription + 80] = 0x55;  // the rest of the field is zeroed
    r.setDescription(c.utf8);
    const unsigned char* d = r.data() + TPhoneX::oDescription;
    // The length byte counts Windows-1250 bytes, the text follows, and every byte after it in the
    // field must be zero.
    ASSERT_EQ(d[0], c.cp1250.size()) << c.utf8;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(d + 1), c.cp1250.size()), c.cp1250) << c.utf8;
    for (std::size_t i = 1 + c.cp1250.size(); i < TPhoneX::sDescription; ++i) ASSERT_EQ(d[i], 0) << c.utf8;
  }
}

TEST(TPhoneX, DamagedLengthBytesStayInsideTheirField) {
  std::string bytes(250, '\0');
  bytes[3] = static_cast<char>(200);  // extension claims 200 characters
  // The extension's capacity of 5 bounds what is read, whatever the length byte claims.
  TPhoneX r = TPhoneX::fromBytes(bytes);
  EXPECT_EQ(r.extension().size(), 5u);
  // Hex that is too short, or 500 characters that are not hex digits, gives no record.
  EXPECT_FALSE(TPhoneX::fromHex("00"));
  EXPECT_FALSE(TPhoneX::fromHex(std::string(500, 'Z')));
}

}  // namespace
}  // namespace zunda
