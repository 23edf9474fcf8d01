// The picture decoder of the Java host: the JVM reads PNG and JPEG files (HostCodecs), so the
// native library links no picture library.
#pragma once

#include "reef/render/ImageDecoder.h"

class JavaPictureDecoder : public reef::ImageDecoder {
public:
    bool decode(const std::vector<uint8_t>& bytes, reef::DecodedImage& image,
                std::string& error) override;
    /// How many pictures were decoded, for the host's status line.
    static int decodedCount();
};
