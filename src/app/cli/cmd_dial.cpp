// zunda-cli dial: dials a number through the modem of the settings.
#include <iostream>
#include <string>

#include "app/cli/command.h"
#include "app/cli/workspace.h"
#include "dialer/dialer.h"

namespace zunda::cli {
namespace {

int runDial(Context& ctx) {
  auto device = ctx.args.option("--device");
  bool pulse = ctx.args.flag("--pulse");
  bool tone = ctx.args.flag("--tone");
  auto pos = ctx.args.positional();
  if (pos.size() != 1) throw UsageError("expected one number");
  Workspace ws = Workspace::open();

  TDialer dialer;
  dialer.ComPort = device ? *device : modemDevice(ws.config);
  dialer.Method = pulse ? TMethod::dmPulse : tone || ws.config.syModemTone ? TMethod::dmTone : TMethod::dmPulse;
  dialer.NumberToDial = pos[0];
  dialer.OnError = [&](const std::string& message) { ctx.err << "zunda-cli dial: " << message << "\n"; };
  dialer.OnPickUp = [&](const std::string& message) {
    ctx.err << message << " (press Enter when you hold the handset) " << std::flush;
    std::string line;
    std::getline(std::cin, line);
  };
  return dialer.Dial() == DialResult::Dialled ? 0 : 1;
}

ZUNDA_CLI_COMMAND("dial", "NUMBER [--device DEV] [--tone | --pulse]", "dial a number through the modem",
                  "Sends ATDT (tone) or ATDP (pulse) with the number to the modem, waits until you pick up the\n"
                  "handset and press Enter, then sends ATH so that the modem hangs up and the handset keeps the\n"
                  "line. The device is syModemDevice, or /dev/ttyS0 ... /dev/ttyS3 for syModemPort 1 ... 4; the\n"
                  "method is syModemTone. The port's line settings are used as they are.",
                  runDial);

}  // namespace
}  // namespace zunda::cli
