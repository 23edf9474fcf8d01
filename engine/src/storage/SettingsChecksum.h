// The checksum kept beside every stored value: it covers the key, the value's
// type and its bytes, so that a byte changed anywhere in a row (and missed by
// SQLite's own checks) makes the row read as missing instead of as a wrong value.
#pragma once

#include <cstdint>
#include <string_view>

struct sqlite3_stmt;

namespace reef {

/// The checksum of `key` and the value in column `valueColumn` of `row`.
int64_t settingsChecksum(std::string_view key, sqlite3_stmt* row, int valueColumn);
int64_t settingsChecksum(std::string_view key, int64_t value);
int64_t settingsChecksum(std::string_view key, double value);
int64_t settingsChecksum(std::string_view key, std::string_view text);

/// The key in column `column` of `row`, byte for byte (a damaged key need not be UTF-8).
std::string_view keyColumn(sqlite3_stmt* row, int column);

}  // namespace reef
