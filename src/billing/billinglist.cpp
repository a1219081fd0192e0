/*
 * Turns a BillingList into an RTF file and a printer job. The RTF is built line by line through
 * AtomicFileWriter and committed at the end, and the job's pages come from layoutPrintLines with a
 * head and a body. Both keep the same order: the optional heading, the title, the column heading,
 * the rows, then the closing lines. Also formats the "printed on" line in the configured date and
 * time formats.
 */
#include "billing/billinglist.h"

#include "base/config.h"
#include "core/picture.h"
#include "output/rtftemplate.h"
#include "views/filterform.h"

namespace zunda {

void writeBillingListRtf(const BillingList& list, const DocumentAuthor& author, const fs::path& path) {
  AtomicFileWriter out(path);
  // Every RTF line ends in CR LF.
  auto line = [&](const std::string& s) { out.write(s + "\r\n"); };
  auto para = [&](std::string_view format, const std::string& text) {
    // Each paragraph is its own group starting with \plain, so one paragraph's bold or underline
    // cannot reach the next; only the text is escaped, while the format codes go in as they stand.
    line("{\\pard\\plain " + std::string(format) + "\\lang1029 " + rtfEscape(text) + "\\par}");
  };
  line("{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1029\\deflangfe1029");
  line("{\\fonttbl");
  line("{\\f0\\froman\\fcharset238\\fprq2 Times New Roman CE{\\*\\falt Times New Roman};}");
  line("{\\f1\\fmodern\\fcharset238\\fprq1 Courier New CE{\\*\\falt Courier New};}");
  line("}");
  line("{\\info");
  line("{\\title " + rtfEscape(list.fileTitle) + "}");
  line("{\\author " + rtfEscape(author.program) + "}");
  line("{\\operator " + rtfEscape(author.operatorName) + "}");
  line("}");
  // Sizes are in twips: 11906 × 16838 is A4, with margins of 567 (1 cm) left and right and 851
  // (1.5 cm) top and bottom.
  line("\\paperw11906\\paperh16838\\margl567\\margr567\\margt851\\margb851\\deftab708\\widowctrl");
  line("\\sectd\\pgwsxn11906\\pghsxn16838\\marglsxn567\\margrsxn567\\margtsxn851\\margbsxn851");
  if (!list.headerTitle.empty()) para("\\ql\\widctlpar\\i\\f0\\fs20", list.headerTitle);
  para("\\qc\\widctlpar\\b\\f0\\fs27", list.title);
  para("\\ql\\widctlpar\\f0\\fs14", "");
  para("\\ql\\keepn\\widctlpar\\b\\ul\\f1\\fs16", list.columnHeading);
  for (const auto& r : list.rows) para("\\ql\\widctlpar\\f1\\fs16", r);
  para("\\ql\\widctlpar\\f1\\fs16", "");
  for (const auto& c : list.closing) para("\\ql\\widctlpar\\b\\f1\\fs16", c);
  line("}");
  out.commit();
}

PrintJob printBillingList(const BillingList& list, const TConfig& config, const PrintMetrics& metrics) {
  // A configured size of 0 means unset, so the title falls back to 11 and the list to 8.
  const int titleSize = config.fontSizeTitle ? config.fontSizeTitle : 11;
  const int listSize = config.fontSizeList ? config.fontSizeList : 8;
  std::vector<PrintLine> head, body;
  if (!list.headerTitle.empty()) head.push_back({PrintFont{titleSize, true}, list.headerTitle});
  head.push_back({PrintFont{titleSize, true}, list.title, 1});
  head.push_back({PrintFont{listSize, true, false, true}, list.columnHeading});
  for (const auto& r : list.rows) body.push_back({PrintFont{listSize}, r});
  // The blank line before the closing lines is added only when there are closing lines, whereas
  // the RTF always writes it.
  if (!list.closing.empty()) body.push_back({PrintFont{listSize}, {}});
  for (const auto& c : list.closing) body.push_back({PrintFont{listSize, true}, c});
  PrintJob job;
  job.pages = layoutPrintLines(head, body, {}, metrics);
  return job;
}

std::string printedOnLine(const TConfig& config, DayNumber day, DaySeconds time) {
  return "Vytištěno dne: " + formatDate(day, dateFormatOf(config)) + ", " + formatTime(time, timeFormatOf(config));
}

}  // namespace zunda
