#pragma once
// The record's own mark (at most 3 characters), edited from a view: the new mark goes into the
// stored record and into that record's slot of the working file.
//
// As for deleting, the n-th record of a view's store is the n-th live record of the working file;
// the file record is checked to be the same call before it is written.
#include <cstddef>
#include <filesystem>
#include <string_view>

#include "views/checklist.h"

namespace zunda {

// Writes `mark` into the working-file record of the store record at `position` when the file
// holds a different mark there. Returns true when the file record was found (written or already
// equal), false when the file or the record is missing. Throws FileError.
bool writeStoreRecordMark(const std::filesystem::path& workingFile, const RecordStore& store, std::size_t position,
                          std::string_view mark);

}  // namespace zunda
