/*
 * Encodes planar float samples into an MP3 held in memory, and separately puts bytes on disk.
 * encodeMp3 gets a configured encoder from openEncoder, feeds it chunk by chunk, flushes it and
 * only then overwrites the first frame with the finished tag, an order the tag depends on because
 * it describes the whole stream. Failures of either step surface as SoundError.
 */
#include "Mp3Encoder.h"

#include <lame/lame.h>

#include <fstream>
#include <memory>

#include "SoundError.h"

namespace sfxgen {

namespace {

constexpr float kVbrQuality = 4;      // about 130 kb/s for music, well under for effects
constexpr int kAlgorithmQuality = 5;  // LAME's balance of speed and care
// Bounds the output buffer: 8192 frames need 8192 * 5 / 4 + 7200 = 17440 bytes, reused for each
// call.
constexpr size_t kChunkFrames = 8192;

// Lets unique_ptr close the encoder on every way out, the throws included.
struct LameCloser {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

// Returns an encoder ready for samples. The settings must all come before lame_init_params, which
// checks them and derives the encoder's internal state. Equal input and output rates keep LAME
// from resampling.
std::unique_ptr<lame_global_flags, LameCloser> openEncoder(size_t channels) {
    std::unique_ptr<lame_global_flags, LameCloser> flags(lame_init());
    if (!flags) {
        throw SoundError("LAME could not start");
    }
    lame_set_in_samplerate(flags.get(), kSampleRate);
    lame_set_out_samplerate(flags.get(), kSampleRate);
    lame_set_num_channels(flags.get(), static_cast<int>(channels));
    lame_set_mode(flags.get(), channels == 1 ? MONO : JOINT_STEREO);
    lame_set_VBR(flags.get(), vbr_mtrh);
    lame_set_VBR_quality(flags.get(), kVbrQuality);
    lame_set_quality(flags.get(), kAlgorithmQuality);
    lame_set_bWriteVbrTag(flags.get(), 1);
    if (lame_init_params(flags.get()) < 0) {
        throw SoundError("LAME refused its settings");
    }
    return flags;
}

}  // namespace

std::vector<unsigned char> encodeMp3(const Pcm& pcm) {
    if (pcm.channels.empty() || pcm.channels.size() > 2) {
        throw SoundError("an mp3 holds one or two channels");
    }
    auto flags = openEncoder(pcm.channels.size());
    const float* left = pcm.channels.front().data();
    // For mono, front and back are the same channel, so both pointers are valid without a special
    // case.
    const float* right = pcm.channels.back().data();
    std::vector<unsigned char> bytes;
    // LAME's own bound for one call: 1.25 times the samples plus 7200 bytes.
    std::vector<unsigned char> buffer(kChunkFrames * 5 / 4 + 7200);
    for (size_t done = 0; done < pcm.frames(); done += kChunkFrames) {
        // The last chunk is usually shorter; 10000 frames go in as 8192 and then 1808.
        size_t count = std::min(kChunkFrames, pcm.frames() - done);
        int written = lame_encode_buffer_ieee_float(flags.get(), left + done, right + done,
                                                    static_cast<int>(count), buffer.data(),
                                                    static_cast<int>(buffer.size()));
        if (written < 0) {
            throw SoundError("LAME failed to encode (error " + std::to_string(written) + ")");
        }
        bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + written);
    }
    // LAME holds back samples until it can fill a frame, so without the flush the end of the sound
    // would be missing.
    int flushed = lame_encode_flush(flags.get(), buffer.data(), static_cast<int>(buffer.size()));
    if (flushed < 0) {
        throw SoundError("LAME failed to finish (error " + std::to_string(flushed) + ")");
    }
    bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + flushed);
    // The first frame was written as a placeholder of the tag's size; the tag replaces it.
    std::vector<unsigned char> tag(8192);
    size_t tagSize = lame_get_lametag_frame(flags.get(), tag.data(), tag.size());
    // A size of 0 means there is no tag to place, and the second test keeps the copy inside the
    // bytes already encoded.
    if (tagSize > 0 && tagSize <= bytes.size()) {
        std::copy(tag.begin(), tag.begin() + static_cast<std::ptrdiff_t>(tagSize), bytes.begin());
    }
    return bytes;
}

void writeFileAtomically(const std::filesystem::path& file,
                         const std::vector<unsigned char>& bytes) {
    std::error_code error;
    if (file.has_parent_path()) {
        // A failure here is not reported on its own: opening the stream below then fails and
        // throws with the file's name.
        std::filesystem::create_directories(file.parent_path(), error);
    }
    std::filesystem::path temporary = file;
    // Staying in the same directory keeps both names on one file system, so the rename can replace
    // the target in one step.
    temporary += ".part";
    {
        // The inner block closes the stream before the rename, so the whole content has been
        // handed over by then.
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream.write(reinterpret_cast<const char*>(bytes.data()),
                     static_cast<std::streamsize>(bytes.size()));
        if (!stream) {
            throw SoundError(file.string() + ": cannot be written");
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        // Saved first, because remove() reuses `error` and would overwrite the cause of the failed
        // rename.
        std::string reason = error.message();
        std::filesystem::remove(temporary, error);
        throw SoundError(file.string() + ": cannot be written (" + reason + ")");
    }
}

}  // namespace sfxgen
