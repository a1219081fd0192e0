// zunda-cli extensions: the extension list of the installation (names and groups of extensions).
#include <ostream>

#include "app/cli/command.h"
#include "app/cli/workspace.h"
#include "core/error.h"
#include "core/strutil.h"

namespace zunda::cli {
namespace {

int runExtensions(Context& ctx) {
  auto group = ctx.args.option("--group");
  auto pos = ctx.args.positional();
  Workspace ws = Workspace::open();
  if (!ws.found) throw Error("no exchange is installed in " + ws.dataFile.parent_path().string() + " (zunda-cli install KEY)");
  if (pos.empty() || pos[0] == "list") {
    if (pos.size() > 1) throw UsageError("list takes no arguments");
    for (const auto& line : ws.data.INT) {
      ExtensionEntry e = parseExtensionLine(line);
      ctx.out << e.extension << "\t" << e.group << "\t" << e.name << "\n";
    }
    return 0;
  }
  if (pos[0] != "name" || pos.size() < 2 || pos.size() > 3) throw UsageError("expected list, or name EXT [NAME]");
  for (auto& line : ws.data.INT) {
    ExtensionEntry e = parseExtensionLine(line);
    if (e.extension != pos[1]) continue;
    e.name = pos.size() == 3 ? pos[2] : std::string(kUnassignedExtension);
    if (group) e.group = *group;
    if (e.name.find_first_of("\r\n") != std::string::npos || e.group.find_first_of(",\r\n") != std::string::npos)
      throw UsageError("a name may not hold a line break, a group neither a line break nor a comma");
    line = formatExtensionLine(e);
    ws.save();
    ctx.out << e.extension << "\t" << e.group << "\t" << e.name << "\n";
    return 0;
  }
  ctx.err << "zunda-cli extensions: " << pos[1] << " is not an extension of the installation\n";
  return 1;
}

ZUNDA_CLI_COMMAND("extensions", "[list] | name EXT [NAME] [--group GROUP]",
                  "list the extensions, or name one (and put it into a group)",
                  "list prints extension, group and name, TAB-separated. name EXT NAME gives the extension\n"
                  "its name (without NAME it becomes unassigned again); --group moves it into a group.",
                  runExtensions);

}  // namespace
}  // namespace zunda::cli
