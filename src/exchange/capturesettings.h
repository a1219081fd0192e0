#pragma once
// The settings of a capture from the exchange: the serial line (port, speed, parity, data and stop
// bits, handshaking), the reception mode, the serial-printer go-ahead character and the polling
// tokens. They are kept in TConfig (com* and ping* keys); this record is what the capture window
// and the headless capture edit and use.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zunda {

struct TConfig;

// The handshaking choices as stored in comHandShaking. Any other stored value means that no choice
// is marked, and then RTS/CTS is used.
enum class Handshake : std::uint8_t { None = 0, RtsCts = 1, XonXoff = 2, Both = 3, RtsOn = 4 };

struct CaptureSettings {
  int portNo = 1;  // COM1 … COM4 on the original; see defaultSerialDevice()
  int baudRate = 2400;
  char parity = 'N';      // N O E M S
  int dataBits = 8;       // 5 … 8
  char stopBits = 'H';    // '1', 'H' (one and a half), '2'
  int handshake = 8;      // the stored value (0 … 4, anything else: no choice marked)
  bool charMode = false;  // "Jako znaky": store the data as received
  bool asSerialPrinter = false;
  std::uint8_t printerChar = 17;
  bool pingActive = false, pingSimple = false;
  std::string pingHallo = "%", pingReady = "B", pingSend = "!!", pingEmpty = "!", pingFinally = "_";
  int pingSleep = 500;  // milliseconds

  static CaptureSettings fromConfig(const TConfig& config);
  // Stores every field back into the configuration record.
  void toConfig(TConfig& config) const;

  // The handshaking the port uses: the stored choice, or RTS/CTS when none is marked.
  Handshake effectiveHandshake() const;
  // The parity character the port uses: the stored one in upper case, 'N' for an unknown one.
  char effectiveParity() const;
  // The stop bits as shown and used: '1', 'H' or '2'; any other stored character shows 1.
  char effectiveStopBits() const;
};

// The choices of the capture window.
inline constexpr std::array<int, 12> kCaptureBaudRates = {110,  300,   600,   1200,  2400,  4800,
                                                          9600, 14400, 19200, 38400, 57600, 115200};
inline constexpr std::array<std::string_view, 5> kHandshakeNames = {"žádný", "RTS/CTS", "XON/XOFF", "oba druhy",
                                                                    "RTS ON"};
inline constexpr std::string_view kParityCharacters = "NOEMS";

// The serial-printer character as the user enters it: the character itself, "#" and a decimal code
// ("#32" for a blank), or "^" and a letter for the control codes 1 … 26 ("^Q" is 17). Any other text
// gives 0, which sends nothing.
std::uint8_t parsePrinterChar(std::string_view text);
// The character as it is shown: codes 1 … 26 as "^" and the letter, other codes below 33 as "#" and
// the decimal code, any other character as itself (UTF-8).
std::string formatPrinterChar(std::uint8_t code);

// The capture window's texts, also used by the headless capture.
namespace capturetext {
inline constexpr std::string_view Caption = "Čtení dat z ústředny";
inline constexpr std::string_view CannotConnect = "Nemohu se připojit na COM linku.";
inline constexpr std::string_view PingWithoutTokens = "Nemohu aktivovat Pink bez parametrů.";
inline constexpr std::string_view StartFailed = "Zahájení komunikace selhalo.";
inline constexpr std::string_view CannotActivate = "Nemohu aktivovat COM linku.";
inline constexpr std::string_view Finished = "Komunikace byla úspěšně ukončena.";
inline constexpr std::string_view FinishFailed = "Ukončení komunikace selhalo.";
// The "xON:" and "xOFF:" fields only show the flow-control characters; the port uses these.
inline constexpr std::string_view XonShown = "Ctrl+Q";
inline constexpr std::string_view XoffShown = "Ctrl+S";
}  // namespace capturetext
// "Již přeneseno %d znaků" (status bar) and "Bylo přeneseno %d znaků" (when the window closes).
std::string receivedSoFarText(std::uint64_t count);
std::string receivedTotalText(std::uint64_t count);

}  // namespace zunda
