// Running the real `fishing` binary from a test and reading what it said and left.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

struct RunResult {
    int exitCode = -1;
    std::string output;  ///< stdout and stderr together
};

inline RunResult runCommand(const std::string& shellCommand) {
    std::string command = shellCommand + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe))
        result.output += buffer;
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

/// The game on `dataDir` with the network time `netTime` (seconds, "none" or empty for the
/// host's own choice) and no user id from the environment.
inline std::string gameCommand(const std::string& dataDir, const std::string& netTime,
                               const std::string& args) {
    return "FISHING_DATA_DIR='" + dataDir + "' FISHING_NET_TIME='" + netTime +
           "' FISHING_USER_ID= '" FISHING_HOST_BINARY "' " + args;
}

inline RunResult runGame(const std::string& dataDir, const std::string& netTime,
                         const std::string& args) {
    return runCommand(gameCommand(dataDir, netTime, args));
}

inline std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

inline size_t countOf(const std::string& text, const std::string& needle) {
    size_t count = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++count;
    return count;
}
