#include "ui/tools/toolsgallery.h"

#include <vector>

#include "engine/tarificator.h"
#include "graphs/loadgraph.h"
#include "tariffs/pricing.h"
#include "ui/common/gallerysample.h"
#include "ui/common/windowgallery.h"
#include "ui/tools/graphdialog.h"

namespace zunda::ui {

namespace {

GallerySample& sample() { return GallerySample::instance(); }

// The day rows of the sample's general view, as the graph command prepares them.
DayRows sampleDayRows() {
  const RecordViews& views = sample().views();
  std::vector<std::size_t> positions;
  for (std::size_t i = 0; i < views.general().size(); ++i) positions.push_back(views.general().recordIndex(i));
  TTarificator& engine = sample().engine();
  return prepareDayRows(views.store(), positions, [&](const TPhoneX& stored) {
    TPhoneX fresh = stored;
    return ListingPrice(fresh, engine.config(), engine.lists());
  });
}

}  // namespace

void registerToolWindows() {
  registerGalleryWindow([] { return new GraphDialog(sampleDayRows()); });
  registerGalleryWindow(
      [] {
        auto* d = new GraphDialog(sampleDayRows());
        d->showSeries(2);
        d->setGraphType(GraphType::Lines);
        return d;
      },
      QStringLiteral("cena"));
  registerGalleryWindow(
      [] {
        auto* d = new GraphDialog(sampleDayRows());
        d->showSeries(1);
        d->setGraphType(GraphType::Pie);
        return d;
      },
      QStringLiteral("kolac"));
}

}  // namespace zunda::ui
