#include "output/printselection.h"

#include "base/config.h"
#include "core/error.h"
#include "output/csvexport.h"
#include "output/pdflisting.h"
#include "output/textlisting.h"
#include "output/xlsxexport.h"

namespace zunda {

TTargetOfPrintRec targetsFromConfig(const TConfig& c) {
  TTargetOfPrintRec r;
  r.toRtf = c.tiPrintToRTF;
  r.toPrinter = c.tiPrintToPrinter;
  r.toFile = c.tiPrintToFile;
  r.toHtml = c.fiWriteHTM;
  r.toDbf = c.fiWriteDBF;
  r.toXml = c.fiWriteXML;
  r.doNotShow = c.tiPrinterPageHide;
  r.rtfPath = c.tiPrintRTFPath;
  r.filePath = c.tiPrintFilePath;
  r.htmlPath = c.tiPrintHtmlPath;
  r.dbfPath = c.tiPrintDbfPath;
  r.xmlPath = c.tiPrintXmlPath;
  r.toCsv = c.tiPrintToCSV;
  r.toXlsx = c.tiPrintToXLSX;
  r.toPdf = c.tiPrintToPDF;
  r.csvPath = c.tiPrintCsvPath;
  r.xlsxPath = c.tiPrintXlsxPath;
  r.pdfPath = c.tiPrintPdfPath;
  r.lockDoNotShow = false;
  r.offered = offer::Dbf | offer::Rtf;
  return r;
}

void targetsToConfig(const TTargetOfPrintRec& r, TConfig& c) {
  c.tiPrintToRTF = r.toRtf;
  c.tiPrintToPrinter = r.toPrinter;
  c.tiPrintToFile = r.toFile;
  c.fiWriteHTM = r.toHtml;
  c.fiWriteDBF = r.toDbf;
  c.fiWriteXML = r.toXml;
  c.tiPrinterPageHide = r.doNotShow;
  c.tiPrintRTFPath = r.rtfPath;
  c.tiPrintFilePath = r.filePath;
  c.tiPrintHtmlPath = r.htmlPath;
  c.tiPrintDbfPath = r.dbfPath;
  c.tiPrintXmlPath = r.xmlPath;
  c.tiPrintToCSV = r.toCsv;
  c.tiPrintToXLSX = r.toXlsx;
  c.tiPrintToPDF = r.toPdf;
  c.tiPrintCsvPath = r.csvPath;
  c.tiPrintXlsxPath = r.xlsxPath;
  c.tiPrintPdfPath = r.pdfPath;
}

std::string defaultOutputPath(std::string_view extension) {
  const ConfigEnvironment& env = configEnvironment();
  return env.workFolder + env.baseName + "." + std::string(extension);
}

void prepareTargets(TTargetOfPrintRec& r) {
  auto fill = [](std::string& path, std::string_view ext) {
    if (path.empty()) path = defaultOutputPath(ext);
  };
  fill(r.rtfPath, "rtf");
  fill(r.filePath, "lst");
  fill(r.htmlPath, "html");
  fill(r.dbfPath, "dbf");
  fill(r.xmlPath, "xml");
  fill(r.csvPath, "csv");
  fill(r.xlsxPath, "xlsx");
  fill(r.pdfPath, "pdf");
  if (!(r.offered & offer::Dbf) && (r.offered & offer::ClearDbf)) r.toDbf = false;
  if (!(r.offered & offer::Rtf) && (r.offered & offer::ClearRtf)) r.toRtf = false;
}

bool ChooseTargets(TTargetOfPrintRec& rec, const PrintHost& host) {
  prepareTargets(rec);
  if (rec.doNotShow || !host.chooseTargets) return true;
  return host.chooseTargets(rec);
}

namespace {

void say(const PrintHost& host, std::string_view text, MessageKind kind) {
  if (host.message) host.message(text, kind);
}

std::string cannotOpen(const std::string& path) { return "Nemohu otevřít soubor pro výstup " + path + "."; }

}  // namespace

bool PrintSelection(CheckList& list, const RecordStore& store, std::string_view title, PrintContext& ctx,
                    const PrintHost& host, bool fromToolButton) {
  if (fromToolButton && host.clickSound) host.clickSound();
  if (list.empty()) {
    say(host, kNoRecordsMessage, MessageKind::Information);
    return false;
  }
  if (list.checkedCount() == 0 && host.ask && host.ask(kNothingCheckedQuestion)) list.CheckAll();
  if (list.checkedCount() == 0) {
    say(host, kNoCheckedRecordsMessage, MessageKind::Information);
    return false;
  }

  TTargetOfPrintRec rec = targetsFromConfig(ctx.config);
  if (!ChooseTargets(rec, host)) return false;
  targetsToConfig(rec, ctx.config);
  if (host.log) host.log("Tisk výčtem " + std::string(title));

  const std::vector<std::size_t> indexes = list.checkedRecords();
  const CallSequence calls(store, indexes);
  const ListingLayout& layout = ctx.layout;

  // Each target runs on its own: a failure is reported and the next target still runs.
  auto attempt = [&](const std::string& path, bool fixedMessage, auto&& write) {
    try {
      write();
      return true;
    } catch (const std::exception& e) {
      say(host, fixedMessage ? cannotOpen(path) : std::string(e.what()), MessageKind::Error);
      return false;
    }
  };

  if (rec.toRtf) {
    attempt(rec.rtfPath, false,
            [&] { WriteRtfListing(layout, ctx.config, title, calls, rec.rtfPath, ctx.author); });
  }
  if (rec.toPrinter && host.print && (!host.printDialog || host.printDialog())) {
    attempt({}, false, [&] { host.print(title, calls); });
  }
  if (rec.toHtml) {
    if (attempt(rec.htmlPath, true,
                [&] {
                  WriteHtml(layout, calls, rec.htmlPath, ctx.config.tiPrintHeaderTitle, title,
                            ctx.config.fiPreferencesTariff);
                })) {
      say(host, "Data byla uložena do souboru " + rec.htmlPath + ".", MessageKind::Information);
    }
  }
  if (rec.toDbf) {
    attempt(rec.dbfPath, false, [&] { WriteDbf(layout, calls, rec.dbfPath, ctx.today); });
  }
  if (rec.toFile) {
    std::vector<std::string> lines;
    attempt(rec.filePath, false, [&] {
      WriteTextListing(layout, ctx.config, title, rec.filePath, calls, rec.preview && host.preview ? &lines : nullptr);
    });
    if (rec.preview && !lines.empty() && host.preview) host.preview(lines);
  }
  if (rec.toXml) {
    attempt(rec.xmlPath, true,
            [&] { WriteXml(layout, calls, rec.xmlPath, ctx.config.tiPrintHeaderTitle, title); });
  }
  if (rec.toCsv) {
    attempt(rec.csvPath, false,
            [&] { WriteCsv(layout, ctx.config, calls, rec.csvPath, csvDialect(localeDecimalMark())); });
  }
  if (rec.toXlsx) {
    attempt(rec.xlsxPath, false,
            [&] { WriteXlsx(layout, ctx.config, calls, rec.xlsxPath, {false, title, ctx.author.program}); });
  }
  if (rec.toPdf) {
    attempt(rec.pdfPath, false, [&] {
      WritePdfListing(layout, ctx.config, title, calls, rec.pdfPath, {ctx.today, timeOfDayNow()});
    });
  }
  return true;
}

}  // namespace zunda
