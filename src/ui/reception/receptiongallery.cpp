#include "ui/reception/receptiongallery.h"

#include "output/listingprices.h"
#include "ui/common/gallerysample.h"
#include "ui/common/windowgallery.h"
#include "ui/reception/guestbookdialog.h"
#include "ui/reception/receptionaccountdialog.h"

namespace zunda::ui {

namespace {

// The sample's guest book with two guests checked in on 1 June 2024 and the sums of their calls.
const GuestBook& sampleBook() {
  static const GuestBook book = [] {
    GallerySample& s = GallerySample::instance();
    ConfigData data = s.engine().data();
    GuestBook b = GuestBook::load(data);
    const TConfig& config = s.engine().config();
    const char* guests[] = {"Jan Novák", "Marie Svobodová"};
    for (std::size_t i = 0; i < 2 && i < b.rooms().size(); ++i)
      b.checkIn(b.rooms()[i].extension, guests[i], "01.06.2024", "14:30", config);
    const ListingServices services = tariffListingServices(config, s.engine().lists());
    for (const TPhoneX& r : s.calls()) b.push(r, services.price(r).summedPrice);
    return b;
  }();
  return book;
}

}  // namespace

void registerReceptionWindows() {
  registerGalleryWindow([] {
    auto* d = new GuestBookDialog(sampleBook(), GallerySample::instance().engine().config());
    d->editRoom(0);
    return d;
  });
  registerGalleryWindow([] {
    const GuestBook& book = sampleBook();
    return new ReceptionAccountDialog(book, openReceptionAccount(book, book.rooms().front().extension));
  });
}

}  // namespace zunda::ui
