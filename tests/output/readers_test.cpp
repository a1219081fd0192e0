// The files open in the programs people read them with: the RTF listing in LibreOffice Writer
// (converted to PDF, whose text is read back with pdftotext), the dBase file in LibreOffice Calc
// (converted to CSV and compared value by value) and the XML in xmllint. A check is skipped
// when its reader is not installed (LibreOffice and poppler are optional: scripts/deps.sh
// installs them with ZUNDA_FULL_READERS=1). With ZUNDA_KEEP_OUTPUT=DIR the files are left in
// DIR for a look.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/cp1250.h"
#include "core/safefile.h"
#include "core/strutil.h"
#include "core/textfile.h"
#include "output/callwriters.h"
#include "output/listing_fixture.h"
#include "output/textlisting.h"
#include "test_support.h"

namespace zunda {
namespace {

using test::listingConfig;
using test::plainServices;
using test::sampleCall;
using test::haveProgram;
using test::runProgram;
using test::squeezed;

class Readers : public test::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    const char* keep = std::getenv("ZUNDA_KEEP_OUTPUT");
    out_ = keep ? fs::path(keep) : folder();
    fs::create_directories(out_);
    config_.fiTypeFin = "Kč";
    for (int i = 0; i < 70; ++i) {
      TPhoneX r = sampleCall(std::to_string(20 + i % 7).c_str(), ("60312345" + std::to_string(i % 10)).c_str(),
                             1.25 * i, i % 3 ? "Praha <centrum> & okolí" : "", i % 2 ? "Novák \"Ředitel\"" : "");
      r.setDate(dayNumber(2024, 3, 1 + i % 28));
      r.setDuration(30 * i);
      calls_.push_back(r);
    }
  }
  // LibreOffice with its own profile, so parallel runs and a user's open office do not collide.
  test::RunResult soffice(std::vector<std::string> args) const {
    args.insert(args.begin(),
                {"soffice", "-env:UserInstallation=file://" + (folder() / "lo-profile").string(), "--headless"});
    return test::runProgram(args);
  }
  fs::path out_;
  TConfig config_ = listingConfig();
  std::vector<TPhoneX> calls_;
};

TEST_F(Readers, RtfListingOpensInWriter) {
  if (!haveProgram("soffice") || !haveProgram("pdftotext")) GTEST_SKIP() << "LibreOffice or poppler not installed";
  ListingLayout layout(config_, plainServices());
  const auto rtf = out_ / "listing.rtf";
  WriteRtfListing(layout, config_, "Tisk všech záznamů o hovorech ve výběru", CallSequence(calls_), rtf,
                  {"Zunda 0.1", "Operátor"});
  auto converted = soffice({"--convert-to", "pdf", "--outdir", out_.string(), rtf.string()});
  ASSERT_EQ(converted.exitCode, 0) << converted;
  ASSERT_TRUE(fs::exists(out_ / "listing.pdf"));
  auto pdfText = runProgram({"pdftotext", "-layout", (out_ / "listing.pdf").string(), (out_ / "listing.txt").string()});
  ASSERT_EQ(pdfText.exitCode, 0) << pdfText;
  const std::string text = squeezed(*readFileBytes(out_ / "listing.txt"));
  EXPECT_NE(text.find("Tisk záznamů o hovorech výčtem"), std::string::npos);
  EXPECT_NE(text.find("Tisk všech záznamů o hovorech ve výběru"), std::string::npos);
  EXPECT_NE(text.find("Počet hovorů:"), std::string::npos);
  // The price line's label stands once, before the sum.
  const auto label = text.find("Cena spočtená:");
  ASSERT_NE(label, std::string::npos);
  EXPECT_EQ(text.find("Cena spočtená:", label + 1), std::string::npos) << text.substr(label);
  // Every call line, with its blanks, as the text listing has it.
  const auto lines = textListingLines(layout, "", CallSequence(calls_), 1);
  for (std::size_t i = 3; i < 3 + calls_.size(); ++i) {
    EXPECT_NE(text.find(squeezed(trim(lines[i]))), std::string::npos) << lines[i];
  }
}

TEST_F(Readers, DbfOpensInCalcWithItsValues) {
  if (!haveProgram("soffice")) GTEST_SKIP() << "LibreOffice not installed";
  ListingLayout layout(config_, plainServices());
  const auto dbf = out_ / "calls.dbf";
  WriteDbf(layout, CallSequence(calls_), dbf, dayNumber(2024, 4, 2));
  // Import as Windows-1250 (text encoding 33 of the dBase filter), export as UTF-8 comma text.
  auto converted = soffice({"--infilter=dBase:33", "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76",
                            "--outdir", out_.string(), dbf.string()});
  ASSERT_EQ(converted.exitCode, 0) << converted;
  auto csv = readFileBytes(out_ / "calls.csv");
  ASSERT_TRUE(csv);
  auto lines = splitLines(*csv);
  ASSERT_EQ(lines.size(), calls_.size() + 1);
  EXPECT_EQ(lines[0], "\"INT,N,8,0\",\"EXT,N,8,0\",\"NUM,C,24\",\"IMP,N,8,0\",\"LEN,N,8,0\",\"TIME,C,8\",\"DATE,D\","
                      "\"CENA,N,10,2\",\"NOTE,C,64\",\"NAME,C,64\"");
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    const TPhoneX& r = calls_[i];
    std::ostringstream expect;
    expect << r.extension() << ",91," << r.number() << ",3," << r.duration() << ",09:05:07,";
    EXPECT_EQ(lines[i + 1].substr(0, expect.str().size()), expect.str()) << lines[i + 1];
    EXPECT_NE(lines[i + 1].find(formatFixed(r.price() + 1.0, 2)), std::string::npos) << lines[i + 1];
    if (i % 2) {
      EXPECT_NE(lines[i + 1].find("Novák \"\"Ředitel\"\""), std::string::npos) << lines[i + 1];
    }
  }
}

TEST_F(Readers, XmlIsWellFormedForAnyText) {
  if (!haveProgram("xmllint")) GTEST_SKIP() << "xmllint not installed";
  config_.optDisplay = 0x3FFFF;  // every column and variant
  ListingLayout layout(config_, plainServices());
  calls_[0].setSecondText("<>&\"' \x01\x1f \xC2\x81 ~ „quoted“");
  const auto xml = out_ / "calls.xml";
  WriteXml(layout, CallSequence(calls_), xml, "Zunda & <spol>", "Tisk Ω €");
  auto wellFormed = runProgram({"xmllint", "--noout", xml.string()});
  EXPECT_EQ(wellFormed.exitCode, 0) << wellFormed;
  const auto html = out_ / "calls.html";
  WriteHtml(layout, CallSequence(calls_), html, "Zunda & <spol>", "Tisk Ω €", 1);
  auto page = runProgram({"xmllint", "--html", "--noout", html.string()});
  EXPECT_EQ(page.exitCode, 0) << page;
}

}  // namespace
}  // namespace zunda
