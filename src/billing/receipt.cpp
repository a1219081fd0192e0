/*
 * Builds and issues the cash receipt for calls. Calls are first summed into a ReceiptInput, either
 * by receiptOfCalls or by the dialog round trip of receiptDialogValues and applyReceiptDialog.
 * receiptContent then turns that input, the supplier record and the issue moment into a
 * ReceiptContent holding every shown text. Each target (text lines, HTML page, RTF template,
 * printer pages) reads only that content. writeReceipt runs the chosen targets and collects the
 * written paths and the print result.
 */
#include "billing/receipt.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "base/config.h"
#include "base/moneytext.h"
#include "billing/invoiceamounts.h"
#include "core/commatext.h"
#include "core/embedded.h"
#include "core/error.h"
#include "core/picture.h"
#include "core/strutil.h"
#include "output/markupescape.h"
#include "output/rtftemplate.h"
#include "output/textlisting.h"
#include "output/textsink.h"
#include "views/checklist.h"
#include "views/filterform.h"

namespace zunda {

// Rows are mapped through recordIndex, so the result holds record indices rather than row
// positions. The checks are cleared only after the loop, because the loop still reads them.
std::vector<std::size_t> takeBillingSelection(CheckList& list) {
  std::vector<std::size_t> out;
  const bool any = list.checkedCount() > 0;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (!any || list.checked(i)) out.push_back(list.recordIndex(i));
  list.ClearChecks();
  return out;
}

// Negative times are raised to 0 before comparing. Example: arrival on day 500 at 3600 s. A call
// on day 500 at 1800 s is excluded, and one on day 501 is included at any time. With an arrival
// time of -1, every call of day 500 counts.
bool callFromArrival(const TPhoneX& call, DayNumber arrivalDate, DaySeconds arrivalTime) {
  if (arrivalDate < 0 || call.date() < 0) return true;
  if (call.date() != arrivalDate) return call.date() > arrivalDate;
  return std::max<DaySeconds>(call.time(), 0) >= std::max<DaySeconds>(arrivalTime, 0);
}

ReceiptInput receiptOfCalls(const CallSequence& calls, std::string_view userName,
                            const std::function<double(const TPhoneX&)>& price, std::optional<Arrival> from) {
  ReceiptInput in;
  in.arrivalDate = from ? from->date : today();
  in.arrivalTime = from ? from->time : 0;
  std::vector<std::string> extensions;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const TPhoneX& r = calls[i];
    // A call the exchange printed without an extension still counts, but names no extension.
    if (!r.extension().empty()) extensions.push_back(r.extension());
    // The extension is collected before this filter. A room whose calls all predate the arrival is
    // still named, while its count, impulses and price stay 0.
    if (from && !callFromArrival(r, from->date, from->time)) continue;
    ++in.calls;
    in.impulses += r.impulses();
    in.price += price ? price(r) : r.price();
  }
  // Sorting and then erasing adjacent duplicates leaves each extension once, so 12, 10, 12 becomes
  // 10, 12.
  std::sort(extensions.begin(), extensions.end());
  extensions.erase(std::unique(extensions.begin(), extensions.end()), extensions.end());
  in.extensions = toCommaText(extensions);
  // With no extension the field is forced empty, however toCommaText renders an empty list.
  if (extensions.empty()) in.extensions.clear();
  in.userName = userName;
  return in;
}

// Blanks are skipped and a comma counts as a decimal point. A sign is kept only before the first
// digit, and reading stops at the first other character. Example: "12,7 ks" reads as 12.7 and
// gives 12, and "-3.9" gives -3, because trunc rounds toward zero. Unreadable or non-finite
// values, and magnitudes above 2e9, give 0, which keeps the cast within a 32-bit long.
long truncatedCount(std::string_view text) {
  std::string digits;
  for (char c : text) {
    if (c == ' ') continue;
    if ((c >= '0' && c <= '9') || (digits.empty() && (c == '-' || c == '+')) || c == '.' || c == ',')
      digits += c == ',' ? '.' : c;
    else
      break;
  }
  auto v = toDouble(digits);
  if (!v || !std::isfinite(*v) || std::fabs(*v) > 2e9) return 0;
  return static_cast<long>(std::trunc(*v));
}

namespace {

// Drops the last two characters of the date format; shortTimeFormat drops the last three of the
// time format, so "hh:mm:ss" becomes "hh:mm". Formats no longer than that are kept whole.
std::string shortDateFormat(const TConfig& c) {
  std::string f = dateFormatOf(c);
  return f.size() > 2 ? f.substr(0, f.size() - 2) : f;
}
std::string shortTimeFormat(const TConfig& c) {
  std::string f = timeFormatOf(c);
  return f.size() > 3 ? f.substr(0, f.size() - 3) : f;
}

std::optional<double> readPrice(std::string_view text) {
  std::string s;
  for (char c : text) {
    if (c == ' ') continue;
    s += c == ',' ? '.' : c;
  }
  // A currency label after the number is allowed ("12.50Kč").
  std::size_t end = 0;
  while (end < s.size() && (std::isdigit(static_cast<unsigned char>(s[end])) || s[end] == '.' ||
                            (end == 0 && (s[end] == '-' || s[end] == '+'))))
    ++end;
  auto v = toDouble(s.substr(0, end));
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

}  // namespace

ReceiptDialogValues receiptDialogValues(const ReceiptInput& in, const TConfig& config) {
  ReceiptDialogValues v;
  v.extensions = in.extensions;
  v.userName = in.userName;
  v.calls = std::to_string(in.calls);
  // Negative arrival values show as empty boxes. applyReceiptDialog reads an empty box back as
  // kNoDate or kNoTime.
  v.price = fixed2(in.price);
  v.impulses = std::to_string(in.impulses);
  v.arrivalDate = in.arrivalDate < 0 ? std::string() : formatDate(in.arrivalDate, dateFormatOf(config));
  v.arrivalTime = in.arrivalTime < 0 ? std::string() : formatTime(in.arrivalTime, timeFormatOf(config));
  v.generalUser = in.generalUser;
  v.smallFont = in.smallFont;
  return v;
}

bool applyReceiptDialog(const ReceiptDialogValues& v, const TConfig& config, ReceiptInput& in) {
  // Every value that can fail is read before the input is touched, so a rejected dialog leaves the
  // input as it was.
  auto price = readPrice(v.price);
  if (!price) return false;
  DayNumber day = kNoDate;
  DaySeconds time = kNoTime;
  if (!trimView(v.arrivalDate).empty()) {
    auto d = parseDatePicture(trim(v.arrivalDate), dateFormatOf(config));
    if (!d) return false;
    day = *d;
  }
  if (!trimView(v.arrivalTime).empty()) {
    auto t = parseTimePicture(trim(v.arrivalTime), timeFormatOf(config));
    if (!t) return false;
    time = t->seconds();
  }
  // The extensions are trimmed, but the user name is kept exactly as typed.
  in.extensions = trim(v.extensions);
  in.userName = v.userName;
  in.calls = truncatedCount(v.calls);
  in.impulses = truncatedCount(v.impulses);
  in.price = *price;
  in.arrivalDate = day;
  in.arrivalTime = time;
  in.generalUser = v.generalUser;
  in.smallFont = v.smallFont;
  return true;
}

std::string_view czechWeekdayName(DayNumber day) {
  static constexpr std::string_view kNames[] = {"Neděle", "Pondělí", "Úterý", "Středa", "Čtvrtek", "Pátek", "Sobota"};
  // C++ % keeps the dividend's sign, so the added 7 and the second % keep the index in 0..6 for
  // negative days. Day -8 gives (-2 + 7) % 7 = 5, "Pátek"; day 1 gives 0, "Neděle".
  return kNames[((day + 6) % 7 + 7) % 7];
}

std::string receiptTitle(long calls) { return calls >= 2 ? "Účtenka za telefonní hovory" : "Účtenka za telefonní hovor"; }

ReceiptContent receiptContent(const ReceiptInput& in, const TgetDodDataRec& s, std::string_view issuedBy,
                              const TConfig& config, DayNumber today, DaySeconds now) {
  ReceiptContent c;
  const std::string df = dateFormatOf(config), tf = timeFormatOf(config);
  c.heading = config.tiPrintHeaderTitle;
  c.weekday = czechWeekdayName(today);
  c.date = formatDate(today, df);
  c.time = formatTime(now, tf);
  c.title = receiptTitle(in.calls);
  c.generalUser = in.generalUser;
  c.userName = in.userName;
  c.extensions = in.extensions;
  c.calls = in.calls;
  c.impulses = in.impulses;
  // Trimming removes the joining blank from an end when the date or the time formats as empty.
  c.arrival = trim(formatDate(in.arrivalDate, df) + " " + formatTime(in.arrivalTime, tf));
  c.arrivalShort =
      trim(formatDate(in.arrivalDate, shortDateFormat(config)) + " " + formatTime(in.arrivalTime, shortTimeFormat(config)));
  c.price = trim(moneyText(in.price, moneyFormatOf(config))) + " " + config.fiTypeFin;

  // The first operator line is the name, or the contact when there is no name. The address, phone
  // and IČ lines are added only when they have text.
  const std::string first = s.name.empty() ? s.contact : s.name;
  if (!first.empty()) c.operatorLines.push_back(first);
  c.operatorAddress = joinPresent(s.streetLine, ", ", s.townLine);
  if (!c.operatorAddress.empty()) c.operatorLines.push_back(c.operatorAddress);
  c.operatorPhone = s.phone;
  if (!s.phone.empty()) c.operatorLines.push_back("Telef.: " + s.phone);
  // Trimming drops the leading blank when there is no IČ, so a VAT payer without an IČ gets
  // "Plátce DPH" alone.
  c.operatorIco = trim((s.ico.empty() ? std::string() : s.ico) + (s.vatPayer ? " Plátce DPH" : ""));
  if (!s.ico.empty())
    c.operatorLines.push_back("IČ: " + s.ico + (s.vatPayer ? " Plátce DPH" : ""));
  else if (s.vatPayer)
    c.operatorLines.emplace_back("Plátce DPH");
  // Name "A" with contact "B" reads "A (B)"; when one of them is empty, the other stands alone.
  c.operatorName = s.name.empty()      ? s.contact
                   : s.contact.empty() ? s.name
                                       : s.name + " (" + s.contact + ")";
  c.issuedBy = issuedBy;
  return c;
}

std::vector<std::string> receiptTextLines(const ReceiptContent& c) {
  std::vector<std::string> l;
  // Labels are padded to 14 characters so the values line up. Operator lines are indented by the
  // same 14 blanks. The impulse line appears only for one impulse or more.
  l.push_back(c.heading);
  l.emplace_back();
  l.push_back("Vystaveno: " + c.weekday + " " + c.date + " v " + c.time);
  l.emplace_back();
  l.push_back(c.title);
  l.emplace_back();
  l.push_back((c.generalUser ? "Pobočka pro:  " : "Host/pokoj:   ") + c.userName);
  l.push_back("Číslo linky:  " + c.extensions);
  l.push_back("Počet hovorů: " + std::to_string(c.calls));
  if (c.impulses >= 1) l.push_back("Počet impulsů:" + std::to_string(c.impulses));
  l.push_back("Od příchodu:  " + c.arrival);
  l.push_back("Účtováno:     " + c.price);
  l.emplace_back();
  l.emplace_back("Provozovatel: ");
  for (const auto& o : c.operatorLines) l.push_back(std::string(14, ' ') + o);
  l.emplace_back();
  l.push_back("Vystavil: " + c.issuedBy);
  return l;
}

void writeReceiptHtml(const ReceiptContent& c, const fs::path& path) {
  auto e = [](std::string_view v) { return htmlEscape(v); };
  // Values and labels are escaped first, and only then are the label blanks replaced. This way the
  // & of the inserted &nbsp; is not escaped again.
  auto field = [&](std::string_view label, const std::string& value, bool underline = false) {
    std::string v = "<b>" + e(value) + "</b>";
    if (underline) v = "<u>" + v + "</u>";
    // The labels keep their alignment blanks, which HTML shows only as non-breaking spaces.
    return "<i>" + replaceAll(e(label), " ", "&nbsp;") + "</i>" + v + "<br>";
  };
  TextSink out(path);
  out.line("<html>");
  out.line("<META http-equiv=Content-Type content=\"text/html; charset=windows-1250\">");
  out.line("<head>");
  out.line("<title>Účtenka za hotové</title>");
  out.line("</head>");
  out.line("<body>");
  out.line("<b><font size=4 color=\"#0000FF\">" + e(c.heading) + "</font></b><br>");
  out.line("Vystaveno: " + e(c.weekday) + " " + e(c.date) + " v " + e(c.time) + "<br><br>");
  out.line("<b><font size=4>" + e(c.title) + "</font></b><br><br>");
  out.line(field(c.generalUser ? "Pobočka pro: " : "Host/pokoj:  ", c.userName));
  out.line(field("Číslo linky:   ", c.extensions));
  out.line(field("Počet hovorů:  ", std::to_string(c.calls)));
  if (c.impulses >= 1) out.line(field("Počet impulsů: ", std::to_string(c.impulses)));
  out.line(field("Od příchodu:   ", c.arrival));
  out.line(field("Účtováno:      ", c.price, true));
  out.line("<br><i>Provozovatel:</i><br>");
  for (const auto& o : c.operatorLines) out.line("&nbsp;&nbsp;&nbsp;&nbsp;" + e(o) + "<br>");
  out.line("<br>Vystavil: " + e(c.issuedBy) + "<br>");
  out.line("</body>");
  out.line("</html>");
  out.commit();
}

std::vector<std::string> receiptTemplateLines() {
  // The template is embedded in the program; a missing entry throws Error instead of writing an
  // empty document.
  auto bytes = data::find("templates/UCTERTF001.rtf");
  if (!bytes) throw Error("the receipt template UCTERTF001 is missing from the program");
  return templateLines(*bytes);
}

void writeReceiptRtf(const ReceiptContent& c, const DocumentAuthor& author, const TConfig& config, DayNumber today,
                     DaySeconds now, const fs::path& path) {
  const auto lines = receiptTemplateLines();
  // The RTF arrival uses the short formats, and the issue line separates date and time with a
  // comma. The impulse count has no token here.
  TemplateTokens t = TemplateTokens::ScanTemplate(lines);
  t.SetWord("W_FILETITLE", "Účtenka");
  t.SetWord("W_AUTHOR", author.program);
  t.SetWord("W_OPERATOR", author.operatorName);
  t.SetWord("W_UCTITLE", c.heading);
  t.SetWord("W_DATVYSTAVENI", c.weekday + " " + c.date + ", " + c.time);
  t.SetWord("W_UCNAZEV", c.title);
  t.SetWord("W_UCPOPISEK1", c.generalUser ? "Pobočka pro" : "Host/pokoj");
  t.SetWord("W_UCODBJMENO", c.userName);
  t.SetWord("W_CISLOLINKY", c.extensions);
  t.SetWord("W_POCETHOVORU", std::to_string(c.calls));
  t.SetWord("W_DATPRICHODU", c.arrivalShort);
  t.SetWord("W_UCTOVANO", c.price);
  t.SetWord("W_JMENOPROVOZOVATELE", c.operatorName);
  t.SetWord("W_ADRESAPROVOZOVATELE", c.operatorAddress);
  t.SetWord("W_TELEFPROVOZOVATELE", c.operatorPhone);
  t.SetWord("W_ICPROVOZOVATELE", c.operatorIco);
  t.SetWord("W_VYSTAVIL", c.issuedBy);
  t.SetWord("W_FASESTAVENO", formatDate(today, dateFormatOf(config)) + " " + formatTime(now, timeFormatOf(config)));
  t.FillTemplate(lines, path);
}

PrintJob printReceipt(const ReceiptContent& c, bool smallFont, const PrintMetrics& metrics) {
  // For the normal size, k adds 2 to every font size, so the heading is 11 when small and 13 when
  // normal.
  const int k = smallFont ? 0 : 2;
  const PrintFont heading{11 + k, true}, issue{9 + k}, title{13 + k}, data{10 + k}, operatorFont{8 + k},
      issued{9 + k};
  std::vector<PrintLine> body;
  body.push_back({heading, c.heading, 1});
  body.push_back({issue, "Vystaveno: " + c.weekday + " " + c.date + " v " + c.time, 1});
  body.push_back({title, c.title, 1});
  body.push_back({data, (c.generalUser ? "Pobočka pro: " : "Host/pokoj:  ") + c.userName});
  body.push_back({data, "Číslo linky:   " + c.extensions});
  body.push_back({data, "Počet hovorů:  " + std::to_string(c.calls)});
  if (c.impulses >= 1) body.push_back({data, "Počet impulsů: " + std::to_string(c.impulses)});
  body.push_back({data, "Od příchodu:   " + c.arrival});
  body.push_back({data, "Účtováno:      " + c.price, 1});
  body.push_back({data, "Provozovatel: "});
  for (const auto& o : c.operatorLines) body.push_back({operatorFont, "    " + o});
  // One empty line goes after the last operator line, or after "Provozovatel: " when the supplier
  // gives none, to set off "Vystavil".
  if (!body.empty()) body.back().gapAfter = 1;
  body.push_back({issued, "Vystavil: " + c.issuedBy});
  PrintJob job;
  job.pages = layoutPrintLines({}, body, {}, metrics);
  return job;
}

WrittenFiles writeReceipt(const ReceiptInput& in, const TgetDodDataRec& supplier, std::string_view issuedBy,
                          const TTargetOfPrintRec& t, const BillingOutput& out) {
  WrittenFiles written;
  // The content is built once, so every target shows the same issue date and time.
  const ReceiptContent c = receiptContent(in, supplier, issuedBy, out.config, out.today, out.now);
  if (t.toRtf) {
    writeReceiptRtf(c, out.author, out.config, out.today, out.now, t.rtfPath);
    written.files.emplace_back(t.rtfPath);
  }
  if (t.toPrinter)
    written.printed = out.printJob(1, [&](const PrintMetrics& m) { return printReceipt(c, in.smallFont, m); });
  if (t.toHtml) {
    writeReceiptHtml(c, t.htmlPath);
    written.files.emplace_back(t.htmlPath);
  }
  if (t.toFile) {
    const auto lines = receiptTextLines(c);
    saveTextListing(t.filePath, lines, out.config.tiLstOverWrite);
    written.files.emplace_back(t.filePath);
    // The preview is shown only for the text listing, and only when the target asks for it and the
    // output has a preview callback.
    if (t.preview && out.preview) out.preview(lines);
  }
  return written;
}

}  // namespace zunda
