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
// When the file cannot take a write (a full disk, say), the set is retried once
// after a checkpoint; if it still fails, the setter returns false, the value is
// kept in memory (getters see it), and every value not yet stored is written
// again with the next write that succeeds. A listener hears when writing starts
// failing and when it works again.
//
// The store is used from one thread (the frame thread); it runs its own
// background thread for the file's housekeeping.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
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

    /// Each setter stores the key at once, replacing any value of any type. False when the
    /// file could not take it (or the key is unusable): the value is then kept in memory and
    /// stored with the next write that succeeds.
    bool setBoolForKey(const char* key, bool value);
    bool setIntegerForKey(const char* key, int value);
    bool setFloatForKey(const char* key, float value);
    bool setDoubleForKey(const char* key, double value);
    bool setStringForKey(const char* key, const std::string& value);

    bool hasKey(const char* key);
    bool removeKey(const char* key);

    /// Makes every earlier set durable against power loss (one disk sync; blocks until done).
    void flush();

    /// For idle moments (a screen change): asks the background thread to copy the log back
    /// into the file, which keeps the log small. While writes are failing it instead
    /// checkpoints on this thread and stores the values kept in memory; true when nothing is
    /// left unsaved.
    bool checkpoint();

    /// Whether the last write failed, so that values are kept in memory only.
    bool isWriteFailing() const { return failing_; }
    /// Called with true once when writes start failing, with false once when they work again.
    void setWriteFailureListener(std::function<void(bool failing)> listener) {
        failureListener_ = std::move(listener);
    }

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

    /// Sets `key` to `value`, or removes it when there is none.
    bool change(const char* key, std::optional<Value> value);
    /// Stores every unsaved change, retrying once after a checkpoint; a first failure is
    /// reported, naming `key`, the one just changed.
    bool storeUnsaved(const std::string& key);
    /// Stores every unsaved change in one transaction; true (and nothing unsaved) on success.
    bool writeUnsaved();
    bool writeOne(const std::string& key, const std::optional<Value>& value);
    void checkpointNow();
    void setFailing(bool failing);
    /// Steps a statement holding the value of `key` in its column 0: the file's row or an
    /// unsaved value. Null when there is no value; the caller resets it.
    sqlite3_stmt* lookUp(const char* key);
    template <typename T, typename Read>
    T read(const char* key, T defaultValue, Read readColumn);
    /// Runs a bound statement once; the SQLite result code.
    int execute(sqlite3_stmt* statement);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* unsavedValue_ = nullptr;  ///< "SELECT ?1": reads an unsaved value as SQLite would
    /// Changes the file has not taken yet, by key; no value stands for a removal.
    std::map<std::string, std::optional<Value>> unsaved_;
    std::function<void(bool)> failureListener_;
    std::string writeError_;  ///< SQLite's words for the last failed write
    bool failing_ = false;
    std::unique_ptr<WalCheckpointer> checkpointer_;
    bool onDisk_ = false;
    bool readOnly_ = false;
    bool unflushed_ = false;
};

}  // namespace reef
