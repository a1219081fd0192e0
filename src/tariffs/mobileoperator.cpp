#include "tariffs/mobileoperator.h"

#include <algorithm>
#include <stdexcept>

#include "core/strutil.h"

namespace zunda {

namespace {

void checkProgram(int k) {
  if (k < 1 || k > TMobileOperator::kPrograms) throw std::out_of_range("mobile operator program out of range");
}
void checkPeriod(int t) {
  if (t < 1 || t > TMobileOperator::kPeriods) throw std::out_of_range("mobile operator period out of range");
}

}  // namespace

TMobileOperator TMobileOperator::fromBytes(std::string_view bytes) {
  TMobileOperator r;
  std::copy_n(bytes.data(), std::min(bytes.size(), kSize), r.b_.data());
  return r;
}

bool TMobileOperator::empty() const { return trimView(le::rawString(b_.data() + oName, sName)).empty(); }

void TMobileOperator::selectProgram(int k) {
  checkProgram(k);
  for (int i = 1; i <= kPrograms; ++i) setProgramSelected(i, i == k);
}

int TMobileOperator::selectedProgram() const {
  for (int k = 1; k <= kPrograms; ++k)
    if (programSelected(k)) return k;
  return 1;
}

void TMobileOperator::scalePrices(double factor) {
  for (int k = 1; k <= kPrograms; ++k)
    for (int t = 1; t <= kPeriods; ++t) {
      for (int o = 0; o < kDestinations; ++o) setPrice(k, t, o, price(k, t, o) * factor);
      setLocalNetworkPrice(k, t, localNetworkPrice(k, t) * factor);
      setLongNetworkPrice(k, t, longNetworkPrice(k, t) * factor);
      setFixedLongPrice(k, t, fixedLongPrice(k, t) * factor);
    }
}

std::size_t TMobileOperator::programOffset(int k) {
  checkProgram(k);
  return oPrograms + sProgram * static_cast<std::size_t>(k - 1);
}

std::size_t TMobileOperator::priceOffset(int k, int t, int o) {
  checkProgram(k);
  checkPeriod(t);
  if (o < 0 || o >= kDestinations) throw std::out_of_range("mobile operator destination out of range");
  return oPriceTable + 9 * static_cast<std::size_t>(21 * (k - 1) + 7 * (t - 1) + o);
}

std::size_t TMobileOperator::networkOffset(int k, int t) {
  checkProgram(k);
  checkPeriod(t);
  return oNetworkPrices + 17 * static_cast<std::size_t>(3 * (k - 1) + (t - 1));
}

std::size_t TMobileOperator::fixedLongOffset(int k, int t) {
  checkProgram(k);
  checkPeriod(t);
  return oFixedLongPrices + 9 * static_cast<std::size_t>(3 * (k - 1) + (t - 1));
}

std::size_t TMobileOperator::listOffset(List l) {
  switch (l) {
    case List::LocalNetworks: return oLocalListQuantum;
    case List::LongNetworks: return oLongListQuantum;
    case List::International: return oInternationalQuantum;
  }
  return oLocalListQuantum;
}

}  // namespace zunda
