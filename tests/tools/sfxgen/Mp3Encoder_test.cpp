/*
 * Encodes rendered fixtures to mp3, decodes them again through the mixer fixture and compares the
 * result with the samples that went in. The comparison goes frame by frame, so a shift in time
 * fails as surely as a wrong sound. A further test reads the header bits of the encoded bytes
 * directly, and the last one checks what writeFileAtomically leaves on disk when it fails.
 */
#include "Mp3Encoder.h"

#include <gtest/gtest.h>

#include <cmath>

#include "CommandLine.h"
#include "SoundTestSupport.h"

namespace sfxgen {
namespace {

using Mp3Encoder = MixerTest;

std::filesystem::path encodeToFile(const Pcm& pcm, const std::string& name) {
    std::filesystem::path file =
        std::filesystem::path(testing_support::scratchDirectory("mp3")) / name;
    writeFileAtomically(file, encodeMp3(pcm));
    return file;
}

// Expects two interleaved channels, with 0 for left and 1 for right: from l0 r0 l1 r1, channel 1
// gives r0 r1.
std::vector<float> channelOf(const std::vector<float>& interleaved, size_t channel) {
    std::vector<float> samples;
    for (size_t i = channel; i < interleaved.size(); i += 2) {
        samples.push_back(interleaved[i]);
    }
    return samples;
}

// The vectors are compared index by index over the length of a, so b must be at least as long and
// a must not be empty. The callers assert the decoded size first.
double rmsDifference(const std::vector<float>& a, const std::vector<float>& b) {
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        sum += (a[i] - b[i]) * (a[i] - b[i]);
    }
    return std::sqrt(sum / static_cast<double>(a.size()));
}

TEST_F(Mp3Encoder, EffectDecodesToTheSamplesItWasMadeOf) {
    Pcm pcm = renderSourceFile(soundFixture("two_pings.json"));
    std::filesystem::path file = encodeToFile(pcm, "pings.mp3");
    std::vector<float> decoded = decode(file);
    ASSERT_EQ(decoded.size(), pcm.frames() * 2);  // the mono file plays on both sides
    std::vector<float> left = channelOf(decoded, 0);
    // mp3 is lossy, so the samples can't match exactly; an RMS error of 0.02 is about 34 dB below
    // full scale.
    EXPECT_LT(rmsDifference(left, pcm.channels[0]), 0.02);
    EXPECT_EQ(left, channelOf(decoded, 1));
    EXPECT_NEAR(musicDuration(file), static_cast<double>(pcm.frames()) / kSampleRate, 0.001);
}

TEST_F(Mp3Encoder, SongDecodesToExactlyOneSeamlessLoop) {
    Pcm pcm = renderSourceFile(soundFixture("loop_song.json"));
    std::vector<float> decoded = decode(encodeToFile(pcm, "loop.mp3"));
    // An mp3 frame holds 1152 samples and the loop's 176400 frames are 153 * 1152 + 144, so the
    // encoder has to pad. Equal sizes mean that none of the padding is heard as a gap in the loop.
    ASSERT_EQ(decoded.size(), pcm.frames() * 2);
    for (size_t channel = 0; channel < 2; ++channel) {
        std::vector<float> samples = channelOf(decoded, channel);
        EXPECT_LT(rmsDifference(samples, pcm.channels[channel]), 0.02);
        EXPECT_LT(std::fabs(samples.front() - samples.back()), 0.1f);
    }
}

TEST_F(Mp3Encoder, FileStartsWithAFrameHeaderAndTheLameTag) {
    struct Case {
        const char* source;
        int channelMode;  // 3 mono, 1 joint stereo
    };
    for (Case test : {Case{"two_pings.json", 3}, Case{"loop_song.json", 1}}) {
        std::vector<unsigned char> bytes = encodeMp3(renderSourceFile(soundFixture(test.source)));
        ASSERT_GT(bytes.size(), 1000u);
        EXPECT_EQ(bytes[0], 0xFF);
        EXPECT_EQ(bytes[1], 0xFB);          // MPEG-1 layer III without CRC
        EXPECT_EQ((bytes[2] >> 2) & 3, 0);  // 44.1 kHz
        // The top two bits of the fourth header byte hold the channel mode.
        EXPECT_EQ(bytes[3] >> 6, test.channelMode);
        // The size asserted above keeps this 200-byte range inside the vector.
        std::string firstFrame(bytes.begin(), bytes.begin() + 200);
        // LAME writes Xing for variable and Info for constant bit rate; either one will do here.
        EXPECT_TRUE(firstFrame.find("Xing") != std::string::npos ||
                    firstFrame.find("Info") != std::string::npos);
        EXPECT_NE(firstFrame.find("LAME"), std::string::npos);
    }
}

TEST(Mp3Writing, LeavesNoFileBehindWhenItCannotWrite) {
    std::filesystem::path folder = testing_support::scratchDirectory("blocked");
    std::filesystem::path file = folder / "taken";
    std::filesystem::create_directories(file / "inside");  // a folder where the file should go
    EXPECT_NE(soundErrorOf([&] {
                  writeFileAtomically(file, {1, 2, 3});
              }).find("cannot be written"),
              std::string::npos);
    // The name with .part added is where a half-written file would show up.
    EXPECT_FALSE(std::filesystem::exists(folder / "taken.part"));
}

}  // namespace
}  // namespace sfxgen
