#include "platform_sdl/SdlWindow.h"

#include "platform/Log.h"

#include <SDL_image.h>

namespace engine {

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowDef& def) {
    const bool headless = def.mode == DisplayMode::Headless;
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    WindowPtr window(SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      static_cast<int>(def.size.x), static_cast<int>(def.size.y), flags));
    if (!window) {
        Log::Write(std::string("the window could not be made: ") + SDL_GetError());
        return nullptr;
    }
    RendererPtr renderer;
    if (!headless) {
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    }
    // Reached in two cases: headless, where no accelerated renderer was tried, and in a visible
    // window whose accelerated renderer could not be made.
    if (!renderer) {
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer) {
        Log::Write(std::string("no renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
    return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(window), std::move(renderer), def.safeInsets));
}

SdlWindow::SdlWindow(WindowPtr window, RendererPtr renderer, ScreenInsets insetPixels)
    : _window(std::move(window)), _renderer(std::move(renderer)), _insetPixels(insetPixels) {
    UpdateMetrics();
}

void SdlWindow::SetSafeInsets(ScreenInsets pixels) {
    _insetPixels = pixels;
    UpdateMetrics();
}

void SdlWindow::UpdateMetrics() {
    int pointsW = 0;
    int pointsH = 0;
    int pixelsW = 0;
    int pixelsH = 0;
    SDL_GetWindowSize(_window.get(), &pointsW, &pointsH);
    SDL_GetRendererOutputSize(_renderer.get(), &pixelsW, &pixelsH);
    // Zero sizes must not reach WindowMetrics::For, which divides by the pixel size. Insets set
    // meanwhile stay in _insetPixels and enter the metrics at the next call that finds positive
    // sizes.
    if (pointsW <= 0 || pointsH <= 0 || pixelsW <= 0 || pixelsH <= 0) {
        return; // a minimised window keeps its last sizes
    }
    _metrics = WindowMetrics::For({static_cast<float>(pointsW), static_cast<float>(pointsH)},
                                  {static_cast<float>(pixelsW), static_cast<float>(pixelsH)}, _insetPixels);
}

SurfacePtr SdlWindow::ReadPixels() const {
    const int w = static_cast<int>(_metrics.pixels.x);
    const int h = static_cast<int>(_metrics.pixels.y);
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface ||
        SDL_RenderReadPixels(_renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0) {
        Log::Write(std::string("the frame could not be read back: ") + SDL_GetError());
        return nullptr;
    }
    return surface;
}

bool SdlWindow::SaveScreenshot(const std::filesystem::path& path) const {
    SurfacePtr surface = ReadPixels();
    if (!surface) {
        return false;
    }
    if (IMG_SavePNG(surface.get(), path.string().c_str()) != 0) {
        Log::Write("screenshot " + path.string() + " could not be written: " + IMG_GetError());
        return false;
    }
    // The PNG writer loses write errors (a full disk leaves an empty or cut-off file): read it back.
    if (const SurfacePtr written(IMG_Load(path.string().c_str())); !written) {
        Log::Write("screenshot " + path.string() + " could not be written whole: " + IMG_GetError());
        return false;
    }
    return true;
}

} // namespace engine
