// The HTML page and the RTF document of a finished invoice.
#include "base/config.h"
#include "billing/invoicedocument.h"
#include "billing/rtfvalues.h"
#include "core/embedded.h"
#include "core/error.h"
#include "core/picture.h"
#include "core/strutil.h"
#include "output/markupescape.h"
#include "output/rtftemplate.h"
#include "output/textsink.h"
#include "views/filterform.h"

namespace zunda {

std::vector<std::string> invoiceTemplateLines() {
  auto bytes = data::find("templates/FAKTRTF001.rtf");
  // A missing embedded template throws instead of writing an empty document.
  if (!bytes) throw Error("the invoice template FAKTRTF001 is missing from the program");
  return templateLines(*bytes);
}

void writeInvoiceRtf(const InvoiceDocument& d, const TConfig& config, const DocumentAuthor& author, DayNumber today,
                     const fs::path& path) {
  const std::vector<std::string> lines = invoiceTemplateLines();
  // The tokens are scanned from the same lines that FillTemplate later fills, so both come from
  // one load.
  TemplateTokens t = TemplateTokens::ScanTemplate(lines);
  const TgetDodDataRec& s = d.supplier;
  const TgetOdbDataRec& c = d.customer;
  t.SetWord("W_FILETITLE", "Faktura");
  t.SetWord("W_AUTHOR", author.program);
  t.SetWord("W_OPERATOR", author.operatorName);
  t.SetWord("W_FATITLE", d.heading);
  t.SetWord("W_FACISLO", d.number);
  t.SetWord("W_FADOKLADNAME", d.title);
  t.SetWord("W_DOD_JMENO", s.name);
  t.SetWord("W_ODB_JMENO", c.name);
  t.SetWord("W_DOD_KOMU", s.contact);
  // Without the contact option the placeholder is filled with an empty text.
  t.SetWord("W_ODB_KOMU", d.contactLine ? c.contactLine : std::string());
  t.SetWord("W_DOD_ADRUL", s.streetLine);
  t.SetWord("W_ODB_ADRUL", c.streetLine);
  t.SetWord("W_DOD_ADRMI", s.townLine);
  t.SetWord("W_ODB_ADRMI", c.townLine);
  t.SetWord("W_DOD_TEL", s.phone);
  t.SetWord("W_ODB_TEL", c.phone);
  t.SetWord("W_DOD_IC", s.ico);
  t.SetWord("W_ODB_IC", c.ico);
  t.SetWord("W_DOD_DIC", s.dic);
  t.SetWord("W_ODB_DIC", c.dic);
  t.SetWord("W_DOD_BANKSPOJ", joinPresent(joinPresent(s.bankName, ", ", s.bankStreetLine), ", ", s.bankTownLine));
  t.SetWord("W_DOD_CISUCTU", s.account);
  t.SetWord("W_DODACIPODM", s.vatPayer ? "Odběratel je plátce DPH" : "");
  t.SetWord("W_FADATOBJ", d.orderDate);
  t.SetWord("W_FADATVYST", d.issueDate);
  t.SetWord("W_FADATSPLAT", d.dueDate);
  t.SetWord("W_FAJMVYST", d.issuedBy);
  t.SetWord("W_FACISOBJ", d.orderNumber);
  t.SetWord("W_FAKONSTSYMB", d.constantSymbol);
  t.SetWord("W_FAVARSYMB", d.variableSymbol);
  // Stays empty when VAT does not apply.
  t.SetWord("W_DATZDANITPLN", d.vat ? "Datum zdanitelného plnění: " + d.issueDate : std::string());
  // Only the subject and the amounts span several lines; they go through rtfParagraphs and
  // SetWordRtf, while every other field is a single SetWord text.
  t.SetWordRtf("W_FAPREDMETPLNENI", rtfParagraphs(subjectLines(d), true));
  t.SetWordRtf("W_FACASTKAKC", rtfParagraphs(amountLines(d, config), false));
  // The footer date uses the configured date format.
  t.SetWord("W_FASESTAVENO", "Datum: " + formatDate(today, dateFormatOf(config)));
  t.FillTemplate(lines, path);
}

namespace {

constexpr std::string_view kHeadCell = "<th align=\"left\" bgcolor=\"#EFA529\"><font color=\"#FFFFFF\">";
constexpr std::string_view kCell = "<td valign=\"top\" bgcolor=\"#EFEFEF\">";

// A link target for the supplier's web address: only http and https, so that a stored address can
// never become a script or a local file link.
std::string webHref(std::string_view web) {
  std::string w = trim(web);
  if (!istartsWith(w, "http://") && !istartsWith(w, "https://")) w = "http://" + w;
  return w;
}

// Callers pass text that is already escaped; empty entries are skipped so absent fields leave no
// empty <br> lines.
void cellLines(TextSink& out, const std::vector<std::string>& lines) {
  std::string cell(kCell);
  bool first = true;
  for (const auto& l : lines) {
    if (l.empty()) continue;
    if (!first) cell += "<br>";
    cell += l;
    first = false;
  }
  out.line(cell + "</td>");
}

}  // namespace

void writeInvoiceHtml(const InvoiceDocument& d, const TConfig& config, const fs::path& path) {
  const TgetDodDataRec& s = d.supplier;
  const TgetOdbDataRec& c = d.customer;
  // Every stored value goes through htmlEscape; only the literal labels and markup are written
  // unescaped.
  auto e = [](std::string_view v) { return htmlEscape(v); };
  auto labelled = [&](std::string_view label, const std::string& v) {
    // An empty value gives an empty entry, which cellLines then drops.
    return v.empty() ? std::string() : std::string(label) + "<b>" + e(v) + "</b>";
  };
  TextSink out(path);
  out.line("<html>");
  out.line("<META http-equiv=Content-Type content=\"text/html; charset=windows-1250\">");
  out.line("<head>");
  out.line("<title>Faktura " + e(d.number) + "</title>");
  out.line("</head>");
  out.line("<body>");
  if (!d.heading.empty()) out.line("<i>" + e(d.heading) + "</i><br>");
  out.line("<center>");
  out.line("<b><font size=5 color=\"#0000ff\">" + e(d.title) + "</font></b><br>");
  out.line("<b>" + std::string(d.kind == DocumentKind::Strip ? "Účtenka č. " : "Číslo: ") + e(d.number) +
           "</b><br>");
  out.line("<table border=\"0\" width=\"95%\">");
  out.line("<tr>");
  out.line(std::string(kHeadCell) + "Dodavatel:</font></th>");
  out.line(std::string(kHeadCell) + "Odběratel:</font></th>");
  out.line("</tr>");
  out.line("<tr>");
  std::string web;
  // The href and the visible address are both escaped.
  if (!s.web.empty()) web = "WWW: <a href=\"" + e(webHref(s.web)) + "\">" + e(s.web) + "</a>";
  cellLines(out, {"<b>" + e(s.name) + "</b>", e(s.contact), e(s.streetLine), e(s.townLine), labelled("Tel.: ", s.phone),
                  labelled("IČ: ", s.ico), labelled("DIČ: ", s.dic), web});
  cellLines(out, {"<b>" + e(c.name) + "</b>", d.contactLine ? e(c.contactLine) : std::string(), e(c.streetLine),
                  e(c.townLine), labelled("Tel.: ", c.phone), labelled("IČ: ", c.ico), labelled("DIČ: ", c.dic)});
  out.line("</tr>");
  // A strip has no bank column, so its conditions row has a single header and a single cell.
  if (d.kind != DocumentKind::Strip) {
    out.line("<tr>");
    out.line(std::string(kHeadCell) + "Peněžní ústav dodavatele:</font></th>");
    out.line(std::string(kHeadCell) + "Dodací a platební podmínky:</font></th>");
    out.line("</tr>");
    out.line("<tr>");
    cellLines(out, {labelled("Bank.spoj.: ", joinPresent(joinPresent(s.bankName, ", ", s.bankStreetLine), ", ",
                                                          s.bankTownLine)),
                    labelled("Č.Ú.: ", s.account)});
  } else {
    out.line("<tr>");
    out.line(std::string(kHeadCell) + "Dodací a platební podmínky:</font></th>");
    out.line("</tr>");
    out.line("<tr>");
  }
  cellLines(out, {s.vatPayer ? std::string("Odběratel je plátce DPH") : std::string(), e(datesLine(d)),
                  d.vat ? "Datum zdanitelného plnění: " + e(d.issueDate) : std::string(),
                  "Č.objednávky: " + e(d.orderNumber) + " Konst.sym.: " + e(d.constantSymbol) +
                      " Var.symb.: " + e(d.variableSymbol)});
  out.line("</tr>");
  out.line("</table>");
  out.line("<table border=\"0\" width=\"95%\">");
  out.line("<tr>" + std::string(kHeadCell) + "Předmět plnění:</font></th></tr>");
  // <pre> keeps the spacing of the subject lines as they are in the text listing.
  out.line("<tr>" + std::string(kCell) + "<pre>");
  for (const auto& l : subjectLines(d)) out.line(e(l));
  out.line("</pre></td></tr>");
  out.line("<tr>" + std::string(kHeadCell) + "Úhrada:</font></th></tr>");
  std::string amounts;
  // trim strips the price-format padding, and the amount lines are joined with <br> in one bold
  // cell.
  for (const auto& l : amountLines(d, config)) amounts += (amounts.empty() ? "" : "<br>") + e(trim(l));
  out.line("<tr>" + std::string(kCell) + "<b>" + amounts + "</b></td></tr>");
  out.line("</table>");
  out.line("</center>");
  if (!d.footer.empty()) out.line("<p><small>" + e(d.footer) + "</small></p>");
  out.line("</body>");
  out.line("</html>");
  out.commit();
}

}  // namespace zunda
