#pragma once
// Escaping of texts for the HTML and XML files, which are written in Windows-1250.
#include <string>
#include <string_view>

namespace zunda {

// The HTML escaping of names and places: the markup characters and the typographic characters of
// Windows-1250 become entities ("<" gives "&lt;", "'" gives "&#39;", "„" gives "&bdquo;"); a
// character that Windows-1250 cannot represent becomes a numeric reference, so nothing is lost.
std::string htmlEscape(std::string_view utf8);
// The same appended to `out`.
void appendHtmlEscaped(std::string& out, std::string_view utf8);

// Escaping for XML text and attribute values: the five predefined entities only (the named HTML
// entities are not defined in XML), numeric references for characters Windows-1250 cannot
// represent and for the C1 control range, and "?" for characters XML does not allow at all.
std::string xmlEscape(std::string_view utf8);
// The same appended to `out`.
void appendXmlEscaped(std::string& out, std::string_view utf8);

}  // namespace zunda
