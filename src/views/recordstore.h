#pragma once
// The records of a load: each call as its 250-byte record, in load order. A record's position in
// the store is its identity for the views, their check marks, the outputs and billing.
#include <vector>

#include "base/phonex.h"

namespace zunda {

using RecordStore = std::vector<TPhoneX>;

}  // namespace zunda
