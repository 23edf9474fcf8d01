/*
 * Sleeps on a condition variable until request() or the destructor sets a flag under the mutex,
 * then runs a passive checkpoint or ends the thread.
 */
#include "storage/WalCheckpointer.h"

#include <sqlite3.h>

#include "reef/base/Log.h"

namespace reef {

// The thread starts here, which works because thread_ is declared last: the mutex and flags it
// uses are already built.
WalCheckpointer::WalCheckpointer(sqlite3* connection, std::string path)
    : db_(connection), path_(std::move(path)), thread_([this] { run(); }) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    sqlite3_close(db_);
}

void WalCheckpointer::request() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requested_ = true;
    }
    wake_.notify_one();
}

void WalCheckpointer::run() {
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return requested_ || stopping_; });
            // Stopping wins over a pending request.
            if (stopping_)
                break;
            // Cleared before the checkpoint, so a request arriving during it causes another round.
            requested_ = false;
        }
        // PASSIVE never takes the writer's lock, so the frame thread can commit meanwhile.
        int code =
            sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        // The mask reduces extended codes to their primary one: 517 & 0xff is 5, SQLITE_BUSY.
        if (code != SQLITE_OK && (code & 0xff) != SQLITE_BUSY) {
            log("SettingsStore: checkpoint of %s failed (%s); will try again", path_.c_str(),
                sqlite3_errmsg(db_));
        }
    }
}

}  // namespace reef
