#pragma once
// The print command of a view: the checked calls go to every target the user switched on, in a
// fixed order: RTF document, printer, HTML page, dBase file, text listing (with its preview) and
// XML file. The host supplies the dialogs, messages and the printer through PrintHost.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/messagekind.h"
#include "output/callsequence.h"
#include "output/callwriters.h"
#include "output/listinglayout.h"
#include "views/checklist.h"

namespace zunda {

struct TConfig;

// Bits of TTargetOfPrintRec::offered.
namespace offer {
inline constexpr std::uint8_t Dbf = 1;
inline constexpr std::uint8_t ClearDbf = 2;  // the DBF switch is cleared when DBF is not offered
inline constexpr std::uint8_t Rtf = 4;
inline constexpr std::uint8_t ClearRtf = 8;  // the RTF switch is cleared when RTF is not offered
}  // namespace offer

// The exchange record between a caller and the target dialog.
struct TTargetOfPrintRec {
  bool toRtf = false, toPrinter = true, toFile = false, toHtml = false, toDbf = false, toXml = false;
  bool doNotShow = false;  // "Tento panel už nenabídni"
  bool preview = false;    // "Náhled"
  std::string rtfPath, filePath, htmlPath, dbfPath, xmlPath;
  // The spreadsheets and the printed listing as a PDF file, written after the older targets.
  bool toCsv = false, toXlsx = false, toPdf = false;
  std::string csvPath, xlsxPath, pdfPath;
  bool lockDoNotShow = false;
  std::uint8_t offered = offer::Dbf | offer::Rtf;
};

// The record filled from the target settings (the print command offers DBF and RTF).
TTargetOfPrintRec targetsFromConfig(const TConfig& config);
// The switches and paths stored back into the target settings.
void targetsToConfig(const TTargetOfPrintRec& rec, TConfig& config);
// The default file of a target: the work folder, the base name and the extension ("rtf", "lst",
// "html", "dbf", "xml", "csv", "xlsx", "pdf").
std::string defaultOutputPath(std::string_view extension);
// Empty paths replaced by the defaults, switches of targets not offered cleared as the offer
// bits say.
void prepareTargets(TTargetOfPrintRec& rec);


struct PrintHost {
  std::function<void()> clickSound;  // played when the command came from a tool button
  std::function<void(std::string_view text, MessageKind kind)> message;
  std::function<bool(std::string_view question)> ask;  // Yes = true
  // The target dialog: true when the user confirmed (OK). Not called when do-not-show is set;
  // unattached, the stored targets are used as they are.
  std::function<bool(TTargetOfPrintRec& rec)> chooseTargets;
  // The platform's print dialog (true = OK) and the printing itself (the host lays the pages out
  // with PrintListing and paints them).
  std::function<bool()> printDialog;
  std::function<void(std::string_view title, const CallSequence& calls)> print;
  std::function<void(const std::vector<std::string>& lines)> preview;
  std::function<void(std::string_view text)> log;
};

// ChooseTargets: true at once when do-not-show is set; otherwise the host's dialog decides.
bool ChooseTargets(TTargetOfPrintRec& rec, const PrintHost& host);

struct PrintContext {
  const ListingLayout& layout;
  TConfig& config;
  DocumentAuthor author;
  DayNumber today = kNoDate;
};

// PrintSelection: returns true when the targets ran (whatever each of them reported).
bool PrintSelection(CheckList& list, const RecordStore& store, std::string_view title, PrintContext& context,
                    const PrintHost& host, bool fromToolButton = false);

inline constexpr std::string_view kNothingCheckedQuestion =
    "Seznam neobsahuje ani jeden označený záznam !\r\n\r\nPřejete si nyní všechny záznamy označit ?";
inline constexpr std::string_view kNoCheckedRecordsMessage = "Soubor neobsahuje žádné označené záznamy.";

}  // namespace zunda
