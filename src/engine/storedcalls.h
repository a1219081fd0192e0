#pragma once
// Reading the stored calls: every live record (neither deleted nor archived) of a working file, as
// stored, in file order. Reading never writes: the file is opened read-only and never created, and
// nothing is re-priced (TTarificator::ReadStored re-prices in memory on request;
// TTarificator::RepriceStored is the one operation that writes re-priced records).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "base/phonex.h"

namespace zunda {

namespace fs = std::filesystem;

// Hands every live record of `workingFile` to `visit` and returns how many; none when the file does
// not exist. The records of a load that has not ended (its journal says it is still loading) are
// left out. `tornBytes` receives the length of a cut-short last record. Throws FileError when the
// file cannot be read.
std::int64_t readStoredCalls(const fs::path& workingFile, const std::function<void(const TPhoneX&)>& visit,
                             std::uint64_t* tornBytes = nullptr);

// The same records collected in file order, the room for them taken once from the file's size.
std::vector<TPhoneX> readStoredCalls(const fs::path& workingFile, std::uint64_t* tornBytes = nullptr);

}  // namespace zunda
