#pragma once
// Registers the windows of getting data in (capture, external loading, editor, viewer,
// conversions, rebuild) in the window gallery (`zunda --render-windows DIR`).
namespace zunda::ui {

void registerCaptureWindows();

}  // namespace zunda::ui
