// zunda-cli zip: lists, fills, extracts and thins zip archives with the program's own component.
#include <filesystem>
#include <iostream>

#include "app/cli/command.h"
#include "archive/pubzips.h"

namespace zunda::cli {
namespace {

int runZip(Context& ctx) {
  bool shrink = ctx.args.flag("--shrink");
  bool recursive = ctx.args.flag("--recursive") || ctx.args.flag("-r");
  auto to = ctx.args.option("--to");
  auto base = ctx.args.option("--base");
  auto comment = ctx.args.option("--comment");
  auto pos = ctx.args.positional();
  if (pos.size() < 2) throw UsageError("expected list, add, extract or remove and an archive");
  const std::string verb = pos[0];
  const std::string archive = pos[1];
  std::vector<std::string> items(pos.begin() + 2, pos.end());

  TPubZips zips;
  int refused = 0;
  zips.OnError = [&](TPubZips&, const std::string& text) {
    ctx.err << "zunda-cli zip: " << text << "\n";
    ++refused;
  };
  zips.ForceDeflate = !shrink;
  if (base) zips.BasePath = *base;

  auto openExisting = [&](bool forWriting) {
    if (!zips.Open(archive, forWriting)) {
      ctx.err << "zunda-cli zip: " << archive << " does not exist\n";
      return false;
    }
    return true;
  };

  if (verb == "list") {
    if (!items.empty()) throw UsageError("list takes only the archive");
    if (!openExisting(false)) return 1;
    for (const auto& line : zips.Listing()) ctx.out << line << "\n";
    return 0;
  }
  if (verb == "add") {
    if (items.empty()) throw UsageError("add needs the files to add");
    zips.Open(archive, true);
    if (comment) zips.Comment = *comment;
    for (const auto& item : items) {
      std::error_code ec;
      if (std::filesystem::equivalent(item, archive, ec)) continue;  // "zip add a.zip *" names the archive too
      bool folder = std::filesystem::is_directory(item, ec);
      if (!zips.Add(item, "", recursive || folder)) ++refused;
    }
    zips.Save();
    return refused ? 1 : 0;
  }
  if (verb == "extract") {
    if (!openExisting(false)) return 1;
    if (items.empty())
      for (const auto& e : zips.Entries()) items.push_back(e.name);
    zips.SetDefaultDirectory(to.value_or("."));
    zips.ExtractList(items);
    return refused ? 1 : 0;
  }
  if (verb == "remove") {
    if (items.empty()) throw UsageError("remove needs the members to remove");
    if (!openExisting(true)) return 1;
    for (const auto& item : items) zips.Remove(item);
    zips.Save();
    return refused ? 1 : 0;
  }
  throw UsageError("unknown action " + verb + "; expected list, add, extract or remove");
}

ZUNDA_CLI_COMMAND("zip", "list|add|extract|remove ARCHIVE [FILES...] [--to DIR] [--shrink] [--recursive] [--base DIR]",
                  "list, fill, extract or thin a zip archive",
                  "list prints one line per member: name, size, packed size, ratio, date and time, TAB-separated.\n"
                  "add packs files, patterns (\"dir/*.tf\", quoted) and folders (with their tree) into the\n"
                  "archive, creating it when missing; members of the same name are replaced. New members\n"
                  "are deflated (stored when that does not help), or shrunk (method 1) with --shrink.\n"
                  "Names are relative to --base when the files lie below it. --recursive also takes the\n"
                  "subfolders of a pattern; --comment TEXT sets the archive comment.\n"
                  "extract writes the named members (all when none is named) below --to DIR (default: the\n"
                  "current folder); a member whose name leads outside it, or whose CRC is wrong, is refused.\n"
                  "remove drops the named members.\n"
                  "A changed archive is written completely before it replaces the old one, which is kept\n"
                  "as ARCHIVE.bak. Exit code 1 when any file or member was refused.",
                  runZip);

}  // namespace
}  // namespace zunda::cli
