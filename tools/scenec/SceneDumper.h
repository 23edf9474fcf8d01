// Turns a binary scene file back into its text source, for inspection and
// for the round-trip check: compiling the dump gives the same bytes.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>

namespace scenec {

/// The source of `file` with keys in their natural order; throws SceneSourceError
/// with the reader's message when the file is not valid.
nlohmann::ordered_json dumpScene(std::span<const uint8_t> file);

}  // namespace scenec
