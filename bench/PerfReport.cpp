// Every performance figure of the game in one run, each as a ratio to a baseline measured in the same
// run (shared machines drift; a ratio holds where an absolute time does not), then a table of them.
// Build with the release preset and run build/release/bench/PerfReport.

#include "BareWorld.h"
#include "BusyTable.h"
#include "DrawnTable.h"
#include "RenderTable.h"

#include "Turns.h"

#include "app/App.h"
#include "data/SaveJson.h"
#include "platform/BackgroundCommits.h"
#include "platform/Physics.h"
#include "platform_sdl/AtlasImage.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using bench::BenchFile;
using bench::BusyTable;

constexpr int kStacks1000 = 1000 / bench::kCardsPerStack;
constexpr int kStacks2000 = 2000 / bench::kCardsPerStack;

// --- The frame against a bare Box2D world --------------------------------------------------------

// Stacks laid out close together push one another apart at first; frames are timed once the table is calm.
constexpr double kSettleSeconds = 5;

void GameFrame(benchmark::State& state, int stacks) {
    BusyTable busy(stacks);
    busy.runner.Seconds(kSettleSeconds);
    for (auto _ : state) {
        busy.runner.Frames(1);
    }
}

void BareBox2DStep(benchmark::State& state, int stacks) {
    std::unique_ptr<b2World> world;
    {
        BusyTable busy(stacks);
        busy.runner.Seconds(kSettleSeconds);
        world = bench::CopyWorld(busy.runner.GetScene().GetPhysics().Native());
    }
    for (auto _ : state) {
        world->Step(engine::Time::fixedDeltaTime, engine::PhysicsWorld::kVelocityIterations,
                    engine::PhysicsWorld::kPositionIterations);
    }
}

// --- The save against plain JSON and a plain file ------------------------------------------------

using Json = nlohmann::ordered_json;

Json PlainJson(const BasicEntityInfo& info) {
    Json card;
    card["x"] = info.x;
    card["y"] = info.y;
    card["z"] = info.z;
    card["ID"] = info.ID;
    card["MaxHp"] = info.MaxHp;
    card["Hp"] = info.Hp;
    card["MaxAttack"] = info.MaxAttack;
    card["Attack"] = info.Attack;
    card["overTime"] = info.overTime;
    return card;
}

/// The saved run as anyone would first write it with nlohmann's ordered_json: members set one by one.
Json PlainJson(const User& user) {
    Json groups = Json::array();
    for (const auto& group : user.basicEntityInfos) {
        Json cards = Json::array();
        for (const auto& info : *group) {
            cards.push_back(PlainJson(*info));
        }
        groups.push_back(std::move(cards));
    }
    Json bags = Json::array();
    for (const auto& bag : user.bagInfos) {
        bags.push_back(Json{{"x", bag->x}, {"y", bag->y}, {"z", bag->z}, {"ID", bag->ID}});
    }
    Json bagtimes = Json::object();
    for (const auto& [key, count] : user.bagtimes) {
        bagtimes[key] = count;
    }
    Json run;
    run["good1"] = user.good1;
    run["good2"] = user.good2;
    run["good3"] = user.good3;
    run["basicEntityInfos"] = std::move(groups);
    run["bagInfos"] = std::move(bags);
    run["year"] = user.year;
    run["MaxhumanID"] = user.MaxhumanID;
    run["yearTime"] = user.yearTime;
    run["nowYearAllTime"] = user.nowYearAllTime;
    run["nowTaskid"] = user.nowTaskid;
    run["isfirst"] = user.isfirst;
    run["overTaskid"] = user.overTaskid;
    run["getTaskid"] = user.getTaskid;
    run["peifang"] = *user.peifang;
    run["bagtimes"] = std::move(bagtimes);
    return run;
}

/// What a save costs the frame as the game plays in a window: the texts made, the write handed over.
void SaveUserDataOnMainThread(benchmark::State& state) {
    BusyTable busy(kStacks2000);
    DataManager& data = *busy.table.data;
    {
        engine::BackgroundCommits writer(busy.storeFile);
        data.backgroundSaves = &writer;
        for (auto _ : state) {
            data.SaveUserData();
        }
        data.FlushSaves();
        data.backgroundSaves = nullptr;
    }
}

void PlainJsonBuildAndDump(benchmark::State& state) {
    BusyTable busy(kStacks2000);
    DataManager& data = *busy.table.data;
    data.SaveUserData(); // the records follow the cards
    for (auto _ : state) {
        std::string run = PlainJson(*data.userData).dump();
        std::string recipes = Json{{"peifang", *data.allPeifang->peifang}}.dump();
        benchmark::DoNotOptimize(run);
        benchmark::DoNotOptimize(recipes);
    }
}

struct SaveTexts {
    std::string run;
    std::string recipes;
};

SaveTexts TextsOf2000Cards() {
    BusyTable busy(kStacks2000);
    busy.table.data->SaveUserData();
    return {busy.store->GetString(DataManager::kUserKey), busy.store->GetString(DataManager::kPeifangKey)};
}

/// The same bytes written to a plain file and flushed to the disk; false when that failed. `inPlace`:
/// over the bytes of the file as it is, as a save overwrites the last one, not into a new file.
bool WriteAndFsync(const std::filesystem::path& file, const SaveTexts& texts, bool inPlace = false) {
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | (inPlace ? 0 : O_TRUNC), 0644);
    const bool written = fd >= 0 &&
                         pwrite(fd, texts.run.data(), texts.run.size(), 0) == static_cast<ssize_t>(texts.run.size()) &&
                         pwrite(fd, texts.recipes.data(), texts.recipes.size(), static_cast<off_t>(texts.run.size())) ==
                             static_cast<ssize_t>(texts.recipes.size()) &&
                         fsync(fd) == 0;
    if (fd >= 0) {
        close(fd);
    }
    return written;
}

constexpr const char* kFileFsyncCounter = "seconds of file write + fsync/2000 cards";

/// The writer thread's part of a save (both texts in one transaction), timed by turns with the plain
/// file and fsync of the same bytes, new and in place: the disk is shared, and turn by turn all meet
/// the same traffic. The files' times go out as counters that the report takes as their own figures.
void SaveDurableWrite(benchmark::State& state) {
    const SaveTexts texts = TextsOf2000Cards();
    const std::filesystem::path file = BenchFile("durable.db");
    const std::filesystem::path plain = BenchFile("plain.txt");
    const std::filesystem::path inPlace = BenchFile("in-place.txt");
    std::filesystem::remove(file);
    double plainSeconds = 0;
    bench::Turns turns;
    {
        engine::SettingsStore store(file);
        engine::SettingsWrite save;
        save.SetString(std::string(DataManager::kUserKey), texts.run)
            .SetString(std::string(DataManager::kPeifangKey), texts.recipes);
        using Clock = std::chrono::steady_clock;
        for (auto _ : state) {
            const Clock::time_point start = Clock::now();
            if (!WriteAndFsync(plain, texts)) {
                state.SkipWithError("the plain file could not be written");
                break;
            }
            const Clock::time_point between = Clock::now();
            if (!store.Commit(save).Ok()) {
                state.SkipWithError("the save did not commit");
                break;
            }
            const Clock::time_point committed = Clock::now();
            if (!WriteAndFsync(inPlace, texts, true)) {
                state.SkipWithError("the file could not be written in place");
                break;
            }
            const Clock::time_point end = Clock::now();
            plainSeconds += std::chrono::duration<double>(between - start).count();
            state.SetIterationTime(std::chrono::duration<double>(committed - between).count());
            turns.Add("durable write", std::chrono::duration<double>(committed - between).count());
            turns.Add("in-place write + fsync", std::chrono::duration<double>(end - committed).count());
        }
    }
    turns.Report(state);
    state.counters[kFileFsyncCounter] = benchmark::Counter(plainSeconds, benchmark::Counter::kAvgIterations);
    std::filesystem::remove(file);
    std::filesystem::remove(plain);
    std::filesystem::remove(inPlace);
}

// --- Start-up against its floor ------------------------------------------------------------------

/// The game's own figure: it logs how long after Run began its first frame was on the screen.
std::optional<double> LoggedStartSeconds() {
    const std::string prefix = app::kFirstFrameLogPrefix;
    for (const std::string& line : engine::Log::TakeRecent()) {
        if (line.starts_with(prefix)) {
            return std::stod(line.substr(prefix.size())) / 1000;
        }
    }
    return std::nullopt;
}

void StartToFirstFrame(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    app::CommandLine options;
    options.headless = true;
    options.frames = 1;
    options.content = XIANXIA_CONTENT_DIR;
    options.store = BenchFile("start.db");
    for (auto _ : state) {
        (void)engine::Log::TakeRecent();
        const int exitCode = app::App(options, XIANXIA_BINARY).Run();
        const std::optional<double> seconds = LoggedStartSeconds();
        if (exitCode != 0 || !seconds) {
            state.SkipWithError("the game did not start");
            break;
        }
        state.SetIterationTime(*seconds);
    }
    std::filesystem::remove(options.store);
}

/// The atlas the start screen's first frame draws from.
constexpr std::string_view kStartAtlases[] = {"ui"};

/// What no start can skip: opening the game's font and decoding the atlas its first frame needs.
void StartFloor(benchmark::State& state) {
    const engine::FileResources resources(XIANXIA_CONTENT_DIR);
    for (auto _ : state) {
        TTF_Init();
        {
            std::optional<engine::FontFace> face = engine::GameFont::Find(resources);
            engine::GameFont font(std::move(*face));
            benchmark::DoNotOptimize(font.AtSize(32));
            engine::SpriteLibrary sprites;
            sprites.Load(resources, kStartAtlases);
            for (const auto& [name, atlas] : sprites.Atlases()) {
                const std::optional<std::string> bytes = resources.Read("art/" + atlas.ImageFile());
                SDL_Surface* image = IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
                benchmark::DoNotOptimize(image);
                SDL_FreeSurface(image);
            }
        }
        TTF_Quit();
    }
}

// --- Peak memory of a headless run ---------------------------------------------------------------

/// A content folder of the benchmark's tables beside the shipped pictures, sounds and font.
std::filesystem::path MakeRunContent() {
    const std::filesystem::path root = BenchFile("content");
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    std::filesystem::create_directory_symlink(std::filesystem::path(XIANXIA_BENCH_FIXTURES) / "tables",
                                              root / "tables");
    for (const char* folder : {"art", "fonts", "sound"}) {
        std::filesystem::create_directory_symlink(std::filesystem::path(XIANXIA_CONTENT_DIR) / folder, root / folder);
    }
    return root;
}

struct Exited {
    double seconds = 0;    // from the start to the end
    double firstFrame = 0; // from the start to its first line on the error output that begins with the marker
    double megabytes = 0;  // peak resident memory
};

/// Runs a program to its end, its output unseen; nothing when it did not start or did not end well.
/// Its error output is read for `marker`, the line it writes when its first frame is on the screen.
std::optional<Exited> RunProcess(std::vector<std::string> args, std::string_view marker = app::kFirstFrameLogPrefix) {
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    int errors[2];
    if (pipe(errors) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, errors[0]);
    pid_t child = 0;
    std::optional<Exited> exited;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const bool spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    close(errors[1]);
    posix_spawn_file_actions_destroy(&actions);
    std::optional<Clock::time_point> firstFrame;
    std::string text;
    char chunk[4096];
    for (ssize_t got; (got = read(errors[0], chunk, sizeof chunk)) > 0;) {
        text.append(chunk, static_cast<std::size_t>(got));
        if (!firstFrame && text.find(marker) != std::string::npos) {
            firstFrame = Clock::now();
        }
        if (text.size() > 2 * marker.size()) { // keeps only what a marker cut in two needs
            text.erase(0, text.size() - marker.size());
        }
    }
    close(errors[0]);
    if (spawned) {
        int status = 0;
        rusage usage{};
        if (wait4(child, &status, 0, &usage) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            const Clock::time_point end = Clock::now();
            exited = Exited{std::chrono::duration<double>(end - start).count(),
                            std::chrono::duration<double>(firstFrame.value_or(end) - start).count(),
                            static_cast<double>(usage.ru_maxrss) / 1024};
        }
    }
    return exited;
}

/// The game's peak resident memory in megabytes, playing 60 headless frames of 1,000 cards.
std::optional<double> PeakMegabytesOf1000Cards() {
    const std::filesystem::path run = BenchFile("run-1000.json");
    {
        BusyTable busy(kStacks1000);
        busy.table.data->SaveUserData();
        std::ofstream(run) << busy.store->GetString(DataManager::kUserKey);
    }
    const std::filesystem::path content = MakeRunContent();
    const std::filesystem::path store = BenchFile("rss.db");
    std::filesystem::remove(store);
    const std::optional<Exited> exited =
        RunProcess({XIANXIA_BINARY, "--headless", "--frames", "60", "--content", content.string(), "--store",
                    store.string(), "--load-run", run.string()});
    std::filesystem::remove_all(content);
    std::filesystem::remove(store);
    std::filesystem::remove(run);
    return exited ? std::optional(exited->megabytes) : std::nullopt;
}

/// The same for the shipped example run, on the shipped content.
std::optional<double> PeakMegabytesOfTheExampleRun() {
    const std::filesystem::path store = BenchFile("rss-example.db");
    std::filesystem::remove(store);
    const std::optional<Exited> exited =
        RunProcess({XIANXIA_BINARY, "--headless", "--frames", "60", "--content", XIANXIA_CONTENT_DIR, "--store",
                    store.string(), "--load-run", std::string(XIANXIA_CONTENT_DIR) + "/examples/example-run.json"});
    std::filesystem::remove(store);
    return exited ? std::optional(exited->megabytes) : std::nullopt;
}

// --- The start as a process against a bare one ---------------------------------------------------

/// Given to this program, it plays the start's floor as a process of its own.
constexpr std::string_view kStartFloorArgument = "--start-floor";

/// A bare SDL program that makes what the start screen's first frame needs (the window, the font,
/// the start screen's atlas as a texture), shows one frame and ends.
int StartFloorProcess() {
    engine::SdlContext sdl(engine::DisplayMode::Headless);
    const engine::FileResources resources(XIANXIA_CONTENT_DIR);
    std::unique_ptr<engine::SdlWindow> window =
        engine::SdlWindow::Open({.size = engine::kReferenceResolution, .mode = engine::DisplayMode::Headless});
    std::optional<engine::FontFace> face = engine::GameFont::Find(resources);
    if (!window || !face) {
        return 1;
    }
    engine::GameFont font(std::move(*face));
    benchmark::DoNotOptimize(font.AtSize(32));
    engine::SpriteLibrary sprites;
    sprites.Load(resources, kStartAtlases);
    SDL_Renderer* renderer = window->Renderer();
    for (const auto& [name, atlas] : sprites.Atlases()) {
        const engine::AtlasImage image =
            engine::AtlasImage::Decode(resources.Read("art/" + atlas.ImageFile()).value_or(""), 1);
        const engine::TexturePtr texture(image.pixels ? SDL_CreateTextureFromSurface(renderer, image.pixels.get())
                                                      : nullptr);
        SDL_RenderCopy(renderer, texture.get(), nullptr, nullptr);
    }
    SDL_RenderPresent(renderer);
    std::fprintf(stderr, "%s\n", app::kFirstFrameLogPrefix);
    return 0;
}

/// The game started as a player starts it, to its first frame on the screen, by turns with the floor.
void StartProcess(benchmark::State& state) {
    const std::filesystem::path store = BenchFile("start-process.db");
    bench::Turns turns;
    for (auto _ : state) {
        std::filesystem::remove(store);
        const std::optional<Exited> game =
            RunProcess({XIANXIA_BINARY, "--headless", "--frames", "1", "--store", store.string()});
        const std::optional<Exited> floor = RunProcess({"/proc/self/exe", std::string(kStartFloorArgument)});
        if (!game || !floor) {
            state.SkipWithError("a start did not end well");
            break;
        }
        state.SetIterationTime(game->firstFrame);
        turns.Add("process start", game->firstFrame);
        turns.Add("process start floor", floor->firstFrame);
    }
    turns.Report(state);
    std::filesystem::remove(store);
}

// --- The drawn frame against its floor ------------------------------------------------------------

constexpr int kDrawnCards[] = {100, 300, 1000};

std::string DrawnFrameName(int cards, bool settled) {
    return "drawn frame/" + std::to_string(cards) + (settled ? " cards/at rest" : " cards/awake");
}

// --- The report ------------------------------------------------------------------------------------

/// Prints each benchmark as usual and keeps its wall time per iteration, in seconds.
class CollectingReporter final : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    /// Faces composed per frame, by benchmark.
    std::map<std::string, double> composed;
    /// Copies to the screen per frame, by benchmark.
    std::map<std::string, double> copies;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (!run.error_occurred && run.iterations > 0) {
                seconds[run.benchmark_name()] = run.real_accumulated_time / static_cast<double>(run.iterations);
                // A baseline timed inside another benchmark comes as a counter named after it.
                for (const auto& [name, counter] : run.counters) {
                    if (name.starts_with("seconds of ")) {
                        seconds[name] = counter.value;
                    } else if (name == bench::kComposedCounter) {
                        composed[run.benchmark_name()] = counter.value;
                    } else if (name == bench::kCopiesCounter) {
                        copies[run.benchmark_name()] = counter.value;
                    }
                }
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

struct Figure {
    const char* what;
    const char* measured;
    const char* baseline;
    double goal;
};

#define DRAWN(cards, state, what)                                                                                      \
    {"drawn frame, " what " vs its floor", "seconds of median drawn frame/" cards " cards/" state,                     \
     "seconds of median drawn floor/" cards " cards/" state, 1.5},                                                     \
    {                                                                                                                  \
        "  (earlier floor: one texture per card)", "seconds of median drawn frame/" cards " cards/" state,             \
            "seconds of median one texture per card/" cards " cards/" state, 1.5                                       \
    }

constexpr Figure kFigures[] = {
    {"frame, 1,000 cards, vs a bare Box2D step", "frame/1000 cards", "bare Box2D step/1000 cards", 1.5},
    {"frame, 2,000 cards vs 1,000", "frame/2000 cards", "frame/1000 cards", 2.1},
    {"SaveUserData main thread vs plain ordered_json", "SaveUserData/2000 cards", "plain ordered_json/2000 cards", 0.3},
    {"the save's durable write vs file + fsync", "durable write/2000 cards/manual_time", kFileFsyncCounter, 1.2},
    {"durable write vs in-place write + fsync (medians)", "seconds of median durable write",
     "seconds of median in-place write + fsync", 1.5},
    {"500 labelled cards, cache on vs off", "draw/cache on", "draw/cache off", 0.1},
    {"text cache on vs off, faces cached, numbers count", "draw/text cache on, numbers count",
     "draw/text cache off, numbers count", 0.5},
    {"headless start to first frame vs floor", "start to first frame/manual_time", "start floor", 1.5},
    {"start as a process to first frame vs floor (medians)", "seconds of median process start",
     "seconds of median process start floor", 1.3},
    DRAWN("100", "awake", "100 cards awake"),
    DRAWN("100", "at rest", "100 cards at rest"),
    DRAWN("300", "awake", "300 cards awake"),
    DRAWN("300", "at rest", "300 cards at rest"),
    DRAWN("1000", "awake", "1,000 cards awake"),
    DRAWN("1000", "at rest", "1,000 cards at rest"),
};
#undef DRAWN

std::string Duration(double seconds) {
    char text[32];
    if (seconds < 1e-2) {
        std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
    } else {
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    }
    return text;
}

struct PeakMemory {
    std::optional<double> exampleRun;
    std::optional<double> cards1000;
};

void PrintMemory(const char* what, std::optional<double> megabytes, int goal) {
    if (megabytes) {
        std::printf("%-50s %6.0f MB %5d MB %s\n", what, *megabytes, goal, *megabytes <= goal ? "" : "  (over)");
    } else {
        std::printf("%-50s %9s %5d MB   (the game did not run)\n", what, "-", goal);
    }
}

void PrintReport(const std::map<std::string, double>& seconds, const std::map<std::string, double>& composed,
                 const std::map<std::string, double>& copies, const PeakMemory& peak) {
    std::printf("\n%-50s %9s %8s   %s\n", "figure", "ratio", "goal", "measured vs baseline");
    for (const Figure& figure : kFigures) {
        const auto measured = seconds.find(figure.measured);
        const auto baseline = seconds.find(figure.baseline);
        if (measured == seconds.end() || baseline == seconds.end()) {
            std::printf("%-50s %9s %7.2fx   (not measured)\n", figure.what, "-", figure.goal);
            continue;
        }
        const double ratio = measured->second / baseline->second;
        std::printf("%-50s %8.2fx %7.2fx   %s vs %s %s\n", figure.what, ratio, figure.goal,
                    Duration(measured->second).c_str(), Duration(baseline->second).c_str(),
                    ratio <= figure.goal ? "" : "(over)");
    }
    for (const int cards : kDrawnCards) {
        const auto found = composed.find(DrawnFrameName(cards, true) + "/manual_time");
        const std::string what = "faces composed per frame, " + std::to_string(cards) + " cards at rest";
        if (found == composed.end()) {
            std::printf("%-50s %9s %8d   (not measured)\n", what.c_str(), "-", 0);
        } else {
            std::printf("%-50s %9.2f %8d %s\n", what.c_str(), found->second, 0, found->second == 0 ? "" : "  (over)");
        }
    }
    for (const int cards : kDrawnCards) {
        for (const bool settled : {false, true}) {
            const auto found = copies.find(DrawnFrameName(cards, settled) + "/manual_time");
            std::printf("%-50s %9.0f\n",
                        ("copies to the screen per frame, " + DrawnFrameName(cards, settled).substr(12)).c_str(),
                        found == copies.end() ? 0.0 : found->second);
        }
    }
    PrintMemory("peak resident memory, the example run, headless", peak.exampleRun, 45);
    PrintMemory("peak resident memory, 1,000 cards, headless", peak.cards1000, 60);
}

void Register() {
    using benchmark::kMicrosecond;
    using benchmark::kMillisecond;
    benchmark::RegisterBenchmark("frame/1000 cards", GameFrame, kStacks1000)->Unit(kMicrosecond);
    benchmark::RegisterBenchmark("bare Box2D step/1000 cards", BareBox2DStep, kStacks1000)->Unit(kMicrosecond);
    benchmark::RegisterBenchmark("bare Box2D step/2000 cards", BareBox2DStep, kStacks2000)->Unit(kMicrosecond);
    benchmark::RegisterBenchmark("frame/2000 cards", GameFrame, kStacks2000)->Unit(kMicrosecond);
    benchmark::RegisterBenchmark("SaveUserData/2000 cards", SaveUserDataOnMainThread)->Unit(kMicrosecond);
    benchmark::RegisterBenchmark("plain ordered_json/2000 cards", PlainJsonBuildAndDump)->Unit(kMicrosecond);
    benchmark::RegisterBenchmark("durable write/2000 cards", SaveDurableWrite)->UseManualTime()->Unit(kMicrosecond);
    using engine::bench::TableCaches;
    benchmark::RegisterBenchmark("draw/cache on", engine::bench::DrawTableFrames, TableCaches{})->Unit(kMillisecond);
    benchmark::RegisterBenchmark("draw/cache off", engine::bench::DrawTableFrames,
                                 TableCaches{.text = false, .faces = false})
        ->Unit(kMillisecond);
    benchmark::RegisterBenchmark("draw/text cache on, numbers count", engine::bench::DrawTableFrames,
                                 TableCaches{.numbersCount = true})
        ->Unit(kMillisecond);
    benchmark::RegisterBenchmark("draw/text cache off, numbers count", engine::bench::DrawTableFrames,
                                 TableCaches{.text = false, .numbersCount = true})
        ->Unit(kMillisecond);
    benchmark::RegisterBenchmark("start to first frame", StartToFirstFrame)->UseManualTime()->Unit(kMillisecond);
    benchmark::RegisterBenchmark("start floor", StartFloor)->Unit(kMillisecond);
    benchmark::RegisterBenchmark("process start to first frame", StartProcess)
        ->UseManualTime()
        ->Iterations(9)
        ->Unit(kMillisecond);
    for (const int cards : kDrawnCards) {
        for (const bool settled : {false, true}) {
            benchmark::RegisterBenchmark(DrawnFrameName(cards, settled).c_str(), bench::DrawnFrame, cards, settled)
                ->UseManualTime()
                ->Unit(kMillisecond);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && argv[1] == kStartFloorArgument) {
        return StartFloorProcess();
    }
    Register();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // Measured first: Linux hands the spawning process's peak on to the child as the start of the
    // child's own, so after the benchmarks' big tables the child would report this process's peak.
    const PeakMemory peak{PeakMegabytesOfTheExampleRun(), PeakMegabytesOf1000Cards()};
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintReport(reporter.seconds, reporter.composed, reporter.copies, peak);
    benchmark::Shutdown();
    return 0;
}
