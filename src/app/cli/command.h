#pragma once
// The command registry of zunda-cli. Each command lives in its own file and registers itself with
// ZUNDA_CLI_COMMAND; main.cpp handles the global options and dispatches.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zunda::cli {

// Command-line arguments of one command: options are taken out by name, what remains are the
// positional arguments. An option may be written "--name value" or "--name=value".
class Args {
 public:
  explicit Args(std::vector<std::string> args) : args_(std::move(args)) {}
  // The value of a valued option (the last one given), or nothing. Throws UsageError when the
  // option has no value.
  std::optional<std::string> option(std::string_view name);
  // Every value of an option that may be repeated.
  std::vector<std::string> options(std::string_view name);
  bool flag(std::string_view name);
  // The remaining arguments; throws UsageError when an unknown option ("-x", "--x") is left.
  std::vector<std::string> positional() const;
  bool empty() const { return args_.empty(); }
  // The arguments not taken out yet, as given (for commands whose first word is a subcommand).
  const std::vector<std::string>& remaining() const { return args_; }

 private:
  std::vector<std::string> args_;
};

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Context {
  Args args;
  std::ostream& out;
  std::ostream& err;
  bool stdoutIsTerminal = false;
  // Set by whatever meets a failure that the command's own exit code might not show (the
  // configuration data file could not be saved after a load): the program then exits with 1. Its
  // message has been written already.
  bool failed = false;
};

struct Command {
  std::string name;
  std::string usage;    // the synopsis after the command name, e.g. "FILE [--format text|tsv]"
  std::string summary;  // one line for the list of commands
  std::string help;     // further lines for "zunda-cli help NAME" (may be empty)
  std::function<int(Context&)> run;
};

void registerCommand(Command command);
const std::vector<Command>& commands();
const Command* findCommand(std::string_view name);

// A text as one field of a TSV row: tabs and line breaks inside it become blanks.
std::string tsvField(std::string s);
// A message of the core for the console: its CR LF and CR line breaks become LF.
std::string consoleText(std::string text);

struct Registrar {
  explicit Registrar(Command command) { registerCommand(std::move(command)); }
};

}  // namespace zunda::cli

#define ZUNDA_CLI_CONCAT2(a, b) a##b
#define ZUNDA_CLI_CONCAT(a, b) ZUNDA_CLI_CONCAT2(a, b)
#define ZUNDA_CLI_COMMAND(...) \
  static const ::zunda::cli::Registrar ZUNDA_CLI_CONCAT(zundaCliRegistrar_, __LINE__)(::zunda::cli::Command{__VA_ARGS__})
