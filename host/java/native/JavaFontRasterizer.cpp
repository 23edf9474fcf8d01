/*
 * Opens fonts in the Java host and measures and draws text with them. Opening yields an integer
 * handle and two line sizes, which a font face then keeps; its measuring and drawing calls pass
 * the handle back to Java, and its destructor closes it. Java exceptions are cleared after each
 * call and turned into an error text or a fallback value.
 */
#include "JavaFontRasterizer.h"

#include <algorithm>

#include "JavaCall.h"

namespace {

int linesDrawn = 0;

// One font the Java host opened, known by its handle there.
class JavaFontFace : public reef::FontFace {
public:
    JavaFontFace(int handle, int height, int lineSkip)
        : handle_(handle), height_(height), lineSkip_(lineSkip) {}
    ~JavaFontFace() override {
        java_call::Method method = java_call::codecsMethod("closeFont", "(I)V");
        if (method.env) {
            method.env->CallStaticVoidMethod(method.owner, method.id, handle_);
            java_call::threw(method.env);
        }
    }
    // The destructor closes the handle, so a copy would close the same font twice.
    JavaFontFace(const JavaFontFace&) = delete;
    JavaFontFace& operator=(const JavaFontFace&) = delete;

    int height() const override { return height_; }
    int lineSkip() const override { return lineSkip_; }

    int width(const std::string& text) const override {
        // A failed call gives -1, which is raised to 0 here so that a layout never sees a negative
        // width; charactersFitting passes the -1 on.
        return std::max(0, measure("textWidth", "(ILjava/lang/String;)I", text, 0));
    }

    int charactersFitting(const std::string& text, int maxWidth) const override {
        return measure("charactersFitting", "(ILjava/lang/String;I)I", text, maxWidth);
    }

    bool render(const std::string& text, reef::GlyphCoverage& coverage,
                std::string& error) const override {
        using namespace java_call;
        Method method = codecsMethod("drawText", "(ILjava/lang/String;)[I");
        if (!method.env) {
            error = "the Java host cannot draw text";
            return false;
        }
        JNIEnv* env = method.env;
        JniLocal<jstring> line(env, newString(env, text));
        JniLocal<jintArray> drawn(env, static_cast<jintArray>(env->CallStaticObjectMethod(
                                           method.owner, method.id, handle_, line.get())));
        std::vector<jint> values;
        // The order matters: a pending exception has to be cleared before readInts makes more JNI
        // calls, and the size is checked before the first two values are read.
        if (threw(env) || !readInts(env, drawn.get(), values) || values.size() < 2) {
            error = "the Java host drew nothing";
            return false;
        }
        coverage.width = values[0];
        coverage.height = values[1];
        // Java returns width, height and then the coverage values, so a 4 by 2 line arrives as 10
        // ints, of which the last 8 are kept.
        coverage.alpha.assign(values.begin() + 2, values.end());
        ++linesDrawn;
        return true;
    }

private:
    // A measuring method of (handle, text[, width]) -> int; -1 when it cannot be called.
    int measure(const char* name, const char* signature, const std::string& text,
                int maxWidth) const {
        using namespace java_call;
        Method method = codecsMethod(name, signature);
        if (!method.env)
            return -1;
        JniLocal<jstring> line(method.env, newString(method.env, text));
        // maxWidth is passed even for textWidth, whose signature has no such parameter; JNI reads
        // only the arguments the signature names, so the extra one is ignored.
        jint result =
            method.env->CallStaticIntMethod(method.owner, method.id, handle_, line.get(), maxWidth);
        return threw(method.env) ? -1 : result;
    }

    int handle_;
    int height_;
    int lineSkip_;
};

}  // namespace

std::unique_ptr<reef::FontFace> JavaFontRasterizer::open(const std::string& file, int pointSize,
                                                         std::string& error) {
    using namespace java_call;
    // Both methods are looked up before any font is opened, so a missing one cannot leave an open
    // handle behind.
    Method openFont = codecsMethod("openFont", "(Ljava/lang/String;I)I");
    Method lineSizes = codecsMethod("lineSizes", "(I)[I");
    if (!openFont.env || !lineSizes.env) {
        error = "the Java host cannot open fonts";
        return nullptr;
    }
    JNIEnv* env = openFont.env;
    JniLocal<jstring> path(env, newString(env, file));
    jint handle = env->CallStaticIntMethod(openFont.owner, openFont.id, path.get(), pointSize);
    // Handle 0 is how Java reports a font it could not open; there is nothing to close in that
    // case.
    if (threw(env) || handle == 0) {
        error = "the Java host cannot read the font";
        return nullptr;
    }
    JniLocal<jintArray> sizes(env, static_cast<jintArray>(env->CallStaticObjectMethod(
                                       lineSizes.owner, lineSizes.id, handle)));
    std::vector<jint> values;
    if (threw(env) || !readInts(env, sizes.get(), values) || values.size() != 2) {
        JavaFontFace unused(handle, 0, 0);  // closes the font on the Java side
        error = "the Java host gives the font no line sizes";
        return nullptr;
    }
    // From here the face owns the handle. The values are the height and the line skip, in that
    // order.
    return std::make_unique<JavaFontFace>(handle, values[0], values[1]);
}

int JavaFontRasterizer::drawnLines() {
    return linesDrawn;
}
