// PDF files drawn from the page model without a display: the printed listing and the printed
// receipt read back with pdftotext show the same lines, on as many pages as the model laid out.
// Skipped when the build has no cairo or poppler is missing.
#include <gtest/gtest.h>

#include "billing/billing_fixture.h"
#include "billing/receipt.h"
#include "billing/supplier.h"
#include "core/error.h"
#include "core/safefile.h"
#include "core/strutil.h"
#include "output/listing_fixture.h"
#include "output/pdflisting.h"
#include "output/pdfpages.h"
#include "test_support.h"

namespace zunda {
namespace {

using test::haveProgram;
using test::runProgram;
using test::squeezed;

class Pdf : public test::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    if (!pdfAvailable()) GTEST_SKIP() << "built without cairo";
    if (!haveProgram("pdftotext") || !haveProgram("pdfinfo")) GTEST_SKIP() << "poppler not installed";
  }
  std::string text(const fs::path& pdf) const {
    auto r = runProgram({"pdftotext", "-layout", pdf.string(), "-"});
    EXPECT_EQ(r.exitCode, 0) << r;
    return r.out;
  }
  int pages(const fs::path& pdf) const {
    auto r = runProgram({"pdfinfo", pdf.string()});
    for (const auto& l : splitLines(r.out))
      if (startsWith(l, "Pages:")) return toIntDef(trim(l.substr(6)), -1);
    return -1;
  }
};

TEST_F(Pdf, ListingShowsThePagesOfThePrintedListing) {
  TConfig config = test::listingConfig();
  config.fiTypeFin = "Kč";
  std::vector<TPhoneX> calls;
  for (int i = 0; i < 300; ++i) {
    calls.push_back(test::sampleCall(i % 2 ? "21" : "22", ("60312345" + std::to_string(i % 10)).c_str(), 0.5 * i,
                                     "Příbram", i % 3 ? "Šťastný" : ""));
  }
  ListingLayout layout(config, test::plainServices());
  const fs::path pdf = folder() / "listing.pdf";
  const PrintClock clock{dayNumber(2024, 4, 2), 10 * 3600};
  const std::size_t written = WritePdfListing(layout, config, "Tisk všech záznamů", CallSequence(calls), pdf, clock);

  // The model laid out with the PDF's own metrics: the file has exactly its pages and lines.
  std::vector<PrintPage> model;
  {
    PdfPages scratch(folder() / "scratch.pdf");
    PrintListing(layout, config, "Tisk všech záznamů", CallSequence(calls), scratch.metrics(), clock,
                 [&](const PrintPage& p) {
                   model.push_back(p);
                   return true;
                 });
  }
  ASSERT_GT(model.size(), 2u);
  EXPECT_EQ(written, model.size());
  EXPECT_EQ(pages(pdf), static_cast<int>(model.size()));
  const std::string shown = squeezed(text(pdf));
  for (const auto& page : model)
    for (const auto& t : page.texts) EXPECT_NE(shown.find(squeezed(t.text)), std::string::npos) << t.text;
  EXPECT_NE(shown.find("Stránka " + std::to_string(model.size())), std::string::npos);
}

TEST_F(Pdf, ReceiptShowsThePrintedReceipt) {
  const TConfig config = test::billingConfig();
  ReceiptInput in;
  in.extensions = "21,22";
  in.userName = "Host pokoje 12 – Dvořák";
  in.calls = 3;
  in.impulses = 4;
  in.price = 123.4;
  in.arrivalDate = dayNumber(2024, 4, 8);
  const ReceiptContent rc =
      receiptContent(in, supplierBlock(test::sampleSupplier()), "recepční", config, dayNumber(2024, 4, 10), 9 * 3600);
  const fs::path pdf = folder() / "receipt.pdf";
  PdfPages doc(pdf);
  const PrintJob job = printReceipt(rc, false, doc.metrics());
  for (const auto& p : job.pages) doc.add(p);
  doc.finish();
  EXPECT_EQ(pages(pdf), 1);
  const std::string shown = squeezed(text(pdf));
  std::size_t lines = 0;
  for (const auto& t : job.pages.front().texts) {
    EXPECT_NE(shown.find(squeezed(t.text)), std::string::npos) << t.text;
    ++lines;
  }
  EXPECT_GE(lines, 12u);
  EXPECT_NE(shown.find("Účtenka za telefonní hovory"), std::string::npos);
}

TEST_F(Pdf, AFailedWriteLeavesNoFile) {
  EXPECT_THROW({ PdfPages doc(folder() / "missing" / "x.pdf"); }, FileError);
  // An abandoned document leaves the earlier file as it was.
  writeFileAtomic(folder() / "old.pdf", "old");
  { PdfPages abandoned(folder() / "old.pdf"); }
  EXPECT_EQ(test::slurp(folder() / "old.pdf"), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace zunda
