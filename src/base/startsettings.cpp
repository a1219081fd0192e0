/*
 * Maps the start parameters onto the "Start" section of a settings store and back, and derives the
 * two paths that depend on those settings. Each reader passes its own default to the store, so a
 * missing key yields the values of a default StartFlags, except OvNoShow, which follows the
 * caller's noShowDefault.
 */
#include "base/startsettings.h"

#include <filesystem>

namespace zunda {

using namespace startkey;

StartFlags readStartFlags(const SettingsStore& s, bool noShowDefault) {
  StartFlags f;
  f.OvSave = s.readBool(Section, OvSave, false);
  f.OvReadOnly = s.readBool(Section, OvReadOnly, false);
  f.OvStandard = s.readBool(Section, OvStandard, false);
  f.OvBuff = s.readBool(Section, OvBuff, false);
  f.OvBName = s.readString(Section, OvBName, "Zunda.Rs");
  f.OvTest = s.readBool(Section, OvTest, true);
  f.OvLog = s.readBool(Section, OvLog, false);
  f.OvNoShow = s.readBool(Section, OvNoShow, noShowDefault);
  return f;
}

void writeStartFlags(SettingsStore& s, const StartFlags& f) {
  s.writeBool(Section, OvSave, f.OvSave);
  s.writeBool(Section, OvReadOnly, f.OvReadOnly);
  s.writeBool(Section, OvStandard, f.OvStandard);
  s.writeBool(Section, OvBuff, f.OvBuff);
  s.writeString(Section, OvBName, f.OvBName);
  s.writeBool(Section, OvTest, f.OvTest);
  s.writeBool(Section, OvLog, f.OvLog);
  s.writeBool(Section, OvNoShow, f.OvNoShow);
}

std::string basicWorkFolder(const SettingsStore& s, std::string_view programFolder) {
  std::string def(programFolder);
  // A folder without a trailing slash gets one, so "/opt/z" defaults to "/opt/z/"; an empty
  // program folder stays empty.
  if (!def.empty() && def.back() != '/') def += '/';
  return s.readString(Section, OvDName, def);
}

std::string overflowBufferFile(const SettingsStore& s, std::string_view workFolder) {
  std::filesystem::path name = s.readString(Section, OvBName, "Zunda.Rs");
  // An absolute name is used as it stands, and an empty name stays empty rather than naming the
  // work folder itself.
  if (name.empty() || name.is_absolute()) return name.string();
  return (std::filesystem::path(std::string(workFolder)) / name).string();
}

}  // namespace zunda
