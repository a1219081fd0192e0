#include "output/listingprices.h"

#include "base/config.h"
#include "base/moneytext.h"
#include "tariffs/pricing.h"
#include "tariffs/userlists.h"

namespace zunda {

ListingServices tariffListingServices(const TConfig& config, const UserLists& lists) {
  ListingServices s;
  s.price = [&config, &lists](const TPhoneX& record) {
    PricedCall p{record, 0, 0};
    p.summedPrice = ListingPrice(p.record, config, lists);
    p.linePrice = AdjustedPrice(config, p.record.date(), p.record.price());
    return p;
  };
  s.money = [format = moneyFormatOf(config)](double price) { return moneyText(price, format); };
  s.duration = [](std::int32_t seconds, bool longForm) { return FormatDuration(longForm, seconds); };
  return s;
}

}  // namespace zunda
