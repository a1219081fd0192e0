// zunda-cli capture: reads what the exchange sends, on a serial line or over TCP, into the raw data
// file and the safety file of the work folder, until it is stopped (SIGINT, SIGTERM).
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>
#include <mutex>

#include "app/cli/command.h"
#include "app/cli/workspace.h"
#include "base/programfiles.h"
#include "base/settingsstore.h"
#include "core/cp1250.h"
#include "core/strutil.h"
#include "exchange/capturemonitor.h"
#include "exchange/capturerunner.h"
#include "exchange/capturesettings.h"
#include "exchange/capturetcp.h"
#include "exchange/lineshape.h"
#include "exchange/serialport.h"

namespace zunda::cli {
namespace {

// The running capture, for the signal handler (which only writes to its wake-up pipe).
std::atomic<const CaptureRunner*> gRunner{nullptr};

// Runs in signal context; it only loads the atomic pointer and asks the runner to stop. While no
// capture runs the pointer is null and the signal does nothing.
extern "C" void onStopSignal(int) {
  if (const CaptureRunner* r = gRunner.load()) r->stop();
}

// Installs the stop handlers for the scope of the capture and puts the old ones back after. A file
// size limit (a service's LimitFSIZE) must not end the capture either: its writes then fail like
// those on a full disk, and the data are held and retried.
struct StopSignals {
  // The dispositions in force before the capture, put back by the destructor.
  struct sigaction oldInt {};
  struct sigaction oldTerm {};
  struct sigaction oldFileSize {};
  // The runner is published before the handlers are installed, so a signal arriving just after
  // installation finds it.
  explicit StopSignals(const CaptureRunner& runner) {
    gRunner.store(&runner);
    struct sigaction sa {};
    // sa_flags stays 0, so SA_RESTART is not set for these handlers.
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGINT, &sa, &oldInt);
    ::sigaction(SIGTERM, &sa, &oldTerm);
    // With SIGXFSZ ignored, a write beyond the size limit fails with EFBIG instead of killing the
    // process.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, &oldFileSize);
  }
  // Built after the runner in runCapture and destroyed before it, so gRunner never points at a
  // dead runner.
  ~StopSignals() {
    ::sigaction(SIGINT, &oldInt, nullptr);
    ::sigaction(SIGTERM, &oldTerm, nullptr);
    ::sigaction(SIGXFSZ, &oldFileSize, nullptr);
    gRunner.store(nullptr);
  }
};

// An absent option returns fallback, which may lie outside low..high, as -1 does for --retry and
// --poll-every. A given value must be plain digits within the range: "9600" passes for --baud,
// while "+5", "5x" or "--data-bits 9" throw.
int intOption(Args& args, std::string_view name, int low, int high, int fallback) {
  auto v = args.option(name);
  if (!v) return fallback;
  auto n = toInt(*v);
  if (!n || !isDigits(trim(*v)) || *n < low || *n > high)
    throw UsageError(std::string(name) + " expects a number from " + std::to_string(low) + " to " +
                     std::to_string(high) + ", not " + *v);
  return *n;
}

// Each option overrides the value read from the configuration. Because of the order of these
// checks, the later flag of a pair wins: --line-mode over --char-mode, --no-ping over either ping,
// and --no-printer-char over --printer-char.
void applyOptions(Args& args, CaptureSettings& s) {
  s.baudRate = intOption(args, "--baud", 50, 4000000, s.baudRate);
  s.dataBits = intOption(args, "--data-bits", 5, 8, s.dataBits);
  if (auto p = args.option("--parity")) {
    std::string u = upperAscii(*p);
    // The letter is uppercased first, so "e" is accepted as E; it must be one character found in
    // kParityCharacters.
    if (u.size() != 1 || kParityCharacters.find(u[0]) == std::string_view::npos)
      throw UsageError("--parity expects N, O, E, M or S");
    s.parity = u[0];
  }
  // "H" is another spelling of 1.5 stop bits, stored as 'H'.
  if (auto b = args.option("--stop-bits")) {
    if (*b == "1")
      s.stopBits = '1';
    else if (*b == "1.5" || iequals(*b, "H"))
      s.stopBits = 'H';
    else if (*b == "2")
      s.stopBits = '2';
    else
      throw UsageError("--stop-bits expects 1, 1.5 or 2");
  }
  if (auto h = args.option("--handshake")) {
    // Words and their numbers map to the same handshake codes 0 to 4, compared without regard to
    // case.
    static const std::pair<const char*, int> names[] = {{"none", 0},   {"rtscts", 1}, {"xonxoff", 2}, {"both", 3},
                                                        {"rts-on", 4}, {"0", 0},      {"1", 1},       {"2", 2},
                                                        {"3", 3},      {"4", 4}};
    bool found = false;
    for (auto& [n, v] : names)
      if (iequals(*h, n)) s.handshake = v, found = true;
    if (!found) throw UsageError("--handshake expects none, rtscts, xonxoff, both or rts-on");
  }
  if (args.flag("--char-mode")) s.charMode = true;
  if (args.flag("--line-mode")) s.charMode = false;
  if (args.flag("--ping")) s.pingActive = true, s.pingSimple = false;
  if (args.flag("--simple-ping")) s.pingActive = s.pingSimple = true;
  if (args.flag("--no-ping")) s.pingActive = false;
  if (auto c = args.option("--printer-char")) {
    s.printerChar = parsePrinterChar(*c);
    // A parse result of 0 means an invalid character, so a NUL go-ahead character cannot be
    // chosen.
    if (s.printerChar == 0) throw UsageError("--printer-char expects a character, #CODE or ^LETTER");
    s.asSerialPrinter = true;
  }
  if (args.flag("--no-printer-char")) s.asSerialPrinter = false;
}

// "--silence 15" (minutes), "90s", "20min", "2h"; 0 or "off" watches nothing.
std::int64_t parseSilence(std::string_view text) {
  // Leading digits times a unit factor, in seconds. "15" gives 900, "90s" gives 90, "20min" gives
  // 1200, "2h" gives 7200. A unit that is not recognised, such as ".5h" in "1.5h", gives factor -1
  // and a UsageError.
  std::string t = trim(std::string(text));
  if (iequals(t, "off")) return 0;
  std::size_t digits = 0;
  while (digits < t.size() && t[digits] >= '0' && t[digits] <= '9') ++digits;
  const std::string unit = t.substr(digits);
  std::int64_t factor = unit.empty() || iequals(unit, "m") || iequals(unit, "min") ? 60
                        : iequals(unit, "s")                                       ? 1
                        : iequals(unit, "h")                                       ? 3600
                                                                                   : -1;
  // At most 6 digits are taken, and none is an error, so a bare "h" fails and 999999 hours still
  // fits easily in int64.
  auto n = digits > 0 && digits <= 6 ? toInt64(t.substr(0, digits)) : std::nullopt;
  if (factor < 0 || !n) throw UsageError("--silence expects minutes, or a number with s, min or h (90s, 2h), not " + t);
  return *n * factor;
}

// Whether standard error goes to the systemd journal: a line there may then start with its priority.
bool stderrIsJournal() {
  // systemd puts "device:inode" of the journal stream in JOURNAL_STREAM; stderr goes to the
  // journal only when fstat of stderr gives the same pair.
  const char* stream = std::getenv("JOURNAL_STREAM");
  struct stat st {};
  if (!stream || ::fstat(STDERR_FILENO, &st) != 0) return false;
  unsigned long long dev = 0, ino = 0;
  return std::sscanf(stream, "%llu:%llu", &dev, &ino) == 2 && dev == st.st_dev && ino == st.st_ino;
}

bool processAlive(long pid) {
  // Signal 0 only probes whether the process exists. EPERM means it exists but belongs to another
  // user, and errno is read only when kill failed.
  return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// capture --status: what the capture of this work folder is doing, from its status file.
int showStatus(Context& ctx, const fs::path& file) {
  // The process counts as alive only when a status file was read and its pid still exists.
  // health.code becomes the exit code of --status.
  const auto status = readCaptureStatus(file);
  const CaptureHealth health =
      captureHealth(status, static_cast<std::int64_t>(std::time(nullptr)), status && processAlive(status->pid));
  ctx.out << health.text << "\n";
  return health.code;
}

// For example "9600 8N1, no flow control, by lines". The parity letter is appended directly, and
// stop bits 'H' are shown as "1.5".
std::string describeSettings(const CaptureSettings& s) {
  static const char* const handshakes[] = {"no flow control", "RTS/CTS", "XON/XOFF", "RTS/CTS and XON/XOFF", "RTS on"};
  char stop = s.effectiveStopBits();
  std::string text = std::to_string(s.baudRate) + " " + std::to_string(s.dataBits) + s.effectiveParity() +
                     (stop == 'H' ? "1.5" : std::string(1, stop)) + ", " +
                     handshakes[static_cast<std::size_t>(s.effectiveHandshake())];
  text += s.charMode ? ", as characters" : ", by lines";
  if (s.pingActive) text += s.pingSimple ? ", simple polling" : ", polling";
  if (s.asSerialPrinter && s.printerChar) text += ", printer go-ahead " + formatPrinterChar(s.printerChar);
  return text;
}

// A piece of received data for a message: Windows-1250 to UTF-8, control characters as blanks,
// a long one cut short.
std::string printable(std::string_view bytes) {
  // At most the first 120 bytes are shown, control bytes become blanks and the text is converted
  // from Windows-1250; "..." marks a cut.
  constexpr std::size_t kShown = 120;
  std::string shown;
  for (char c : bytes.substr(0, kShown)) shown += static_cast<unsigned char>(c) < 32 ? ' ' : c;
  return fromCp1250(shown) + (bytes.size() > kShown ? "..." : "");
}

// Says exactly what could not be written when the capture ends: the files it is missing from and
// the lines themselves (on standard error, so that a service's log keeps them). True when anything
// is missing.
bool reportUnsaved(Context& ctx, const CaptureStore& store) {
  const CaptureFiles& f = store.files();
  // Counts newline bytes: "a\r\nb" gives "1 line, 4 bytes".
  auto lines = [](const std::string& bytes) {
    std::size_t n = 0;
    for (char c : bytes) n += c == '\n';
    return std::to_string(n) + " line" + (n == 1 ? "" : "s") + ", " + std::to_string(bytes.size()) + " bytes";
  };
  auto list = [&](const std::string& bytes) {
    std::size_t from = 0;
    // Splits at LF and drops one trailing CR; the last piece is printed even without a final
    // newline.
    while (from < bytes.size()) {
      std::size_t end = bytes.find('\n', from);
      if (end == std::string::npos) end = bytes.size();
      std::string_view line(bytes.data() + from, end - from);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      std::string shown;
      for (char c : line) shown += static_cast<unsigned char>(c) < 32 ? ' ' : c;
      ctx.err << "  " << fromCp1250(shown) << "\n";
      from = end + 1;
    }
  };
  bool missing = false;
  const std::string forSafety = store.heldForSafety();
  if (!forSafety.empty()) {
    missing = true;
    ctx.err << "zunda-cli capture: NOT SAVED (" << store.error(CaptureTarget::Safety) << "): " << lines(forSafety)
            << " received are in neither " << f.safety.string() << " nor " << f.raw.string() << ":\n";
    list(forSafety);
  }
  if (!store.heldForRaw().empty()) {
    missing = true;
    ctx.err << "zunda-cli capture: NOT SAVED in " << f.raw.string() << " (" << store.error(CaptureTarget::Raw)
            << "): " << lines(store.heldForRaw()) << "; they are in "
            << (f.safety.empty() ? "memory only" : f.safety.string()) << (f.safety.empty() ? ":" : "") << "\n";
    // Without a safety file the raw data exist only in memory, so the lines themselves are printed
    // to stderr as the only record of them.
    if (f.safety.empty()) list(store.heldForRaw());
  }
  if (!store.heldForBad().empty()) {
    missing = true;
    ctx.err << "zunda-cli capture: NOT SAVED in " << f.bad.string() << " (" << store.error(CaptureTarget::Bad)
            << "): " << lines(store.heldForBad()) << " kept apart:\n";
    list(store.heldForBad());
  }
  return missing;
}

// Lists ports or shows status and leaves early. Otherwise it builds settings from the
// configuration and options, opens one channel, wires every event to locked output and the
// monitor, and runs until stopped. Exit code 0 only for a stop or a finished cycle with nothing
// unsaved.
int runCapture(Context& ctx) {
  Args& args = ctx.args;
  // --list-ports and --status return before the workspace is opened, so they need no
  // configuration.
  if (args.flag("--list-ports")) {
    for (const auto& d : listSerialDevices()) ctx.out << d << "\n";
    return 0;
  }
  const ProgramFiles& files = ProgramFiles::instance();
  const fs::path statusFile = captureStatusFile(files.WorkFolder(), files.baseName());
  if (args.flag("--status")) {
    if (!args.positional().empty()) throw UsageError("unexpected argument " + args.positional()[0]);
    return showStatus(ctx, statusFile);
  }
  auto port = args.option("--port");
  auto tcp = args.option("--tcp");
  auto listen = args.option("--listen");
  auto allowed = args.options("--allow");
  // At most one source; with none, the serial port is used.
  if ((port ? 1 : 0) + (tcp ? 1 : 0) + (listen ? 1 : 0) > 1) throw UsageError("give one of --port, --tcp, --listen");
  if (!allowed.empty() && !listen) throw UsageError("--allow goes with --listen");
  bool network = tcp || listen;

  Workspace ws = Workspace::open();
  // A missing data file is only a warning; capture goes on with default settings.
  if (!ws.found)
    ctx.err << "zunda-cli capture: " << ws.dataFile.string() << " does not exist; using the default settings\n";
  CaptureSettings settings = CaptureSettings::fromConfig(ws.config);
  applyOptions(args, settings);

  CaptureRunnerOptions options;
  bool quiet = args.flag("--quiet");
  // Over the network the default is 5 seconds; for a serial port it is -1, which leaves
  // reconnecting off. 0 reconnects with no delay.
  int retry = intOption(args, "--retry", 0, 86400, network ? 5 : -1);
  if (retry >= 0) {
    options.reconnect = true;
    options.reconnectDelayMs = retry * 1000;
  }
  // The silence watch: the window's setting unless the command line says otherwise.
  std::int64_t silence = 0;
  // The stored window setting is in minutes, so it is multiplied by 60, and negative values count
  // as 0 (no watch).
  if (auto v = args.option("--silence"))
    silence = parseSilence(*v);
  else
    silence =
        60 * std::max<std::int64_t>(0, SettingsStore(SettingsStore::defaultPath(ProgramFiles::instance().baseName()))
                                           .readInt("ZuCapture", "SilenceMinutes", 0));
  // -1 leaves repeatAfterMs at its default.
  int every = intOption(args, "--poll-every", 0, 86400 * 7, -1);
  if (every >= 0) options.repeatAfterMs = every * 1000;
  if (!args.positional().empty()) throw UsageError("unexpected argument " + args.positional()[0]);

  std::unique_ptr<CaptureChannel> channel;
  if (tcp) {
    HostPort hp = parseHostPort(*tcp, false);
    channel = std::make_unique<TcpClientChannel>(hp.host, hp.port);
  } else if (listen) {
    HostPort hp = parseHostPort(*listen, true);
    if (hp.port == 0) throw UsageError("--listen needs a port number");
    channel = std::make_unique<TcpListenChannel>(hp.host, hp.port, allowed);
  } else {
    std::string device = port ? *port : defaultSerialDevice(settings.portNo);
    channel = std::make_unique<SerialChannel>(SerialLineSettings::from(settings, device));
  }

  // Raw data go to .zu, the safety copy to .sav, and set-apart lines to .bad, all taken from the
  // program's files.
  CaptureFiles out{files.FileOfKind("zu"), files.FileOfKind("sav"), files.FileOfKind("bad"), {}};
  // A status line rewritten in place only makes sense on a terminal, and never with --quiet.
  bool statusLine = !quiet && ::isatty(STDERR_FILENO);
  bool statusShown = false;
  // "\r\033[K" returns to the start of the line and erases it, so the next message does not mix
  // with the counter. Callers hold outputLock.
  auto clearStatus = [&] {
    if (statusShown) ctx.err << "\r\033[K";
    statusShown = false;
  };
  // The watch writes from a thread of its own: every output goes under this lock.
  std::mutex outputLock;
  using Guard = std::lock_guard<std::mutex>;
  const bool journal = stderrIsJournal();
  CaptureMonitor::Options watchOptions;
  watchOptions.statusFile = statusFile;
  watchOptions.source = listen ? "listening on " + *listen : channel->describe();
  watchOptions.silenceLimit = silence;
  watchOptions.pid = static_cast<long>(::getpid());
  // The monitor reports silence from its own thread, so its callback takes the same lock as the
  // capture events.
  CaptureMonitor monitor(watchOptions, [&](const std::string& text, bool warning) {
    Guard g(outputLock);
    clearStatus();
    // In the journal a warning carries its priority, so that journalctl -p warning shows it.
    ctx.err << (journal && warning ? "<4>" : "") << "zunda-cli capture: " << text << std::endl;
  });

  CaptureEvents events;
  events.onDisplay = [&](const std::string& line) {
    Guard g(outputLock);
    if (quiet) return;
    clearStatus();
    ctx.out << line << std::endl;
  };
  events.onMessage = [&](std::string_view text, bool) {
    Guard g(outputLock);
    clearStatus();
    ctx.err << text << "\n";
  };
  // The running count: a status line on a terminal; in a log (a service) a line at most once a minute.
  auto lastCount = std::chrono::steady_clock::now();
  // The monitor is told the counts before the quiet check and outside the lock, so the status file
  // keeps counting even with --quiet.
  events.onCount = [&](const CaptureCounters& c) {
    monitor.counted(c);
    if (quiet) return;
    Guard g(outputLock);
    if (statusLine) {
      ctx.err << "\r" << receivedSoFarText(c.received) << std::flush;
      statusShown = true;
    } else if (std::chrono::steady_clock::now() - lastCount >= std::chrono::minutes(1)) {
      lastCount = std::chrono::steady_clock::now();
      ctx.err << receivedSoFarText(c.received) << std::endl;
    }
  };
  // Each set-apart line is reported with the reason, the file it went to instead of the raw file,
  // and a shortened printable copy.
  events.onSetAside = [&](CaptureSetAside why, std::string_view piece) {
    Guard g(outputLock);
    clearStatus();
    ctx.err << "zunda-cli capture: "
            << (why == CaptureSetAside::CutOff    ? "a line cut off by the end of the connection"
                : why == CaptureSetAside::TooLong ? "a line longer than " + std::to_string(kMaxLineLength) + " bytes"
                                                  : "the first line after a capture killed in the middle of a line "
                                                    "(it may be the rest of that line)")
            << " was kept apart in " << out.bad.filename().string() << ", not in " << out.raw.filename().string()
            << ": " << printable(piece) << "\n";
  };
  // An empty error means a file that failed is written again.
  events.onFileTrouble = [&](const CaptureFileTrouble& t) {
    Guard g(outputLock);
    clearStatus();
    if (t.error.empty())
      ctx.err << "zunda-cli capture: " << t.file.string() << " is written again\n";
    else
      ctx.err << "zunda-cli capture: warning: cannot write " << t.file.string() << ": " << t.error
              << "; the received data are kept in memory (up to " << (kCaptureHoldLimit >> 20)
              << " MiB) and written as soon as it works again\n";
  };
  CaptureRunnerEvents runnerEvents;
  runnerEvents.onConnected = [&](const std::string& where) {
    monitor.connected(where);
    Guard g(outputLock);
    clearStatus();
    ctx.err << "zunda-cli capture: connected to " << where << (network ? "" : " (" + describeSettings(settings) + ")")
            << "; writing " << out.raw.string() << "\n";
  };
  runnerEvents.onDropped = [&](const std::string& why) {
    // The monitor's text says what happens next: nothing, a wait for the exchange to connect
    // again, or a new connection attempt.
    monitor.disconnected(!options.reconnect ? "connection ended (" + why + ")"
                         : listen ? "connection ended (" + why + "); waiting for the exchange to connect again"
                                  : "connection ended (" + why + "); connecting again");
    Guard g(outputLock);
    clearStatus();
    ctx.err << "zunda-cli capture: connection ended: " << why << "\n";
  };
  runnerEvents.onOpenFailed = [&](const std::string& why) {
    monitor.disconnected(options.reconnect ? "cannot open (" + why + "); trying again" : "cannot open (" + why + ")");
    Guard g(outputLock);
    clearStatus();
    // The general cannot-connect text is printed only for a serial port; the reason follows in
    // every case.
    if (!network) ctx.err << capturetext::CannotConnect << "\n";
    ctx.err << "zunda-cli capture: " << why << "\n";
  };

  CaptureRunner runner(*channel, settings, out, events, options, runnerEvents);
  CaptureEnd end = CaptureEnd::Failed;
  // The monitor gets its first state before its thread starts.
  monitor.disconnected(listen ? "waiting for the exchange to connect" : "connecting");
  monitor.start();
  try {
    // The stop handlers exist only while runner.run() is in progress. On an exception the monitor
    // records the error before it is rethrown.
    StopSignals signals(runner);
    end = runner.run();
  } catch (const std::exception& e) {
    monitor.finish(std::string("ended with an error: ") + e.what());
    throw;
  }
  static const char* const endTexts[] = {"stopped", "ended: the polling cycle finished", "ended: the session failed",
                                         "ended: the connection dropped", "ended: the source could not be opened"};
  // endTexts is indexed by the CaptureEnd value, so its order follows that enumeration's.
  monitor.finish(endTexts[static_cast<int>(end)]);
  clearStatus();
  if (!quiet) {
    // Whatever the session still holds for display is printed once the run has ended.
    std::string pending = runner.session().pendingDisplay();
    if (!pending.empty()) ctx.out << pending << std::endl;
  }
  std::uint64_t received = runner.session().counters().received;
  // The total goes to stderr only when anything was received.
  if (received > 0) ctx.err << receivedTotalText(received) << "\n";
  bool unsaved = reportUnsaved(ctx, runner.session().store());
  // Every end other than a stop or a finished polling cycle gives 1, even when everything was
  // saved.
  switch (end) {
    case CaptureEnd::Stopped:
    case CaptureEnd::Finished:
      return unsaved ? 1 : 0;
    default:
      return 1;
  }
}

// Registers the capture command with its usage line, summary and full help text, and runCapture as
// its handler.
ZUNDA_CLI_COMMAND("capture",
                  "[--port DEVICE | --tcp HOST:PORT | --listen [ADDRESS:]PORT [--allow HOST]...] [OPTIONS] | --status",
                  "read the exchange's output into the raw data file until stopped",
                  "Reads what the exchange sends and appends it to the raw data file (Zunda.zu) and the safety\n"
                  "file (Zunda.sav) of the work folder; every block is on disk before the next one is read. Runs\n"
                  "until SIGINT or SIGTERM (Ctrl+C), or until a polling cycle ends. The settings come from the\n"
                  "configuration (com* and ping* keys); the options below override them for this run only.\n\n"
                  "Where from:\n"
                  "  --port DEVICE        serial device (default: COMn of comPortNo as /dev/ttyS(n-1))\n"
                  "  --tcp HOST:PORT      connect to an exchange that sends its lines over TCP; reconnects\n"
                  "  --listen [ADDR:]PORT wait for the exchange to connect; a new connection replaces the old\n"
                  "  --allow HOST         with --listen: accept only this peer (repeatable)\n"
                  "  --list-ports         list the serial devices of this system and exit\n\n"
                  "Line settings: --baud N, --parity N|O|E|M|S, --data-bits 5..8, --stop-bits 1|1.5|2,\n"
                  "  --handshake none|rtscts|xonxoff|both|rts-on\n"
                  "Reception: --line-mode (lines end at CR LF, LF or CR, written with CR LF; a line cut off by\n"
                  "  the end of a connection, or longer than 4096 bytes, goes to Zunda.bad instead) or\n"
                  "  --char-mode (stored as received); --ping, --simple-ping, --no-ping (polling protocol);\n"
                  "  --printer-char C (send C after connecting: a character, #CODE or ^LETTER), --no-printer-char\n"
                  "Running: --retry SECONDS (reopen after a drop; default 5 over TCP, off for a serial port),\n"
                  "  --poll-every SECONDS (start a new polling cycle after one ends), --quiet (no echo),\n"
                  "  --silence DURATION (warn when the exchange sends nothing for this long: minutes, or 90s,\n"
                  "  2h; 0 or off: no watch; default: the capture window's setting)\n\n"
                  "Watching: the running capture keeps its state in Zunda.capture-status in the work folder,\n"
                  "rewritten at least every 10 seconds. --status prints what it is doing and exits with 0 when\n"
                  "it runs and data come within the silence limit, 1 when the exchange has been silent longer\n"
                  "(or data wait in memory for a file that cannot be written), 3 when no capture runs. The\n"
                  "silence warning and the line when data come back are written to standard error (in the\n"
                  "systemd journal with the priority warning).\n\n"
                  "Received lines are printed on standard output; messages and the running count on standard\n"
                  "error. When a file cannot be written (a full disk) the data are kept in memory, up to 16 MiB,\n"
                  "and written again every second; received data that could not be saved by the end are listed\n"
                  "on standard error. Exit code 0 when stopped or when a polling cycle ended normally with\n"
                  "everything saved.",
                  runCapture);

}  // namespace
}  // namespace zunda::cli
