#include "storage/SettingsFile.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

#include "reef/base/Log.h"

namespace reef {
namespace fs = std::filesystem;

namespace {

/// "FiSh": marks the file as this game's settings, so a stranger's database is never taken.
constexpr int kApplicationId = 0x46695368;
constexpr int kSchemaVersion = 1;
/// Start-up may wait this long for another program's short lock.
constexpr int kOpenBusyMilliseconds = 2000;
/// A write waits at most this long for a lock held for a moment, rather than losing the value:
/// a checkpoint that reads the log index while a write updates it briefly takes the writer's
/// lock to read it again, and another program may hold it for one transaction.
constexpr int kWriteBusyMilliseconds = 10;
/// The expected settings columns as "name:type:primary key", in order.
constexpr const char* kSettingsColumns = "key:TEXT:1,value::0";
constexpr const char* kSidecars[] = {"-wal", "-shm"};

const std::string kCreateSchema =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA application_id = " +
    std::to_string(kApplicationId) + ";PRAGMA user_version = " + std::to_string(kSchemaVersion);

/// Why a file could not be used.
struct Problem {
    /// Another program holds the file: it may be fine, so it is left where it is.
    bool inUse = false;
    std::string reason;
};

Problem problemFrom(sqlite3* db, int code) {
    int primary = code & 0xff;
    return {primary == SQLITE_BUSY || primary == SQLITE_LOCKED,
            db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

/// Runs a statement that yields one value (or none) and reads it as text.
std::optional<Problem> queryText(sqlite3* db, const char* sql, std::string& result) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            result = text ? reinterpret_cast<const char*>(text) : "";
            code = SQLITE_OK;
        } else if (code == SQLITE_DONE) {
            result.clear();
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    if (code != SQLITE_OK)
        return problemFrom(db, code);
    return std::nullopt;
}

std::optional<Problem> queryInt(sqlite3* db, const char* sql, int& result) {
    std::string text;
    auto problem = queryText(db, sql, text);
    if (!problem)
        result = std::atoi(text.c_str());
    return problem;
}

std::optional<Problem> execute(sqlite3* db, const std::string& sql) {
    int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (code == SQLITE_OK)
        return std::nullopt;
    Problem problem = problemFrom(db, code);
    if (!sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return problem;
}

std::optional<Problem> checkOrCreateInTransaction(sqlite3* db) {
    int applicationId = 0, version = 0, objects = 0;
    if (auto problem = queryInt(db, "PRAGMA application_id", applicationId))
        return problem;
    if (auto problem = queryInt(db, "PRAGMA user_version", version))
        return problem;
    if (auto problem = queryInt(db, "SELECT count(*) FROM sqlite_master", objects))
        return problem;
    if (applicationId == 0 && version == 0 && objects == 0)
        return execute(db, kCreateSchema);

    if (applicationId != kApplicationId)
        return Problem{false, "it is not a settings file of ours"};
    if (version != kSchemaVersion) {
        return Problem{false, "its layout version is " + std::to_string(version) + ", not " +
                                  std::to_string(kSchemaVersion)};
    }
    std::string columns;
    if (auto problem = queryText(db,
                                 "SELECT group_concat(name || ':' || type || ':' || pk) FROM "
                                 "(SELECT * FROM pragma_table_info('settings') ORDER BY cid)",
                                 columns)) {
        return problem;
    }
    if (columns != kSettingsColumns)
        return Problem{false, "its settings table is not ours"};
    // Not quick_check: it passes sound pages whose keys are out of order, where lookups miss
    // stored keys and writes add a second row for a key. The file is a few pages long.
    std::string check;
    if (auto problem = queryText(db, "PRAGMA integrity_check", check))
        return problem;
    if (check != "ok")
        return Problem{false, "it is damaged: " + check};
    return std::nullopt;
}

/// Checks a file that has content without changing a byte of it; an empty file gets the schema.
/// One transaction holds both, so two copies of the game starting at once cannot both create.
std::optional<Problem> checkOrCreateSchema(sqlite3* db) {
    if (auto problem = execute(db, "BEGIN IMMEDIATE"))
        return problem;
    if (auto problem = checkOrCreateInTransaction(db)) {
        execute(db, "ROLLBACK");
        return problem;
    }
    return execute(db, "COMMIT");
}

struct Attempt {
    sqlite3* db = nullptr;
    Problem problem;
};

Attempt attemptOpen(const std::string& path) {
    sqlite3* db = nullptr;
    int code =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&db](Problem problem) {
        sqlite3_close(db);
        return Attempt{nullptr, std::move(problem)};
    };
    if (code != SQLITE_OK)
        return fail(problemFrom(db, code));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kOpenBusyMilliseconds);
    if (sqlite3_db_readonly(db, "main") == 1)
        return fail({false, "it cannot be written"});
    if (auto problem = execute(db, "PRAGMA synchronous = NORMAL"))
        return fail(*problem);
    if (auto problem = checkOrCreateSchema(db))
        return fail(*problem);
    // Only now that the file is known to be ours may its journal mode change.
    std::string mode;
    if (auto problem = queryText(db, "PRAGMA journal_mode = WAL", mode))
        return fail(*problem);
    if (mode != "wal")
        return fail({false, "it cannot keep a write-ahead log"});
    sqlite3_busy_timeout(db, kWriteBusyMilliseconds);
    return {db, {}};
}

bool exists(const std::string& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

bool anyExists(const std::string& path) {
    return exists(path) || exists(path + kSidecars[0]) || exists(path + kSidecars[1]);
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

/// Renames the file and its -wal and -shm files to one free timestamped name; returns that
/// name, or "" with `error` set. The journal files go first: a new file must never meet the
/// old file's write-ahead log, which would be replayed into it.
std::string moveAside(const std::string& path, std::string& error) {
    std::string base = path + ".bad-" + timestamp();
    std::string target = base;
    for (int n = 2; anyExists(target); ++n)
        target = base + "-" + std::to_string(n);
    for (std::string suffix : {kSidecars[0], kSidecars[1], ""}) {
        if (!exists(path + suffix))
            continue;
        std::error_code code;
        fs::rename(path + suffix, target + suffix, code);
        if (code) {
            error = code.message();
            return "";
        }
    }
    return target;
}

OpenedSettings inMemory(const std::string& why) {
    log("SettingsStore: %s; the settings of this run are kept in memory only", why.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK || checkOrCreateSchema(db)) {
        log("SettingsStore: cannot make an in-memory store (%s); settings keep their defaults",
            sqlite3_errmsg(db));
        sqlite3_close(db);
        db = nullptr;
    }
    return {db, false};
}

}  // namespace

OpenedSettings openSettingsFile(const std::string& path) {
    if (!exists(path) && anyExists(path)) {
        std::string error;
        std::string target = moveAside(path, error);
        if (target.empty()) {
            return inMemory("cannot move aside the journal left without " + path + " (" + error +
                            ")");
        }
        log("SettingsStore: moved the journal left without %s to %s", path.c_str(), target.c_str());
    }
    Attempt attempt = attemptOpen(path);
    if (attempt.db)
        return {attempt.db, true};
    const std::string& reason = attempt.problem.reason;
    if (attempt.problem.inUse)
        return inMemory(path + " is in use (" + reason + ")");
    if (!exists(path))
        return inMemory("cannot create " + path + " (" + reason + ")");

    std::string error;
    std::string target = moveAside(path, error);
    if (target.empty()) {
        return inMemory("cannot use " + path + " (" + reason + ") nor move it aside (" + error +
                        ")");
    }
    log("SettingsStore: cannot use %s (%s); moved it to %s and starting with empty settings",
        path.c_str(), reason.c_str(), target.c_str());
    attempt = attemptOpen(path);
    if (attempt.db)
        return {attempt.db, true};
    return inMemory("cannot create " + path + " (" + attempt.problem.reason + ")");
}

sqlite3* openSettingsConnection(const std::string& path) {
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // The first read opens the log and its index; done here, it cannot collide with a write.
    if (code == SQLITE_OK) {
        code = sqlite3_exec(db, "PRAGMA synchronous = NORMAL; SELECT count(*) FROM sqlite_master",
                            nullptr, nullptr, nullptr);
    }
    if (code != SQLITE_OK) {
        log("SettingsStore: cannot open a second connection to %s (%s)", path.c_str(),
            sqlite3_errmsg(db));
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

}  // namespace reef
