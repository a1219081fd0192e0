#pragma once
// The section "Start" of the settings store: the start parameters chosen at every start, and the
// names of the work configurations (a work configuration is a named work folder).
#include <cstdint>
#include <string>
#include <string_view>

#include "base/settingsstore.h"

namespace zunda {

namespace startkey {
inline constexpr std::string_view Section = "Start";
inline constexpr std::string_view OvSave = "OvSave";
inline constexpr std::string_view OvReadOnly = "OvReadOnly";
inline constexpr std::string_view OvStandard = "OvStandard";
inline constexpr std::string_view OvBuff = "OvBuff";
inline constexpr std::string_view OvBName = "OvBName";
inline constexpr std::string_view OvTest = "OvTest";
inline constexpr std::string_view OvLog = "OvLog";
inline constexpr std::string_view OvNoShow = "OvNoShow";
inline constexpr std::string_view OvUser = "OvUser";
inline constexpr std::string_view OvDName = "OvDName";
inline constexpr std::string_view OvCntUser = "OvCntUser";
inline constexpr std::string_view OvStateSave = "OvStateSave";
inline constexpr std::string_view OvNoTips = "OvNoTips";
}  // namespace startkey

// Section names and keys of the work configurations.
namespace workconf {
inline constexpr std::string_view Basic = "OWN";
inline constexpr std::string_view Prefix = "UserConf_";
inline constexpr std::string_view DodFirma = "DodFirma";
inline constexpr std::string_view DodPerson = "DodPerson";
inline constexpr std::string_view WDir = "WDir";
inline constexpr std::string_view FirmaDefault = "<FIRMA>";
inline constexpr std::string_view PersonDefault = "<OSOBA>";
}  // namespace workconf

// The check boxes and fields of the start parameters dialog.
struct StartFlags {
  bool OvSave = false;
  bool OvReadOnly = false;
  bool OvStandard = false;
  bool OvBuff = false;
  std::string OvBName = "Zunda.Rs";
  bool OvTest = true;
  bool OvLog = false;
  bool OvNoShow = true;
  friend bool operator==(const StartFlags&, const StartFlags&) = default;
};

// Reads the flags. "OvNoShow" has the default true for the start parameters dialog and false for
// the options and properties dialogs, hence the parameter.
StartFlags readStartFlags(const SettingsStore& store, bool noShowDefault = true);
void writeStartFlags(SettingsStore& store, const StartFlags& flags);

// The work folder of the basic configuration: "OvDName", by default the program folder with a
// trailing separator.
std::string basicWorkFolder(const SettingsStore& store, std::string_view programFolder);

// The overflow-buffer file named by "OvBName"; a relative name lies in the work folder.
std::string overflowBufferFile(const SettingsStore& store, std::string_view workFolder);

}  // namespace zunda
