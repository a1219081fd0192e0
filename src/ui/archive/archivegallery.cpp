/*
 * Registers six sample windows with the window gallery, each built from GallerySample data so that
 * it shows realistic content. There is one archive dialog with its first stamp ticked, and one
 * de-archive dialog whose members are computed from the sample calls. There is one data manager
 * listing the sample's raw file folder with analysis, and three backup dialogs, one per page. The
 * backup dialogs get a fixed content listing as their only service.
 */
#include "ui/archive/archivegallery.h"

#include <map>

#include "archive/recordarchive.h"
#include "exchange/linedecoder.h"
#include "ui/archive/archivedialog.h"
#include "ui/archive/backupdialog.h"
#include "ui/archive/datamanagerdialog.h"
#include "ui/archive/dearchivedialog.h"
#include "ui/common/gallerysample.h"
#include "ui/common/windowgallery.h"
#include "ui/filter/fieldaids.h"

namespace zunda::ui {

void registerArchiveWindows() {
  registerGalleryWindow([] {
    QStringList stamps;
    for (const auto& s : GallerySample::instance().views().loadStamps()) stamps << qs(s);
    auto* d = new ArchiveDialog(stamps, false);
    d->tickStamp(0, true);
    return d;
  });
  registerGalleryWindow([] {
    // The members an archive of the sample's calls split by extension and month would hold.
    std::vector<ArchiveMemberRow> members;
    // A std::map keeps one entry per member name, sorted by name. Each call adds one record size
    // to its member. Three calls falling into the same extension and month give 3 *
    // TPhoneX::kSize.
    std::map<std::string, std::uint64_t> sizes;
    for (const TPhoneX& r : GallerySample::instance().calls())
      sizes[splitMemberName(r.extension(), r.date())] += TPhoneX::kSize;
    // The packed size is a quarter of the size, which matches the fixed "-75%" ratio text. The
    // date and time are fixed texts.
    for (const auto& [name, size] : sizes) members.push_back({name, size, size / 4, "-75%", "01.07.2024", "10:15:00"});
    auto* d = new DearchiveDialog(members);
    d->tickMember(0, true);
    return d;
  });
  registerGalleryWindow([] {
    // The backup folder of the sample, where the loaded raw data file lies, analysed.
    GallerySample& s = GallerySample::instance();
    auto* d = new DataManagerDialog(ManagerSettings{}, {});
    std::vector<RawFileRow> rows = ListRawFiles(
        s.rawFile().parent_path(), {{true, s.rawFile().extension().string().substr(1)}}, s.files().FileOfKind("zu"));
    auto decoder = s.engine().makeDecoder();
    // Rows are analysed only when the engine supplies a decoder; otherwise they keep their default
    // analysis.
    for (RawFileRow& r : rows)
      if (decoder) r.analysis = AnalyseRawFile(r.path, s.engine().config(), *decoder);
    d->showRows(rows);
    d->tickRow(0, true);
    return d;
  });
  // The page names become the gallery titles, and their indices 0..2 match showPage().
  const char* pages[] = {"zalohovat", "obnovit", "servis"};
  for (int page = 0; page < 3; ++page) {
    registerGalleryWindow(
        [page] {
          BackupServices services;
          // This fixed listing lets the restore page show content without reading any backup file.
          services.content = [](const std::filesystem::path&) {
            return std::vector<std::string>{"Zunda.tf   40000   01.07.2024 10:15:00",
                                            "Zunda.dt   21433   01.07.2024 10:15:00",
                                            "Zunda.own   310   01.07.2024 10:15:00"};
          };
          auto* d = new BackupDialog(GallerySample::instance().folder(), std::move(services));
          // This fills the restore page's file field and, through the content service above, its
          // listing.
          d->chooseBackupFile(GallerySample::instance().folder() / "zal-20240701-101500.zip");
          d->showPage(page);
          return d;
        },
        QString::fromLatin1(pages[page]));
  }
}

}  // namespace zunda::ui
