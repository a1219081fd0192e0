#include "tariffs/mobilegateway.h"

namespace zunda {

std::string ClassifierMobileEnvironment::describeNumber(std::string_view number) const {
  return c_.DescribeNumber(number).text;
}

bool ClassifierMobileEnvironment::isHoliday(DayNumber day) const { return c_.IsHoliday(day); }

bool ClassifierMobileEnvironment::isLocal(std::string_view number) const {
  return isLocalNumber(number, c_.config().fiIdNations, c_.config().syCallerUTO);
}

bool ClassifierMobileEnvironment::inSubTable(std::string_view code, std::string_view number) const {
  return c_.tables().inSubTable(code, number);
}

bool priceGatewayCall(const Classifier& classifier, const MobileTariffs& tariffs, TPhoneX& record,
                      const TStLinTmpPrm& line, PriceTrace* trace) {
  int slot = tariffs.findOperator(line.phoneNumber);
  if (slot < 0) {
    if (trace) trace->add("no mobile operator is named \"" + line.phoneNumber + "\": priced as a fixed line");
    return false;
  }
  const TConfig& config = classifier.config();
  // The classification has set the national prefix of the call's numbering era: "0" before the
  // closed numbering, when national numbers had ten digits, and none after, with nine.
  MobileSettings settings = MobileSettings::from(config, config.fiIdNations, config.fiIdNations.empty() ? 9 : 10);
  MobileCall call;
  call.number = record.numberView();
  call.lineProgram = line.programNumber;
  call.duration = record.duration();
  call.time = record.time();
  call.date = record.date();
  call.impulses = record.impulses();
  MobileResult r = tariffs.PriceMobile(slot, call, settings, ClassifierMobileEnvironment(classifier), trace);
  record.setKind(r.kind);
  record.setPrice(r.price);
  record.setDescription(r.description);
  return true;
}

void attachMobileGateway(Classifier& classifier, const MobileTariffs& tariffs) {
  const Classifier* c = &classifier;
  const MobileTariffs* t = &tariffs;
  classifier.setMobileGateway([c, t](TPhoneX& record, const TStLinTmpPrm& line, PriceTrace* trace) {
    return priceGatewayCall(*c, *t, record, line, trace);
  });
}

}  // namespace zunda
