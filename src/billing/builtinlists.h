#pragma once
// The built-in lists of the billing dialogs, compiled in from data/billing/: postal codes (PSC),
// countries (TPP_Staty) and bank codes (BNK). Each line holds fields separated by ";"; a lookup
// takes the first matching line.
#include <optional>
#include <string>
#include <string_view>

namespace zunda {

// The post office of a postal code: the entered code with its blanks removed is read as an integer
// and compared with the first field read as an integer. Nothing when the code is not a number or
// not listed (the dialog then says "Uvedené PSČ patrně není správné.").
std::optional<std::string> postOfficeOfPostalCode(std::string_view postalCode);

// The country name (third field) of a three-letter code, compared exactly with the first field.
std::optional<std::string> countryNameOfCode(std::string_view countryCode);

// The bank name (third field) of a four-digit bank code, compared exactly with the first field
// (otherwise the dialog says "Uvedený kód banky není patrně správný.").
std::optional<std::string> bankNameOfCode(std::string_view bankCode);

namespace billingmsg {
inline constexpr std::string_view BadPostalCode = "Uvedené PSČ patrně není správné.";
inline constexpr std::string_view BadBankCode = "Uvedený kód banky není patrně správný.";
}  // namespace billingmsg

}  // namespace zunda
