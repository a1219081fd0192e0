#pragma once
// Comma text: the quoted comma list of the tariff tables, of the guest book and of the supplier
// data. Reading: items are separated by commas and, outside double quotes, by blanks and control
// characters; an item that begins with a double quote runs to the closing quote, a doubled quote
// inside standing for one quote; a comma at the very end adds an empty item. Writing: an item
// holding a blank, a control character, a comma or a double quote is written in double quotes with
// inner quotes doubled; a list of one empty item is written as "".
#include <string>
#include <string_view>
#include <vector>

namespace zunda {

std::vector<std::string> parseCommaText(std::string_view text);
std::string toCommaText(const std::vector<std::string>& items);

// The same rules with another delimiter (";" for the tables marked semicolon).
std::vector<std::string> parseDelimitedText(std::string_view text, char delimiter, char quote = '"');
std::string toDelimitedText(const std::vector<std::string>& items, char delimiter, char quote = '"');

}  // namespace zunda
