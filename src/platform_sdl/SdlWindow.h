#pragma once

#include "platform_sdl/SdlContext.h"
#include "platform_sdl/SdlHandles.h"
#include "platform_sdl/WindowMetrics.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

struct WindowDef {
    std::string title = "修仙卡牌";
    /// In window points; on a phone the window takes the whole screen whatever is asked.
    Vec2 size{1280, 720};
    DisplayMode mode = DisplayMode::Window;
    /// What a notch, rounded corners or the system's bars take of each edge, in drawable pixels.
    ScreenInsets safeInsets{};
};

/// The game's window and its renderer. Headless, the window is an offscreen one of exactly the given
/// size in pixels and the renderer is the software one.
class SdlWindow {
public:
    /// Null (and logged) when no window or renderer could be made.
    static std::unique_ptr<SdlWindow> Open(const WindowDef& def);

    SDL_Window* Window() const { return _window.get(); }
    SDL_Renderer* Renderer() const { return _renderer.get(); }
    const WindowMetrics& Metrics() const { return _metrics; }
    /// Reads the sizes again; call after the window was resized.
    void UpdateMetrics();
    /// The screen's insets changed (a phone reports its display cutout), in drawable pixels.
    void SetSafeInsets(ScreenInsets pixels);

    /// The frame drawn so far (before it is presented), as a 32-bit RGBA surface.
    SurfacePtr ReadPixels() const;
    /// Saves the frame drawn so far as a PNG; logs and returns false on failure.
    bool SaveScreenshot(const std::filesystem::path& path) const;

private:
    SdlWindow(WindowPtr window, RendererPtr renderer, ScreenInsets insetPixels);

    WindowPtr _window;
    RendererPtr _renderer;
    ScreenInsets _insetPixels;
    WindowMetrics _metrics;
};

} // namespace engine
