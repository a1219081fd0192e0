#pragma once
// The delete command's work on the working file: records are marked deleted (status 3) in place,
// to be removed by the next packing.
//
// The store of a view holds the live records of the working file (status neither 3 nor 5) in file
// order, followed at most by records a failed load pushed but did not keep. So the n-th record of
// the store is the n-th live record of the file; each match is checked on the call's own fields
// (extension, outside line, number, date, time, duration, impulses), which renaming and repricing
// never change, before its record is marked.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/daynumber.h"
#include "views/checklist.h"

namespace zunda {

namespace fs = std::filesystem;

// The day and seconds of a load stamp "yyyymmddhhmmss"; nothing when it is not one.
std::optional<std::pair<DayNumber, DaySeconds>> parseStampText(std::string_view stamp);

// Whether two records are the same call (the fields a call keeps whatever is re-priced or renamed).
bool sameCall(const TPhoneX& a, const TPhoneX& b);

// Marks deleted every live record of the working file whose load date and time equal one of the
// stamps. Returns the number marked. Throws FileError.
std::int64_t markStampsDeleted(const fs::path& workingFile, const std::vector<std::pair<DayNumber, DaySeconds>>& stamps);

// Marks deleted the working-file records of the store records at the given positions (ascending).
// Returns the positions whose record was found and marked. Throws FileError.
std::vector<std::size_t> markStoreRecordsDeleted(const fs::path& workingFile, const RecordStore& store,
                                                 const std::vector<std::size_t>& positions);

}  // namespace zunda
