// The player's key-value settings, kept in one SQLite file.
//
// Every set commits at once: once it returns, the value survives the process
// being killed. flush() makes everything set so far survive a power loss as
// well. A set never waits for a disk sync, so the frame thread may write on
// every frame. Every value carries a checksum of its key and value: a row that
// fails it reads as missing and is kept aside in the file for inspection. A
// file that fails its checks is moved aside (never deleted) and the store starts
// empty; a healthy file that cannot be written is read into memory and left
// untouched. See docs/settings-store.md for the file's layout.
//
// The store is used from one thread (the frame thread); it runs its own
// background thread for the file's housekeeping.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace reef {

class WalCheckpointer;

class SettingsStore {
public:
    /// Opens <writable path>/settings.sqlite on first use.
    static SettingsStore* getInstance();
    /// Closes the store; the next getInstance() opens the file again (tests).
    static void resetInstance();

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// Each getter gives `defaultValue` when the key is absent.
    bool getBoolForKey(const char* key, bool defaultValue = false);
    int getIntegerForKey(const char* key, int defaultValue = 0);
    float getFloatForKey(const char* key, float defaultValue = 0);
    double getDoubleForKey(const char* key, double defaultValue = 0);
    std::string getStringForKey(const char* key, const std::string& defaultValue = "");

    /// Each setter stores the key at once, replacing any value of any type.
    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);

    bool hasKey(const char* key);
    void removeKey(const char* key);

    /// Makes every earlier set durable against power loss (one disk sync; blocks until done).
    void flush();

    /// The settings file (also when it could not be used and the store lives in memory).
    const std::string& getPath() const { return path_; }
    /// Whether the store writes to its file (false when it fell back to memory).
    bool isPersistent() const { return onDisk_; }
    /// Whether the store holds a copy of a healthy file that cannot be written: the values
    /// are the file's, changes last for this run only, and the file is never touched.
    bool isReadOnlyCopy() const { return readOnly_; }

private:
    using Value = std::variant<int64_t, double, std::string>;

    explicit SettingsStore(std::string path);

    void write(const char* key, const Value& value);
    /// Steps the lookup for `key`; true when a non-null value is ready to read from it.
    bool lookUp(const char* key);
    template <typename T, typename Read>
    T read(const char* key, T defaultValue, Read readColumn);
    bool execute(sqlite3_stmt* statement, const char* key, const char* action);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    std::unique_ptr<WalCheckpointer> checkpointer_;
    bool onDisk_ = false;
    bool readOnly_ = false;
    bool unflushed_ = false;
};

}  // namespace reef
