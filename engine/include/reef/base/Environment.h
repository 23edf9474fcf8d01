// Reading the process environment.
#pragma once

#include <cstdlib>
#include <string>

namespace reef {

/// The value of the environment variable `name`, or empty text when it is not set.
inline std::string environmentVariable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace reef
