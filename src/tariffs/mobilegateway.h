#pragma once
// The gateway step of the classification: a line with the mobile flag whose phone-number field
// names one of the six operators is priced by that operator's tariff. The fixed-network side
// (descriptions of numbers, holidays, the local test, the world sub-tables) is the classifier's.
#include "tariffs/classifier.h"
#include "tariffs/mobilepricing.h"

namespace zunda {

// The fixed-network side of the gateway path, answered by a classifier with the settings and the
// numbering era in force (the classification sets the era before the gateway step).
class ClassifierMobileEnvironment : public MobileEnvironment {
 public:
  explicit ClassifierMobileEnvironment(const Classifier& classifier) : c_(classifier) {}
  std::string describeNumber(std::string_view number) const override;
  bool isHoliday(DayNumber day) const override;
  bool isLocal(std::string_view number) const override;
  bool inSubTable(std::string_view code, std::string_view number) const override;

 private:
  const Classifier& c_;
};

// Prices one call of a gateway line: false (nothing written) when no operator bears the line's
// name; otherwise kind, price and description are written into the record and true is returned,
// also for a call the operator path finds invalid (kind 0, price 0). The record keeps the impulses
// reported by the exchange and its tariff band.
bool priceGatewayCall(const Classifier& classifier, const MobileTariffs& tariffs, TPhoneX& record,
                      const TStLinTmpPrm& line, PriceTrace* trace = nullptr);

// Attaches the gateway step to a classifier. Both the classifier and the tariffs must outlive it;
// rebuild the tariffs (MobileTariffs::assign) when the table or the [MJT] lines change.
void attachMobileGateway(Classifier& classifier, const MobileTariffs& tariffs);

}  // namespace zunda
