#include "reef/storage/SettingsStore.h"

#include <sqlite3.h>

#include "reef/base/Log.h"
#include "reef/io/FileUtils.h"
#include "storage/SettingsChecksum.h"
#include "storage/SettingsFile.h"
#include "storage/WalCheckpointer.h"

namespace reef {

namespace {

/// Write-ahead log pages before the background thread copies them back (about 1 MB).
constexpr int kCheckpointPages = 250;

// A function-local static is built on first use, so the holder exists however early another static
// object asks for the store.
std::unique_ptr<SettingsStore>& instance() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

// Returns null when there is no database or the SQL does not compile. The methods test their
// statement for null, so a failed open turns writes into no-ops and reads into defaults.
sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    // SQLITE_PREPARE_PERSISTENT tells SQLite that the statement will live long, so it avoids using
    // up the connection's small pool of lookaside memory.
    if (db && sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
                  SQLITE_OK) {
        log("SettingsStore: cannot prepare \"%s\" (%s)", sql, sqlite3_errmsg(db));
    }
    return statement;
}

// Runs after every commit on the frame thread's connection; replaces SQLite's own
// checkpoint-on-commit, which would copy and sync on the committing thread.
int onCommit(void* checkpointer, sqlite3*, const char*, int pagesInLog) {
    // The count is the length of the whole log, not of this commit: at 999 pages nothing happens,
    // at 1000 a checkpoint is requested, and later commits keep asking until the log starts over.
    if (pagesInLog >= kCheckpointPages)
        static_cast<WalCheckpointer*>(checkpointer)->request();
    // An error returned here would make the committing statement report failure although its data
    // is already committed.
    return SQLITE_OK;
}

bool isUsableKey(const char* key) {
    if (key && *key)
        return true;
    log("SettingsStore: ignoring %s key", key ? "an empty" : "a null");
    return false;
}

}  // namespace

// Opens the settings file on the first call, and again on the first call after resetInstance().
// The holder keeps ownership, so callers must not delete the pointer.
SettingsStore* SettingsStore::getInstance() {
    if (!instance()) {
        std::string path = FileUtils::getInstance()->getWritablePath() + "/settings.sqlite";
        instance().reset(new SettingsStore(std::move(path)));
    }
    return instance().get();
}

// Closes the database by destroying the store. Pointers obtained earlier from getInstance() dangle
// afterwards.
void SettingsStore::resetInstance() {
    instance().reset();
}

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {
    OpenedSettings opened = openSettingsFile(path_);
    db_ = opened.db;
    onDisk_ = opened.onDisk;
    readOnly_ = opened.readOnly;
    if (onDisk_) {
        if (sqlite3* second = openSettingsConnection(path_)) {
            checkpointer_ = std::make_unique<WalCheckpointer>(second, path_);
            sqlite3_wal_hook(db_, onCommit, checkpointer_.get());
        } else {
            log("SettingsStore: checkpoints of %s will run on the writing thread", path_.c_str());
        }
    }
    select_ = prepare(db_, "SELECT value, checksum FROM settings WHERE key = ?1");
    upsert_ = prepare(db_,
                      "INSERT INTO settings (key, value, checksum) VALUES (?1, ?2, ?3) "
                      "ON CONFLICT (key) DO UPDATE SET value = excluded.value, "
                      "checksum = excluded.checksum");
    delete_ = prepare(db_, "DELETE FROM settings WHERE key = ?1");
    unsavedValue_ = prepare(db_, "SELECT ?1");
}

SettingsStore::~SettingsStore() {
    for (sqlite3_stmt* statement : {select_, upsert_, delete_, unsavedValue_})
        sqlite3_finalize(statement);
    // The checkpointer's connection closes first, so that this one, closing last, copies
    // the log back into the file and removes it.
    checkpointer_.reset();
    sqlite3_close(db_);
}

int SettingsStore::execute(sqlite3_stmt* statement) {
    int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code;
}

namespace {

void bindValue(sqlite3_stmt* statement, int index, const std::string& key,
               const std::variant<int64_t, double, std::string>& value, int64_t& checksum) {
    if (const auto* integer = std::get_if<int64_t>(&value)) {
        sqlite3_bind_int64(statement, index, *integer);
        checksum = settingsChecksum(key, *integer);
    } else if (const auto* real = std::get_if<double>(&value)) {
        sqlite3_bind_double(statement, index, *real);
        checksum = settingsChecksum(key, *real);
    } else {
        const auto& text = std::get<std::string>(value);
        sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        checksum = settingsChecksum(key, text);
    }
}

}  // namespace

bool SettingsStore::writeOne(const std::string& key, const std::optional<Value>& value) {
    sqlite3_stmt* statement = value ? upsert_ : delete_;
    if (!statement)
        return false;
    sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (value) {
        int64_t checksum = 0;
        bindValue(statement, 2, key, *value, checksum);
        sqlite3_bind_int64(statement, 3, checksum);
    }
    return execute(statement) == SQLITE_DONE;
}

bool SettingsStore::writeUnsaved() {
    // One change commits on its own; several (kept while writes failed) commit together.
    bool together = unsaved_.size() > 1;
    bool written =
        !together || sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (auto entry = unsaved_.begin(); written && entry != unsaved_.end(); ++entry)
        written = writeOne(entry->first, entry->second);
    if (together && written)
        written = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!written) {
        writeError_ = sqlite3_errmsg(db_);  // before a rollback replaces it
        if (!sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    size_t count = unsaved_.size();
    unsaved_.clear();
    unflushed_ = true;
    if (failing_) {
        logWarning("SettingsStore: %s takes writes again; stored the %zu settings kept in memory",
                   path_.c_str(), count);
        setFailing(false);
    }
    return true;
}

void SettingsStore::checkpointNow() {
    // Copies the log back and empties it, which frees its space for the next commit.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

bool SettingsStore::storeUnsaved(const std::string& key) {
    if (writeUnsaved())
        return true;
    // A first failure may be a log that has grown into the end of the disk's space: emptying
    // it may let the commit through. While failing, each set tries once, without the sync.
    if (!failing_ && onDisk_) {
        checkpointNow();
        if (writeUnsaved())
            return true;
    }
    if (!failing_) {
        logWarning(
            "SettingsStore: cannot store \"%s\" in %s (%s); keeping the settings in memory and "
            "storing them again as soon as the file takes a write",
            key.c_str(), path_.c_str(), writeError_.c_str());
        setFailing(true);
    }
    return false;
}

void SettingsStore::setFailing(bool failing) {
    failing_ = failing;
    if (failureListener_)
        failureListener_(failing);
}

bool SettingsStore::change(const char* key, std::optional<Value> value) {
    if (!isUsableKey(key) || !upsert_ || !delete_)
        return false;
    unsaved_[key] = std::move(value);
    return storeUnsaved(key);
}

bool SettingsStore::checkpoint() {
    if (unsaved_.empty()) {
        if (checkpointer_)
            checkpointer_->request();
        return true;
    }
    if (onDisk_)
        checkpointNow();
    return writeUnsaved();
}

sqlite3_stmt* SettingsStore::lookUp(const char* key) {
    if (!isUsableKey(key) || !select_)
        return nullptr;
    if (auto kept = unsaved_.find(key); kept != unsaved_.end()) {
        if (!kept->second || !unsavedValue_)
            return nullptr;
        // Bound and selected, the value converts between types as the file's would.
        int64_t checksum = 0;
        bindValue(unsavedValue_, 1, kept->first, *kept->second, checksum);
        return sqlite3_step(unsavedValue_) == SQLITE_ROW ? unsavedValue_ : nullptr;
    }
    sqlite3_bind_text(select_, 1, key, -1, SQLITE_STATIC);
    int code = sqlite3_step(select_);
    // A row that fails its checksum (set aside at open unless the file is read-only) is absent.
    if (code == SQLITE_ROW) {
        bool sound = sqlite3_column_type(select_, 0) != SQLITE_NULL &&
                     sqlite3_column_int64(select_, 1) == settingsChecksum(key, select_, 0);
        return sound ? select_ : nullptr;
    }
    if (code != SQLITE_DONE) {
        logWarning("SettingsStore: cannot read \"%s\" from %s (%s); using the default", key,
                   path_.c_str(), sqlite3_errmsg(db_));
    }
    return nullptr;
}

template <typename T, typename Read>
T SettingsStore::read(const char* key, T defaultValue, Read readColumn) {
    sqlite3_stmt* found = lookUp(key);
    T result = found ? readColumn(found) : std::move(defaultValue);
    for (sqlite3_stmt* statement : {select_, unsavedValue_}) {
        if (statement) {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        }
    }
    return result;
}

// Any nonzero integer counts as true. A stored real is truncated first, so 0.5 becomes 0 and reads
// as false.
bool SettingsStore::getBoolForKey(const char* key, bool defaultValue) {
    return read(key, defaultValue,
                [](sqlite3_stmt* row) { return sqlite3_column_int64(row, 0) != 0; });
}

int SettingsStore::getIntegerForKey(const char* key, int defaultValue) {
    return read(key, defaultValue, [](sqlite3_stmt* row) { return sqlite3_column_int(row, 0); });
}

// Floats are stored widened to double, which is exact, so 0.1f comes back as 0.1f;
// getDoubleForKey() on that key gives about 0.100000001.
float SettingsStore::getFloatForKey(const char* key, float defaultValue) {
    return read(key, defaultValue, [](sqlite3_stmt* row) {
        return static_cast<float>(sqlite3_column_double(row, 0));
    });
}

double SettingsStore::getDoubleForKey(const char* key, double defaultValue) {
    return read(key, defaultValue, [](sqlite3_stmt* row) { return sqlite3_column_double(row, 0); });
}

std::string SettingsStore::getStringForKey(const char* key, const std::string& defaultValue) {
    return read(key, defaultValue, [](sqlite3_stmt* row) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        // The arguments rely on `text` being fetched first: that call may convert a number to
        // text, and the byte count then describes the converted form.
        return std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, 0)));
    });
}

bool SettingsStore::setBoolForKey(const char* key, bool value) {
    return change(key, int64_t{value});
}
bool SettingsStore::setIntegerForKey(const char* key, int value) {
    return change(key, int64_t{value});
}
bool SettingsStore::setFloatForKey(const char* key, float value) {
    return change(key, double{value});
}
bool SettingsStore::setDoubleForKey(const char* key, double value) {
    return change(key, value);
}
bool SettingsStore::setStringForKey(const char* key, const std::string& value) {
    return change(key, value);
}

// Applies the same test as the getters, so a row with a bad checksum counts as missing.
bool SettingsStore::hasKey(const char* key) {
    return read(key, false, [](sqlite3_stmt*) { return true; });
}

bool SettingsStore::removeKey(const char* key) {
    return change(key, std::nullopt);
}

void SettingsStore::flush() {
    if (!unflushed_ || !onDisk_)
        return;
    // Every committed write is in the log or in the file (which a checkpoint syncs before
    // the log may be reused), so one sync of the log makes all of them durable. The log
    // stays open between transactions, and SQLite synced its folder entry when it wrote the
    // log's first header.
    sqlite3_file* journal = nullptr;
    int code = sqlite3_file_control(db_, "main", SQLITE_FCNTL_JOURNAL_POINTER, &journal);
    if (code == SQLITE_OK && journal && journal->pMethods) {
        code = journal->pMethods->xSync(journal, SQLITE_SYNC_NORMAL);
    }
    if (code != SQLITE_OK) {
        logWarning(
            "SettingsStore: cannot sync %s (%s); the last settings may not survive a power loss",
            path_.c_str(), sqlite3_errstr(code));
        return;
    }
    unflushed_ = false;
}

}  // namespace reef
