// Copies the settings file's write-ahead log back into the file on a thread of
// its own, so that the frame thread's writes never wait for the copy or its
// disk syncs.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace reef {

class WalCheckpointer {
public:
    /// Starts the thread, which opens its own connection to `path`.
    explicit WalCheckpointer(std::string path);
    /// Lets a checkpoint in progress finish, then closes the connection and joins the thread.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    /// Asks for a checkpoint soon. Returns at once; requests made while one runs are merged.
    void request();

private:
    void run();

    std::string path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool requested_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace reef
