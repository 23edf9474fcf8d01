#include "reef/base/Check.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "reef/base/Log.h"

namespace reef {
namespace {

#ifdef REEF_CHECKS_FATAL
bool checksFatal = true;
#else
bool checksFatal = false;
#endif

}  // namespace

bool reportFailedCheck(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    log("check failed: %s", buffer);
    if (checksFatal) {
        // The log sink may be a test's capture: say it where a dying process is read too.
        std::fprintf(stderr, "check failed: %s\n", buffer);
        std::abort();
    }
    return false;
}

bool areChecksFatal() {
    return checksFatal;
}

bool setChecksFatal(bool fatal) {
    return std::exchange(checksFatal, fatal);
}

}  // namespace reef
