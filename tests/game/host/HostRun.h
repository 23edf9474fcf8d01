// Running the real `fishing` binary from a test and reading what it said and left.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

struct RunResult {
    int exitCode = -1;
    std::string output;  ///< stdout and stderr together
};

/// The exit code as a shell reports it: 128 + the signal for a process a signal killed.
inline int exitCodeOf(int status) {
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

inline RunResult runCommand(const std::string& shellCommand) {
    std::string command = shellCommand + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe))
        result.output += buffer;
    result.exitCode = exitCodeOf(pclose(pipe));
    return result;
}

/// A shell command started in the background, its stdout and stderr read line by line, so
/// that a test waits for what the program says rather than for a fixed time.
class StartedProcess {
public:
    /// Deadline for any wait: long enough for the slowest machine, never reached by a pass.
    static constexpr std::chrono::seconds kPatience{120};

    /// Runs `sh -c "exec env COMMAND"` (so COMMAND may start with variables), and the process
    /// signalled is the command itself.
    explicit StartedProcess(const std::string& shellCommand) {
        int out[2];
        if (pipe(out) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            dup2(out[1], STDERR_FILENO);
            close(out[0]);
            close(out[1]);
            execl("/bin/sh", "sh", "-c", ("exec env " + shellCommand).c_str(), nullptr);
            _exit(127);
        }
        close(out[1]);
        fd_ = out[0];
    }
    ~StartedProcess() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0)
            close(fd_);
    }
    StartedProcess(const StartedProcess&) = delete;
    StartedProcess& operator=(const StartedProcess&) = delete;

    /// Reads until a line holds `text`: true then, false when the output ended or the
    /// deadline passed first.
    bool waitForLine(const std::string& text) {
        auto deadline = std::chrono::steady_clock::now() + kPatience;
        for (;;) {
            if (lineHolding(text))
                return true;
            if (!readMore(deadline))
                return lineHolding(text);
        }
    }
    void signal(int number) {
        if (pid_ > 0 && !reaped_)
            kill(pid_, number);
    }
    /// Reads the rest of the output and waits for the end; the code as a shell gives it.
    RunResult finish() {
        auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (readMore(deadline)) {
        }
        RunResult result;
        if (pid_ <= 0)
            return result;
        if (!outputEnded_) {
            kill(pid_, SIGKILL);
            output_ += "(the process did not end within the deadline and was killed)\n";
        }
        int status = 0;
        waitpid(pid_, &status, 0);
        reaped_ = true;
        result.output = output_;
        result.exitCode = exitCodeOf(status);
        return result;
    }
    const std::string& output() const { return output_; }

private:
    bool lineHolding(const std::string& text) {
        for (size_t end; (end = output_.find('\n', scanned_)) != std::string::npos;) {
            bool found = output_.substr(scanned_, end - scanned_).find(text) != std::string::npos;
            scanned_ = end + 1;
            if (found)
                return true;
        }
        return false;
    }
    /// Appends what came before the deadline; false at the end of the output or the deadline.
    bool readMore(std::chrono::steady_clock::time_point deadline) {
        if (fd_ < 0 || outputEnded_)
            return false;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{fd_, POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            return false;
        char buffer[4096];
        ssize_t got = read(fd_, buffer, sizeof buffer);
        if (got <= 0) {
            outputEnded_ = true;
            return false;
        }
        output_.append(buffer, static_cast<size_t>(got));
        return true;
    }

    pid_t pid_ = -1;
    int fd_ = -1;
    bool reaped_ = false;
    bool outputEnded_ = false;
    std::string output_;
    size_t scanned_ = 0;
};

enum class Terminal { DebugLog, AsAPlayerSees };

/// The game on `dataDir` with the network time `netTime` (seconds, "none" or empty for the
/// host's own choice), no user id from the environment and, unless asked otherwise, the whole
/// debug log on its output (most tests read its exact lines).
inline std::string gameCommand(const std::string& dataDir, const std::string& netTime,
                               const std::string& args, Terminal terminal = Terminal::DebugLog) {
    return "FISHING_DATA_DIR='" + dataDir + "' FISHING_NET_TIME='" + netTime +
           "' FISHING_USER_ID= FISHING_LOG=" +
           (terminal == Terminal::DebugLog ? "debug" : "warning") + " '" FISHING_HOST_BINARY "' " +
           args;
}

inline RunResult runGame(const std::string& dataDir, const std::string& netTime,
                         const std::string& args, Terminal terminal = Terminal::DebugLog) {
    return runCommand(gameCommand(dataDir, netTime, args, terminal));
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
