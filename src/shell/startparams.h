#pragma once
// The logic of the start parameters dialog (TStartParams): the list of work configurations, the
// buttons that edit it, the skip rule and what OK writes back. The dialog window only shows it.
//
// Each list entry is one line of four TAB-separated fields: the supplier's company and person
// ("DodFirma" + " " + "DodPerson"), a blank, the work folder (followed by one blank for sections
// other than "OWN"), and the section name. The list shows field 1 with "<FIRMA>" and "<OSOBA>" as "?".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/settingsstore.h"
#include "base/startsettings.h"

namespace zunda {

// The texts of the dialog's messages.
namespace startparamsmsg {
inline constexpr std::string_view NoneChecked = "Musite vybrat nějakého uživatele !";
inline constexpr std::string_view BasicUndeletable = "Základního uživatele není možné zrušit !";
inline constexpr std::string_view ConfirmDelete = "Vymazat tuto konfiguraci ?";
inline constexpr std::string_view NewUserEntry = ">>Nový uživatel";
inline constexpr std::string_view NewUserFirma = "Nový uživatel";
}  // namespace startparamsmsg

class StartParams {
 public:
  // Loads the flags and the list (steps 2 and 3 of the dialog) and checks the entry of the
  // preselected section, if one is given.
  StartParams(SettingsStore& store, std::string programFolder, std::string_view preselected = {});

  StartFlags flags;

  const std::vector<std::string>& entries() const { return entries_; }
  int checked() const { return checked_; }
  void setChecked(int index) { checked_ = index >= 0 && index < static_cast<int>(entries_.size()) ? index : -1; }

  // Field n (1..4) of an entry line; empty when missing.
  static std::string field(std::string_view line, int n);
  // The text the list shows for an entry.
  static std::string displayText(std::string_view line);
  std::string sectionOf(int index) const { return field(entries_.at(static_cast<std::size_t>(index)), 4); }
  // The entry's work folder, trimmed.
  std::string folderOf(int index) const;

  // The dialog is skipped when "Již nenabídni." is set and fewer than two entries are listed.
  bool shouldSkip() const { return flags.OvNoShow && entries_.size() < 2; }
  // The skip: checks the single entry and gives its folder.
  std::string skip();

  // "&Nový": adds an entry for the first free letter; false when all 26 are taken.
  bool addNew();
  // "&Smazat": false for the basic configuration (nothing is deleted; the caller shows
  // BasicUndeletable); otherwise erases the section from the store and removes the entry.
  bool isBasic(int index) const { return sectionOf(index) == workconf::Basic; }
  void remove(int index);
  // "&Vlož": puts the folder (trimmed, one trailing separator removed) into the entry.
  void setFolder(int index, std::string_view folder);

  // OK: nothing when refused (the caller shows NoneChecked); otherwise writes the flags and the
  // list back and yields the checked entry's folder.
  std::optional<std::string> accept();

 private:
  SettingsStore& store_;
  std::string programFolder_;
  std::vector<std::string> entries_;
  int checked_ = -1;
};

}  // namespace zunda
