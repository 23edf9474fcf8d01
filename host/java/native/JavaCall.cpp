/*
 * Carries calls and data between C++ and the static methods of one Java class. findCodecs has to
 * succeed first, since it stores the class that codecsMethod searches; until then callers get a
 * Method with a null env and must test for it. Text goes out as UTF-16, and int arrays come back
 * as vectors.
 */
#include "JavaCall.h"

#include "reef/base/Log.h"
#include "reef/base/Utf8.h"

namespace java_call {
namespace {

constexpr const char* kCodecsClass = "com/Kelmar/yj/Tarno/Fishing/HostCodecs";
jclass codecs = nullptr;  // a global reference, held as long as the library

// The code point of the well-formed sequence of `length` bytes at `text[at]`.
char32_t codePointAt(const std::string& text, size_t at, size_t length) {
    // Indexed by sequence length, the mask keeps the payload bits of the lead byte, and each
    // further byte adds six. For E2 82 AC the value goes 0x02, 0x82, 0x20AC.
    static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t point = static_cast<unsigned char>(text[at]) & kLeadMask[length];
    for (size_t i = 1; i < length; ++i)
        point = (point << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    return point;
}

}  // namespace

bool findCodecs(JNIEnv* env) {
    JniLocal<jclass> found(env, env->FindClass(kCodecsClass));
    if (threw(env) || !found.get()) {
        reef::logWarning("fishing: the Java host has no %s; no picture or text can be drawn",
                         kCodecsClass);
        return false;
    }
    // The reference from FindClass is local to this thread and call; the global one can be used
    // later and from other threads.
    codecs = static_cast<jclass>(env->NewGlobalRef(found.get()));
    return codecs != nullptr;
}

Method codecsMethod(const char* name, const char* signature) {
    JNIEnv* env = reef::JniBridge::getEnv();
    if (!env || !codecs)
        return {};
    jmethodID id = env->GetStaticMethodID(codecs, name, signature);
    if (threw(env) || !id) {
        reef::log("JavaCall: HostCodecs.%s%s not found", name, signature);
        return {};
    }
    return {env, codecs, id};
}

jstring newString(JNIEnv* env, const std::string& text) {
    std::u16string units;
    units.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        size_t length = reef::utf8::sequenceLength(text, at);
        // A length of 0 marks an ill-formed byte: it is skipped alone, so the loop always
        // advances.
        char32_t point = length ? codePointAt(text, at, length) : U'\uFFFD';
        at += length ? length : 1;
        if (point >= 0x10000) {
            // Beyond 16 bits a surrogate pair is needed: U+1F41F leaves 0xF41F, which splits into
            // D83D and DC1F.
            point -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(point));
        }
    }
    return env->NewString(reinterpret_cast<const jchar*>(units.data()),
                          static_cast<jsize>(units.size()));
}

bool readInts(JNIEnv* env, jintArray array, std::vector<jint>& into) {
    if (!array)
        return false;
    into.resize(static_cast<size_t>(env->GetArrayLength(array)));
    env->GetIntArrayRegion(array, 0, static_cast<jsize>(into.size()), into.data());
    return !threw(env);
}

}  // namespace java_call
