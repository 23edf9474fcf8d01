/*
 * Computes a 64-bit checksum for a settings row by hashing the key's length, the key, a one-letter
 * type tag and the value's bytes, in that order. The row overload picks the tag from the column's
 * SQLite type and hands on to the typed overloads. Stored checksums depend on this order and on
 * the tags, so changing either makes existing rows fail.
 */
#include "storage/SettingsChecksum.h"

#include <sqlite3.h>

#include <cstring>

namespace reef {
namespace {

// FNV-1a, 64 bits: each step is a bijection of the state, so any single changed byte
// always changes the result.
class Fnv {
public:
    void add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash_ ^= bytes[i];
            hash_ *= 0x100000001b3ULL;
        }
    }
    void add(char tag) { add(&tag, 1); }
    template <typename T>
    void addLittleEndian(T value) {
        uint64_t bits = 0;
        // Copies the bit pattern, not the numeric value, so 0.0 and -0.0 hash differently.
        std::memcpy(&bits, &value, sizeof value);
        for (int i = 0; i < 8; ++i)
            add(static_cast<char>((bits >> (8 * i)) & 0xff));
    }
    int64_t result() const { return static_cast<int64_t>(hash_); }

private:
    uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// The length goes first to keep key and value apart: key "a" with text "tb" and key "at" with text
// "b" would otherwise both hash the bytes "attb".
Fnv withKey(std::string_view key) {
    Fnv fnv;
    uint64_t size = key.size();
    fnv.addLittleEndian(size);
    fnv.add(key.data(), key.size());
    return fnv;
}

}  // namespace

int64_t settingsChecksum(std::string_view key, int64_t value) {
    Fnv fnv = withKey(key);
    fnv.add('i');
    fnv.addLittleEndian(value);
    return fnv.result();
}

int64_t settingsChecksum(std::string_view key, double value) {
    Fnv fnv = withKey(key);
    // The tag differs from the integer one, so a value whose type changed fails even if its eight
    // bytes are the same.
    fnv.add('r');
    fnv.addLittleEndian(value);
    return fnv.result();
}

int64_t settingsChecksum(std::string_view key, std::string_view text) {
    Fnv fnv = withKey(key);
    fnv.add('t');
    fnv.add(text.data(), text.size());
    return fnv.result();
}

int64_t settingsChecksum(std::string_view key, sqlite3_stmt* row, int valueColumn) {
    switch (sqlite3_column_type(row, valueColumn)) {
        case SQLITE_INTEGER:
            return settingsChecksum(key,
                                    static_cast<int64_t>(sqlite3_column_int64(row, valueColumn)));
        case SQLITE_FLOAT:
            return settingsChecksum(key, sqlite3_column_double(row, valueColumn));
        case SQLITE_TEXT: {
            // Fetched before the byte count, so that the count belongs to the UTF-8 form. The
            // explicit length also covers text with zero bytes inside.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, valueColumn));
            return settingsChecksum(
                key, std::string_view(text,
                                      static_cast<size_t>(sqlite3_column_bytes(row, valueColumn))));
        }
        default: {
            // The store writes neither blobs nor NULL; such a row only ever comes from outside.
            Fnv fnv = withKey(key);
            fnv.add('x');
            // For NULL, SQLite gives a null pointer and size 0, so add reads nothing and the hash
            // covers just the key and tag.
            const void* blob = sqlite3_column_blob(row, valueColumn);
            fnv.add(blob, static_cast<size_t>(sqlite3_column_bytes(row, valueColumn)));
            return fnv.result();
        }
    }
}

// The view points into SQLite's own memory: it is valid only until the statement is stepped, reset
// or finalized, so copy the key to keep it longer.
std::string_view keyColumn(sqlite3_stmt* row, int column) {
    const void* bytes = sqlite3_column_blob(row, column);
    int size = sqlite3_column_bytes(row, column);
    if (!bytes || size <= 0)
        return {};
    return {static_cast<const char*>(bytes), static_cast<size_t>(size)};
}

}  // namespace reef
