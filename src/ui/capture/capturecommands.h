#pragma once
// Getting data in: the capture from the exchange ("Ú&středna", the "Ústředna" tool button), the
// external loading, the editor, the viewer and the text conversions ("&Editor", "Prohlížeč",
// "&Převody"), the rebuild of the working file ("Znovusestavení pracovního souboru"), and the
// import of the overflow buffer that the sibling capture program writes (at start, at every idle
// moment and when the sibling says it wrote data).
namespace zunda::ui {

class CommandContext;
class CommandRouter;
class LoadAccess;
class ViewAccess;

class CaptureCommands {
 public:
  CaptureCommands(CommandContext& context, ViewAccess& views, LoadAccess& loads);

  void route(CommandRouter& router);

  // "Ú&středna" and "spiLoad": the capture window, or the external loading when it is configured.
  void capture();
  // The external loading window (TExternalLoad): runs the chosen program or plug-in, then loads
  // what it wrote.
  void externalLoad();
  // "&Editor" and "Prohlížeč" on the raw data file (when there is one).
  void editor();
  void viewer();
  // "&Převody": the text conversions on a chosen file.
  void conversions();
  // "Znovusestavení pracovního souboru": the working file built again from the backup folder.
  void rebuild();

  // Whether the capture may run: the serial port may be opened or an external loading is
  // configured, and the sibling capture program is not reading the exchange. The rule of
  // "Ú&středna" and "spiLoad".
  bool captureAllowed() const;
  // False while the sibling capture program reads the exchange.
  void setCaptureAllowed(bool allowed) { captureAllowed_ = allowed; }

  // The overflow-buffer import when "OvBuff" is on: the buffer file (or a ".RS$" left from an
  // earlier attempt) is appended to the safety file and the default data file; a beep follows.
  void runOverflowImport();
  // The import of an idle moment; after a failed import it waits for the next start.
  void idleImport();

 private:
  CommandContext& ctx_;
  ViewAccess& views_;
  LoadAccess& loads_;
  bool captureAllowed_ = false;
  bool importFailed_ = false;
};

}  // namespace zunda::ui
