// A finished invoice in its outputs: the text listing of the three document kinds, the supplier
// and customer blocks, the RTF and HTML files with hostile texts, the printer page model, the
// business card and the invoice list.
#include <gtest/gtest.h>

#include <algorithm>

#include "billing/invoicedocument.h"
#include "billing/invoicelist.h"
#include "billing/vcard.h"
#include "billing_fixture.h"
#include "core/cp1250.h"
#include "core/textfile.h"
#include "output/charpad.h"
#include "test_support.h"

namespace zunda {
namespace {

using test::billingConfig;

InvoiceDocument sampleDocument(DocumentKind kind) {
  InvoicePage page;
  page.invoiceNumber = "42/2024";
  page.orderDate = "01.04.2024";
  page.issueDate = "10.04.2024";
  page.dueDate = "24.04.2024";
  page.issuedBy = "Šťastná";
  page.orderNumber = "OBJ-7";
  page.constantSymbol = "0308";
  page.variableSymbol = "422024";
  page.vat = true;
  page.vatPercent = "21";
  page.amount = 121;
  page.text = "Úhrada hovorného\r\n  s mezerami {a} \\par";
  return invoiceDocument(page, kind, documentTitle(kind), "Tarifikační program", supplierBlock(test::sampleSupplier()),
                         customerBlock(test::sampleCustomer(), test::sampleAddress()), true);
}

bool hasLine(const std::vector<std::string>& lines, std::string_view line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(SupplierAndCustomerBlocks, EmptyPartsLeaveOutTheirSeparators) {
  SupplierData s = test::sampleSupplier();
  s.quarter = "Staré Město";
  TgetDodDataRec b = supplierBlock(s);
  EXPECT_EQ(b.streetLine, "Náměstí 12");
  EXPECT_EQ(b.townLine, "11000 Praha 1 - Staré Město");
  EXPECT_EQ(b.phone, "(2) 24000000");
  EXPECT_EQ(b.account, "1234567890/0100");
  s.houseNumber.clear();
  s.trunkPrefix.clear();
  s.bankCode.clear();
  s.postalCode.clear();
  s.quarter.clear();
  b = supplierBlock(s);
  EXPECT_EQ(b.streetLine, "Náměstí");
  EXPECT_EQ(b.townLine, "Praha 1");
  EXPECT_EQ(b.phone, "24000000") << "a number without its trunk prefix is still shown";
  EXPECT_EQ(b.account, "1234567890");
  EXPECT_EQ(supplierBlock(std::nullopt).name, "neznámý");

  const TgetOdbDataRec c = customerBlock(test::sampleCustomer(), test::sampleAddress());
  EXPECT_EQ(c.contactLine, "Ing. Novák Jan");
  EXPECT_EQ(c.townLine, "60200 Brno");
  EXPECT_EQ(c.ico, "87654321");
}

TEST(InvoiceText, A4Invoice) {
  const TConfig config = billingConfig();
  const auto lines = invoiceTextLines(sampleDocument(DocumentKind::Invoice), config);
  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ(lines[0], "Tarifikační program");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(utf8Length(lines[3]), 80u);
  EXPECT_EQ(trim(lines[3]), "Faktura a daňový doklad");
  EXPECT_EQ(utf8Length(lines[4]), 80u);
  EXPECT_EQ(trim(lines[4]), "Číslo: 42/2024");
  EXPECT_EQ(lines[5], std::string(72, '-'));
  for (const char* l : {"Dodavatel:", "Hotel U Zlaté štiky", "Tel.: (2) 24000000", "IČ: 12345678", "WWW: www.stika.cz",
                        "Peněžní ústav dodavatele:", "Bank.spoj.: Komerční banka a.s.", "Č.Ú.: 1234567890/0100",
                        "Odběratel:", "Ing. Novák Jan", "Dlouhá 5", "60200 Brno", "Tel.: (602) 123456",
                        "Dodací a platební podmínky:", "Odběratel je plátce DPH",
                        "Objednáno:01.04.2024 Vystaveno:10.04.2024 Splatno:24.04.2024 Vystavil(a): Šťastná",
                        "Datum zdanitelného plnění: 10.04.2024",
                        "Č.objednávky: OBJ-7 Konst.sym.: 0308 Var.symb.: 422024", "Předmět plnění:",
                        "  s mezerami {a} \\par", "Úhrada:", "Částka bez DPH (21%):      100.00 Kč",
                        "DPH (21%):       21.00 Kč", "Částka k úhradě:      121.00 Kč"})
    EXPECT_TRUE(hasLine(lines, l)) << l;
  EXPECT_EQ(lines.back(), padRightChars("Razítko a podpis odběratele:", 44) + "Razítko a podpis dodavatele:");
}

TEST(InvoiceText, SimplifiedAndStrip) {
  TConfig config = billingConfig();
  InvoiceDocument d = sampleDocument(DocumentKind::Simplified);
  d.contactLine = false;
  d.vat = false;
  d.text.clear();
  auto lines = invoiceTextLines(d, config);
  EXPECT_EQ(lines[1], "");
  EXPECT_NE(lines[2], "") << "one empty line after the heading";
  EXPECT_FALSE(hasLine(lines, "Ing. Novák Jan")) << "no contact line without \"Kontakt. osoba\"";
  EXPECT_FALSE(hasLine(lines, "Datum zdanitelného plnění: 10.04.2024"));
  EXPECT_TRUE(hasLine(lines, "Úhrada za poskytnuté služby."));
  EXPECT_EQ(lines.back().substr(0, 8), "Razítko");

  d = sampleDocument(DocumentKind::Strip);
  lines = invoiceTextLines(d, config);
  EXPECT_EQ(trim(lines[2]), "Účtenka č. 42/2024");
  EXPECT_FALSE(hasLine(lines, "Peněžní ústav dodavatele:"));
  EXPECT_EQ(lines.back(), "Částka k úhradě:      121.00 Kč") << "no signature line on a strip";
}

class InvoiceFiles : public test::TempFolderTest {};

TEST_F(InvoiceFiles, TextAppendedAfterTheSeparator) {
  const fs::path file = folder() / "faktura.lst";
  TConfig config = billingConfig();
  config.tiLstOverWrite = false;
  writeTextLines(file, {"předtím"});
  writeInvoiceText(sampleDocument(DocumentKind::Strip), config, file);
  const auto lines = readTextLines(file).value();
  EXPECT_EQ(lines[0], "předtím");
  EXPECT_EQ(lines[1], ">" + std::string(40, '-') + "<");
  config.tiLstOverWrite = true;
  writeInvoiceText(sampleDocument(DocumentKind::Strip), config, file);
  EXPECT_EQ(readTextLines(file).value()[0], "Tarifikační program");
}

TEST_F(InvoiceFiles, RtfFillsEveryPlaceholderAndEscapesTexts) {
  const TConfig config = billingConfig();
  InvoiceDocument d = sampleDocument(DocumentKind::Invoice);
  const fs::path rtf = folder() / "faktura.rtf";
  writeInvoiceRtf(d, config, {"Zunda 0.1", "Operátor {x}"}, dayNumber(2024, 4, 10), rtf);
  const std::string text = *readFileBytes(rtf);
  EXPECT_EQ(text.find("W_"), std::string::npos) << "every placeholder replaced";
  EXPECT_NE(text.find("Nov\\'e1k & syn \\{s.r.o.\\}"), std::string::npos) << "braces escaped";
  EXPECT_NE(text.find("{\\operator Oper\\'e1tor \\{x\\}}"), std::string::npos);
  EXPECT_NE(text.find("\\par   s mezerami \\{a\\} \\\\par"), std::string::npos) << "text lines as paragraphs";
  EXPECT_NE(text.find("Datum: 10.04.2024"), std::string::npos);
  EXPECT_NE(text.find("Datum zdaniteln\\'e9ho pln\\'ec"), std::string::npos);
  // Braces balance: a value can never close a group of the document.
  long depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
      continue;
    }
    depth += text[i] == '{' ? 1 : text[i] == '}' ? -1 : 0;
    ASSERT_GE(depth, 0);
  }
  EXPECT_EQ(depth, 0);
}

TEST_F(InvoiceFiles, HtmlEscapesTextsAndLinksOnlyToTheWeb) {
  const TConfig config = billingConfig();
  InvoiceDocument d = sampleDocument(DocumentKind::Invoice);
  d.customer.name = "<script>alert('x')</script>";
  d.supplier.web = "javascript:alert(1)\"";
  const fs::path html = folder() / "faktura.htm";
  writeInvoiceHtml(d, config, html);
  const std::string page = fromCp1250(*readFileBytes(html));
  EXPECT_EQ(page.find("<script>"), std::string::npos);
  EXPECT_NE(page.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"), std::string::npos);
  EXPECT_NE(page.find("<title>Faktura 42/2024</title>"), std::string::npos);
  EXPECT_NE(page.find("href=\"http://javascript:alert(1)&quot;\""), std::string::npos);
  EXPECT_NE(page.find("charset=windows-1250"), std::string::npos);
  if (test::haveProgram("xmllint")) {
    auto r = test::runProgram({"xmllint", "--html", "--noout", html.string()});
    EXPECT_EQ(r.exitCode, 0) << r;
  }
}

TEST_F(InvoiceFiles, PrinterPagesRepeatTheHeading) {
  const TConfig config = billingConfig();
  InvoiceDocument d = sampleDocument(DocumentKind::Invoice);
  d.footer = "Datum: 10.04.2024";
  for (int i = 0; i < 200; ++i) d.text += "\r\nŘádek " + std::to_string(i);
  const PrintJob job = printInvoice(d, config, simplePrintMetrics(600), 2);
  EXPECT_EQ(job.name, "Zunda Print-Job");
  EXPECT_EQ(job.copies, 2);
  ASSERT_GT(job.pages.size(), 2u);
  for (const auto& page : job.pages) {
    ASSERT_FALSE(page.texts.empty());
    EXPECT_EQ(page.texts.front().text, "Tarifikační program");
    EXPECT_EQ(page.texts.back().text, "Datum: 10.04.2024");
    for (const auto& t : page.texts) EXPECT_LE(t.y + t.font.size, 600) << t.text;
  }
  const auto& first = job.pages[0].texts;
  EXPECT_EQ(first[1].text, "Faktura a daňový doklad");
  EXPECT_EQ(first[1].font, (PrintFont{14, true}));
  EXPECT_EQ(first[1].y, 10 * 4) << "three line heights after the A4 heading";
  EXPECT_EQ(first[2].font.size, 10);
  EXPECT_EQ(first[3].y, first[2].y + 10 * 3) << "two after the number";
}

TEST(BusinessCard, LinesFollowTheVCardRules) {
  AddressRecord a = test::sampleAddress();
  a.countryCode = "CZE";
  a.trunkPrefix = "0602";
  a.quarter = "Žabovřesky;sever";
  CustomerRecord c = test::sampleCustomer("Firma; s.r.o.\r\nX");
  const auto lines = businessCardLines(c, a, false, dayNumber(2024, 4, 10), 13 * 3600 + 5);
  const std::vector<std::string> expected = {
      "BEGIN:VCARD",
      "VERSION:2.1",
      "N:Novák;Jan;",
      "FN:Novák Jan",
      "ORG:Firma\\; s.r.o.  X",
      "TEL;WORK;VOICE:CZE+0602/123456",
      "TEL;CELL;VOICE:CZE+0602/123456",
      "ADR;WORK;CHARSET=WINDOWS-1250:;;Dlouhá 5;Brno;Žabovřesky\\;sever;60200;ČESKO (ČESKÁ REPUBLIKA)",
      "EMAIL;INTERNET:jan@novak.cz",
      "REV:20240410T130005Z",
      "END:VCARD"};
  auto withCharset = expected;
  withCharset[2] = "N;CHARSET=WINDOWS-1250:Novák;Jan;";
  withCharset[3] = "FN;CHARSET=WINDOWS-1250:Novák Jan";
  EXPECT_EQ(lines, withCharset);
  a.trunkPrefix = "000";
  const auto home = businessCardLines(c, a, true, dayNumber(2024, 4, 10), 0);
  EXPECT_EQ(home[5], "TEL;HOME;VOICE:CZE+00/123456");
  EXPECT_EQ(home[6].substr(0, 9), "ADR;HOME;");

  std::vector<std::string> names;
  for (int i = 0; i < 25; ++i) rememberCardFile(names, "f" + std::to_string(i));
  rememberCardFile(names, "f10");
  EXPECT_EQ(names.size(), 20u);
  EXPECT_EQ(names.front(), "f10");
}

class BusinessCardReader : public test::TempFolderTest {};

TEST_F(BusinessCardReader, OpensInAVCardParser) {
  if (!test::haveProgram("/usr/bin/python3") || !test::runProgram({"/usr/bin/python3", "-c", "import vobject"}).ok())
    GTEST_SKIP() << "python3-vobject not installed";
  const fs::path card = folder() / "karta.vcf";
  writeBusinessCard(card, businessCardLines(test::sampleCustomer(), test::sampleAddress(), false,
                                            dayNumber(2024, 4, 10), 3600));
  const std::string script =
      "import vobject,sys\n"
      "c=vobject.readOne(open(sys.argv[1],encoding='cp1250').read())\n"
      "assert c.fn.value=='Novák Jan', c.fn.value\n"
      "assert c.org.value==['Novák & syn {s.r.o.}'], c.org.value\n"
      "assert c.adr.value.city=='Brno' and c.adr.value.code=='60200', c.adr.value\n"
      "assert c.email.value=='jan@novak.cz'\n";
  const fs::path py = folder() / "check.py";
  writeFileAtomic(py, script);
  auto r = test::runProgram({"/usr/bin/python3", py.string(), card.string()});
  EXPECT_EQ(r.exitCode, 0) << r;
}

TEST(InvoiceList, RowsAndText) {
  const TConfig config = billingConfig();
  InvoiceRecord a;
  a.recordNumber = 0;
  a.invoiceNumber = "1/2024";
  a.issueDate = dayNumber(2024, 1, 5);
  a.dueDate = dayNumber(2024, 1, 19);
  a.customer = "Novák";
  InvoiceRecord b = a;
  b.recordNumber = 1;
  b.invoiceNumber = "2/2024";
  b.paymentDate = dayNumber(2024, 2, 1);
  b.paymentDocument = "V-7";
  EXPECT_EQ(invoiceListRows({a, b}, config),
            (std::vector<std::string>{"0\t1/2024\t05.01.2024\t19.01.2024\t\tNovák\t",
                                      "1\t2/2024\t05.01.2024\t19.01.2024\t01.02.2024\tNovák\tV-7"}));
  const auto text = invoiceListText({a, b}, config, dayNumber(2024, 3, 1), 3600);
  EXPECT_EQ(text[2], "Číslo fa.   Vystaveno  Splatno    Zaplaceno  Odběratel");
  EXPECT_EQ(text[3], "1/2024      05.01.2024 19.01.2024            Novák");
  EXPECT_EQ(text[4], "2/2024      05.01.2024 19.01.2024 01.02.2024 Novák");
  EXPECT_EQ(text[6], "Počet řádků sestavy: 2");
  EXPECT_EQ(text[7], "Vytištěno dne: 01.03.2024, 01:00:00");
}

}  // namespace
}  // namespace zunda
