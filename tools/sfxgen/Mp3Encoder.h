// MP3 files the game's audio engine plays.
#pragma once

#include <filesystem>
#include <vector>

#include "Pcm.h"

namespace sfxgen {

/// Encodes one or two channels at kSampleRate with LAME: variable bit rate (quality 4), and
/// the LAME tag in the first frame so that decoders trim the encoder's delay and padding and a
/// loop stays as long as it was rendered.
std::vector<unsigned char> encodeMp3(const Pcm& pcm);

/// Writes `bytes` to `file` through a temporary file beside it, so that a failed run never
/// leaves half a file. Throws SoundError naming the file when it cannot be written.
void writeFileAtomically(const std::filesystem::path& file,
                         const std::vector<unsigned char>& bytes);

}  // namespace sfxgen
