/*
 * Loads the work folder's configuration data file into a Workspace and writes it back; a failed
 * save becomes an Error carrying the message.
 */
#include "app/cli/workspace.h"

#include "base/programfiles.h"
#include "core/error.h"

namespace zunda::cli {

Workspace Workspace::open() {
  Workspace ws;
  const ProgramFiles& files = ProgramFiles::instance();
  ws.dataFile = files.FileOfKind("dt");
  auto result = ws.data.LoadConfigData(ws.dataFile, ws.config);
  ws.found = result.found;
  if (!ws.found) ReadConfig(ws.config, {});
  applyPostReadCorrections(ws.config);
  return ws;
}

void Workspace::save() const {
  std::string error;
  if (!data.SaveAllDat(dataFile, config, error)) throw Error(error);
}

}  // namespace zunda::cli
