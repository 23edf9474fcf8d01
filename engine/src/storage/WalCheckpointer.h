// Copies the settings file's write-ahead log back into the file on a thread of
// its own, so that the frame thread's writes never wait for the copy or its
// disk syncs.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace reef {

class WalCheckpointer {
public:
    /// Takes over `connection`, a second connection to the file that no one else uses, and
    /// starts the thread. The connection must have read the file once already: a first read
    /// may rebuild the log's index under the writer's lock, which must not happen mid-game.
    WalCheckpointer(sqlite3* connection, std::string path);
    /// Lets a checkpoint in progress finish, then closes the connection and joins the thread.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    /// Asks for a checkpoint soon. Returns at once; requests made while one runs are merged.
    void request();

private:
    void run();

    sqlite3* db_;
    std::string path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool requested_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace reef
