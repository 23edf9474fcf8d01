// The shipped sounds listened to: every mp3 the build makes, decoded as the game plays it,
// peaks below full scale, sounds within a few dB of the others of its group, and the music
// runs from its end into its start without a click. The figures are written to
// <build>/sound_levels.md for docs/assets.md.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "Loudness.h"
#include "SoundLevels.h"
#include "SoundTestSupport.h"

namespace sfxgen {
namespace {

namespace fs = std::filesystem;

// "A few dB": how far one sound may sit from the median loudness of its group.
constexpr double kLoudnessTolerance = 3.0;
// mp3 decoding overshoots the rendered peak a little; the renderer leaves 1 dB of room.
constexpr double kHighestPeakDb = -0.1;

class ShippedSoundLevels : public MixerTest {
protected:
    // The mp3 of every source in the folder (so a file left over in the build from a removed
    // source is not measured).
    static std::vector<SoundLevel> measureFolder(const std::string& folder, SoundGroup group) {
        std::vector<std::string> names;
        for (const auto& entry :
             fs::directory_iterator(fs::path(FISHING_SOURCE_DIR) / "assets" / "sound" / folder)) {
            if (entry.path().extension() == ".json")
                names.push_back(entry.path().stem().string());
        }
        std::sort(names.begin(), names.end());
        fs::path built = fs::path(FISHING_BINARY_DIR) / "assets" / "music" / folder;
        std::vector<SoundLevel> levels;
        for (const std::string& name : names)
            levels.push_back(measure(name, group, stereoPcm(decode(built / (name + ".mp3")))));
        return levels;
    }
};

TEST_F(ShippedSoundLevels, PeaksLoudnessAndLoopSeams) {
    std::vector<SoundLevel> levels = measureFolder("sound", SoundGroup::Effect);
    for (auto [folder, group] :
         {std::pair{"fish", SoundGroup::Voice}, std::pair{"music", SoundGroup::Music}}) {
        std::vector<SoundLevel> more = measureFolder(folder, group);
        levels.insert(levels.end(), more.begin(), more.end());
    }
    ASSERT_GE(levels.size(), 13u);
    std::ofstream(fs::path(FISHING_BINARY_DIR) / "sound_levels.md") << levelTable(levels);
    for (const SoundLevel& level : levels) {
        SCOPED_TRACE(level.name);
        EXPECT_LT(level.peakDb, kHighestPeakDb);
        EXPECT_NEAR(level.loudness, groupMedian(levels, level.group), kLoudnessTolerance);
        if (level.group == SoundGroup::Music) {
            EXPECT_LE(level.seamJump, level.ordinaryStep);
        }
    }
}

// What the fish table says of a voice's fish: its size class.
enum class FishClass { SmallFry, Large, Special, Boss, Other };

std::map<std::string, FishClass> voiceClasses() {
    fs::path config = fs::path(FISHING_SOURCE_DIR) / "assets" / "config";
    std::set<std::string> bosses;
    for (const auto& stage : readTable(config / "stage.csv")) {
        std::stringstream ids(stage.count("boss1id") ? stage.at("boss1id") : "");
        for (std::string id; std::getline(ids, id, '&');)
            bosses.insert(id);
    }
    std::map<std::string, FishClass> classes;
    for (const auto& fish : readTable(config / "fish.csv")) {
        int goldMax = std::atoi(fish.at("gold_max").c_str());
        bool special = fish.at("chain_effect") != "0" || fish.at("spawn_value") == "0";
        FishClass kind = bosses.count(fish.at("id")) ? FishClass::Boss
                         : special                   ? FishClass::Special
                         : goldMax <= 10             ? FishClass::SmallFry
                         : goldMax >= 20             ? FishClass::Large
                                                     : FishClass::Other;
        classes[fish.at("voice")] = kind;
    }
    return classes;
}

// Sounds that sound like what they name, as far as pitch tells: small fry squeak above the
// large fish, which bloop above the bosses' roars; the shot and the hit thump low, the coins
// ring high.
TEST_F(ShippedSoundLevels, PitchesFitWhatTheSoundsName) {
    std::vector<SoundLevel> voices = measureFolder("fish", SoundGroup::Voice);
    std::map<std::string, FishClass> classes = voiceClasses();
    auto pitches = [&](FishClass kind) {
        std::vector<double> found;
        for (const SoundLevel& voice : voices) {
            if (classes.count(voice.name) && classes.at(voice.name) == kind)
                found.push_back(voice.pitch);
        }
        return found;
    };
    std::vector<double> small = pitches(FishClass::SmallFry), large = pitches(FishClass::Large),
                        boss = pitches(FishClass::Boss);
    ASSERT_FALSE(small.empty() || large.empty() || boss.empty());
    EXPECT_GT(*std::min_element(small.begin(), small.end()),
              *std::max_element(large.begin(), large.end()));
    EXPECT_GT(*std::min_element(large.begin(), large.end()),
              *std::max_element(boss.begin(), boss.end()));

    std::map<std::string, double> effects;
    for (const SoundLevel& effect : measureFolder("sound", SoundGroup::Effect))
        effects[effect.name] = effect.pitch;
    EXPECT_LT(effects["audio_fire"], 600);
    EXPECT_LT(effects["audio_hitfish"], 600);
    EXPECT_GT(effects["audio_goldpick"], 1000);
}

// The measurement itself, on sounds whose figures are known.
TEST(Loudness, MeasuresKnownSounds) {
    auto tone = [](double frequency, double amplitude, double seconds, size_t channels) {
        Pcm pcm;
        pcm.channels.assign(channels, std::vector<float>(framesFor(seconds)));
        for (auto& channel : pcm.channels) {
            for (size_t i = 0; i < channel.size(); ++i)
                channel[i] =
                    float(amplitude * std::sin(2 * M_PI * frequency * double(i) / kSampleRate));
        }
        return pcm;
    };
    // A full-scale 1 kHz sine reads -3 LUFS on one speaker, so 0 on both.
    Pcm loud = tone(1000, 1.0, 2.0, 2);
    EXPECT_NEAR(integratedLoudness(loud), 0, 0.3);
    EXPECT_NEAR(peakDb(loud), 0, 0.01);
    EXPECT_NEAR(loudestMomentPitch(loud), 1000, 5);
    // Half the amplitude is 6 dB quieter; mono counts on both speakers.
    EXPECT_NEAR(integratedLoudness(tone(1000, 0.5, 2.0, 1)), -6, 0.3);
    // The ear's curve: a 20 Hz rumble of the same amplitude is far quieter.
    EXPECT_LT(loudestMoment(tone(20, 1.0, 2.0, 2)), -10);
    // A short sound is measured over its own length.
    EXPECT_NEAR(loudestMoment(tone(1000, 1.0, 0.05, 2)), 0, 0.5);

    // A whole number of cycles loops cleanly; a cut mid-cycle clicks.
    Pcm clean = tone(441, 0.5, 1.0, 2);
    EXPECT_LE(loopSeamJump(clean), ordinaryStep(clean));
    Pcm cut = tone(441, 0.5, 1.0 + 0.25 / 441, 2);  // ends a quarter cycle on, at its top
    EXPECT_GT(loopSeamJump(cut), ordinaryStep(cut));
}

}  // namespace
}  // namespace sfxgen
