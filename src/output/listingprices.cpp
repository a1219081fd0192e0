#include "output/listingprices.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <vector>

#include "base/config.h"
#include "base/moneytext.h"
#include "tariffs/pricing.h"
#include "tariffs/userlists.h"

namespace zunda {

namespace {

std::uint64_t nextMoneyCacheId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

// moneyText depends on the price only through its value in millionths, rounded (its first step):
// a listing repeats few such values, so each thread keeps the texts it made, for one set of
// services (`id`) at a time.
std::string cachedMoneyText(std::uint64_t id, double price, const MoneyFormat& format) {
  struct Slot {
    double micro = 0;
    bool used = false;
    std::string text;
  };
  constexpr std::size_t kSlots = 4096;
  thread_local std::vector<Slot> slots;
  thread_local std::uint64_t owner = 0;
  if (owner != id) {
    slots.assign(kSlots, Slot{});
    owner = id;
  }
  const double micro = std::round(price * 1e6);
  if (!(std::fabs(micro) < 9e18)) return moneyText(price, format);  // not a number, or beyond the key
  const auto bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(micro));
  Slot& slot = slots[(bits * 0x9E3779B97F4A7C15ull) >> 52];
  if (slot.used && slot.micro == micro) return slot.text;
  slot.text = moneyText(price, format);
  slot.micro = micro;
  slot.used = true;
  return slot.text;
}

}  // namespace

ListingServices tariffListingServices(const TConfig& config, const UserLists& lists) {
  ListingServices s;
  s.price = [&config, &lists](const TPhoneX& record) {
    PricedCall p{record, 0, 0};
    p.summedPrice = ListingPrice(p.record, config, lists);
    p.linePrice = AdjustedPrice(config, p.record.date(), p.record.price());
    return p;
  };
  s.money = [format = moneyFormatOf(config), id = nextMoneyCacheId()](double price) {
    return cachedMoneyText(id, price, format);
  };
  s.duration = [](std::int32_t seconds, bool longForm) { return FormatDuration(longForm, seconds); };
  return s;
}

}  // namespace zunda
