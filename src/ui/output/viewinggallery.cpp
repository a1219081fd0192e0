#include "ui/output/viewinggallery.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <filesystem>
#include <fstream>

#include "base/moneytext.h"
#include "base/workingfile.h"
#include "output/printselection.h"
#include "output/textlisting.h"
#include "ui/badrecords/badrecordswindow.h"
#include "ui/common/windowgallery.h"
#include "ui/filter/fieldaids.h"
#include "ui/filter/filterdialog.h"
#include "ui/common/highlight.h"
#include "ui/marks/highlightdialog.h"
#include "ui/marks/notelistdialog.h"
#include "ui/marks/noteonedialog.h"
#include "ui/marks/subsetdialog.h"
#include "ui/output/gallerycalls.h"
#include "ui/output/layoutdialog.h"
#include "ui/output/listingfont.h"
#include "ui/output/listingprinter.h"
#include "ui/output/previewwindow.h"
#include "ui/output/targetdialog.h"
#include "ui/workfile/archiveuptodialog.h"
#include "ui/workfile/daterepairdialog.h"
#include "ui/workfile/pexamergedialog.h"

namespace zunda::ui {

namespace {

// The sample's services: the stored price, money by the settings' mask.
ListingServices sampleServices(const TConfig& c) {
  ListingServices s;
  s.price = [](const TPhoneX& r) { return PricedCall{r, r.price(), r.price()}; };
  s.money = [format = moneyFormatOf(c)](double price) { return moneyText(price, format); };
  s.duration = [](std::int32_t seconds, bool longForm) { return FormatDuration(longForm, seconds); };
  return s;
}

// What a window of the gallery needs to live as long as the window: the settings, the layout and
// the calls of a listing.
struct SampleListing {
  TConfig config = sampleViewConfig();
  RecordStore calls = sampleCalls(90);
  ListingLayout layout{config, sampleServices(config)};
  CallSequence sequence{calls};
  std::string title = ListTitle(ViewKind::General, "", config);
};

std::filesystem::path galleryFile(const char* name) {
  return std::filesystem::path(ss(QDir::tempPath())) /
         ("zunda-gallery-" + std::to_string(QCoreApplication::applicationPid()) + "-" + name);
}

QWidget* printPreviewSample() {
  auto* holder = new QWidget;
  auto* sample = new SampleListing;
  auto* printer = new QPrinter(QPrinter::HighResolution);
  printer->setPageSize(QPageSize(QPageSize::A4));
  printer->setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
  auto* preview = new QPrintPreviewWidget(printer, holder);
  QObject::connect(preview, &QPrintPreviewWidget::paintRequested, preview, [sample](QPrinter* target) {
    QPainter painter(target);
    paintListing(painter, *target,
                 {sample->layout, sample->config, sample->title, sample->sequence,
                  PrintClock{dayNumber(2024, 4, 2), 10 * 3600 + 15 * 60}});
  });
  QObject::connect(holder, &QObject::destroyed, [sample, printer] {
    delete sample;
    delete printer;
  });
  preview->setViewMode(QPrintPreviewWidget::SinglePageView);
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(preview);
  holder->resize(1000, 700);
  preview->updatePreview();
  preview->fitInView();
  return holder;
}

QWidget* highlightedRows() {
  const TConfig config = sampleViewConfig();
  const RecordStore calls = sampleCalls(12);
  const ListingLayout layout(config, sampleServices(config));
  auto* table = new QTableWidget;
  const auto captions = columnCaptions(layout);
  table->setColumnCount(static_cast<int>(captions.size()));
  for (int i = 0; i < static_cast<int>(captions.size()); ++i)
    table->setHorizontalHeaderItem(i, new QTableWidgetItem(qs(captions[static_cast<std::size_t>(i)])));
  table->setRowCount(static_cast<int>(calls.size()));
  std::vector<std::string> cells;
  for (std::size_t r = 0; r < calls.size(); ++r) {
    layout.viewCells(static_cast<long>(r + 1), layout.price(calls[r]), cells);
    for (std::size_t c = 0; c < cells.size(); ++c) {
      auto* item = new QTableWidgetItem(qs(cells[c]));
      const char tag = layout.columns()[c].tag;
      item->setTextAlignment(tag == 'C'   ? Qt::AlignCenter
                             : tag == 'R' || tag == 'U' ? Qt::AlignRight | Qt::AlignVCenter
                                                        : Qt::AlignLeft | Qt::AlignVCenter);
      if (tag == 'U') item->setForeground(QColor(255, 0, 0));
      if (tag == 'X') item->setForeground(QColor(0, 128, 0));
      table->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  }
  auto* delegate = new HighlightDelegate(table);
  delegate->setHighlight({QStringLiteral("praha"), true});
  table->setItemDelegate(delegate);
  table->resizeColumnsToContents();
  table->setWindowTitle(QStringLiteral("Označované slovo: praha"));
  table->resize(820, 380);
  return table;
}

}  // namespace

void registerViewingWindows() {
  registerGalleryWindow(QStringLiteral("filter-setupfiltr"), [] {
    TConfig c = sampleViewConfig();
    c.optFilterType = 2 | 4;
    c.fiSearchNumbers = "-420,602,603";
    c.fiSearchPoboces = "21,22,23";
    c.fiSearchGroup = "Recepce";
    return new FilterDialog(c, sampleViewData(), sampleOperatorNames());
  });
  registerGalleryWindow(QStringLiteral("output-layout"), [] {
    TConfig c = sampleViewConfig();
    c.optMask = 0x20 | 0x40 | 1 | 2 | 4 | 16;  // no impulses in this exchange's records
    return new LayoutDialog(c);
  });
  registerGalleryWindow(QStringLiteral("output-targets"), [] {
    TTargetOfPrintRec rec;
    rec.toPrinter = true;
    rec.toFile = true;
    rec.preview = true;
    rec.toHtml = true;
    rec.filePath = "/home/recepce/.local/share/Zunda/Zunda.lst";
    rec.htmlPath = "/home/recepce/.local/share/Zunda/Zunda.html";
    rec.dbfPath = "/home/recepce/.local/share/Zunda/Zunda.dbf";
    rec.rtfPath = "/home/recepce/.local/share/Zunda/Zunda.rtf";
    rec.xmlPath = "/home/recepce/.local/share/Zunda/Zunda.xml";
    return new TargetDialog(rec);
  });
  registerGalleryWindow(QStringLiteral("output-preview"), [] {
    SampleListing s;
    return new PreviewWindow(textListingLines(s.layout, s.title, s.sequence, s.config.fiPreferencesTariff));
  });
  registerGalleryWindow(QStringLiteral("output-printpreview"), printPreviewSample);
  registerGalleryWindow(QStringLiteral("marks-subset"), [] {
    SubsetStart start{dayNumber(2024, 3, 1), dayNumber(2024, 3, 31), 7 * 3600 + 2, 18 * 3600 + 59 * 60,
                      "21..27", "91..94"};
    return new SubsetDialog(start, "dd.mm.yyyy", "hh:mm:ss");
  });
  registerGalleryWindow(QStringLiteral("marks-highlight"),
                        [] { return new HighlightDialog({QStringLiteral("praha"), true}); });
  registerGalleryWindow(QStringLiteral("marks-highlightrows"), highlightedRows);
  registerGalleryWindow(QStringLiteral("marks-noteone"), [] {
    const ConfigData d = sampleViewData();
    return new NoteOneDialog(openNoteOne(d.SC, "224233322", "A"));
  });
  registerGalleryWindow(QStringLiteral("marks-notelist"), [] {
    const ConfigData d = sampleViewData();
    auto* dialog = new NoteListDialog(
        noteListItems({"224233322", "603123456", "800123456", "541212121", "0049301234567"}, d.SC));
    dialog->loadRow(1);
    return dialog;
  });
  registerGalleryWindow(QStringLiteral("badrecords"), [] {
    static BadRecords list;
    list.clear();
    list.add(17, "21-91-224233322 ****  0045 10:15 05/03/24");
    list.add(42, "xx-92-603123456=00012 00185 25:61 05/03/24");
    list.add(108, "** Restart ustredny **");
    return new BadRecordsWindow(list, "/home/recepce/.local/share/Zunda/DATA/Zunda.zu");
  });
  registerGalleryWindow(QStringLiteral("workfile-archiveupto"), [] {
    const auto file = galleryFile("Zunda.tf");
    writeWorkingFile(file, sampleCalls(60));
    auto* dialog = new ArchiveUpToDialog(file);
    std::filesystem::remove(file);
    return dialog;
  });
  registerGalleryWindow(QStringLiteral("workfile-daterepair"), [] {
    const auto file = galleryFile("Zunda.zu");
    std::ofstream(file) << "21-91-224233322       =00012 00185 10:15 05/03/99\r\n";
    auto* dialog = new DateRepairDialog(file);
    std::filesystem::remove(file);
    return dialog;
  });
  registerGalleryWindow(QStringLiteral("workfile-pexamerge"),
                        [] { return new PexaMergeDialog("/home/recepce/.local/share/Zunda/Zunda.ZU"); });
}

}  // namespace zunda::ui
