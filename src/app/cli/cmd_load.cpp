// zunda-cli load: the program's main job. An input file of exchange output is decoded, classified
// and priced line by line, the calls are appended to the working file, and the file is moved into
// the backup folder, all as one transaction of the core's intake (engine/inputintake.h).
#include <unistd.h>

#include <ostream>

#include "app/cli/command.h"
#include "app/cli/enginehost.h"
#include "core/error.h"
#include "core/strutil.h"
#include "engine/inputintake.h"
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

  // The intake takes the input over for the load, keeps what is appended to it meanwhile, and
  // moves it into the backup folder within the load's transaction (or puts it back on failure).
  InputIntake intake(e);
  int count = 0;
  IntakeResult r = intake.load(input, count, showProgress, {.moveInput = !keepInput});
  const bool ok = r.loaded;
  progress.clear();
  const LoadSummary s = e.lastLoad();
  std::string inputWent;
  switch (r.fate) {
    case InputFate::MovedToBackup:
      inputWent = "moved to " + r.inputNow.string();
      break;
    case InputFate::Restored:
      inputWent = "put back under its name";
      break;
    case InputFate::Pending:
      inputWent = "left as " + r.inputNow.string() + " (" +
                  (ok ? "its calls are stored; moving it into the backup folder failed: "
                      : "putting it back under its name failed: ") +
                  r.problem + "; the next start finishes it)";
      break;
    default:
      inputWent = keepInput ? "left in place (--keep-input)" : "left in place";
      break;
  }
  if (r.restBytes > 0)
    inputWent += "; " + std::to_string(r.restBytes) + " bytes written to it during the load are back in " +
                 input.string() + ", to be loaded next";
  // The configuration (run count, the decoder's caller names) is saved; a failure is reported.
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
    if (s.tornBytesCut)
      ctx.out << "  working file:    a record cut short at its end (" << s.tornBytesCut << " bytes) was removed\n";
    ctx.out << "  input file:      " << inputWent << "\n";
  }
  if (ok && r.problem.empty()) return 0;
  if (ok) {
    ctx.err << "zunda-cli load: the calls are stored, but the input could not be moved into the backup folder: "
            << r.problem << "\n";
    return 1;
  }
  if (!r.problem.empty())
    ctx.err << "zunda-cli load: the input could not be put back under its name: " << r.problem << "\n";
  switch (s.end) {
    case LoadEnd::AllLinesBad: {
      const std::string why =
          explainUndecodableInput(fs::exists(input, ec) ? input : r.inputNow, !e.config().syTypeLoading);
      ctx.err << "zunda-cli load: no line of " << input.string() << " is a call of the installed exchange ("
              << e.config().exCurrentType << "); nothing was stored" << (why.empty() ? "" : "; " + why) << "\n";
      break;
    }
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
                  "appended to the working file (Zunda.tf). --mode file (default) and --mode update both only\n"
                  "append: the stored calls are neither read nor changed (zunda-cli reprice re-prices them).\n"
                  "Undecodable lines are skipped or reported as the settings say (sySkipErrorsOnLoading; the\n"
                  "bits 0x08 and 0x10 of optParameters keep them in Zunda.bad); --abort-on-errors stops the\n"
                  "load at the third failing line and leaves the working file as it was.\n"
                  "During the load the input is taken over as NAME~loading.EXT, so that a capture writing to\n"
                  "NAME.EXT meanwhile starts a new file; what reaches the taken-over file after the load read\n"
                  "it goes back to NAME.EXT. After a successful load the input file is moved into the backup\n"
                  "folder BCKP as NAME[ddmmyyyyhhmmss].EXT; --keep-input leaves it where it is. A file none of\n"
                  "whose lines is a call is refused as a whole and goes back under its name.\n"
                  "A load is one transaction: after a kill or a power cut the next start of zunda or zunda-cli\n"
                  "rolls it back (the input back under its name) or completes it (the input in BCKP).\n"
                  "The summary names the lines read, calls stored and refused, the bad lines and where the\n"
                  "input went; --quiet prints nothing but errors. Exit code 1 when the load failed or the input\n"
                  "could not be moved on.",
                  runLoad);

}  // namespace
}  // namespace zunda::cli
