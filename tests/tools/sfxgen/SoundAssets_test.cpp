// The shipped sound set: every file the game plays is built, and the songs loop at a good length.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "SoundTestSupport.h"

namespace sfxgen {
namespace {

using SoundAssets = MixerTest;

// The tests look at the files in the build folder, so the sounds have to be built before they run.
const std::filesystem::path kSoundFolder = std::filesystem::path(FISHING_BINARY_DIR) / "assets";

const char* const kSongs[] = {"music_start.mp3", "music_ingame1.mp3", "music_boss.mp3"};

// The first name starts with music_ but is looked for in the sound folder like the others, and the
// length limits for songs don't apply to it.
const char* const kEffects[] = {
    "music_boss_jinggao.mp3", "audio_weaponchange.mp3", "audio_fire.mp3",    "audio_nobullet.mp3",
    "audio_turndouble.mp3",   "audio_fishingnet.mp3",   "audio_hitfish.mp3", "audio_goldpick.mp3",
    "audio_bossdefeat.mp3",   "audio_skillbutton.mp3"};

// The voices the fish table names, without the ".mp3" the game adds.
std::set<std::string> fishVoices(const std::filesystem::path& table) {
    // A set, because several fish may share a voice and each file needs only one check.
    std::set<std::string> voices;
    for (const auto& row : readTable(table)) {
        auto voice = row.find("voice");
        // Splitting a line that ends in \r\n at the \n leaves a lone \r in an empty last cell,
        // which must not count as a voice.
        if (voice != row.end() && !voice->second.empty() && voice->second != "\r")
            voices.insert(voice->second);
    }
    return voices;
}

TEST_F(SoundAssets, SongsLoopForTwentyToFortySeconds) {
    for (const char* song : kSongs) {
        double seconds = musicDuration(kSoundFolder / "music" / "music" / song);
        EXPECT_GE(seconds, 20) << song;
        EXPECT_LE(seconds, 40) << song;
    }
}

TEST_F(SoundAssets, EveryEffectTheGamePlaysDecodes) {
    for (const char* effect : kEffects) {
        std::vector<float> samples = decode(kSoundFolder / "music" / "sound" / effect);
        // Samples of both channels are counted together: 2 * 44100 / 20 is 4410 samples, or 2205
        // frames.
        EXPECT_GT(samples.size(), 2u * 44100 / 20) << effect;  // longer than 50 ms
    }
}

TEST_F(SoundAssets, EveryFishVoiceInTheFishTableExists) {
    std::filesystem::path table =
        std::filesystem::path(FISHING_SOURCE_DIR) / "assets" / "config" / "fish.csv";
    if (!std::filesystem::exists(table)) {
        GTEST_SKIP() << "no fish table at " << table;
    }
    std::set<std::string> voices = fishVoices(table);
    // With no voices the loop below would check nothing and still pass.
    EXPECT_FALSE(voices.empty());
    for (const std::string& voice : voices) {
        std::filesystem::path file = kSoundFolder / "music" / "fish" / (voice + ".mp3");
        // Only the file's presence is checked here; it is not decoded.
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    }
}

}  // namespace
}  // namespace sfxgen
