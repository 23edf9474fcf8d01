// The one error of the scene tools: a message that names the file and the place.
#pragma once

#include <stdexcept>
#include <string>

namespace scenec {

class SceneSourceError : public std::runtime_error {
public:
    explicit SceneSourceError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace scenec
