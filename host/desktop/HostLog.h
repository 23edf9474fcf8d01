// Where the desktop host sends the engine's log. Every line of every level goes to the
// debug log file `fishing.log` in the data folder, which is moved to `fishing.log.1` when it
// would pass its bound (1 MiB, or FISHING_LOG_MAX_BYTES), so the two hold at most twice the
// bound. Lines from before the folder is known are kept (up to the bound) and written when
// the file opens. The terminal (standard error) shows what a player needs, the warnings and
// the notices, or every line with --verbose or FISHING_LOG=debug.
#pragma once

#include <cstdio>
#include <mutex>
#include <string>

#include "reef/base/Log.h"

class HostLog {
public:
    static constexpr const char* kFileName = "fishing.log";
    static constexpr long long kDefaultMaxBytes = 1 << 20;

    /// Becomes the engine's log sink; reads FISHING_LOG and FISHING_LOG_MAX_BYTES.
    HostLog();
    /// Closes the file and gives the engine back its previous sink.
    ~HostLog();
    HostLog(const HostLog&) = delete;
    HostLog& operator=(const HostLog&) = delete;

    void setVerbose(bool verbose);
    /// Opens the debug log file in `folder` and writes the lines kept so far. Without a
    /// writable file the lines go to the terminal's choice only (with a debug line saying so).
    void openFile(const std::string& folder);
    /// Forgets the lines kept for the file: another copy of the game writes it.
    void dropKept();

private:
    void write(reef::LogLevel level, const std::string& message);
    void writeToFile(const std::string& line);
    void rotate();
    /// FISHING_LOG and FISHING_LOG_MAX_BYTES.
    void readSettings();

    std::mutex mutex_;
    reef::LevelledLogSink previous_;
    bool verbose_ = false;
    long long maxBytes_ = kDefaultMaxBytes;
    std::string path_;
    std::FILE* file_ = nullptr;
    long long fileBytes_ = 0;
    bool keeping_ = true;
    std::string kept_;
};
