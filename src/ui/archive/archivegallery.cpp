#include "ui/archive/archivegallery.h"

#include <map>

#include "archive/recordarchive.h"
#include "ui/archive/archivedialog.h"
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
    std::map<std::string, std::uint64_t> sizes;
    for (const TPhoneX& r : GallerySample::instance().calls())
      sizes[splitMemberName(r.extension(), r.date())] += TPhoneX::kSize;
    for (const auto& [name, size] : sizes) members.push_back({name, size, size / 4, "-75%", "01.07.2024", "10:15:00"});
    auto* d = new DearchiveDialog(members);
    d->tickMember(0, true);
    return d;
  });
}

}  // namespace zunda::ui
