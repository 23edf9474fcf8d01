// Opening the settings file: checking that it is ours and sound, creating it
// when it is new, and moving a file that cannot be used out of the way.
#pragma once

#include <string>

struct sqlite3;

namespace reef {

struct OpenedSettings {
    sqlite3* db = nullptr;
    /// False when no file could be used and `db` is an in-memory database.
    bool onDisk = false;
    /// True when `db` is an in-memory copy of a healthy file that cannot be written.
    bool readOnly = false;
};

/// Opens `path` in WAL mode with the settings schema, giving an older file's rows their
/// checksums and setting rows that fail theirs aside (table settings_damaged). A file that is
/// not a sound settings database is renamed with a timestamp suffix (with its -wal and -shm
/// files) and a new one created. A healthy file that cannot be written is copied into memory
/// and left untouched; a file that cannot be read, or is in use, is left where it is and the
/// store lives in memory. Every such step is logged.
OpenedSettings openSettingsFile(const std::string& path);

/// Opens a second connection to a file that openSettingsFile() has prepared and reads it once;
/// null (logged) when it cannot.
sqlite3* openSettingsConnection(const std::string& path);

}  // namespace reef
