#pragma once
// Upper-case hexadecimal form of bytes (two digits per byte, in byte order) and back.
#include <optional>
#include <string>
#include <string_view>

namespace zunda {

std::string toHex(std::string_view bytes);
// Nothing when the text has an odd length or a character that is not a hexadecimal digit.
std::optional<std::string> fromHex(std::string_view hex);

}  // namespace zunda
