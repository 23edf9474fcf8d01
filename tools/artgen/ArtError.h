// The one error of the art generator: a message that names the file, the place and the problem.
#pragma once

#include <stdexcept>
#include <string>

namespace artgen {

class ArtError : public std::runtime_error {
public:
    explicit ArtError(const std::string& message) : std::runtime_error(message) {}
};

/// An error whose message already starts with its place ("file: pictures[2] draw[0] (rect)"),
/// so that outer places do not prefix it again.
class PlacedArtError : public ArtError {
public:
    explicit PlacedArtError(const std::string& message) : ArtError(message) {}
};

}  // namespace artgen
