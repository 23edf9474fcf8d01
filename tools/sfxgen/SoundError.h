// The one error sfxgen reports: a source it cannot turn into a sound, and why.
#pragma once

#include <stdexcept>
#include <string>

namespace sfxgen {

/// A problem with a sound source; the message names the file, the place in it and the problem.
class SoundError : public std::runtime_error {
public:
    explicit SoundError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace sfxgen
