#include "storage/SettingsFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "reef/base/AppIdentity.h"
#include "reef/base/Log.h"
#include "storage/SettingsChecksum.h"

namespace reef {
namespace fs = std::filesystem;

namespace {

/// 2 added a checksum to every row and the table of damaged rows; 1 is read and upgraded.
constexpr int kSchemaVersion = 2;
constexpr int kFirstSchemaVersion = 1;
/// Start-up may wait this long for another program's short lock.
constexpr int kOpenBusyMilliseconds = 2000;
/// A write waits at most this long for a lock held for a moment, rather than losing the value:
/// a checkpoint that reads the log index while a write updates it briefly takes the writer's
/// lock to read it again, and another program may hold it for one transaction.
constexpr int kWriteBusyMilliseconds = 10;
/// The expected settings columns as "name:type:primary key", in order, by layout version.
constexpr const char* kFirstSettingsColumns = "key:TEXT:1,value::0";
constexpr const char* kSettingsColumns = "key:TEXT:1,value::0,checksum:INTEGER:0";
constexpr const char* kSidecars[] = {"-wal", "-shm"};

constexpr const char* kCreateDamagedTable =
    "CREATE TABLE IF NOT EXISTS settings_damaged (key, value, checksum, found TEXT)";

std::string createSchema() {
    return "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value, checksum INTEGER) "
           "WITHOUT ROWID;" +
           std::string(kCreateDamagedTable) +
           ";PRAGMA application_id = " + std::to_string(appIdentity().settingsMark) +
           ";PRAGMA user_version = " + std::to_string(kSchemaVersion);
}

/// Why a file could not be used, and so what may be done with it.
struct Problem {
    enum class Kind {
        Damaged,     ///< it fails its checks: moved aside
        InUse,       ///< another program holds it: it may be fine, so it is left where it is
        Unreadable,  ///< the system refuses it (permissions, input/output): left where it is
        Full,        ///< its disk has no space left for a write: left where it is
    };
    Kind kind = Kind::Damaged;
    std::string reason;
};

bool isOutOfSpace(int systemError) {
    return systemError == ENOSPC || systemError == EFBIG || systemError == EDQUOT;
}

Problem problemFrom(sqlite3* db, int code) {
    std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    int systemError = db ? sqlite3_system_errno(db) : 0;
    if ((code & 0xff) == SQLITE_FULL ||
        ((code & 0xff) == SQLITE_IOERR && isOutOfSpace(systemError))) {
        return {Problem::Kind::Full,
                "no space is left for it on its disk: " +
                    std::string(std::strerror(systemError ? systemError : ENOSPC))};
    }
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return {Problem::Kind::InUse, reason};
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_SCHEMA:
        case SQLITE_ERROR:
        // What a file's own bytes can cause: lengths, kinds and counts it gets wrong.
        case SQLITE_TOOBIG:
        case SQLITE_RANGE:
        case SQLITE_MISMATCH:
        case SQLITE_CONSTRAINT:
            return {Problem::Kind::Damaged, reason};
        default:
            return {Problem::Kind::Unreadable, reason};
    }
}

Problem damaged(std::string reason) {
    return {Problem::Kind::Damaged, std::move(reason)};
}

/// Whether something is at `path`. A path that cannot be looked at (a folder on the way that
/// may not be entered) counts as absent: nothing is moved or created where nothing can be seen.
bool exists(const std::string& path) {
    std::error_code error;
    fs::file_type type = fs::symlink_status(path, error).type();
    return !error && type != fs::file_type::not_found && type != fs::file_type::none;
}

bool anyExists(const std::string& path) {
    return exists(path) || exists(path + kSidecars[0]) || exists(path + kSidecars[1]);
}

class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        code_ = prepared_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr);
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return statement_; }
    /// SQLITE_ROW, SQLITE_DONE or the failure (also of the statement's preparation).
    int step() { return code_ = prepared_ == SQLITE_OK ? sqlite3_step(statement_) : prepared_; }
    Problem problem() const { return problemFrom(db_, code_); }

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
    int prepared_;
    int code_;
};

/// Runs a statement that yields one value (or none) and reads it as text.
std::optional<Problem> queryText(sqlite3* db, const char* sql, std::string& result) {
    Statement statement(db, sql);
    int code = statement.step();
    if (code == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement.get(), 0);
        result = text ? reinterpret_cast<const char*>(text) : "";
        return std::nullopt;
    }
    if (code == SQLITE_DONE) {
        result.clear();
        return std::nullopt;
    }
    return statement.problem();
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

/// Checks that a file with content is a sound settings file of ours; sets its layout version.
std::optional<Problem> checkLayout(sqlite3* db, int& version) {
    int applicationId = 0;
    if (auto problem = queryInt(db, "PRAGMA application_id", applicationId))
        return problem;
    if (auto problem = queryInt(db, "PRAGMA user_version", version))
        return problem;
    if (applicationId != appIdentity().settingsMark)
        return damaged("it is not a settings file of ours");
    if (version != kSchemaVersion && version != kFirstSchemaVersion) {
        return damaged("its layout version is " + std::to_string(version) + ", not " +
                       std::to_string(kSchemaVersion));
    }
    std::string columns;
    if (auto problem = queryText(db,
                                 "SELECT group_concat(name || ':' || type || ':' || pk) FROM "
                                 "(SELECT * FROM pragma_table_info('settings') ORDER BY cid)",
                                 columns)) {
        return problem;
    }
    if (columns != (version == kSchemaVersion ? kSettingsColumns : kFirstSettingsColumns))
        return damaged("its settings table is not ours");
    // Not quick_check: it passes sound pages whose keys are out of order, where lookups miss
    // stored keys and writes add a second row for a key. The file is a few pages long.
    std::string check;
    if (auto problem = queryText(db, "PRAGMA integrity_check", check))
        return problem;
    if (check != "ok")
        return damaged("it is damaged: " + check);
    return std::nullopt;
}

bool isEmptyDatabase(sqlite3* db, std::optional<Problem>& problem) {
    int applicationId = 0, version = 0, objects = 0;
    problem = queryInt(db, "PRAGMA application_id", applicationId);
    if (!problem)
        problem = queryInt(db, "PRAGMA user_version", version);
    if (!problem)
        problem = queryInt(db, "SELECT count(*) FROM sqlite_master", objects);
    return !problem && applicationId == 0 && version == 0 && objects == 0;
}

/// Calls `row(key, statement)` for every stored row; the value is column 1 and, from layout 2
/// on, the checksum column 2.
template <typename Row>
std::optional<Problem> forEachRow(sqlite3* db, int version, Row row) {
    Statement rows(db, version == kSchemaVersion ? "SELECT key, value, checksum FROM settings"
                                                 : "SELECT key, value FROM settings");
    int code;
    while ((code = rows.step()) == SQLITE_ROW)
        row(keyColumn(rows.get(), 0), rows.get());
    if (code != SQLITE_DONE)
        return rows.problem();
    return std::nullopt;
}

bool rowIsSound(std::string_view key, sqlite3_stmt* row) {
    return sqlite3_column_type(row, 2) == SQLITE_INTEGER &&
           sqlite3_column_int64(row, 2) == settingsChecksum(key, row, 1);
}

void logDamagedRow(std::string_view key, const std::string& where, const char* fate) {
    logWarning(
        "SettingsStore: the value of \"%.*s\" in %s fails its checksum; it reads as missing and "
        "%s",
        static_cast<int>(key.size()), key.data(), where.c_str(), fate);
}

/// Runs `sql` once per key with the key bound as ?1 (byte for byte) and `checksum` as ?2.
class KeyedStatement {
public:
    KeyedStatement(sqlite3* db, const char* sql) : statement_(db, sql) {}
    std::optional<Problem> run(std::string_view key, std::optional<int64_t> checksum = {}) {
        sqlite3_stmt* s = statement_.get();
        sqlite3_reset(s);
        // The key column holds text; a blob of the same bytes would compare differently.
        sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        if (checksum)
            sqlite3_bind_int64(s, 2, *checksum);
        int code = statement_.step();
        if (code != SQLITE_DONE)
            return statement_.problem();
        return std::nullopt;
    }

private:
    Statement statement_;
};

/// Computes and stores the checksum of every row.
std::optional<Problem> giveChecksums(sqlite3* db, size_t& count) {
    std::vector<std::pair<std::string, int64_t>> checksums;
    if (auto problem = forEachRow(db, kSchemaVersion, [&](std::string_view key, sqlite3_stmt* row) {
            checksums.emplace_back(std::string(key), settingsChecksum(key, row, 1));
        })) {
        return problem;
    }
    KeyedStatement update(db, "UPDATE settings SET checksum = ?2 WHERE key = ?1");
    for (const auto& [key, checksum] : checksums) {
        if (auto problem = update.run(key, checksum))
            return problem;
    }
    count = checksums.size();
    return std::nullopt;
}

/// Gives every row of a layout-1 file its checksum, keeping every value.
std::optional<Problem> upgradeFirstLayout(sqlite3* db) {
    if (auto problem = execute(db, "ALTER TABLE settings ADD COLUMN checksum INTEGER"))
        return problem;
    size_t count = 0;
    if (auto problem = giveChecksums(db, count))
        return problem;
    log("SettingsStore: gave the %zu settings of an older file their checksums", count);
    return execute(db, std::string(kCreateDamagedTable) +
                           ";PRAGMA user_version = " + std::to_string(kSchemaVersion));
}

/// Moves each row that fails its checksum into settings_damaged, where it stays for inspection.
std::optional<Problem> setDamagedRowsAside(sqlite3* db, const std::string& path) {
    std::vector<std::string> bad;
    if (auto problem = forEachRow(db, kSchemaVersion, [&](std::string_view key, sqlite3_stmt* row) {
            if (!rowIsSound(key, row))
                bad.emplace_back(key);
        })) {
        return problem;
    }
    KeyedStatement keep(db,
                        "INSERT INTO settings_damaged SELECT key, value, checksum, "
                        "datetime('now') FROM settings WHERE key = ?1");
    KeyedStatement remove(db, "DELETE FROM settings WHERE key = ?1");
    for (const std::string& key : bad) {
        if (auto problem = keep.run(key))
            return problem;
        if (auto problem = remove.run(key))
            return problem;
        logDamagedRow(key, path, "is kept in its table settings_damaged");
    }
    return std::nullopt;
}

/// Whether a database without tables gets the schema: a new one made aside or in memory does;
/// a file found at the profile's path was never left that way by the store, so it is not ours.
enum class IfEmpty { Create, Refuse };

std::optional<Problem> checkOrCreateInTransaction(sqlite3* db, const std::string& path,
                                                  IfEmpty ifEmpty) {
    std::optional<Problem> problem;
    if (isEmptyDatabase(db, problem)) {
        if (ifEmpty == IfEmpty::Refuse)
            return damaged("it is a database without settings");
        return execute(db, createSchema());
    }
    if (problem)
        return problem;
    int version = 0;
    if ((problem = checkLayout(db, version)))
        return problem;
    if (version == kFirstSchemaVersion && (problem = upgradeFirstLayout(db)))
        return problem;
    return setDamagedRowsAside(db, path);
}

/// Checks a file that has content, upgrading an older layout and setting damaged rows aside;
/// an empty database gets the schema when `ifEmpty` allows it. One transaction holds it all.
std::optional<Problem> checkOrCreateSchema(sqlite3* db, const std::string& path,
                                           IfEmpty ifEmpty = IfEmpty::Create) {
    if (auto problem = execute(db, "BEGIN IMMEDIATE"))
        return problem;
    if (auto problem = checkOrCreateInTransaction(db, path, ifEmpty)) {
        execute(db, "ROLLBACK");
        return problem;
    }
    return execute(db, "COMMIT");
}

struct Attempt {
    sqlite3* db = nullptr;
    Problem problem;
};

Attempt failed(sqlite3* db, Problem problem) {
    sqlite3_close(db);
    return {nullptr, std::move(problem)};
}

/// The write format a database file's header asks for (its byte 18), or 0 when the file is no
/// database. SQLite opens a file that asks for a format above 2 for writing but refuses its
/// first write, so such a file is known to be read-only before anything is written. (Reading
/// the header is chosen over a write probe: a rolled-back probe made SQLite read one damaged
/// file differently afterwards.)
int writeFormat(const std::string& path) {
    constexpr std::string_view kMagic("SQLite format 3\0", 16);
    char header[19] = {};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    size_t got = file ? std::fread(header, 1, sizeof header, file) : 0;
    if (file)
        std::fclose(file);
    if (got < sizeof header || std::string_view(header, kMagic.size()) != kMagic)
        return 0;
    return static_cast<unsigned char>(header[18]);
}

/// Opens an existing file (never creating one) and checks it.
Attempt attemptOpen(const std::string& path) {
    sqlite3* db = nullptr;
    int code =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (code != SQLITE_OK)
        return failed(db, problemFrom(db, code));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kOpenBusyMilliseconds);
    if (sqlite3_db_readonly(db, "main") == 1)
        return failed(db, {Problem::Kind::Unreadable, "the file or its folder is read-only"});
    if (auto problem = execute(db, "PRAGMA synchronous = NORMAL"))
        return failed(db, *problem);
    if (auto problem = checkOrCreateSchema(db, path, IfEmpty::Refuse))
        return failed(db, *problem);
    // Checked once the file is known to be sound, so that a damaged one is still moved aside.
    if (int format = writeFormat(path); format > 2) {
        return failed(db, {Problem::Kind::Unreadable,
                           "SQLite only reads it: its header asks for write format " +
                               std::to_string(format)});
    }
    // Only now that the file is known to be ours may its journal mode change.
    std::string mode;
    if (auto problem = queryText(db, "PRAGMA journal_mode = WAL", mode))
        return failed(db, *problem);
    if (mode != "wal")
        return failed(db, {Problem::Kind::Unreadable, "it cannot keep a write-ahead log"});
    sqlite3_busy_timeout(db, kWriteBusyMilliseconds);
    return {db, {}};
}

/// Creates the file with its schema under a name of its own and links it into place, so that
/// the path never holds an empty or half-made file, even when the process is killed. A file that
/// appeared at the path meanwhile (another copy of the game) is kept.
std::optional<Problem> createFresh(const std::string& path) {
    std::string draft = path + ".new-" + std::to_string(getpid());
    auto removeDraft = [&] {
        for (const char* suffix : {"", "-journal"})
            ::unlink((draft + suffix).c_str());
    };
    removeDraft();
    // Private from the start: SQLite gives the journal files the same permissions.
    int fd = ::open(draft.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        int error = errno;
        return Problem{isOutOfSpace(error) ? Problem::Kind::Full : Problem::Kind::Unreadable,
                       std::strerror(error)};
    }
    ::close(fd);
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(draft.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    std::optional<Problem> problem;
    if (code != SQLITE_OK) {
        problem = problemFrom(db, code);
    } else {
        sqlite3_extended_result_codes(db, 1);
        problem = checkOrCreateSchema(db, draft);
    }
    sqlite3_close(db);
    if (!problem && ::link(draft.c_str(), path.c_str()) != 0 && errno != EEXIST)
        problem = Problem{Problem::Kind::Unreadable, std::strerror(errno)};
    removeDraft();
    return problem;
}

/// Opens the file, creating it first when there is none.
Attempt createOrOpen(const std::string& path) {
    if (!exists(path)) {
        if (auto problem = createFresh(path))
            return {nullptr, *problem};
    }
    return attemptOpen(path);
}

/// SQLite's header alone is 100 bytes; it takes a shorter file (it reads one of 0 or 1 bytes as
/// a new database) for an empty one and would write over it.
constexpr uintmax_t kHeaderBytes = 100;

std::optional<Problem> tooShort(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<uintmax_t>(info.st_size) >= kHeaderBytes) {
        return std::nullopt;
    }
    if (info.st_size == 0)
        return damaged("it is empty");
    return damaged("it is " + std::to_string(info.st_size) +
                   (info.st_size == 1 ? " byte" : " bytes") + " long, too short to be a database");
}

/// `path` as an SQLite URI that opens the file without ever writing (or locking) it.
std::string immutableUri(const std::string& path) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?immutable=1";
}

sqlite3* openForReading(const std::string& path, Problem& problem) {
    // Without a log beside it the file is read as it stands, touching nothing (no -shm or
    // -wal file is made). With one, its commits must be read too, which needs the -shm file;
    // a read-only folder may not let SQLite make it, and then the file is read as it stands.
    bool hasLog = exists(path + kSidecars[0]);
    for (bool immutable : {!hasLog, true}) {
        sqlite3* db = nullptr;
        std::string name = immutable ? immutableUri(path) : path;
        int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW | (immutable ? SQLITE_OPEN_URI : 0);
        int code = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
        if (code == SQLITE_OK)
            code =
                sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (code == SQLITE_OK) {
            sqlite3_busy_timeout(db, kOpenBusyMilliseconds);
            return db;
        }
        problem = problemFrom(db, code);
        sqlite3_close(db);
    }
    return nullptr;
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
constexpr int kMaxAsideNames = 1000;

std::string moveAside(const std::string& path, std::string& error) {
    std::string base = path + ".bad-" + timestamp();
    std::string target = base;
    for (int n = 2; anyExists(target); ++n) {
        if (n > kMaxAsideNames) {
            error = "no free name beside it";
            return "";
        }
        target = base + "-" + std::to_string(n);
    }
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

sqlite3* emptyMemoryStore() {
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK || checkOrCreateSchema(db, ":memory:")) {
        logWarning(
            "SettingsStore: cannot make an in-memory store (%s); settings keep their defaults",
            sqlite3_errmsg(db));
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

OpenedSettings inMemory(const std::string& why) {
    logWarning("SettingsStore: %s; the settings of this run are kept in memory only", why.c_str());
    return {emptyMemoryStore(), false, false};
}

/// Copies the sound rows of `file` (layout `version`) into the in-memory store `memory`.
std::optional<Problem> copyRows(sqlite3* file, int version, sqlite3* memory,
                                const std::string& path) {
    // Read first, write after: each value is kept as an SQLite value of its own.
    std::vector<std::pair<std::string, sqlite3_value*>> rows;
    auto problem = forEachRow(file, version, [&](std::string_view key, sqlite3_stmt* row) {
        if (version == kSchemaVersion && !rowIsSound(key, row)) {
            logDamagedRow(key, path, "is left in the file");
            return;
        }
        rows.emplace_back(std::string(key), sqlite3_value_dup(sqlite3_column_value(row, 1)));
    });
    Statement insert(memory, "INSERT INTO settings (key, value) VALUES (?1, ?2)");
    for (const auto& [key, value] : rows) {
        sqlite3_stmt* s = insert.get();
        sqlite3_reset(s);
        sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        sqlite3_bind_value(s, 2, value);
        if (!problem && insert.step() != SQLITE_DONE)
            problem = insert.problem();
        sqlite3_value_free(value);
    }
    if (problem)
        return problem;
    // The copy gains its checksums as an older file does.
    size_t count = 0;
    return giveChecksums(memory, count);
}

/// A healthy file that cannot be written: its settings are read into memory, so the player
/// sees their progress, and the file is never touched.
OpenedSettings readOnlyCopy(const std::string& path, const std::string& whyNotWritable) {
    Problem problem;
    sqlite3* file = openForReading(path, problem);
    if (!file) {
        return inMemory("cannot read " + path + " (" + problem.reason +
                        "); it is left where it is");
    }
    int version = 0;
    std::optional<Problem> failure = checkLayout(file, version);
    sqlite3* memory = failure ? nullptr : emptyMemoryStore();
    if (memory)
        failure = copyRows(file, version, memory, path);
    sqlite3_close(file);
    if (failure) {
        sqlite3_close(memory);
        return inMemory("cannot use " + path + " (" + failure->reason + "), which cannot be " +
                        "written (" + whyNotWritable + "); it is left where it is");
    }
    if (!memory)
        return {nullptr, false, true};
    logWarning(
        "SettingsStore: %s cannot be written (%s); playing with its settings, but progress "
        "will not be saved",
        path.c_str(), whyNotWritable.c_str());
    return {memory, false, true};
}

}  // namespace

/// Why the profile or its journal files may not be opened at all: a symbolic link (which could
/// make the store write the schema into any file it points to) or a file of another user.
std::optional<std::string> notOurs(const std::string& path) {
    for (std::string suffix : {"", kSidecars[0], kSidecars[1]}) {
        struct stat info {};
        if (::lstat((path + suffix).c_str(), &info) != 0)
            continue;
        if (S_ISLNK(info.st_mode))
            return path + suffix + " is a symbolic link, which is not followed";
        if (S_ISREG(info.st_mode) && info.st_uid != ::geteuid())
            return path + suffix + " belongs to another user";
    }
    return std::nullopt;
}

OpenedSettings openSettingsFile(const std::string& path) {
    if (auto why = notOurs(path))
        return inMemory(*why + "; it is left where it is");
    if (!exists(path) && anyExists(path)) {
        std::string error;
        std::string target = moveAside(path, error);
        if (target.empty()) {
            return inMemory("cannot move aside the journal left without " + path + " (" + error +
                            ")");
        }
        logWarning("SettingsStore: moved the journal left without %s to %s", path.c_str(),
                   target.c_str());
    }
    Attempt attempt;
    if (auto problem = tooShort(path))
        attempt.problem = *problem;
    else
        attempt = createOrOpen(path);
    if (attempt.db)
        return {attempt.db, true, false};
    const std::string& reason = attempt.problem.reason;
    Problem::Kind kind = attempt.problem.kind;
    if (kind == Problem::Kind::InUse)
        return inMemory(path + " is in use (" + reason + ")");
    if (!exists(path))
        return inMemory("cannot create " + path + " (" + reason + ")");
    std::error_code error;
    if ((kind == Problem::Kind::Unreadable || kind == Problem::Kind::Full) &&
        fs::is_regular_file(path, error))
        return readOnlyCopy(path, reason);

    // Only a file that fails its checks (or is no file at all) is moved aside: a new file
    // takes its place.
    std::string failure;
    std::string target = moveAside(path, failure);
    if (target.empty()) {
        return inMemory("cannot use " + path + " (" + reason + ") nor move it aside (" + failure +
                        ")");
    }
    logWarning("SettingsStore: cannot use %s (%s); moved it to %s and starting with empty settings",
               path.c_str(), reason.c_str(), target.c_str());
    attempt = createOrOpen(path);
    if (attempt.db)
        return {attempt.db, true, false};
    return inMemory("cannot create " + path + " (" + attempt.problem.reason + ")");
}

sqlite3* openSettingsConnection(const std::string& path) {
    sqlite3* db = nullptr;
    int code =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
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
