// zunda-cli load: the program's main job. An input file of exchange output is decoded, classified
// and priced line by line, the calls are appended to the working file, and the file is moved into
// the backup folder.
#include <unistd.h>

#include <ostream>

#include "app/cli/command.h"
#include "app/cli/enginehost.h"
#include "core/error.h"
#include "core/strutil.h"
#include "engine/inputbackup.h"
#include "exchange/inputkind.h"

namespace zunda::cli {
namespace {

// A progress line on a terminal: the indicator's caption and the percentage, redrawn in place.
class ConsoleProgress {
 public:
  explicit ConsoleProgress(std::ostream& out) : out_(out) {}
  void set(std::int64_t max, bool visible, const std::string& caption) {
    clear();
    visible_ = visible;
    max_ = max;
    caption_ = caption;
    shown_ = -1;
  }
  void move(const std::string& caption, std::int64_t position) {
    if (!visible_ || max_ <= 0) return;
    int percent = static_cast<int>(std::min<std::int64_t>(100, position * 100 / max_));
    if (percent == shown_) return;
    shown_ = percent;
    out_ << "\r" << (caption.empty() ? caption_ : caption) << " " << percent << "%" << std::flush;
    drawn_ = true;
  }
  void clear() {
    if (drawn_) out_ << "\r" << std::string(40, ' ') << "\r" << std::flush;
    drawn_ = false;
  }

 private:
  std::ostream& out_;
  bool visible_ = false, drawn_ = false;
  std::int64_t max_ = 0;
  int shown_ = -1;
  std::string caption_;
};

std::string lineList(const std::vector<std::int64_t>& lines, std::int64_t total) {
  std::string s;
  for (std::size_t i = 0; i < lines.size(); ++i) s += (i ? ", " : "") + std::to_string(lines[i]);
  if (total > static_cast<std::int64_t>(lines.size())) s += ", ...";
  return s;
}

// A free name beside the input for taking it over during the load.
fs::path takeOverName(const fs::path& input) {
  fs::path candidate;
  for (int n = 0;; ++n) {
    candidate = input.parent_path() / (input.stem().string() + "~loading" + (n ? std::to_string(n) : "") +
                                       input.extension().string());
    std::error_code ec;
    if (!fs::exists(candidate, ec)) return candidate;
  }
}

int runLoad(Context& ctx) {
  std::string mode = ctx.args.option("--mode").value_or("file");
  bool keepInput = ctx.args.flag("--keep-input");
  bool quiet = ctx.args.flag("--quiet");
  bool abortOnErrors = ctx.args.flag("--abort-on-errors");
  auto pos = ctx.args.positional();
  if (pos.size() != 1) throw UsageError("expected one input FILE");
  if (mode != "file" && mode != "update") throw UsageError("--mode must be file or update");
  std::error_code ec;
  const fs::path input = fs::absolute(pos[0], ec);
  if (!fs::is_regular_file(input, ec)) {
    ctx.err << "zunda-cli load: " << pos[0] << " does not exist or is not a file\n";
    return 1;
  }

  EngineHost host(ctx);
  TTarificator& e = host.engine();
  e.LoadingMode = mode == "update" ? TLoadingMode::lmFileUpdateOnly : TLoadingMode::lmFileOnly;

  const bool showProgress = !quiet && ::isatty(STDERR_FILENO);
  ConsoleProgress progress(ctx.err);
  e.OnProgressSet = [&](std::int64_t, std::int64_t max, bool visible, TColor, const std::string& caption,
                        std::int64_t) { progress.set(max, visible, caption); };
  e.OnProgress = [&](const std::string& caption, std::int64_t position) { progress.move(caption, position); };

  constexpr std::size_t kLinesShown = 20;
  std::vector<std::int64_t> badLines;
  e.OnBadLine = [&](std::int64_t line, std::string_view) {
    if (badLines.size() < kLinesShown) badLines.push_back(line);
  };
  e.OnError = [&](const std::string& own, const std::string&) {
    progress.clear();
    ctx.err << "zunda-cli load: " << replaceAll(replaceAll(own, "\r\r", ": "), "\r", " ") << "\n";
  };
  if (abortOnErrors) e.OnAbortConfirm = [](TAbortProcess, bool& canAbort) { canAbort = true; };

  // The input is taken over under a name of its own for the load, so that what a capture appends
  // meanwhile goes into a new file instead of being moved away unread.
  fs::path toLoad = input;
  if (!keepInput) {
    fs::path taken = takeOverName(input);
    if (std::rename(input.c_str(), taken.c_str()) == 0) toLoad = taken;
  }

  std::string inputWent;
  e.OnRemoveFile = [&](const std::string& name, DateTimeRec when) {
    if (keepInput) return;
    fs::path file(name);
    std::error_code ec2;
    if (!fs::exists(file, ec2)) return;
    const LoadSummary& s = e.lastLoad();
    if (!s.converted && fs::file_size(file, ec2) != s.fileSize) {
      inputWent = "left as " + file.string() + " (it grew while it was loaded; load it again for the rest)";
      return;
    }
    try {
      fs::path moved = moveToBackup(file, input, ProgramFiles::instance().BackupFolder(), when);
      inputWent = "moved to " + moved.string();
    } catch (const std::exception& err) {
      // Its calls are stored: it must not go back under its name, where it would be loaded again.
      inputWent = "left as " + file.string() + " (its calls are stored; moving it into the backup folder failed: " +
                  err.what() + ")";
    }
  };

  int count = 0;
  bool ok = false;
  try {
    ok = e.LoadFromData(toLoad.string(), count, showProgress);
  } catch (...) {
    if (toLoad != input && !fs::exists(input, ec)) std::rename(toLoad.c_str(), input.c_str());
    throw;
  }
  progress.clear();
  const LoadSummary s = e.lastLoad();
  if (inputWent.empty()) {
    if (toLoad != input && fs::exists(toLoad, ec)) {
      // Not loaded (or not moved): the file goes back under its name unless a new one took it.
      if (!fs::exists(input, ec) && std::rename(toLoad.c_str(), input.c_str()) == 0)
        inputWent = "left in place";
      else
        inputWent = "left as " + toLoad.string() + " (a new " + input.filename().string() + " was written meanwhile)";
    } else {
      inputWent = "left in place";
    }
    if (keepInput) inputWent += " (--keep-input)";
  }
  host.finish(true);

  if (!quiet) {
    ctx.out << "Loaded " << input.string() << (s.converted ? " (converted)" : "") << ", " << s.fileSize << " bytes\n"
            << "  lines read:      " << s.linesRead << "\n"
            << "  calls stored:    "
            << (ok ? std::to_string(s.stored) + (s.incoming ? " (incoming " + std::to_string(s.incoming) + ")" : "")
                   : "0" + (s.stored ? " (" + std::to_string(s.stored) +
                                           " decoded, none kept: the working file is as it was)"
                                     : std::string()))
            << "\n"
            << "  calls refused:   " << s.refused << (s.refused ? " (national numbers too short)" : "") << "\n"
            << "  bad lines:       " << s.badLines << (s.badLines ? " (lines " + lineList(badLines, s.badLines) + ")" : "")
            << "\n";
    if (e.LoadingMode == TLoadingMode::lmFileOnly)
      ctx.out << "  stored calls:    " << s.replayed << " replayed"
              << (s.rewritten ? ", " + std::to_string(s.rewritten) + " re-priced and written back" : "") << "\n";
    if (s.tornBytesCut)
      ctx.out << "  working file:    a record cut short at its end (" << s.tornBytesCut << " bytes) was removed\n";
    ctx.out << "  input file:      " << inputWent << "\n";
  }
  if (ok) return 0;
  switch (s.end) {
    case LoadEnd::AllLinesBad:
    {
      std::string why = explainUndecodableInput(fs::exists(input, ec) ? input : toLoad, !e.config().syTypeLoading);
      ctx.err << "zunda-cli load: no line of " << input.string() << " is a call of the installed exchange ("
              << e.config().exCurrentType << "); nothing was stored" << (why.empty() ? "" : "; " + why) << "\n";
    }
      break;
    case LoadEnd::AbortedByRule:
      ctx.err << "zunda-cli load: the load was aborted after repeated errors; the working file is as it was\n";
      break;
    case LoadEnd::NoDefinition:
      ctx.err << "zunda-cli load: the installed exchange has no definition ([DEF] is empty)\n";
      break;
    default:
      ctx.err << "zunda-cli load: the load failed: " << s.errorText << "; the working file is as it was\n";
      break;
  }
  return 1;
}

ZUNDA_CLI_COMMAND("load", "FILE [--mode file|update] [--keep-input] [--quiet] [--abort-on-errors]",
                  "load a file of exchange output: decode, price and keep its calls",
                  "Every line is decoded by the installed exchange's definition, classified and priced, and\n"
                  "appended to the working file (Zunda.tf). --mode file (default) first replays the stored\n"
                  "calls, re-pricing those the settings ask for; --mode update only appends.\n"
                  "Undecodable lines are skipped or reported as the settings say (sySkipErrorsOnLoading; the\n"
                  "bits 0x08 and 0x10 of optParameters keep them in Zunda.bad); --abort-on-errors stops the\n"
                  "load at the third failing line and leaves the working file as it was.\n"
                  "After a successful load the input file is moved into the backup folder BCKP as\n"
                  "NAME[ddmmyyyyhhmmss].EXT; --keep-input leaves it where it is. A file none of whose lines\n"
                  "is a call is refused as a whole and stays where it is.\n"
                  "The summary names the lines read, calls stored and refused, the bad lines and where the\n"
                  "input went; --quiet prints nothing but errors. Exit code 1 when the load failed.",
                  runLoad);

}  // namespace
}  // namespace zunda::cli
