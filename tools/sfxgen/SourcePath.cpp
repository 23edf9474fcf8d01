/*
 * Builds the places shown in error messages, adding one key or index at a time to the path so far.
 */
#include "SourcePath.h"

namespace sfxgen {

std::string childPath(std::string_view path, std::string_view key) {
    std::string result(path);
    // The root's path is empty, so its members get no leading dot.
    if (!result.empty()) {
        result += '.';
    }
    return result.append(key);
}

std::string elementPath(std::string_view path, size_t index) {
    return std::string(path) + "[" + std::to_string(index) + "]";
}

std::string placedProblem(std::string_view file, std::string_view path, std::string_view problem) {
    std::string message(file);
    message += ": ";
    if (!path.empty()) {
        message.append(path).append(": ");
    }
    return message.append(problem);
}

}  // namespace sfxgen
