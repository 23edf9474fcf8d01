/*
 * Tests the path a sound takes: the engine looks a name up in the search paths, then hands it with
 * its loop flag to the current backend, which for most tests is the null backend that records
 * calls instead of playing them. The engine and FileUtils are singletons, so the fixture resets
 * both around each test. The null backend is also tested alone, for its music state, effect ids
 * and bounded record, and the default backend is chosen under different SDL audio drivers.
 */
#include "reef/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "TestSupport.h"
#include "reef/audio/NullAudioBackend.h"
#include "reef/io/FileUtils.h"

namespace {
namespace fs = std::filesystem;
using reef::AudioEngine;
using reef::FileUtils;
using reef::NullAudioBackend;
using testing_support::LogCapture;
using testing_support::scratchDirectory;

/// A tenth of a second of silence as a 16-bit mono WAV file.
void writeSilentWav(const fs::path& path) {
    // 22050 / 10 is 2205 samples of two bytes, so 4410 bytes of data.
    const uint32_t rate = 22050, samples = rate / 10, dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // Both lambdas write a number's bytes as they lie in memory, which is WAV's order on a
    // little-endian host.
    auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size leaves out its own eight-byte header: 4 for "WAVE", 24 for the format chunk
    // and 8 for the data header make 36, plus the samples.
    u32(36 + dataBytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    // Bytes per second, then bytes per sample frame (2) and bits per sample (16); with one channel
    // a frame is a single two-byte sample.
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(dataBytes);
    out << std::string(dataBytes, '\0');
}

// The engine with a fresh null backend and sounds under "music/sound" of a scratch root.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = scratchDirectory("assets");
        fs::create_directories(fs::path(root_) / "music/sound");
        writeSilentWav(fs::path(root_) / "music/sound/audio_fire.wav");
        FileUtils::getInstance()->setDefaultResourceRoot(root_);
        FileUtils::getInstance()->addSearchPath("music/sound");
        // Gives each test a new engine state, so neither a backend nor a volume set by an earlier
        // test carries over.
        audio()->reset();
    }
    void TearDown() override {
        audio()->reset();
        FileUtils::getInstance()->reset();
    }

    static AudioEngine* audio() { return AudioEngine::getInstance(); }
    // The cast is unchecked, so call this only while the null backend is installed. It asks the
    // engine each time because setBackend replaces the object, and references into an older
    // recorder's calls end with it.
    static NullAudioBackend& recorder() {
        return *static_cast<NullAudioBackend*>(audio()->getBackend());
    }
    std::string root_;
};

TEST_F(AudioEngineTest, StartsWithTheNullBackend) {
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(audio()->getBackend()), nullptr);
}

TEST_F(AudioEngineTest, ForwardsNamesFoundInTheSearchPathsAsFullPaths) {
    unsigned id = audio()->playEffect("audio_fire.wav", false);
    audio()->stopEffect(id);
    audio()->playMusic("audio_fire.wav", true);
    const auto& calls = recorder().calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].operation, "playEffect");
    EXPECT_EQ(calls[0].path, root_ + "/music/sound/audio_fire.wav");
    EXPECT_FALSE(calls[0].loop);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(calls[1].operation, "stopEffect");
    // The id the caller got from playEffect must reach the backend unchanged, or a sound could not
    // be stopped.
    EXPECT_EQ(calls[1].effectId, id);
    EXPECT_EQ(calls[2].operation, "playMusic");
    EXPECT_TRUE(calls[2].loop);
    EXPECT_EQ(recorder().count("playEffect", "audio_fire.wav"), 1u);
}

TEST_F(AudioEngineTest, AMissingNameIsPassedOnAndLoggedOnce) {
    LogCapture log;
    audio()->playEffect("audio_nobullet.mp3");
    audio()->playEffect("audio_nobullet.mp3");
    // An unresolved name still goes to the backend on both calls; only the log line is limited to
    // one per name.
    EXPECT_EQ(recorder().count("playEffect", "audio_nobullet.mp3"), 2u);
    EXPECT_EQ(log.count("\"audio_nobullet.mp3\" is in none of the search paths"), 1u);
}

TEST_F(AudioEngineTest, VolumesAreClampedAndCarryOverToANewBackend) {
    audio()->setMusicVolume(2.0f);
    // NaN is neither below 0 nor above 1, so std::clamp alone would let it through; the engine
    // must turn it into silence.
    audio()->setEffectsVolume(std::nanf(""));
    EXPECT_EQ(audio()->getMusicVolume(), 1.0f);
    EXPECT_EQ(audio()->getEffectsVolume(), 0.0f);
    audio()->setEffectsVolume(0.25f);

    audio()->setBackend(std::make_unique<NullAudioBackend>());
    const auto& calls = recorder().calls();
    // A new backend knows nothing of earlier settings, so the engine sends it both volumes when it
    // is installed, the clamped 1 and the 0.25, before any other call.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].operation, "setMusicVolume");
    EXPECT_EQ(calls[0].volume, 1.0f);
    EXPECT_EQ(calls[1].operation, "setEffectsVolume");
    EXPECT_EQ(calls[1].volume, 0.25f);
}

TEST_F(AudioEngineTest, NoBackendMeansTheNullBackend) {
    audio()->setBackend(nullptr);
    ASSERT_NE(dynamic_cast<NullAudioBackend*>(audio()->getBackend()), nullptr);
    audio()->playMusic("music_start.mp3", true);
    EXPECT_TRUE(audio()->isMusicPlaying());
}

TEST(NullAudioBackend, TracksWhetherMusicPlays) {
    NullAudioBackend backend;
    EXPECT_FALSE(backend.isMusicPlaying());
    backend.resumeMusic();
    EXPECT_FALSE(backend.isMusicPlaying()) << "nothing to resume yet";
    backend.playMusic("music_ingame1.mp3", true);
    EXPECT_TRUE(backend.isMusicPlaying());
    backend.pauseMusic();
    EXPECT_FALSE(backend.isMusicPlaying());
    backend.resumeMusic();
    EXPECT_TRUE(backend.isMusicPlaying());
    backend.stopMusic();
    // Stopping forgets the track where pausing keeps it, so a resume after a stop has nothing to
    // start.
    backend.resumeMusic();
    EXPECT_FALSE(backend.isMusicPlaying());
}

TEST(NullAudioBackend, EffectIdsAreNeverZeroNorRepeated) {
    NullAudioBackend backend;
    unsigned first = backend.playEffect("a.mp3", false);
    unsigned second = backend.playEffect("a.mp3", true);
    // Zero is kept free because it is what playEffect returns when a sound could not be played.
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    EXPECT_TRUE(backend.calls()[1].loop);
}

TEST(NullAudioBackend, CountsByFileNameNotByPartOfIt) {
    NullAudioBackend backend;
    backend.playEffect("/assets/music/sound/audio_fire.mp3", false);
    // Ends in the wanted name but is another file: a match by suffix would count two, so the whole
    // last path component has to be compared.
    backend.playEffect("/assets/music/sound/xaudio_fire.mp3", false);
    EXPECT_EQ(backend.count("playEffect", "audio_fire.mp3"), 1u);
    EXPECT_EQ(backend.count("playEffect"), 2u);
    EXPECT_EQ(backend.count("playMusic"), 0u);
}

// A headless game plays through this backend for hours: a sound per shot and per button once
// made the record of every call the one thing in the process that grew without end.
TEST(NullAudioBackend, KeepsTheLatestCallsAndExactCountsInBoundedMemory) {
    NullAudioBackend backend;
    constexpr unsigned kPlays = 100000;
    unsigned last = 0;
    // Odd turns play audio_fire and even ones audio_net, 50,000 times each.
    for (unsigned i = 0; i < kPlays; ++i)
        last = backend.playEffect(i % 2 ? "/sound/audio_fire.mp3" : "/sound/audio_net.mp3", false);
    backend.stopEffect(last);
    // The bounds allow up to twice kKeptCalls, which leaves room to drop old calls in batches
    // instead of one per new call.
    EXPECT_LE(backend.calls().size(), 2 * NullAudioBackend::kKeptCalls);
    EXPECT_GE(backend.calls().size(), NullAudioBackend::kKeptCalls);
    EXPECT_EQ(backend.calls().back().operation, "stopEffect");
    EXPECT_EQ(backend.calls().back().effectId, last);
    // The entry before the stop is the last play, which carries the same id; a record kept in any
    // other order would fail here.
    EXPECT_EQ(backend.calls()[backend.calls().size() - 2].effectId, last) << "oldest first";
    EXPECT_EQ(backend.count("playEffect"), kPlays) << "counts include calls no longer kept";
    EXPECT_EQ(backend.count("playEffect", "audio_fire.mp3"), kPlays / 2);
    EXPECT_EQ(backend.count("stopEffect"), 1u);
    backend.clearCalls();
    EXPECT_TRUE(backend.calls().empty());
    EXPECT_EQ(backend.count("playEffect"), 0u);
}

// The default backend follows SDL's audio driver: "dummy" opens a device that plays into the
// void; a driver that does not exist opens none.
class DefaultBackendTest : public AudioEngineTest {
protected:
    void SetUp() override {
        AudioEngineTest::SetUp();
        // The value is copied into a string at once, because the pointer from getenv may be
        // invalid after setenv.
        const char* previous = std::getenv("SDL_AUDIODRIVER");
        if (previous)
            previousDriver_ = previous;
    }
    // previousDriver_ stays empty when the variable was not set, and then it is removed. The
    // environment belongs to the whole process, so it has to be restored for the tests that
    // follow.
    void TearDown() override {
        if (previousDriver_.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", previousDriver_.c_str(), 1);
        AudioEngineTest::TearDown();
    }
    std::string previousDriver_;
};

TEST_F(DefaultBackendTest, WithoutADeviceIsTheNullBackendWithOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Capturing starts before the backend is created, and the size check allows no other line
    // beside the expected one.
    LogCapture log;
    auto backend = AudioEngine::createDefaultBackend();
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(backend.get()), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("AudioEngine: no audio device"));
}

TEST_F(DefaultBackendTest, WithADevicePlaysThroughSdlMixer) {
    // Must come before createDefaultBackend, which picks the driver while opening the device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    audio()->setBackend(AudioEngine::createDefaultBackend());
    // Falling back to the null backend is correct behaviour on such a machine, so the test is
    // skipped, not failed.
    if (dynamic_cast<NullAudioBackend*>(audio()->getBackend()))
        GTEST_SKIP() << "SDL has no dummy audio driver here";

    unsigned first = audio()->playEffect("audio_fire.wav", false);
    unsigned second = audio()->playEffect("audio_fire.wav", true);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    // The same file played twice must give two ids, so that stopping one does not touch the other.
    EXPECT_NE(first, second);
    audio()->stopEffect(second);
    audio()->stopAllEffects();

    LogCapture log;
    EXPECT_EQ(audio()->playEffect("audio_missing.wav", false), 0u);
    // The second failure must return 0 as well but add no line to the log.
    EXPECT_EQ(audio()->playEffect("audio_missing.wav", false), 0u);
    EXPECT_EQ(log.count("cannot load effect"), 1u);
    audio()->playMusic("audio_fire.wav", true);
    audio()->pauseMusic();
    EXPECT_FALSE(audio()->isMusicPlaying());
    audio()->setBackend(nullptr);  // closes the device
}

}  // namespace
