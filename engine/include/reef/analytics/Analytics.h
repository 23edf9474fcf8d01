// The analytics client: records what the player does, one JSON object per line,
// appended to <writable path>/analytics.jsonl.
//
// Each record carries "t", the seconds of play the client has been given through
// update(dt), so a headless run writes the same file every time. The application
// key is never written in the clear: the start record holds only a short hash of it.
// Records go out even before start(), so nothing the game reports is lost.
// The file (mode 0600, never opened through a symbolic link) is rotated at
// 1 MB: it becomes analytics.jsonl.1, replacing the older one, so the two hold
// at most 2 MB.
#pragma once

#include <cstdio>
#include <string>

namespace reef {

class JsonLine;

class Analytics {
public:
    static Analytics* getInstance();

    /// Starts a session: writes a start record with the channel and a short hash of the key.
    void start(const std::string& appKey, const std::string& channel);
    /// Advances the session clock; called once per frame.
    void update(float dt);
    void enterBackground();
    void enterForeground();

    void event(const std::string& id);
    void event(const std::string& id, const std::string& label);
    /// The player's level text; every later record carries it as "user_level".
    void setUserLevel(const std::string& level);
    void startLevel(const std::string& level);
    void finishLevel(const std::string& level);
    void failLevel(const std::string& level);
    /// A purchase of `amount` items priced in coins.
    void buy(const std::string& item, int amount, double price);
    /// Coins given to the player for free; `source` tells where they came from.
    void bonus(double coins, int source);

    const std::string& getUserLevel() const { return userLevel_; }
    double getSessionTime() const { return sessionTime_; }
    /// The file the records go to; empty until the first record was written.
    const std::string& getRecordPath() const { return path_; }

    /// Closes the file and forgets the session, so the next record goes to the writable path
    /// of that moment (tests).
    void reset();

    /// The short hash written in place of an application key (8 hexadecimal digits).
    static std::string keyHash(const std::string& appKey);

private:
    Analytics() = default;
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    JsonLine record(const char* kind) const;
    void write(const JsonLine& line);
    bool openFile();
    void rotate();

    static constexpr long kMaxFileBytes = 1 << 20;

    std::FILE* file_ = nullptr;
    long fileBytes_ = 0;
    std::string path_;
    bool openFailureLogged_ = false;
    std::string userLevel_;
    double sessionTime_ = 0;
};

}  // namespace reef
