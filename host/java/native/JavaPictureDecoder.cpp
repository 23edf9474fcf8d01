/*
 * Decodes a picture file by handing its bytes to Java and converting the int array that comes
 * back. The array holds width, height and then one int a pixel. Each failure sets an error text
 * and returns false before the image is touched or the count raised.
 */
#include "JavaPictureDecoder.h"

#include "JavaCall.h"

namespace {
int picturesDecoded = 0;
}  // namespace

bool JavaPictureDecoder::decode(const std::vector<uint8_t>& bytes, reef::DecodedImage& image,
                                std::string& error) {
    using namespace java_call;
    if (bytes.empty()) {
        error = "the file is empty";
        return false;
    }
    Method method = codecsMethod("decodePicture", "([B)[I");
    if (!method.env) {
        error = "the Java host cannot decode pictures";
        return false;
    }
    JNIEnv* env = method.env;
    JniLocal<jbyteArray> input(env, env->NewByteArray(static_cast<jsize>(bytes.size())));
    // A failed allocation leaves an exception and a null array, and both must be dealt with before
    // the bytes are copied in.
    if (threw(env) || !input.get()) {
        error = "the picture is too large to hand to the Java host";
        return false;
    }
    env->SetByteArrayRegion(input.get(), 0, static_cast<jsize>(bytes.size()),
                            reinterpret_cast<const jbyte*>(bytes.data()));
    JniLocal<jintArray> output(env, static_cast<jintArray>(env->CallStaticObjectMethod(
                                        method.owner, method.id, input.get())));
    std::vector<jint> values;
    if (threw(env) || !readInts(env, output.get(), values) || values.size() < 2) {
        error = "the Java host reads no picture in it";
        return false;
    }
    image.width = values[0];
    image.height = values[1];
    // 0xAARRGGBB from Java, 0xAABBGGRR (bytes R, G, B, A) for the textures.
    image.pixels.resize(values.size() - 2);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        auto argb = static_cast<uint32_t>(values[i + 2]);
        // Alpha and green stay in place while red and blue swap: 0x80112233 becomes 0x80332211.
        image.pixels[i] = (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16);
    }
    ++picturesDecoded;
    return true;
}

int JavaPictureDecoder::decodedCount() {
    return picturesDecoded;
}
