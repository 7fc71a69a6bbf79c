#include "app/App.h"

#include "app/AccountSetup.h"
#include "app/AdsSetup.h"
#include "app/AppLifecycle.h"
#include "app/GameStart.h"
#include "app/InputLines.h"
#include "app/QuitRequest.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/StopSignals.h"
#include "app/StoreLocation.h"
#include "board/BoardInvariants.h"
#include "data/ContentCheck.h"
#include "data/DataManager.h"
#include "platform/BackgroundCommits.h"
#include "platform/Concat.h"
#include "platform/HeadlessRunner.h"
#include "platform/Log.h"
#include "platform/OtherThread.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SettingsStore.h"
#include "platform/StoreLock.h"
#include "platform/widgets/SpriteLibrary.h"
#include "platform/widgets/UiInput.h"
#include "platform/widgets/Utf8.h"
#include "platform_sdl/AppEvents.h"
#include "platform_sdl/GameFont.h"
#include "platform_sdl/SceneRenderer.h"
#include "platform_sdl/SdlAudioDevice.h"
#include "platform_sdl/SdlContent.h"
#include "platform_sdl/SdlContext.h"
#include "platform_sdl/SdlWindow.h"
#include "ui/BackKey.h"
#include "ui/UIManager.h"
#include "ui/dialogs/QuitView.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <unistd.h>

namespace app {

using namespace engine;

namespace {

// Without vsync (the software renderer) frames are spaced out to about 60 a second.
constexpr Uint64 kFrameMilliseconds = 16;

std::filesystem::path ContentRoot(const CommandLine& options, const std::filesystem::path& executable) {
#ifdef __ANDROID__
    if (options.content.empty()) {
        return {}; // relative resource paths: the APK's assets
    }
#endif
    std::filesystem::path root = FindContentRoot(executable, options.content);
    if (root.empty()) {
        // Never the working directory: a missing content folder shows as placeholders and silence.
        root = executable.parent_path() / "content";
        Log::Write("no content folder found beside " + executable.string() + "; pass --content DIR");
    }
    return root;
}

void RefuseToStart(const std::string& problem, bool headless) {
    Log::Write("无法开始游戏：" + problem);
    if (!headless) {
        // SDL's simple box labels its button "OK"; the player reads Chinese.
        const SDL_MessageBoxButtonData button{
            SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "确定"};
        const SDL_MessageBoxData box{
            SDL_MESSAGEBOX_ERROR, nullptr, "无法开始游戏", problem.c_str(), 1, &button, nullptr};
        int pressed = 0;
        SDL_ShowMessageBox(&box, &pressed);
    }
}

/// The running program: scene, window and renderer, one frame at a time. Also what scripts play on.
class Session final : public ScriptHost {
public:
    Session(Scene& scene, SdlWindow& window, SceneRenderer& renderer, AppEvents& events, SimulatedClock* clock,
            UiInput& ui, const CommandLine& options, std::chrono::steady_clock::time_point started)
        : _scene(scene), _window(window), _renderer(renderer), _events(events), _clock(clock), _ui(ui),
          _pointer(options.pointer), _started(started), _frameSeconds(HeadlessRunner::kFrameSeconds * options.speed),
          _checkInvariants(options.checkInvariants) {}

    Scene& GetScene() override { return _scene; }
    UiInput* GetUi() override { return &_ui; }

    /// A script's frame: first the events its commands pushed, as a player's would arrive. In the
    /// background only the clock goes on, as on a phone that runs no frames there.
    void Frame() override {
        _events.Poll(_window, _scene.GetInput());
        if (!_events.InBackground()) {
            Step();
        } else if (_clock != nullptr) {
            _clock->Advance(HeadlessRunner::kFrameSeconds);
        }
    }

    void SendAppEvent(AppEvent event) override {
        switch (event) {
        case AppEvent::Background: // the pair a phone sends, in its order
            PushEvent(SDL_APP_WILLENTERBACKGROUND);
            PushEvent(SDL_APP_DIDENTERBACKGROUND);
            break;
        case AppEvent::Foreground:
            PushEvent(SDL_APP_WILLENTERFOREGROUND);
            PushEvent(SDL_APP_DIDENTERFOREGROUND);
            break;
        case AppEvent::LowMemory:
            PushEvent(SDL_APP_LOWMEMORY);
            break;
        case AppEvent::Back: {
            SDL_Event key{};
            key.type = SDL_KEYDOWN;
            key.key.keysym.sym = SDLK_AC_BACK;
            key.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
            SDL_PushEvent(&key);
            break;
        }
        }
    }

    void Type(const std::string& text) override {
        // SDL's text event holds a few characters: longer text comes as several, cut between characters.
        std::size_t begin = 0;
        while (begin < text.size()) {
            SDL_Event typed{};
            typed.type = SDL_TEXTINPUT;
            std::size_t end = std::min(text.size(), begin + sizeof(typed.text.text) - 1);
            while (end < text.size() && end > begin && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
                --end;
            }
            text.copy(typed.text.text, end - begin, begin);
            SDL_PushEvent(&typed);
            begin = end;
        }
    }

    void Erase(int presses) override {
        for (int i = 0; i < presses; ++i) {
            for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
                SDL_Event key{};
                key.type = type;
                key.key.keysym.sym = SDLK_BACKSPACE;
                key.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
                SDL_PushEvent(&key);
            }
        }
    }

    /// A script aims its pointer by the view as the game lays it out for its commands, so its input
    /// need not wait for a first frame (only input from outside does).
    void TakeScriptInput() { _events.MarkLaidOut(_window, _scene.GetInput()); }

    double FrameSeconds() const override { return _frameSeconds; }
    std::string Fault() const override { return _fault; }

    void Point(PointerPhase phase, Vec2 screen) override {
        Push(MakePointerEvent(_pointer, phase, screen, _window.Metrics()));
    }

    void Pan(PointerPhase phase, Vec2 screen) override {
        const WindowMetrics& metrics = _window.Metrics();
        if (_pointer == PointerDevice::Mouse) {
            Push(MakeRightButtonEvent(phase, screen, metrics));
            return;
        }
        const Vec2 beside{kPanFingersApart / 2, 0};
        Push(MakeFingerEvent(0, phase, screen - beside, metrics));
        Push(MakeFingerEvent(1, phase, screen + beside, metrics));
    }

    void Pinch(PointerPhase phase, Vec2 first, Vec2 second) override {
        Push(MakeFingerEvent(0, phase, first, _window.Metrics()));
        Push(MakeFingerEvent(1, phase, second, _window.Metrics()));
    }

    void Wheel(Vec2 screen, float notches) override { Push(MakeWheelEvent(notches, screen, _window.Metrics())); }

    bool Screenshot(const std::filesystem::path& path) override {
        _renderer.Draw(_scene, _window.Metrics());
        return _window.SaveScreenshot(path);
    }

    /// Frames until the window closes or `frames` have run; draws every one.
    void Play(std::optional<int> frames, bool paced) {
        _scene.SetRenderStage([this] { _renderer.Draw(_scene, _window.Metrics()); });
        for (int frame = 0; !frames || frame < *frames;) {
            const Uint64 start = SDL_GetTicks64();
            _events.Poll(_window, _scene.GetInput());
            if (_events.QuitRequested()) {
                // The run is saved by now; closing the devices need not keep the window up.
                SDL_HideWindow(_window.Window());
                break;
            }
            if (!_fault.empty()) {
                break;
            }
            if (_events.InBackground()) {
                // No frames while hidden; coming back, AppLifecycle lets the time away not count.
                _events.Wait(_window, _scene.GetInput(), 100);
                continue;
            }
            Step();
            ++frame;
            SDL_RenderPresent(_window.Renderer());
            _events.MarkLaidOut(_window, _scene.GetInput());
            if (frame == 1) {
                LogStartTime();
            }
            if (paced) {
                // Sleeps out the rest of the frame, and yields even when none is left: in a browser the
                // page draws and takes input only while the game waits here.
                const Uint64 spent = SDL_GetTicks64() - start;
                SDL_Delay(static_cast<Uint32>(spent < kFrameMilliseconds ? kFrameMilliseconds - spent : 0));
            }
        }
        _scene.SetRenderStage(nullptr);
    }

private:
    /// How far apart, in logical pixels, the two fingers of a pan by touch come down.
    static constexpr float kPanFingersApart = 160;

    static void Push(SDL_Event event) { SDL_PushEvent(&event); }

    static void PushEvent(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        Push(event);
    }

    void Step() {
        if (!_fault.empty()) {
            return;
        }
        _scene.GetCamera().SetScreenSize(_window.Metrics().logical);
        _scene.GetCamera().SetSafeInsets(_window.Metrics().safe);
        if (_clock != nullptr) {
            _clock->Advance(_frameSeconds);
        }
        _scene.RunFrame();
        if (_checkInvariants) {
            CheckBoard();
        }
    }

    void CheckBoard() {
        const std::vector<std::string> problems = CheckBoardInvariants();
        if (problems.empty()) {
            return;
        }
        _fault = Concat("the board check failed after frame ", _scene.GetTime().FrameCount(), ": ", problems.front());
        for (std::size_t i = 1; i < problems.size(); ++i) {
            _fault += "; " + problems[i];
        }
        Log::Write(_fault);
    }

    /// How long the player waited for the table; a slow phone shows in the log it sends.
    void LogStartTime() const {
        const std::chrono::duration<double, std::milli> waited = std::chrono::steady_clock::now() - _started;
        char text[64];
        std::snprintf(text, sizeof text, "%s%.1f ms", kFirstFrameLogPrefix, waited.count());
        Log::Write(text);
    }

    Scene& _scene;
    SdlWindow& _window;
    SceneRenderer& _renderer;
    AppEvents& _events;
    SimulatedClock* _clock;
    UiInput& _ui;
    PointerDevice _pointer;
    std::chrono::steady_clock::time_point _started;
    double _frameSeconds;
    bool _checkInvariants;
    std::string _fault;
};

/// Saves the run on the table as quitting the game does, and says how that went. At the start screen
/// the store already holds everything there is.
std::string SaveOnLeaving() {
    DataManager* data = DataManager::Instance();
    if (data == nullptr || !data->IsRunInPlay() || !data->userData || !data->allPeifang) {
        return "no run to save";
    }
    const Result<StoreCommit> saved = data->SaveUserData();
    return saved ? "the run is saved" : "the final save failed: " + saved.Error().Message();
}

/// Plays one line read on its own; a blank or comment line plays nothing.
Result<void> PlayLine(ScriptPlayer& player, std::string_view line) {
    const std::optional<ScriptAction> action = TRY(ParseScriptLine(line));
    return action ? player.Play(*action) : Result<void>();
}

/// Plays each line of standard input as soon as it arrives, so that a program can read a dump and then
/// decide what to send next. The end of the input is the program leaving the game: the run is saved
/// as on quitting. A stop signal ends the wait for the next line at once.
int RunInteractiveScript(Session& session) {
    ScriptPlayer player(session);
    InputLines input(STDIN_FILENO, StopSignalWakeFd(), kMaxScriptLineBytes);
    int lineNumber = 0;
    for (std::optional<std::string> line; StopSignal() == 0 && (line = input.Next());) {
        ++lineNumber;
        if (const Result<void> played = PlayLine(player, lineNumber == 1 ? WithoutByteOrderMark(*line) : *line);
            !played) {
            std::cerr << Failure(played.Error().reason).In("stdin").AtRow(lineNumber).Message() << '\n';
            return 1;
        }
    }
    if (input.TooLong()) {
        std::cerr << Failure("the line is longer than " + std::to_string(kMaxScriptLineBytes) + " bytes")
                         .In("stdin")
                         .AtRow(lineNumber + 1)
                         .Message()
                  << '\n';
        return 1;
    }
    if (StopSignal() == 0) {
        // A save that fails shows in the exit code, as for any script whose last save failed.
        SaveOnLeaving();
    }
    return 0;
}

/// A script stopped by SIGINT or SIGTERM saves the run first, as a player's last move would be saved.
int EndStoppedScript(int signal) {
    Log::Write("stopped by signal " + std::to_string(signal) + ": " + SaveOnLeaving());
    return 128 + signal;
}

int PlayScript(const std::filesystem::path& file, Session& session) {
    if (file == kStandardStream) {
        return RunInteractiveScript(session);
    }
    const Result<std::string> text = ReadWholeFile(file, kMaxScriptBytes);
    if (!text) {
        std::cerr << text.Error().Message() << " (the script)\n";
        return 1;
    }
    const ScriptParse parsed = ParseScript(*text, file.string());
    if (!parsed) {
        std::cerr << parsed.Error().Message() << '\n';
        return 1;
    }
    // Scripts run without drawing every frame; `screenshot` draws the frame it saves.
    if (const Result<void> played = RunScript(*parsed, session); !played) {
        std::cerr << file.string() << ":" << played.Error().Message() << '\n';
        return 1;
    }
    return 0;
}

int RunScriptFile(const std::filesystem::path& file, Session& session) {
    session.TakeScriptInput();
    const int exitCode = PlayScript(file, session);
    if (const int signal = StopSignal(); signal != 0) {
        return EndStoppedScript(signal);
    }
    // A script that played to its end over a store that took none of its last saves did not do its job.
    if (const DataManager* data = DataManager::Instance(); exitCode == 0 && data != nullptr && data->LastSaveFailed()) {
        std::cerr << file.string()
                  << ": the last save failed, so the stored run is older than the game (see the log)\n";
        return 1;
    }
    return exitCode;
}

} // namespace

App::App(CommandLine options, std::filesystem::path executable)
    : _options(std::move(options)), _executable(std::move(executable)) {}

int App::Run() {
    if (!_options.checkContent.empty()) {
        return RunContentCheck(_options.checkContent, std::cout);
    }
    return Run(SdlContent::InFolder(ContentRoot(_options, _executable)));
}

int App::Run(const ResourceProvider& resources) {
    const auto started = std::chrono::steady_clock::now();
    const DisplayMode mode = _options.headless ? DisplayMode::Headless : DisplayMode::Window;
    // A save that would pass the file-size limit (ulimit -f) then fails like a full disk, with the
    // toast and the run kept, instead of the signal ending the game.
    std::signal(SIGXFSZ, SIG_IGN);
    const bool playsScript = !_options.script.empty();
    if (playsScript) {
        // SDL would turn the signals into a quit event that a script never reads, in a window too.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    // The back button comes to the game as a key instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SdlContext sdl(mode);
    if (!sdl.VideoReady()) {
        return 1;
    }
    const std::filesystem::path storePath = StorePath(_options.store);
    Log::SetFile(LogFilePath(storePath));
    const StoreLock storeLock(storePath);
    if (storeLock.GetState() == StoreLock::State::Taken) {
        Log::Write("settings: " + storePath.string() +
                   " is in use by another copy of the game; this one leaves it alone");
        RefuseToStart("游戏已经在运行，同一份存档不能同时打开两次。请先关闭另一个游戏窗口。", _options.headless);
        return 1;
    }
    if (playsScript) {
        CatchStopSignals();
        // A program that stopped reading `dump -` gets a script error naming the line, instead of a
        // game killed without a word.
        std::signal(SIGPIPE, SIG_IGN);
    }
    std::unique_ptr<SdlWindow> window = SdlWindow::Open({.size = _options.windowSize ? *_options.windowSize
                                                                 : _options.headless ? kReferenceResolution
                                                                                     : Vec2{1280, 720},
                                                         .mode = mode,
                                                         .safeInsets = _options.safeArea});
    if (!window) {
        return 1;
    }
    SpriteLibrary sprites;
    sprites.Load(resources);
    std::optional<FontFace> face = GameFont::Find(resources);
    std::unique_ptr<GameFont> font = face ? std::make_unique<GameFont>(std::move(*face)) : nullptr;
    std::unique_ptr<SdlAudioDevice> audio = sdl.AudioReady() ? SdlAudioDevice::Open(resources) : nullptr;
    SharedRandom().Seed(_options.seed ? *_options.seed : Random::ClockSeed());
    SettingsStore store(storePath);
    // Saves in a window go to the disk on a thread of their own, off the frame. Headless runs save on
    // the spot: scripts, the driver's dump and the tests read each save's result at once; so does a
    // program without threads (the web build, whose disk is memory anyway).
    std::unique_ptr<BackgroundCommits> backgroundSaves =
        _options.headless || !kHasThreads ? nullptr : std::make_unique<BackgroundCommits>(storePath);

    // Headless runs step a simulated clock, so the same options always give the same frames.
    auto clock = std::make_unique<SimulatedClock>();
    SimulatedClock* simulated = _options.headless ? clock.get() : nullptr;
    auto scene = _options.headless ? std::make_unique<Scene>(std::move(clock)) : std::make_unique<Scene>();
    UiInput& ui = scene->CreateObject("UI").AddComponent<UiInput>();
    scene->GetCamera().SetScreenSize(window->Metrics().logical);
    scene->GetCamera().SetSafeInsets(window->Metrics().safe);
    const RunStart start = _options.newRun             ? RunStart::New
                           : !_options.loadRun.empty() ? RunStart::Stored
                                                       : RunStart::StartScreen;
    if (const Result<void> started = StartGame(*scene, resources, store, _options.loadRun, start, audio.get());
        !started) {
        RefuseToStart(started.Error().Message(), _options.headless);
        return 1;
    }
    DataManager::Instance()->backgroundSaves = backgroundSaves.get();
    DeploymentSettings deployment = ReadDeployment(resources, _options.deploy);
    const ScopedConnection accountQuit = SetUpAccount(*scene, deployment, store);
    SetUpAdvertising(*scene, std::move(deployment));

    SceneRenderer renderer(window->Renderer(), resources, sprites, font.get());
    AppEvents events;
    AppLifecycle lifecycle(*scene, audio.get(), &renderer);
    lifecycle.Connect(events);
    const ScopedConnection backPressed = events.back.Connect(PressBack);
    const ScopedConnection playerQuit = UIManager::Instance()->quitView->quit.Connect(RequestQuit);
    Session session(*scene, *window, renderer, events, simulated, ui, _options, started);

    if (!_options.script.empty()) {
        return RunScriptFile(_options.script, session);
    }
    session.Play(_options.frames, mode == DisplayMode::Window);
    if (const std::string fault = session.Fault(); !fault.empty()) {
        std::cerr << fault << '\n';
        return 1;
    }
    if (!_options.screenshot.empty() && !session.Screenshot(_options.screenshot)) {
        return 1;
    }
    return 0;
}

} // namespace app
