// zunda-cli plugins: lists the conversion plug-ins the program finds and runs one by hand.
#include <iostream>

#include "app/cli/command.h"
#include "app/cli/workspace.h"
#include "base/programfiles.h"
#include "exchange/converters.h"
#include "exchange/pluginmanager.h"

namespace zunda::cli {
namespace {

int runPlugins(Context& ctx) {
  auto pos = ctx.args.positional();
  TPluginManager manager(TPluginManager::programFolders(ProgramFiles::instance()));
  manager.ScanPlugins("zuc");

  if (pos.empty()) {
    for (const auto& f : manager.folders()) ctx.err << "plug-in folder: " << f.string() << "\n";
    for (const auto& m : manager.Messages()) ctx.err << m << "\n";
    for (int i = 0; i < manager.PluginCount(); ++i) {
      TPluginsInfo p = manager.GetPluginInfo(i);
      ctx.out << fs::path(p.fileName).filename().string() << "\t" << p.exchangeType() << "\t" << p.name() << "\t"
              << p.version() << "\n";
    }
    return 0;
  }
  if (pos[0] == "convert" && pos.size() == 3) {
    Workspace ws = Workspace::open();
    fs::path input = fs::absolute(pos[2]);
    TPluginParams params;
    if (!params.set(input, convertedFileName(input), ws.config.exCurrentType)) {
      ctx.err << "zunda-cli plugins: the file name is longer than 255 bytes\n";
      return 1;
    }
    bool ok = manager.RunConverter(pos[1], params);
    for (const auto& m : manager.Messages()) ctx.err << m << "\n";
    if (!ok) return 1;
    ctx.out << params.output().string() << "\n";
    return 0;
  }
  throw UsageError("expected no arguments, or convert PLUGIN FILE");
}

ZUNDA_CLI_COMMAND("plugins", "[convert PLUGIN FILE]", "list the conversion plug-ins, or run one on a file",
                  "Without arguments: the plug-ins (*.zuc) of the program's plug-in folders, one a line:\n"
                  "file, exchange type, name, version (tab-separated); the folders searched and any library\n"
                  "that could not be loaded are shown on standard error.\n"
                  "convert PLUGIN FILE runs the plug-in's converter on FILE, which writes FILE with the\n"
                  "extension .ZU$, and prints that name. PLUGIN is a file name in a plug-in folder.",
                  runPlugins);

}  // namespace
}  // namespace zunda::cli
