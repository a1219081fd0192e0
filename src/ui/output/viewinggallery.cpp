/*
 * Registers factories that build the viewing-loop windows for the window gallery, all fed from the
 * shared GallerySample. SampleListing derives a layout, a call sequence and a title from the
 * sample engine's configuration and lists, and the text preview and the printed-listing preview
 * both draw on it. listingPreview keeps its printer and print job alive on the heap until the
 * preview widget is destroyed. The other helpers build sample inputs: distinct call numbers for
 * the note list and damaged raw lines for the bad-records window.
 */
#include "ui/output/viewinggallery.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

#include "engine/tarificator.h"
#include "engine/tarificatormobile.h"
#include "output/listingprices.h"
#include "output/printselection.h"
#include "output/textlisting.h"
#include "tariffs/mobiletable.h"
#include "ui/badrecords/badrecordswindow.h"
#include "ui/common/gallerysample.h"
#include "ui/common/windowgallery.h"
#include "ui/filter/filterdialog.h"
#include "ui/marks/highlightdialog.h"
#include "ui/marks/notelistdialog.h"
#include "ui/marks/noteonedialog.h"
#include "ui/marks/subsetdialog.h"
#include "ui/output/layoutdialog.h"
#include "ui/output/listingprinter.h"
#include "ui/output/previewwindow.h"
#include "ui/output/targetdialog.h"
#include "ui/workfile/archiveuptodialog.h"
#include "ui/workfile/daterepairdialog.h"
#include "ui/workfile/deletedialog.h"
#include "ui/workfile/pexamergedialog.h"
#include "views/filterform.h"
#include "views/noteeditor.h"

namespace zunda::ui {

namespace {

GallerySample& sample() { return GallerySample::instance(); }

// A listing of the sample's calls as the views show them: the layout over the engine's settings
// and lists, every call, the general view's title. It lives as long as the window showing it.
struct SampleListing {
  // The configuration is copied, so the layout does not follow later changes to the engine's
  // settings.
  TConfig config = sample().engine().config();
  ListingLayout layout{config, tariffListingServices(config, sample().engine().lists())};
  CallSequence sequence{sample().calls()};
  std::string title = ListTitle(ViewKind::General, "", config);
};

QWidget* listingPreview() {
  // Members are built in declaration order, so the listing exists before the job stores references
  // into it.
  struct Holder {
    SampleListing listing;
    QPrinter printer{QPrinter::HighResolution};
    ListingPrintJob job{listing.layout, listing.config, listing.title, listing.sequence,
                        PrintClock{dayNumber(2024, 7, 1), 10 * 3600 + 15 * 60}};
  };
  // The holder is heap-allocated because the preview refers to the printer and the job after this
  // function returns.
  auto* holder = new Holder;
  prepareListingPrinter(holder->printer);
  QWidget* preview = makeListingPreview(holder->printer, holder->job);
  // Deleting the holder when the preview is destroyed ties the printer and the job to the widget's
  // lifetime.
  QObject::connect(preview, &QObject::destroyed, [holder] { delete holder; });
  return preview;
}

// Numbers of the sample's calls, each once, in the order of the calls.
std::vector<std::string> sampleNumbers(std::size_t count) {
  std::vector<std::string> numbers;
  for (const TPhoneX& r : sample().calls()) {
    // The cap is checked before each call, so at most count numbers are collected; with fewer
    // distinct numbers in the sample, fewer are returned.
    if (numbers.size() >= count) break;
    // The linear search keeps the first occurrence of each number in call order, and the cost
    // grows with count times the number of calls.
    if (std::find(numbers.begin(), numbers.end(), r.number()) == numbers.end()) numbers.push_back(r.number());
  }
  return numbers;
}

// Lines of the sample's raw data file that the exchange printed broken: digits that make no date
// or time, a line cut short, and a restart notice.
BadRecords& sampleBadRecords() {
  // The list is static so the returned reference stays valid, and clear() stops a second gallery
  // opening from adding duplicate entries.
  static BadRecords list;
  list.clear();
  std::string broken = sample().firstRawLine();
  // Every digit from 0 to 8 becomes 9, so all digits end up as 9; for example "0815" turns into
  // "9999".
  for (char& c : broken)
    if (c >= '0' && c <= '8') c = '9';
  list.add(17, broken);
  // The line is cut to half its length, rounded down.
  list.add(42, sample().firstRawLine().substr(0, sample().firstRawLine().size() / 2));
  list.add(108, "** Restart ustredny **");
  return list;
}

}  // namespace

void registerViewingWindows() {
  // Each lambda is a factory the gallery calls when it opens that window, so it builds a fresh
  // window from the sample every time.
  registerGalleryWindow([] {
    TTarificator& e = sample().engine();
    // The filter dialog gets an edited copy of the configuration, so the sample engine's own
    // settings are left unchanged.
    TConfig c = e.config();
    c.optFilterType = 2 | 4;
    c.fiSearchNumbers = "-420,602,603";
    c.fiSearchPoboces = "21,22,23";
    c.fiSearchGroup = "Recepce";
    return new FilterDialog(c, e.data(), e.mobile().table().names());
  });
  registerGalleryWindow([] { return new LayoutDialog(sample().engine().config()); });
  registerGalleryWindow([] {
    const fs::path folder = sample().files().WorkFolder();
    TTargetOfPrintRec rec;
    rec.toPrinter = true;
    rec.toFile = true;
    rec.preview = true;
    rec.toHtml = true;
    // Every file target gets a path in the work folder so each path box has a value, although only
    // some switches are on.
    rec.filePath = (folder / "Zunda.lst").string();
    rec.htmlPath = (folder / "Zunda.html").string();
    rec.dbfPath = (folder / "Zunda.dbf").string();
    rec.rtfPath = (folder / "Zunda.rtf").string();
    rec.xmlPath = (folder / "Zunda.xml").string();
    rec.csvPath = (folder / "Zunda.csv").string();
    rec.xlsxPath = (folder / "Zunda.xlsx").string();
    rec.pdfPath = (folder / "Zunda.pdf").string();
    return new TargetDialog(rec);
  });
  registerGalleryWindow([] {
    SampleListing s;
    // The temporary SampleListing is needed only while the lines are produced; the window receives
    // the finished lines.
    return new PreviewWindow(textListingLines(s.layout, s.title, s.sequence, s.config.fiPreferencesTariff));
  });
  registerGalleryWindow(listingPreview);
  registerGalleryWindow([] {
    const ViewStatistics& st = sample().views().statistics();
    const TConfig& c = sample().engine().config();
    return new SubsetDialog({st.dateFrom, st.dateTo, st.timeFrom, st.timeTo, st.foundExtensions, st.foundLines},
                            dateFormatOf(c), timeFormatOf(c));
  });
  registerGalleryWindow([] { return new HighlightDialog({QStringLiteral("GSM"), true}); });
  registerGalleryWindow([] {
    // front() assumes the sample has at least one call.
    const TPhoneX& call = sample().calls().front();
    return new NoteOneDialog(openNoteOne(sample().engine().data().SC, call.number(), call.mark()));
  });
  registerGalleryWindow([] {
    auto* dialog = new NoteListDialog(noteListItems(sampleNumbers(12), sample().engine().data().SC));
    // A row is loaded in advance so the dialog opens with its edit fields filled.
    dialog->loadRow(1);
    return dialog;
  });
  registerGalleryWindow([] { return new BadRecordsWindow(sampleBadRecords(), sample().rawFile()); });
  registerGalleryWindow([] { return new ArchiveUpToDialog(sample().engine().workingFile()); });
  registerGalleryWindow([] { return new DateRepairDialog(sample().rawFile()); });
  registerGalleryWindow([] { return new PexaMergeDialog(sample().files().FileOfKind("zu")); });
  registerGalleryWindow([] {
    QStringList stamps;
    // The stamps are converted to QString because DeleteDialog takes a QStringList.
    for (const auto& s : sample().views().loadStamps()) stamps << QString::fromStdString(s);
    return new DeleteDialog(stamps, true);
  });
}

}  // namespace zunda::ui
