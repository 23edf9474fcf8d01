// What the fuzz targets share: a private scratch folder on a memory file system,
// files written there, and a failed check that libFuzzer records as a crash.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace fuzz_support {

/// A new folder for this process on /dev/shm when there is one (file I/O stays in memory).
/// Runs that end in a finding leave theirs behind; those whose process is gone go here.
inline std::filesystem::path freshScratchFolder(const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path base =
        fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string prefix = "fishing-fuzz-" + name + "-";
    for (const auto& entry : fs::directory_iterator(base, error)) {
        std::string leaf = entry.path().filename().string();
        if (!leaf.starts_with(prefix))
            continue;
        auto owner = static_cast<pid_t>(std::atol(leaf.c_str() + prefix.size()));
        if (owner > 0 && kill(owner, 0) != 0 && errno == ESRCH)
            fs::remove_all(entry.path(), error);
    }
    fs::path dir = base / (prefix + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

/// This process's scratch folder (made at the first call), removed when the process exits.
inline const std::filesystem::path& scratchFolder(const std::string& name) {
    static const std::filesystem::path folder = freshScratchFolder(name);
    // Registered once the path exists, so that it runs before the path is destroyed.
    [[maybe_unused]] static const bool removedAtExit =
        (std::atexit([] {
             std::error_code ignored;
             std::filesystem::remove_all(folder, ignored);
         }),
         true);
    return folder;
}

inline void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// Stops the run as a finding when `condition` is false.
inline void check(bool condition, const char* what) {
    if (condition)
        return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

}  // namespace fuzz_support
