#include "reef/storage/SettingsStore.h"

#include <sqlite3.h>

#include "reef/base/Log.h"
#include "reef/io/FileUtils.h"
#include "storage/SettingsChecksum.h"
#include "storage/SettingsFile.h"
#include "storage/WalCheckpointer.h"

namespace reef {

namespace {

/// Write-ahead log pages before the background thread copies them back (about 4 MB).
constexpr int kCheckpointPages = 1000;

std::unique_ptr<SettingsStore>& instance() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (db && sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
                  SQLITE_OK) {
        log("SettingsStore: cannot prepare \"%s\" (%s)", sql, sqlite3_errmsg(db));
    }
    return statement;
}

// Runs after every commit on the frame thread's connection; replaces SQLite's own
// checkpoint-on-commit, which would copy and sync on the committing thread.
int onCommit(void* checkpointer, sqlite3*, const char*, int pagesInLog) {
    if (pagesInLog >= kCheckpointPages)
        static_cast<WalCheckpointer*>(checkpointer)->request();
    return SQLITE_OK;
}

bool isUsableKey(const char* key) {
    if (key && *key)
        return true;
    log("SettingsStore: ignoring %s key", key ? "an empty" : "a null");
    return false;
}

}  // namespace

SettingsStore* SettingsStore::getInstance() {
    if (!instance()) {
        std::string path = FileUtils::getInstance()->getWritablePath() + "/settings.sqlite";
        instance().reset(new SettingsStore(std::move(path)));
    }
    return instance().get();
}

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
}

SettingsStore::~SettingsStore() {
    for (sqlite3_stmt* statement : {select_, upsert_, delete_})
        sqlite3_finalize(statement);
    // The checkpointer's connection closes first, so that this one, closing last, copies
    // the log back into the file and removes it.
    checkpointer_.reset();
    sqlite3_close(db_);
}

bool SettingsStore::execute(sqlite3_stmt* statement, const char* key, const char* action) {
    int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (code == SQLITE_DONE)
        return true;
    logWarning("SettingsStore: cannot %s \"%s\" in %s (%s)", action, key, path_.c_str(),
               sqlite3_errmsg(db_));
    return false;
}

void SettingsStore::write(const char* key, const Value& value) {
    if (!isUsableKey(key) || !upsert_)
        return;
    sqlite3_bind_text(upsert_, 1, key, -1, SQLITE_STATIC);
    int64_t checksum = 0;
    if (const auto* integer = std::get_if<int64_t>(&value)) {
        sqlite3_bind_int64(upsert_, 2, *integer);
        checksum = settingsChecksum(key, *integer);
    } else if (const auto* real = std::get_if<double>(&value)) {
        sqlite3_bind_double(upsert_, 2, *real);
        checksum = settingsChecksum(key, *real);
    } else {
        const auto& text = std::get<std::string>(value);
        sqlite3_bind_text64(upsert_, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        checksum = settingsChecksum(key, text);
    }
    sqlite3_bind_int64(upsert_, 3, checksum);
    if (execute(upsert_, key, "store"))
        unflushed_ = true;
}

bool SettingsStore::lookUp(const char* key) {
    if (!isUsableKey(key) || !select_)
        return false;
    sqlite3_bind_text(select_, 1, key, -1, SQLITE_STATIC);
    int code = sqlite3_step(select_);
    // A row that fails its checksum (set aside at open unless the file is read-only) is absent.
    if (code == SQLITE_ROW) {
        return sqlite3_column_type(select_, 0) != SQLITE_NULL &&
               sqlite3_column_int64(select_, 1) == settingsChecksum(key, select_, 0);
    }
    if (code != SQLITE_DONE) {
        logWarning("SettingsStore: cannot read \"%s\" from %s (%s); using the default", key,
                   path_.c_str(), sqlite3_errmsg(db_));
    }
    return false;
}

template <typename T, typename Read>
T SettingsStore::read(const char* key, T defaultValue, Read readColumn) {
    T result = lookUp(key) ? readColumn(select_) : std::move(defaultValue);
    if (select_) {
        sqlite3_reset(select_);
        sqlite3_clear_bindings(select_);
    }
    return result;
}

bool SettingsStore::getBoolForKey(const char* key, bool defaultValue) {
    return read(key, defaultValue,
                [](sqlite3_stmt* row) { return sqlite3_column_int64(row, 0) != 0; });
}

int SettingsStore::getIntegerForKey(const char* key, int defaultValue) {
    return read(key, defaultValue, [](sqlite3_stmt* row) { return sqlite3_column_int(row, 0); });
}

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
        return std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, 0)));
    });
}

void SettingsStore::setBoolForKey(const char* key, bool value) {
    write(key, int64_t{value});
}
void SettingsStore::setIntegerForKey(const char* key, int value) {
    write(key, int64_t{value});
}
void SettingsStore::setFloatForKey(const char* key, float value) {
    write(key, double{value});
}
void SettingsStore::setDoubleForKey(const char* key, double value) {
    write(key, value);
}
void SettingsStore::setStringForKey(const char* key, const std::string& value) {
    write(key, value);
}

bool SettingsStore::hasKey(const char* key) {
    return read(key, false, [](sqlite3_stmt*) { return true; });
}

void SettingsStore::removeKey(const char* key) {
    if (!isUsableKey(key) || !delete_)
        return;
    sqlite3_bind_text(delete_, 1, key, -1, SQLITE_STATIC);
    if (execute(delete_, key, "remove"))
        unflushed_ = true;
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
