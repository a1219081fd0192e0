// zunda-cli config: shows and changes the settings of the configuration data file.
#include <iostream>

#include "app/cli/command.h"
#include "app/cli/workspace.h"
#include "base/config.h"
#include "core/strutil.h"

namespace zunda::cli {
namespace {

// Each verb is accepted only with its exact number of positional words (show 1, get 2, set 3); any
// other count, such as "get" without a key, falls through every branch to the usage error at the
// end.
int runConfig(Context& ctx) {
  auto pos = ctx.args.positional();
  if (pos.empty()) throw UsageError("missing show, get or set");
  const std::string& verb = pos[0];
  // The workspace is opened before the verb is checked, so a missing data file only adds a
  // warning; show and get then go on with whatever ws.config holds.
  Workspace ws = Workspace::open();
  if (!ws.found) ctx.err << "zunda-cli config: " << ws.dataFile.string() << " does not exist; showing the defaults\n";

  if (verb == "show" && pos.size() == 1) {
    for (const auto& line : WriteConfig(ws.config)) ctx.out << line << "\n";
    return 0;
  }
  if (verb == "get" && pos.size() == 2) {
    auto value = configValueText(ws.config, pos[1]);
    if (!value) {
      ctx.err << "zunda-cli config: unknown key " << pos[1] << "\n";
      return 1;
    }
    ctx.out << *value << "\n";
    return 0;
  }
  if (verb == "set" && pos.size() == 3) {
    // Unlike show and get, set needs the data file to exist, because the change is written back to
    // it.
    if (!ws.found) {
      ctx.err << "zunda-cli config: no configuration data file in " << ws.dataFile.parent_path().string()
              << "; install an exchange first\n";
      return 1;
    }
    // Each setting is one line of the configuration data file: a line break in a value would end
    // it there and make the rest a line (or a section) of its own.
    if (pos[2].find_first_of("\r\n") != std::string::npos) throw UsageError("a value may not hold a line break");
    std::string error;
    // setConfigValue reads the text into ws.config and fills error on failure; the file is saved
    // only after a value is accepted, so a rejected value leaves the data file as it was.
    if (!setConfigValue(ws.config, pos[1], pos[2], error)) {
      ctx.err << "zunda-cli config: " << error << "\n";
      return 1;
    }
    ws.save();
    return 0;
  }
  throw UsageError("expected show, get KEY or set KEY VALUE");
}

// Wraps the key list into lines of at most 100 characters: an item that would push the current
// line past 100 starts a new one. Every line begins with " " and every item with a space, so items
// are indented by two spaces. The last line is always appended.
std::string keyList() {
  std::string out = "Keys (kind):\n";
  std::string line = " ";
  for (const auto& k : configKeys()) {
    std::string item = " " + std::string(k.key) + " (" + std::string(k.kind) + ")";
    if (line.size() + item.size() > 100) {
      out += line + "\n";
      line = " ";
    }
    line += item;
  }
  return out + line + "\n";
}

// The long help is built once, when the command is registered, and ends with the wrapped key list.
ZUNDA_CLI_COMMAND("config", "show | get KEY | set KEY VALUE",
                  "show the settings ([CFG] lines), read one, or change one",
                  "show prints the settings as they are written to the configuration data file, sorted by key.\n"
                  "get prints one value in its written form; set reads VALUE as the file's reader would\n"
                  "(B: 0 or 1, I: integer, F: number with '.', D: dd.mm.yyyy, T: hh:mm:ss, C: control text\n"
                  "with #9 for TAB) and saves the configuration data file (the previous one is kept as .bak).\n\n" +
                      keyList(),
                  runConfig);

}  // namespace
}  // namespace zunda::cli
