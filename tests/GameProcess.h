#pragma once
// Starting the game program from a test. A cross build's tests run under an emulator (qemu-user), and
// the game they start must run under it too: the kernel is not asked to know foreign programs.

#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace testing_game {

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

/// The same for a shell command line.
inline std::string GameShellCommand() {
    std::string line;
    for (const std::string& word : GameCommand()) {
        line += (line.empty() ? "" : " ") + word;
    }
    return line;
}

/// Replaces this (forked) process by the game with these options; returns only if that failed.
inline void ExecGame(const std::vector<std::string>& options) {
    std::vector<std::string> words = GameCommand();
    words.insert(words.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
}

} // namespace testing_game
