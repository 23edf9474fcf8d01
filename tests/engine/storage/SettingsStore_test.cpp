/*
 * Tests a store of settings kept in an SQLite file, from plain reads and writes to killed
 * processes, damaged files, missing permissions and full disks. The store is a single instance
 * that finds its folder through an environment variable, so the fixture sets the variable and
 * drops the instance, and the next access opens the file anew. Tests drop the store before they
 * touch its file, then read the outcome from three places: the store's answers, its log lines and
 * what lies in the folder. Scenarios that need lowered rights or limits run in child processes.
 */
#include "reef/storage/SettingsStore.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <thread>

#include "InChildProcess.h"
#include "TestSupport.h"

namespace {
namespace fs = std::filesystem;
using reef::SettingsStore;
using testing_support::LogCapture;
using testing_support::scratchDirectory;

// A folder gives a fixed text instead of bytes, so a comparison of before and after also works
// when a folder stands in the file's place. A file that cannot be opened reads as empty.
std::string readBytes(const fs::path& path) {
    if (fs::is_directory(path))
        return "a folder";
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    // The stream is a temporary and closes at the end of the statement, so the bytes are in the
    // file before the caller goes on.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

/// Runs SQL on the file with a connection of its own, as another program would.
void runSql(const fs::path& path, const std::string& sql) {
    // sqlite3_open creates a missing file, which lets tests build a profile from nothing. On
    // success error stays null, which sqlite3_free accepts.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_free(error);
    sqlite3_close(db);
}

/// The files in `dir` whose names start with "settings.sqlite.bad-".
std::vector<fs::path> filesMovedAside(const fs::path& dir) {
    // The order of a directory listing is unspecified, so callers check that there is exactly one
    // entry before they look at the first.
    std::vector<fs::path> moved;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with("settings.sqlite.bad-")) {
            moved.push_back(entry.path());
        }
    }
    return moved;
}

// Each test gets its own data folder and a closed store.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Remembered so that TearDown can put the caller's value back.
        const char* previous = std::getenv("FISHING_DATA_DIR");
        if (previous)
            previousDataDir_ = previous;
        // Private, as the game makes it: an open folder would be made so, with a line.
        std::string dir = reachableScratch();
        fs::permissions(dir, fs::perms::owner_all);
        useDataFolder(dir);
    }
    void TearDown() override {
        // The store goes first, so that no connection is open on files about to be deleted.
        SettingsStore::resetInstance();
        if (!tempDataDir_.empty())
            fs::remove_all(tempDataDir_);
        if (previousDataDir_) {
            setenv("FISHING_DATA_DIR", previousDataDir_->c_str(), 1);
        } else {
            unsetenv("FISHING_DATA_DIR");
        }
    }

    // Dropping the instance makes the next call of store() open the file in the new folder;
    // without that, an open store would go on using the old one.
    void useDataFolder(const std::string& dir) {
        SettingsStore::resetInstance();
        dataDir_ = dir;
        setenv("FISHING_DATA_DIR", dir.c_str(), 1);
    }
    static SettingsStore* store() { return SettingsStore::getInstance(); }
    // Values read after this come from the file and not from the memory of the instance that set
    // them.
    static SettingsStore* reopen() {
        SettingsStore::resetInstance();
        return SettingsStore::getInstance();
    }
    fs::path file() const { return fs::path(dataDir_) / "settings.sqlite"; }

    std::string dataDir_;
    // Empty when the variable was not set at all, which TearDown must tell from a variable set to
    // an empty text.
    std::optional<std::string> previousDataDir_;
    // Filled only when root's tests made a folder outside the build tree; TearDown deletes just
    // that one.
    std::string tempDataDir_;

private:
    /// A fresh data folder. As root the permission scenarios run as "nobody", who must be able
    /// to reach it, but the build folder may sit below one that only its owner may enter (a
    /// private clone): root's tests take a folder under the system's temporary folder instead.
    std::string reachableScratch() {
        if (geteuid() != 0)
            return scratchDirectory("data");
        // mkdtemp replaces the six X characters in place, so it needs the string's own writable
        // buffer, and the string then holds the folder's real name.
        std::string pattern = (fs::temp_directory_path() / "reef-settings-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return scratchDirectory("data");
        chmod(pattern.c_str(), 0755);
        tempDataDir_ = pattern;
        return pattern;
    }
};

TEST_F(SettingsStoreTest, LivesInTheDataFolder) {
    EXPECT_EQ(store()->getPath(), file().string());
    EXPECT_TRUE(store()->isPersistent());
    EXPECT_TRUE(fs::exists(file()));
}

// Uses the ends of the ranges of int and double, and fractions with no exact binary form, which
// must come back as exactly the same number.
TEST_F(SettingsStoreTest, EveryTypeSurvivesReopening) {
    store()->setBoolForKey("umJinru", true);
    store()->setIntegerForKey("m_score", INT_MIN);
    store()->setIntegerForKey("exp", INT_MAX);
    store()->setFloatForKey("volume", 0.1f);
    store()->setDoubleForKey("ratio", 0.1);
    store()->setDoubleForKey("huge", DBL_MAX);
    // The length is given because the text has a zero byte inside: two characters of three bytes
    // each, the zero and four letters make 11. Built from the literal alone, the string would end
    // at the zero.
    store()->setStringForKey("name", std::string("渔夫\0tail", 11));
    store()->flush();

    SettingsStore* reopened = reopen();
    EXPECT_TRUE(reopened->getBoolForKey("umJinru"));
    EXPECT_EQ(reopened->getIntegerForKey("m_score"), INT_MIN);
    EXPECT_EQ(reopened->getIntegerForKey("exp"), INT_MAX);
    EXPECT_EQ(reopened->getFloatForKey("volume"), 0.1f);
    EXPECT_EQ(reopened->getDoubleForKey("ratio"), 0.1);
    EXPECT_EQ(reopened->getDoubleForKey("huge"), DBL_MAX);
    EXPECT_EQ(reopened->getStringForKey("name"), std::string("渔夫\0tail", 11));
}

TEST_F(SettingsStoreTest, AbsentKeysGiveTheirDefaults) {
    store()->setIntegerForKey("present", 5);
    EXPECT_FALSE(store()->getBoolForKey("absent"));
    EXPECT_TRUE(store()->getBoolForKey("absent", true));
    EXPECT_EQ(store()->getIntegerForKey("absent", -1), -1);
    EXPECT_EQ(store()->getFloatForKey("absent", 2.5f), 2.5f);
    EXPECT_EQ(store()->getDoubleForKey("absent", -0.25), -0.25);
    EXPECT_EQ(store()->getStringForKey("absent", "none"), "none");
    EXPECT_EQ(store()->getStringForKey("absent"), "");
    EXPECT_FALSE(store()->hasKey("absent"));
    EXPECT_TRUE(store()->hasKey("present"));
}

TEST_F(SettingsStoreTest, RemovedKeysAreGoneAfterReopening) {
    store()->setIntegerForKey("stay", 1);
    store()->setIntegerForKey("go", 2);
    store()->removeKey("go");
    store()->removeKey("never-there");
    EXPECT_FALSE(store()->hasKey("go"));
    EXPECT_FALSE(reopen()->hasKey("go"));
    // store() now returns the instance that reopen() made, so this value too comes from the file.
    EXPECT_EQ(store()->getIntegerForKey("stay"), 1);
}

TEST_F(SettingsStoreTest, TheLastSetWinsWhateverItsType) {
    store()->setStringForKey("k", "text");
    store()->setIntegerForKey("k", 7);
    EXPECT_EQ(store()->getIntegerForKey("k"), 7);
    store()->setBoolForKey("k", false);
    // The default is true, so a false answer can only be the stored value.
    EXPECT_FALSE(store()->getBoolForKey("k", true));
    EXPECT_TRUE(store()->hasKey("k"));
}

TEST_F(SettingsStoreTest, KeysAreDataNotSql) {
    // Covers a single quote, a whole SQL statement, text outside ASCII, printf directives and a
    // double quote. Any key pasted into SQL or used as a format would fail or hit another row.
    const char* tricky[] = {"it's", "x'); DROP TABLE settings; --", "金币", "%s%n", "a\"b"};
    int value = 0;
    for (const char* key : tricky)
        store()->setIntegerForKey(key, ++value);
    value = 0;
    for (const char* key : tricky)
        EXPECT_EQ(reopen()->getIntegerForKey(key), ++value) << key;
}

TEST_F(SettingsStoreTest, NullAndEmptyKeysAreRefusedWithALogLine) {
    LogCapture log;
    store()->setIntegerForKey(nullptr, 1);
    store()->setIntegerForKey("", 1);
    EXPECT_EQ(store()->getIntegerForKey(nullptr, 3), 3);
    EXPECT_FALSE(store()->hasKey(""));
    // One line for each refused call: the set and the get with a null key, and the set and hasKey
    // with an empty one.
    EXPECT_EQ(log.count("SettingsStore: ignoring a null key"), 2u);
    EXPECT_EQ(log.count("SettingsStore: ignoring an empty key"), 2u);
}

// Other tools can read the file: one row per key, each value in its natural SQLite type.
TEST_F(SettingsStoreTest, TheFileIsAPlainTableOfKeysAndTypedValues) {
    store()->setBoolForKey("flag", true);
    store()->setIntegerForKey("coins", 300);
    store()->setFloatForKey("volume", 0.5f);
    store()->setStringForKey("day", "2024-06-01");
    // Closes the store first, so that the second connection reads the finished file.
    SettingsStore::resetInstance();

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* rows = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, typeof(value), value FROM settings ORDER BY key",
                                 -1, &rows, nullptr),
              SQLITE_OK);
    std::vector<std::string> seen;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        // typeof is worked out by SQL on the stored value, so asking for all columns as text does
        // not hide the type. 0.5 is exact in binary and prints the same from a float.
        seen.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))) +
                       " " + reinterpret_cast<const char*>(sqlite3_column_text(rows, 1)) + " " +
                       reinterpret_cast<const char*>(sqlite3_column_text(rows, 2)));
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    EXPECT_EQ(seen, (std::vector<std::string>{"coins integer 300", "day text 2024-06-01",
                                              "flag integer 1", "volume real 0.5"}));
}

// Thousands of writes pass the log's checkpoint threshold; the background copy never loses one.
TEST_F(SettingsStoreTest, ManyWritesStayReadableWhileTheLogIsCopiedBack) {
    for (int i = 1; i <= 5000; ++i) {
        store()->setIntegerForKey("m_score", i);
        ASSERT_EQ(store()->getIntegerForKey("m_score"), i);
    }
    EXPECT_EQ(reopen()->getIntegerForKey("m_score"), 5000);
}

// A child process writes an increasing counter and acknowledges each write over a pipe; it is
// killed at random moments. The file must always open with the last acknowledged value or,
// when the kill fell between the commit and its acknowledgement, the next one.
class CounterWriter {
public:
    /// Forks a writer that continues from what the store holds.
    CounterWriter() {
        // Without a pipe the constructor stops with child_ still at -1, and started() reports the
        // failure.
        if (pipe(pipe_) != 0)
            return;
        // The child goes into writeForever and never comes back, so it runs none of the test's
        // remaining code or destructors.
        child_ = fork();
        if (child_ == 0) {
            close(pipe_[0]);
            writeForever(pipe_[1]);
        }
        // The parent must give up its copy of the writing end. The pipe reports its end only when
        // no writer is left, and killAfter's last loop would otherwise wait for ever.
        close(pipe_[1]);
    }
    ~CounterWriter() {
        if (child_ > 0)
            kill(child_, SIGKILL);
        if (child_ > 0)
            waitpid(child_, nullptr, 0);
        close(pipe_[0]);
    }
    bool started() const { return child_ > 0; }

    /// Waits for `count` acknowledgements, kills the writer and returns the last value it
    /// acknowledged (`previous` if none).
    int killAfter(int count, std::chrono::microseconds delay, int previous) {
        int last = previous;
        // Ends early if the child has gone and the pipe is empty.
        for (int i = 0; i < count && readOne(last); ++i) {
        }
        std::this_thread::sleep_for(delay);
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
        // The child has been waited for and its number may be used again, so the destructor must
        // not signal it.
        child_ = -1;
        // Acknowledgements sent before the kill are still in the pipe. They have to be read to the
        // end, or the value returned would be older than the last one acknowledged.
        while (readOne(last)) {
        }
        return last;
    }

private:
    [[noreturn]] static void writeForever(int acknowledgements) {
        SettingsStore* store = SettingsStore::getInstance();
        int counter = store->getIntegerForKey("counter");
        for (;;) {
            // The value is stored before it is acknowledged. A kill between the two calls leaves
            // the file one ahead of the last number sent, and never behind it.
            store->setIntegerForKey("counter", ++counter);
            if (write(acknowledgements, &counter, sizeof counter) != sizeof counter)
                _exit(1);
        }
    }

    // False at the end of the pipe or on a short read, with value left as it was, so the caller
    // keeps the last complete number.
    bool readOne(int& value) {
        int received = 0;
        if (read(pipe_[0], &received, sizeof received) != sizeof received)
            return false;
        value = received;
        return true;
    }

    int pipe_[2] = {-1, -1};
    pid_t child_ = -1;
};

TEST_F(SettingsStoreTest, EveryAcknowledgedWriteSurvivesSigkill) {
    std::mt19937 random(20240601);
    int acknowledged = 0;
    for (int round = 0; round < 100; ++round) {
        SettingsStore::resetInstance();  // the child must not inherit an open connection
        CounterWriter writer;
        ASSERT_TRUE(writer.started());
        // Mostly early kills (during start-up and the first writes), sometimes past a checkpoint.
        int writes = random() % 4 == 0 ? 1000 + random() % 1500 : random() % 40;
        // Up to 299 microseconds more, so that the kill falls at different points of a write.
        auto delay = std::chrono::microseconds(random() % 300);
        acknowledged = writer.killAfter(writes, delay, acknowledged);

        // Starts after the kill, so it sees only what the parent's own opening of the file
        // reports.
        LogCapture log;
        int stored = store()->getIntegerForKey("counter");
        EXPECT_TRUE(stored == acknowledged || stored == acknowledged + 1)
            << "round " << round << ": stored " << stored << ", acknowledged " << acknowledged;
        // The message is built only when the check fails, and then the list has a first line to
        // show.
        EXPECT_TRUE(log.lines().empty()) << "round " << round << ": " << log.lines().front();
        // The next writer continues from the stored value, which may be one above the last
        // acknowledgement.
        acknowledged = stored;
    }
    EXPECT_TRUE(filesMovedAside(dataDir_).empty());
}

// A file the store cannot use is renamed, byte for byte intact, and the store starts empty.
struct BadFile {
    const char* name;
    // Gets the path of a closed, well-filled profile and may change, replace or remove what is
    // there.
    std::function<void(const fs::path& file)> spoil;
    // Makes GoogleTest name the case in its output instead of printing the object's raw bytes.
    friend void PrintTo(const BadFile& bad, std::ostream* out) { *out << bad.name; }
};

class SettingsStoreBadFileTest : public SettingsStoreTest,
                                 public ::testing::WithParamInterface<BadFile> {};

TEST_P(SettingsStoreBadFileTest, IsMovedAsideAndTheStoreStartsEmpty) {
    // Two hundred rows fill several pages, so that cutting the file at 6000 bytes ends in the
    // middle of the second page and the damage patterns have rows to hit.
    for (int i = 0; i < 200; ++i) {
        store()->setStringForKey(("key" + std::to_string(i)).c_str(), std::string(40, 'v'));
    }
    SettingsStore::resetInstance();
    GetParam().spoil(file());
    // Read after the damage, because the file moved aside must equal the spoiled one and not the
    // original.
    std::string spoiled = readBytes(file());

    LogCapture log;
    // The first access since the reset: it opens the file, finds it unusable and moves it aside.
    EXPECT_FALSE(store()->hasKey("key1"));
    EXPECT_TRUE(store()->isPersistent());
    ASSERT_EQ(log.count("moved it to"), 1u) << (log.lines().empty() ? "" : log.lines().front());
    auto moved = filesMovedAside(dataDir_);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(log.contains(moved[0].string()));
    // Compared inside EXPECT_TRUE, so that a failure prints the message and not thousands of
    // bytes.
    EXPECT_TRUE(readBytes(moved[0]) == spoiled) << "the file moved aside was changed";

    store()->setIntegerForKey("fresh", 1);
    EXPECT_EQ(reopen()->getIntegerForKey("fresh"), 1);
    // Still one: the replacement was accepted on reopening and not moved aside as well.
    EXPECT_EQ(filesMovedAside(dataDir_).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsStoreBadFileTest,
    ::testing::Values(
        BadFile{"TruncatedMidPage", [](const fs::path& file) { fs::resize_file(file, 6000); }},
        // SQLite reads a file of 0 or 1 bytes as a new database and would write over it.
        BadFile{"Empty", [](const fs::path& file) { fs::resize_file(file, 0); }},
        BadFile{"OneByte", [](const fs::path& file) { writeBytes(file, "S"); }},
        BadFile{"TruncatedToTheHeader", [](const fs::path& file) { fs::resize_file(file, 60); }},
        BadFile{"Garbage",
                [](const fs::path& file) {
                    std::mt19937 random(7);
                    std::string bytes(9000, '\0');
                    for (char& byte : bytes)
                        byte = static_cast<char>(random());
                    writeBytes(file, bytes);
                }},
        BadFile{"PlainText", [](const fs::path& file) { writeBytes(file, "m_score=100\n"); }},
        // A record whose length SQLite refuses ("string or blob too big"): damage in the
        // file's own bytes, not a file the system keeps from the game.
        BadFile{"ARecordTooBigToRead",
                [](const fs::path& file) {
                    writeBytes(file, readBytes(fs::path(FISHING_FIXTURES_DIR) /
                                               "settings/record_too_big.sqlite"));
                }},
        BadFile{"DamagedPages",
                [](const fs::path& file) {
                    std::string bytes = readBytes(file);
                    // Starts behind the first 4096 bytes, so the header and the first page stay
                    // intact and the file still looks like a profile. After that one byte in 97 is
                    // overwritten.
                    for (size_t i = 4096; i < bytes.size(); i += 97)
                        bytes[i] = '\x5a';
                    writeBytes(file, bytes);
                }},
        // Sound pages whose keys are out of order: a lookup would miss a stored key and a
        // write would add a second row for it.
        BadFile{"KeysOutOfOrder",
                [](const fs::path& file) {
                    std::string bytes = readBytes(file);
                    // The keys have no leading zeros, so the pattern fits only the first key. Its
                    // new name sorts after all the others while its row stays in front. The new
                    // text has the same length, which keeps the page's layout, and no longer
                    // matches, so the search moves on.
                    for (size_t at = bytes.find("key0"); at != std::string::npos;
                         at = bytes.find("key0", at))
                        bytes.replace(at, 4, "keyz");
                    writeBytes(file, bytes);
                }},
        BadFile{"AnotherProgramsDatabase",
                [](const fs::path& file) {
                    fs::remove(file);
                    runSql(file, "CREATE TABLE scores (who TEXT, points INTEGER)");
                }},
        // A database without tables: new profiles are made aside and linked in whole, so one at
        // the profile's path is not ours (the schema used to be written into it).
        BadFile{"ADatabaseWithoutTables",
                [](const fs::path& file) {
                    fs::remove(file);
                    // Creating and dropping a table makes SQLite write a real database file,
                    // header and all, that holds no table.
                    runSql(file, "CREATE TABLE t (x); DROP TABLE t;");
                }},
        BadFile{"WrongColumns",
                [](const fs::path& file) {
                    // The table's name is right but its columns are not, so a check of the name
                    // alone would accept it.
                    runSql(file,
                           "DROP TABLE settings; CREATE TABLE settings (key TEXT PRIMARY KEY, "
                           "number INTEGER, text TEXT)");
                }},
        BadFile{"NewerLayoutVersion",
                [](const fs::path& file) { runSql(file, "PRAGMA user_version = 3"); }},
        BadFile{"AFolderInItsPlace",
                [](const fs::path& file) {
                    fs::remove(file);
                    fs::create_directory(file);
                }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SettingsStoreTest, AJournalLeftWithoutItsFileIsMovedAsideUnreplayed) {
    store()->setIntegerForKey("old", 1);
    // Copied while the store is open, because SQLite deletes the log when the last connection
    // closes.
    fs::copy_file(fs::path(file()).concat("-wal"), fs::path(dataDir_) / "kept-wal");
    SettingsStore::resetInstance();
    fs::remove(file());
    // Puts the log back beside a profile that no longer exists. Used with a new file of that name,
    // it could bring old pages into it.
    fs::rename(fs::path(dataDir_) / "kept-wal", fs::path(file()).concat("-wal"));

    LogCapture log;
    EXPECT_FALSE(store()->hasKey("old"));
    EXPECT_TRUE(log.contains("moved the journal left without"));
    ASSERT_EQ(filesMovedAside(dataDir_).size(), 1u);
    EXPECT_TRUE(filesMovedAside(dataDir_)[0].string().ends_with("-wal"));
}

TEST_F(SettingsStoreTest, AFileInUseByAnotherProgramIsLeftAlone) {
    store()->setIntegerForKey("m_score", 42);
    SettingsStore::resetInstance();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // The other connection holds its exclusive lock until it commits and closes, so the store
    // cannot read the file at all during the middle part.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);

    LogCapture log;
    // The default and not 42: the values could not be read, and nothing is made up for them.
    EXPECT_EQ(store()->getIntegerForKey("m_score"), 0);
    store()->setIntegerForKey("m_score", 7);
    EXPECT_EQ(store()->getIntegerForKey("m_score"), 7) << "the store still works, in memory";
    EXPECT_FALSE(store()->isPersistent());
    EXPECT_TRUE(log.contains("is in use"));
    EXPECT_TRUE(filesMovedAside(dataDir_).empty());

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The file still has its old value; the 7 lived only in the instance that could not open it.
    EXPECT_EQ(reopen()->getIntegerForKey("m_score"), 42);
}

TEST_F(SettingsStoreTest, AnUnusableDataFolderGivesAWorkingStoreInMemory) {
    // A plain file in the middle of the path makes creating the folder fail for any user, root
    // included, so no permissions are needed here.
    writeBytes(fs::path(dataDir_) / "plain-file", "x");
    useDataFolder(dataDir_ + "/plain-file/fishing");
    LogCapture log;
    store()->setStringForKey("name", "still works");
    EXPECT_EQ(store()->getStringForKey("name"), "still works");
    EXPECT_FALSE(store()->isPersistent());
    EXPECT_TRUE(log.contains("kept in memory only"));
    store()->flush();
}

// File permissions do not bind root: as root, a scenario runs in a child that gives up root
// for "nobody", which then owns the folder. Run this way, the tests run in CI too.
constexpr uid_t kNobody = 65534;

// Without root the scenario runs in the test's own process and its changes to the fixture remain;
// as root it runs in a child, and such changes end with it. Scenarios must work both ways.
void asUnprivileged(const fs::path& folder, const std::function<void()>& scenario) {
    if (geteuid() != 0) {
        scenario();
        return;
    }
    // A connection to SQLite must not be carried across a fork, so the child has to open its own.
    SettingsStore::resetInstance();
    // lchown changes a link itself and not its target. The recursive walk leaves out the folder it
    // starts from, which therefore gets a call of its own.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        ASSERT_EQ(lchown(entry.path().c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(lchown(folder.c_str(), kNobody, kNobody), 0);
    // The order matters: once the user is changed, the process may no longer change its groups, so
    // the extra groups go first, then the group, then the user.
    inChildProcess(
        [] { return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0; },
        scenario);
}

std::vector<std::string> folderListing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // Sorted, since two listings are compared and a directory gives its names in no fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(SettingsStoreTest, AnUnreadableFileIsLeftWhereItIs) {
    store()->setIntegerForKey("m_score", 42);
    SettingsStore::resetInstance();
    // Read before the permissions go, as the test itself may not be root.
    std::string before = readBytes(file());
    fs::permissions(file(), fs::perms::none);
    asUnprivileged(dataDir_, [&] {
        LogCapture log;
        EXPECT_FALSE(store()->hasKey("m_score"));
        store()->setIntegerForKey("m_score", 1);
        EXPECT_EQ(store()->getIntegerForKey("m_score"), 1) << "the store still works, in memory";
        EXPECT_FALSE(store()->isPersistent());
        EXPECT_TRUE(log.contains("it is left where it is")) << log.lines().front();
    });
    // Given back so that the comparison below can read the file. The value 1 set in the scenario
    // must not have reached it.
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(filesMovedAside(dataDir_).empty());
    EXPECT_TRUE(readBytes(file()) == before);
}

TEST_F(SettingsStoreTest, AFolderThatCannotBeEnteredGivesAWorkingStoreInMemory) {
    // A data folder below one the player may not enter: nothing there can be seen, created or
    // moved aside, and the game plays on in memory rather than searching for a free name.
    std::string pattern = (fs::temp_directory_path() / "reef-locked-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path locked = pattern;
    chmod(locked.c_str(), 0);  // neither its owner nor "nobody" may enter
    asUnprivileged(dataDir_, [&] {
        // The folder lies outside dataDir_, so asUnprivileged has not handed it over, and its mode
        // keeps out any user but root.
        useDataFolder((locked / "fishing").string());
        LogCapture log;
        store()->setIntegerForKey("m_score", 7);
        EXPECT_EQ(store()->getIntegerForKey("m_score"), 7) << "the store still works, in memory";
        EXPECT_FALSE(store()->isPersistent());
        EXPECT_FALSE(log.lines().empty()) << "one line says why";
    });
    fs::remove_all(locked);
}

struct ReadOnlyCase {
    const char* name;
    bool folderToo;  ///< the folder is read-only as well as the file
    /// The file's header asks for a newer write format (byte 18 above 2): SQLite only reads it,
    /// although the file and folder are writable.
    bool newerWriteFormat = false;
    friend void PrintTo(const ReadOnlyCase& c, std::ostream* out) { *out << c.name; }
};

class SettingsStoreReadOnlyTest : public SettingsStoreTest,
                                  public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(SettingsStoreReadOnlyTest, IsUsedReadOnlyAndLeftUntouched) {
    store()->setIntegerForKey("m_score", 4321);
    store()->setStringForKey("name", "鱼");
    SettingsStore::resetInstance();
    std::string before = readBytes(file());
    if (GetParam().newerWriteFormat) {
        std::string bytes = readBytes(file());
        // Raises the write version in SQLite's header and leaves the read version in the next byte
        // alone, so the file can still be read.
        bytes[18] = 3;
        writeBytes(file(), bytes);
        // The changed bytes are now the ones that must survive.
        before = bytes;
    } else {
        fs::permissions(file(), fs::perms::owner_read | fs::perms::group_read);
    }
    // Taken with the store closed, so a log or index file left behind by the read-only use would
    // show as an extra name.
    std::vector<std::string> listing = folderListing(dataDir_);
    // Reading and entering stay allowed, but no file can be created there, not even those SQLite
    // keeps beside a database with a write-ahead log.
    if (GetParam().folderToo)
        fs::permissions(dataDir_, fs::perms::owner_read | fs::perms::owner_exec);
    asUnprivileged(dataDir_, [&] {
        LogCapture log;
        EXPECT_EQ(store()->getIntegerForKey("m_score"), 4321) << "the player keeps their coins";
        EXPECT_EQ(store()->getStringForKey("name"), "鱼");
        EXPECT_TRUE(store()->isReadOnlyCopy());
        EXPECT_FALSE(store()->isPersistent());
        store()->setIntegerForKey("m_score", 4000);
        EXPECT_EQ(store()->getIntegerForKey("m_score"), 4000) << "play goes on in memory";
        store()->flush();
        EXPECT_EQ(log.count("progress will not be saved"), 1u);
        // The whole of it is one line: neither the set nor the flush that cannot reach the file
        // adds another.
        EXPECT_EQ(log.lines().size(), 1u) << log.lines().back();
    });
    // The folder comes first, because the file's permissions can be changed only through a folder
    // that may be entered.
    fs::permissions(dataDir_, fs::perms::owner_all);
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(readBytes(file()) == before) << "the file's bytes changed";
    EXPECT_EQ(folderListing(dataDir_), listing);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsStoreReadOnlyTest,
                         ::testing::Values(ReadOnlyCase{"File", false},
                                           ReadOnlyCase{"FileAndFolder", true},
                                           ReadOnlyCase{"NewerWriteFormat", false, true}),
                         [](const auto& test) { return std::string(test.param.name); });

/// Replaces the first occurrence of `from` in the file's bytes with `to` (same length).
void patchBytes(const fs::path& path, const std::string& from, const std::string& to) {
    // The replacement must be as long as the original, for SQLite finds its records by offset. A
    // failed ASSERT leaves only this helper, and the calling test goes on.
    std::string bytes = readBytes(path);
    size_t at = bytes.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    bytes.replace(at, from.size(), to);
    writeBytes(path, bytes);
}

TEST_F(SettingsStoreTest, AByteChangedInAValueMakesThatKeyMissingAndKeepsTheRowAside) {
    store()->setIntegerForKey("m_score", 777);
    store()->setStringForKey("userId", "ABCDEFGHIJKL");
    store()->setBoolForKey("umJinru", true);
    SettingsStore::resetInstance();
    // Changes the last letter from L to M. The database stays well formed, so only a checksum over
    // the row can notice.
    patchBytes(file(), "ABCDEFGHIJKL", "ABCDEFGHIJKM");

    LogCapture log;
    EXPECT_EQ(store()->getStringForKey("userId", "default"), "default");
    EXPECT_EQ(store()->getIntegerForKey("m_score"), 777) << "the other keys are intact";
    EXPECT_TRUE(store()->getBoolForKey("umJinru"));
    EXPECT_TRUE(store()->isPersistent());
    EXPECT_TRUE(filesMovedAside(dataDir_).empty());
    ASSERT_EQ(log.count("\"userId\""), 1u);
    EXPECT_TRUE(
        log.contains("fails its checksum; it reads as missing and is kept in its table "
                     "settings_damaged"));

    // The key can be used again at once; the new value and the damaged row, in its own table, must
    // exist side by side.
    store()->setStringForKey("userId", "new");
    SettingsStore::resetInstance();
    std::string kept;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* row = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM settings_damaged", -1, &row, nullptr);
    ASSERT_EQ(sqlite3_step(row), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)), "userId");
    // The row is kept as it was found, with the changed letter M.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(row, 1)), "ABCDEFGHIJKM");
    sqlite3_finalize(row);
    sqlite3_close(db);
    LogCapture quiet;
    EXPECT_EQ(store()->getStringForKey("userId"), "new");
    EXPECT_TRUE(quiet.lines().empty()) << "a row set aside is reported once";
}

TEST_F(SettingsStoreTest, ADamagedKeyIsLoggedWithItsBadBytesEscaped) {
    store()->setBoolForKey("isGetCheckReward", true);
    store()->setIntegerForKey("m_score", 5);
    SettingsStore::resetInstance();
    // One byte of the key changes, from the letter e to 0xf7, which is not valid there in UTF-8.
    // The escape ends before the t, as t is no hexadecimal digit. The row's value is untouched,
    // yet the row must still be noticed.
    patchBytes(file(), "isGetCheckReward", "isG\xf7tCheckReward");
    LogCapture log;
    EXPECT_FALSE(store()->getBoolForKey("isGetCheckReward"));
    EXPECT_EQ(store()->getIntegerForKey("m_score"), 5);
    // The line holds the four characters \xf7 in place of the raw byte, so the log stays readable
    // text.
    EXPECT_EQ(log.count("\"isG\\xf7tCheckReward\""), 1u)
        << (log.lines().empty() ? "" : log.lines().front());
}

TEST_F(SettingsStoreTest, AProfileWrittenBeforeChecksumsKeepsEveryValueAndGainsThem) {
    // Builds the older layout by hand: version 1, two columns and no place for a checksum.
    runSql(file(),
           "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
           "INSERT INTO settings VALUES ('m_score', 1234), ('name', '老玩家'), ('rate', 0.5);"
           "PRAGMA application_id = 1181307752; PRAGMA user_version = 1;");
    LogCapture log;
    EXPECT_EQ(store()->getIntegerForKey("m_score"), 1234);
    EXPECT_EQ(store()->getStringForKey("name"), "老玩家");
    EXPECT_DOUBLE_EQ(store()->getDoubleForKey("rate"), 0.5);
    EXPECT_TRUE(log.contains("gave the 3 settings of an older file their checksums"));
    log.clear();
    // The second opening is silent, which shows that the upgrade was written to the file and is
    // not repeated.
    EXPECT_EQ(reopen()->getIntegerForKey("m_score"), 1234);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_TRUE(filesMovedAside(dataDir_).empty());
}

// A small disk, made with a file size limit in a child process: a write beyond the limit fails
// with EFBIG, as one on a full disk fails with ENOSPC, and raising the limit frees the space.
void inChild(const std::function<void()>& scenario) {
    inChildProcess(
        [] {
            // The default action of SIGXFSZ ends the process. When it is ignored, the write
            // returns an error that the store can handle. The limit set later stays in the child
            // and does not touch the other tests.
            std::signal(SIGXFSZ, SIG_IGN);
            return true;
        },
        scenario);
}

void limitFileSize(rlim_t bytes) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit changes, and it never goes above the hard one, so a process without root
    // can raise it again later.
    limit.rlim_cur = std::min(bytes, limit.rlim_max);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

void freeTheDisk() {
    // Becomes the hard limit if there is one, as limitFileSize takes the smaller of the two.
    limitFileSize(RLIM_INFINITY);
}

// Which call, after space has returned, carries the waiting changes to the file.
enum class Recovery { ANextSet, ACheckpoint };

class SettingsStoreFullDiskTest : public SettingsStoreTest,
                                  public ::testing::WithParamInterface<Recovery> {};

TEST_P(SettingsStoreFullDiskTest, KeepsValuesInMemoryAndStoresThemWhenSpaceReturns) {
    inChild([&] {
        std::vector<bool> heard;
        // Notes each call in order, so the test can tell one report per change of state from one
        // report per failed write.
        store()->setWriteFailureListener([&](bool failing) { heard.push_back(failing); });
        // Opens the store and creates its file while there is still room; a store opened under the
        // limit would take another path.
        ASSERT_TRUE(store()->setIntegerForKey("m_score", 1));
        store()->setStringForKey("doomed", "x");
        LogCapture log;
        limitFileSize(4096);  // neither the log nor the file (three pages) can take a write
        // Ninety-nine failed sets of one key: each returns false, yet they make one log line and
        // one call of the listener, and only the last value counts.
        for (int coins = 2; coins <= 100; ++coins)
            EXPECT_FALSE(store()->setIntegerForKey("m_score", coins));
        EXPECT_FALSE(store()->setStringForKey("level", "12"));
        EXPECT_FALSE(store()->removeKey("doomed"));
        EXPECT_FALSE(store()->checkpoint());
        EXPECT_EQ(store()->getIntegerForKey("m_score"), 100) << "the game sees what it set";
        // The value was set as the text "12" and is asked for as a number, so the copy in memory
        // has to convert as SQLite does.
        EXPECT_EQ(store()->getIntegerForKey("level"), 12) << "read as the file would convert it";
        EXPECT_FALSE(store()->hasKey("doomed"));
        EXPECT_TRUE(store()->isWriteFailing());
        EXPECT_EQ(log.count("cannot store"), 1u);
        EXPECT_EQ(log.lines().size(), 1u) << log.lines().back();
        EXPECT_EQ(heard, std::vector<bool>{true});

        freeTheDisk();
        if (GetParam() == Recovery::ANextSet) {
            // The set brings its own value and everything that waited before it, the new key and
            // the removal included.
            EXPECT_TRUE(store()->setIntegerForKey("m_score", 101));
        } else {
            EXPECT_TRUE(store()->checkpoint());
        }
        EXPECT_FALSE(store()->isWriteFailing());
        EXPECT_EQ(heard, (std::vector<bool>{true, false}));
        EXPECT_EQ(log.count("takes writes again"), 1u);
    });
    SettingsStore* reopened = reopen();
    // A checkpoint adds nothing new, so the last value from the time of the full disk, 100, is the
    // one stored.
    EXPECT_EQ(reopened->getIntegerForKey("m_score"), GetParam() == Recovery::ANextSet ? 101 : 100);
    EXPECT_EQ(reopened->getStringForKey("level"), "12");
    EXPECT_FALSE(reopened->hasKey("doomed"));
    EXPECT_FALSE(reopened->isWriteFailing());
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsStoreFullDiskTest,
                         ::testing::Values(Recovery::ANextSet, Recovery::ACheckpoint),
                         [](const auto& test) {
                             return test.param == Recovery::ANextSet ? "ANextSet" : "ACheckpoint";
                         });

// The log, grown into the end of the space, is emptied by a checkpoint, and the write retried.
TEST_F(SettingsStoreTest, AWriteThatMeetsAFullLogSucceedsAfterACheckpoint) {
    inChild([&] {
        // Thirty commits append at least thirty pages to the log, which makes it much longer than
        // the main file. The limit taken from its length then stops the log but leaves the main
        // file room for the checkpoint.
        for (int coins = 1; coins <= 30; ++coins)
            store()->setIntegerForKey("m_score", coins);
        auto log = fs::path(file()).concat("-wal");
        limitFileSize(fs::file_size(log));
        LogCapture lines;
        EXPECT_TRUE(store()->setIntegerForKey("m_score", 31));
        EXPECT_FALSE(store()->isWriteFailing());
        EXPECT_TRUE(lines.lines().empty()) << lines.lines().front();
        // A log has a header of 32 bytes and, for each page, 24 bytes more than the page's 4096.
        // Three pages would take 12392 bytes, just above the bound of 12388, so at most two can be
        // in it.
        EXPECT_LT(fs::file_size(log), 3 * 4096 + 100u) << "the log started over";
    });
    EXPECT_EQ(reopen()->getIntegerForKey("m_score"), 31);
}

TEST_F(SettingsStoreTest, AFullDiskAtStartIsNamedAsSuch) {
    inChild([&] {
        limitFileSize(0);
        LogCapture log;
        // True here, unlike a failed write to an open file: a store that works in memory only has
        // taken the value as far as it can.
        EXPECT_TRUE(store()->setIntegerForKey("m_score", 5)) << "kept in memory for this run";
        EXPECT_EQ(store()->getIntegerForKey("m_score"), 5);
        EXPECT_FALSE(store()->isPersistent());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("cannot create")) << log.lines().front();
        EXPECT_TRUE(log.contains("no space is left for it on its disk")) << log.lines().front();
    });
    // Checked in the parent, after the child has ended.
    EXPECT_EQ(folderListing(dataDir_), std::vector<std::string>{}) << "no empty file is left";

    // The parent has no limit, so this creates a real profile for the second half, where the disk
    // is full but a file exists.
    store()->setIntegerForKey("m_score", 42);
    inChild([&] {
        limitFileSize(0);
        LogCapture log;
        EXPECT_EQ(store()->getIntegerForKey("m_score"), 42) << "the player keeps their coins";
        // An existing profile is read and then used as a copy in memory, where a missing one gave
        // an empty store.
        EXPECT_TRUE(store()->isReadOnlyCopy());
        EXPECT_TRUE(log.contains("no space is left for it on its disk")) << log.lines().front();
        EXPECT_TRUE(log.contains("progress will not be saved"));
    });
    EXPECT_TRUE(filesMovedAside(dataDir_).empty());
    EXPECT_EQ(reopen()->getIntegerForKey("m_score"), 42);
}

// A profile that is a symbolic link is not followed: the schema is never written into whatever
// it points to, and play goes on in memory.
TEST_F(SettingsStoreTest, ASymlinkedProfileIsRefusedAndPlayGoesOnInMemory) {
    const fs::path elsewhere = fs::path(dataDir_) / "elsewhere.sqlite";
    // An empty target is the telling case, since SQLite would take it for a new database and write
    // its tables there.
    writeBytes(elsewhere, "");
    fs::create_symlink(elsewhere, file());
    LogCapture log;
    store()->setIntegerForKey("m_score", 9);
    EXPECT_EQ(store()->getIntegerForKey("m_score"), 9);
    EXPECT_FALSE(store()->isPersistent());
    EXPECT_EQ(log.count("is a symbolic link, which is not followed"), 1u);
    EXPECT_EQ(fs::file_size(elsewhere), 0u);
    // The link is left in place and not moved aside as a damaged file would be.
    EXPECT_TRUE(fs::is_symlink(file()));
}

TEST_F(SettingsStoreTest, ANewProfileAndItsLogArePrivate) {
    store()->setIntegerForKey("m_score", 1);
    // The log and its shared index exist while the store is open, so the modes are read before it
    // closes. The mask keeps the permission bits and drops the file type.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        struct stat info {};
        ASSERT_EQ(stat((file().string() + suffix).c_str(), &info), 0) << suffix;
        EXPECT_EQ(info.st_mode & 0777, 0600u) << suffix;
    }
}

}  // namespace
