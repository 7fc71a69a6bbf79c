#include "app/App.h"

#include "app/DemoScene.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/widgets/SpriteLibrary.h"
#include "platform/widgets/UiInput.h"
#include "platform_sdl/AppEvents.h"
#include "platform_sdl/GameFont.h"
#include "platform_sdl/SceneRenderer.h"
#include "platform_sdl/SdlAudioDevice.h"
#include "platform_sdl/SdlContext.h"
#include "platform_sdl/SdlWindow.h"

namespace app {

using namespace engine;

namespace {

// Without vsync (the software renderer) frames are spaced out to about 60 a second.
constexpr Uint64 kFrameMilliseconds = 16;

std::filesystem::path ContentRoot(const CommandLine& options, const std::filesystem::path& executable) {
    std::filesystem::path root = FindContentRoot(executable, options.content);
    if (root.empty()) {
        // Never the working directory: a missing content folder shows as placeholders and silence.
        root = executable.parent_path() / "content";
        Log::Write("no content folder found beside " + executable.string() + "; pass --content DIR");
    }
    return root;
}

} // namespace

App::App(CommandLine options, std::filesystem::path executable)
    : _options(std::move(options)), _executable(std::move(executable)) {}

int App::Run() {
    const DisplayMode mode = _options.headless ? DisplayMode::Headless : DisplayMode::Window;
    SdlContext sdl(mode);
    if (!sdl.VideoReady()) {
        return 1;
    }
    std::unique_ptr<SdlWindow> window = SdlWindow::Open({.size = _options.headless ? kReferenceResolution : Vec2{1280, 720}, .mode = mode});
    if (!window) {
        return 1;
    }
    FileResources resources(ContentRoot(_options, _executable));
    SpriteLibrary sprites;
    sprites.Load(resources);
    std::optional<FontFace> face = GameFont::Find(resources);
    std::unique_ptr<GameFont> font = face ? std::make_unique<GameFont>(std::move(*face)) : nullptr;
    std::unique_ptr<SdlAudioDevice> audio = sdl.AudioReady() ? SdlAudioDevice::Open(resources) : nullptr;

    // Headless runs step a simulated clock, so the same options always give the same frames.
    auto clock = std::make_unique<SimulatedClock>();
    SimulatedClock* simulated = clock.get();
    auto scene = _options.headless ? std::make_unique<Scene>(std::move(clock)) : std::make_unique<Scene>();
    scene->CreateObject("UI").AddComponent<UiInput>();
    BuildDemoScene(*scene);

    SceneRenderer renderer(window->Renderer(), resources, sprites, font.get());
    scene->SetRenderStage([&] { renderer.Draw(*scene, window->Metrics()); });

    AppEvents events;
    events.onEnterBackground = [&] {
        if (audio) {
            audio->SetSuspended(true);
        }
    };
    events.onEnterForeground = [&] {
        if (audio) {
            audio->SetSuspended(false);
        }
    };

    int frame = 0;
    bool saved = false;
    while (!_options.frames || frame < *_options.frames) {
        const Uint64 start = SDL_GetTicks64();
        events.Poll(*window, scene->GetInput());
        if (events.QuitRequested()) {
            break;
        }
        if (events.InBackground()) {
            // No frames while hidden; the first one back counts at most Time::maximumDeltaTime.
            events.Wait(*window, scene->GetInput(), 100);
            continue;
        }
        scene->GetCamera().SetScreenSize(window->Metrics().logical);
        simulated->Advance(1.0 / 60.0);
        scene->RunFrame();
        ++frame;
        if (!_options.screenshot.empty() && _options.frames && frame == *_options.frames) {
            saved = window->SaveScreenshot(_options.screenshot);
            if (!saved) {
                return 1;
            }
        }
        SDL_RenderPresent(window->Renderer());
        if (const Uint64 spent = SDL_GetTicks64() - start; mode == DisplayMode::Window && spent < kFrameMilliseconds) {
            SDL_Delay(static_cast<Uint32>(kFrameMilliseconds - spent));
        }
    }
    if (!_options.screenshot.empty() && !saved) {
        renderer.Draw(*scene, window->Metrics());
        if (!window->SaveScreenshot(_options.screenshot)) {
            return 1;
        }
    }
    return 0;
}

} // namespace app
