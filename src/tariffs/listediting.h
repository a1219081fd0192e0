#pragma once
// The list operations of the lists dialog ("Seznamy"), free of any window: sorting when it opens,
// the service list's display form, the reorderings applied when it closes, new entries, and the
// list files ("Ulož", "Načti ze souboru", "Přidej ze souboru").
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zunda {

using ListLines = std::vector<std::string>;

// The first field of a list line: the text before "=" for the node, number, holiday and extension
// lists, the first comma-text field for the world, service and X-Call lists.
std::string listKey(std::string_view section, std::string_view line);

// Sorts a list by its first field, numbers compared as numbers (stable).
void sortByFirstField(std::string_view section, ListLines& lines);

// Reorders a list by decreasing length of its first field, keeping the order among equal lengths,
// so that the first match of a lookup is the longest one (world, X-Call and services on closing).
void reorderByPrefixLength(std::string_view section, ListLines& lines);

// The service list as the dialog shows it: fields separated by ";" (and back to comma text).
ListLines servicesToDisplay(const ListLines& lines);
ListLines servicesFromDisplay(const ListLines& displayLines);

// What the dialog does with its lists when it closes with OK: the services from their display form
// to comma text, then services, world and X-Call by decreasing prefix length.
void finishListsDialog(ListLines& servicesDisplay, ListLines& world, ListLines& xcall);

// A new [SC] entry goes before the first entry whose number is shorter than its own.
void insertNumberEntry(ListLines& sc, const std::string& line);

// A new service entry: form 1 with its own strong and weak triples, or (when it depends on the
// tariff programs) form 2 with the strong and weak prices copied to all ten programs and the
// strong first interval and quantum.
struct NewService {
  std::string pattern, name;
  double strongPrice = 0;
  int strongFirst = 0, strongQuantum = 0;
  double weakPrice = 0;
  int weakFirst = 0, weakQuantum = 0;
};
std::string makeServiceLine(const NewService& s, bool dependsOnPrograms);

// A new X-Call entry: the dialog inserts kind 0.
std::string makeXCallLine(const std::string& prefix, const std::string& name, double price, int first, int quantum);

// The lines the "I-Call" tab edits: the user's [ICL] section, or the built-in Internet2002 table when
// the section is empty.
ListLines internetLinesForEditing(const ListLines& icl, const ListLines& builtinInternet);

// Texts of the lists dialog.
inline constexpr std::string_view kTextFillAllFields = "Položky pro vložení musí být vyplněny všechny";
inline constexpr std::string_view kTextBadHolidayDate = "Datum není v odpovídajícím formátu";
inline constexpr std::string_view kTextConfirmDelete = "Opravdu chcete odstranit tuto položku ?";
inline constexpr std::string_view kTextServiceDependsOnPrograms =
    "Přejete si vložit záznam závislý na tarifech HOME..BUSINESS ?\r\n(do záznamu budete nuceni uložit tarify pro "
    "ostatní druhy tarifů)";

// The tab codes for printing a list ("UZ", "MS", "SP", "XC", "SV", "IN", "EX", "SC") and the file name
// a printed list is proposed under: "Zunda" + code + "." + the target's extension, in `folder`.
std::string listTabCode(std::string_view section);
std::filesystem::path listPrintFileName(const std::filesystem::path& folder, std::string_view section,
                                        std::string_view extension);

// The list file kinds of the tabs ("MSC", "SPC", "XCL", "UZL", "SV", "SC").
std::string listFileExtension(std::string_view section);
// Reads a list file (Windows-1250, or UTF-8), one entry per line; blank lines are dropped. Throws
// FileError when it cannot be read.
ListLines readListFile(const std::filesystem::path& file);
// Writes a list file safely (Windows-1250, CR LF).
void writeListFile(const std::filesystem::path& file, const ListLines& lines);

// The lines of a list file that may not enter the section, as "line N: message" texts.
std::vector<std::string> checkListFile(std::string_view section, const ListLines& lines);

}  // namespace zunda
