#pragma once
// Tests that start the game program, as a player's desktop or an outside tool would. A cross build's
// tests run under an emulator (qemu-user), and the game they start must run under it too: the kernel
// is not asked to know foreign programs.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace testing_game {

namespace fs = std::filesystem;

/// The emulator and the game program, each word on its own (just the program on a native build).
inline std::vector<std::string> GameCommand() {
    std::vector<std::string> words;
    std::istringstream emulator(XIANXIA_EMULATOR);
    for (std::string word; emulator >> word;) {
        words.push_back(word);
    }
    words.emplace_back(XIANXIA_BINARY);
    return words;
}

/// The words of a line of options, split at spaces.
inline std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

/// A running game started by a test, its standard input on a pipe the test writes. A game still
/// running when this ends is killed.
class GameProcess {
public:
    GameProcess(pid_t pid, int input, int output) : _pid(pid), _in(input), _out(output) {}
    GameProcess(GameProcess&& other) noexcept
        : _pid(std::exchange(other._pid, -1)), _in(std::exchange(other._in, -1)), _out(std::exchange(other._out, -1)) {}
    GameProcess& operator=(GameProcess&&) = delete;
    ~GameProcess() {
        CloseInput();
        if (_out >= 0) {
            close(_out);
        }
        if (_pid > 0) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
    }

    bool Started() const { return _pid > 0; }

    /// Sends a signal, as a desktop or a tool stopping the game would.
    void Signal(int signal) const { kill(_pid, signal); }

    /// Writes to the game's standard input; false when it takes not all of it (it has ended).
    bool Send(const std::string& text) const {
        return _in >= 0 && write(_in, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }

    void CloseInput() {
        if (_in >= 0) {
            close(_in);
            _in = -1;
        }
    }

    /// The next line the game writes to its piped standard output, or nothing when none comes within
    /// 20 s (or the game ended).
    std::optional<std::string> ReadLine() const {
        std::string line;
        for (char c = 0; c != '\n';) {
            pollfd ready{_out, POLLIN, 0};
            if (poll(&ready, 1, 20000) != 1 || read(_out, &c, 1) != 1) {
                return std::nullopt;
            }
            line += c;
        }
        return line;
    }

    /// Closes its input and waits for it to end: its exit code, or minus the signal that ended it.
    int ExitCode() {
        CloseInput();
        int status = 0;
        waitpid(std::exchange(_pid, -1), &status, 0);
        return Code(status);
    }

    /// Its exit code if it ends within half a minute, its input left open.
    std::optional<int> ExitCodeSoon() {
        for (int tries = 0; tries < 600; ++tries) {
            int status = 0;
            if (waitpid(_pid, &status, WNOHANG) == _pid) {
                _pid = -1;
                return Code(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return std::nullopt;
    }

private:
    static int Code(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status); }

    pid_t _pid;
    int _in;
    int _out;
};

/// How a test starts the game.
struct GameStart {
    /// Where it runs and writes its standard error (stderr.txt); the test's folder when empty.
    fs::path folder;
    /// Where its standard output goes: the test's, a pipe the test reads, away, or a pipe nobody
    /// reads any more.
    enum class Output { Inherited, Piped, Discarded, Unread } output = Output::Inherited;
    /// Runs in the new process just before the game starts (limits, environment).
    std::function<void()> inChild;

    static GameStart InFolder(fs::path folder) {
        GameStart how;
        how.folder = std::move(folder);
        return how;
    }
    static GameStart WithOutput(Output output) {
        GameStart how;
        how.output = output;
        return how;
    }
    static GameStart Preparing(std::function<void()> inChild) {
        GameStart how;
        how.inChild = std::move(inChild);
        return how;
    }
};

/// A test that starts the game, in a folder of its own that is removed afterwards.
class GameProcessTest : public ::testing::Test {
protected:
    const fs::path dir = fs::temp_directory_path() / FolderName();

    GameProcessTest() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        // A game that has ended must fail the test that writes to it, not kill it with SIGPIPE.
        std::signal(SIGPIPE, SIG_IGN);
    }
    ~GameProcessTest() override { fs::remove_all(dir); }

    /// Starts the game program with these options.
    GameProcess Start(const std::vector<std::string>& options, const GameStart& how = {}) const {
        std::vector<std::string> words = GameCommand();
        words.insert(words.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        const fs::path folder = how.folder.empty() ? dir : how.folder;
        const std::string errors = (folder / "stderr.txt").string();
        int input[2];
        int output[2] = {-1, -1};
        const bool piped = how.output == GameStart::Output::Piped || how.output == GameStart::Output::Unread;
        if (pipe(input) != 0 || (piped && pipe(output) != 0)) {
            return {-1, -1, -1};
        }
        const pid_t child = fork();
        if (child == 0) {
            dup2(input[0], STDIN_FILENO);
            if (piped) {
                dup2(output[1], STDOUT_FILENO);
            } else if (how.output == GameStart::Output::Discarded) {
                std::freopen("/dev/null", "w", stdout);
            }
            for (const int end : {input[0], input[1], output[0], output[1]}) {
                if (end >= 0) {
                    close(end);
                }
            }
            if (chdir(folder.c_str()) != 0 || std::freopen(errors.c_str(), "w", stderr) == nullptr) {
                _exit(127);
            }
            // As a tool starts it: the test program ignores SIGPIPE, and children inherit that.
            std::signal(SIGPIPE, SIG_DFL);
            if (how.inChild) {
                how.inChild();
            }
            execvp(argv[0], argv.data());
            _exit(127);
        }
        close(input[0]);
        if (piped) {
            close(output[1]);
        }
        if (how.output == GameStart::Output::Unread) {
            close(std::exchange(output[0], -1));
        }
        return {child, input[1], output[0]};
    }

    /// Runs the game with these options to its end: its exit code.
    int Run(const std::vector<std::string>& options, const GameStart& how = {}) const {
        return Start(options, how).ExitCode();
    }

    /// What the game last run in that folder wrote to its standard error.
    std::string Stderr(const fs::path& folder = {}) const {
        std::ifstream in((folder.empty() ? dir : folder) / "stderr.txt");
        return {std::istreambuf_iterator<char>(in), {}};
    }

private:
    static std::string FolderName() {
        const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "xianxia-" + std::to_string(getpid()) + "-" + test.test_suite_name() + "." + test.name();
        std::replace(name.begin(), name.end(), '/', '_');
        return name;
    }
};

} // namespace testing_game
