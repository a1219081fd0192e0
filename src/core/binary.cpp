#include "core/binary.h"

#include "core/cp1250.h"

namespace zunda::le {

std::string getString(const unsigned char* p, std::size_t size) { return fromCp1250(rawString(p, size)); }

void putString(unsigned char* p, std::size_t size, std::string_view utf8) { putRawString(p, size, toCp1250(utf8)); }

}  // namespace zunda::le
