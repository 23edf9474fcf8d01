// Calls from the native library into the Java host's HostCodecs class (its picture decoder
// and font rasterizer), shared by JavaPictureDecoder and JavaFontRasterizer.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

#include "reef/jni/JniBridge.h"

namespace java_call {

using reef::JniLocal;

/// Finds HostCodecs with the class loader of the thread that loads the library (JNI_OnLoad's),
/// which threads the game attaches later would not have. False, logged, when it is missing.
bool findCodecs(JNIEnv* env);
/// The environment of the calling thread and HostCodecs' static method `name`; null env when
/// there is no VM, the class or the method (logged once a method).
struct Method {
    JNIEnv* env = nullptr;
    jclass owner = nullptr;
    jmethodID id = nullptr;
};
Method codecsMethod(const char* name, const char* signature);
/// Whether the last call threw; the exception is described on the VM's output and cleared.
inline bool threw(JNIEnv* env) {
    return reef::JniBridge::clearException(env);
}
/// A Java string of UTF-8 text; ill-formed bytes become U+FFFD.
jstring newString(JNIEnv* env, const std::string& text);
/// The elements of an int[] result; false for a null one.
bool readInts(JNIEnv* env, jintArray array, std::vector<jint>& into);

}  // namespace java_call
