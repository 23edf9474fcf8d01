/*
 * Judges from environment variables and file entries alone, without opening a device, and stops at
 * the first sign of sound. The lookups use error codes, so a folder that does not exist means no
 * instead of an exception.
 */
#include "AudioProbe.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace AudioProbe {
namespace {

namespace fs = std::filesystem;

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

bool soundServerRuns() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime)
        return false;
    std::error_code error;
    return fs::exists(fs::path(runtime) / "pulse" / "native", error) ||
           fs::exists(fs::path(runtime) / "pipewire-0", error);
}

bool soundCardPresent() {
    std::error_code error;
    for (fs::directory_iterator it("/dev/snd", error), end; !error && it != end;
         it.increment(error)) {
        // Tests for a prefix: "pcmC0D0p" counts, "controlC0" does not.
        if (it->path().filename().string().rfind("pcm", 0) == 0)
            return true;
    }
    return false;
}

}  // namespace

bool deviceLikely() {
    return isSet("SDL_AUDIODRIVER") || isSet("PULSE_SERVER") || soundServerRuns() ||
           soundCardPresent();
}

}  // namespace AudioProbe
