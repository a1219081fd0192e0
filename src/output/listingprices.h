#pragma once
// The listing services of the tariff unit: each call passes once through the listing price (its
// name from the number list, the number's discount, node names); the line shows the adjusted
// price of the discounted base price, sums add the listing price (line-use fee included). Money
// texts follow syInternalKcMask and the separators of the settings.
#include "output/listingservices.h"

namespace zunda {

struct TConfig;
class UserLists;

// The configuration and the lists must outlive the services.
ListingServices tariffListingServices(const TConfig& config, const UserLists& lists);

}  // namespace zunda
