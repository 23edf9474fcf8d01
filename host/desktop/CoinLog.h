// Appends the player's coin total to a file each time the game stores it, one line
// each, flushed at once: a run killed at any moment leaves the last total it wrote
// to the profile as the file's last line (the fault runs compare the two).
#pragma once

#include <cstdio>
#include <string>

#include "reef/base/Ref.h"

class CoinLog : public reef::Ref {
public:
    /// Starts logging to `path` (replacing it); false with a log line when it cannot.
    bool open(const std::string& path);
    /// Closes the log; false when any write or the close failed (logged once, with the reason).
    bool close();
    ~CoinLog() override;

    /// Observer of "Game_Global_Score_Change", posted right after the total is stored.
    void coinsChanged(reef::Ref* object);

private:
    bool write(int coins);
    void fail();

    std::FILE* file_ = nullptr;
    std::string path_;
    bool failed_ = false;
};
