#pragma once
// Getting data in: the capture from the exchange ("Ú&středna", the "Ústředna" tool button), the
// external loading, the editor, the viewer and the text conversions ("&Editor", "Prohlížeč",
// "&Převody"), the rebuild of the working file ("Znovusestavení pracovního souboru"), and the
// import of the overflow buffer that the sibling capture program writes (at start, at every idle
// moment and when the sibling says it wrote data). The capture windows are not part of the
// program yet: their actions stay disabled until a window's command routes them here.
namespace zunda::ui {

class CommandContext;
class CommandRouter;
class LoadAccess;
class ViewAccess;

class CaptureCommands {
 public:
  CaptureCommands(CommandContext& context, ViewAccess& views, LoadAccess& loads);

  void route(CommandRouter& router);

  // Whether the capture may run: the serial port may be opened or an external loading is
  // configured, and the sibling capture program is not reading the exchange. The rule of
  // "Ú&středna" and "spiLoad" once the capture window routes them.
  bool captureAllowed() const { return captureAllowed_; }
  void setCaptureAllowed(bool allowed) { captureAllowed_ = allowed; }

  // The overflow-buffer import when "OvBuff" is on: the buffer file (or a ".RS$" left from an
  // earlier attempt) is appended to the safety file and the default data file; a beep follows.
  void runOverflowImport();
  // The import of an idle moment; after a failed import it waits for the next start.
  void idleImport();

 private:
  CommandContext& ctx_;
  [[maybe_unused]] ViewAccess& views_;
  [[maybe_unused]] LoadAccess& loads_;
  bool captureAllowed_ = false;
  bool importFailed_ = false;
};

}  // namespace zunda::ui
