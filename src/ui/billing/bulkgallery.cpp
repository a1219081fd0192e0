/*
 * Registers the bulk pick list in the window gallery once for each of the three unit kinds, over a
 * copy of the sample's calls with the first three rows ticked.
 */
#include "ui/billing/bulkgallery.h"

#include "output/listingprices.h"
#include "ui/billing/bulkpickdialog.h"
#include "ui/common/gallerysample.h"
#include "ui/common/windowgallery.h"

namespace zunda::ui {

namespace {

// The pick list over the sample's calls, the first three units ticked.
QWidget* pickList(UnitKind kind) {
  GallerySample& s = GallerySample::instance();
  const TConfig& config = s.engine().config();
  const ListingServices prices = tariffListingServices(config, s.engine().lists());
  std::vector<TPhoneX> calls(s.calls().begin(), s.calls().end());
  std::vector<UnitRow> rows = buildUnitRows(kind, calls, s.engine().data(), config,
                                            [&prices](const TPhoneX& r) { return prices.price(r).summedPrice; });
  // With fewer than three rows, every row is ticked.
  for (std::size_t i = 0; i < rows.size() && i < 3; ++i) rows[i].ticked = true;
  // The settlement callback does nothing, so the preliminary settlement in the gallery prints no
  // output.
  return new BulkPickDialog(kind, std::move(rows), false, [](const std::vector<UnitRow>&, SettlementPrintFilter) {});
}

}  // namespace

void registerBulkAccountingWindows() {
  registerGalleryWindow([] { return pickList(UnitKind::Extensions); }, QStringLiteral("pobocky"));
  registerGalleryWindow([] { return pickList(UnitKind::Lines); }, QStringLiteral("linky"));
  registerGalleryWindow([] { return pickList(UnitKind::Groups); }, QStringLiteral("skupiny"));
}

}  // namespace zunda::ui
