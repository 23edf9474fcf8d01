// Calls from the native library into the Java host's HostCodecs class (its picture decoder
// and font rasterizer), shared by JavaPictureDecoder and JavaFontRasterizer.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace java_call {

/// A local reference deleted when it goes out of scope.
template <typename T>
class Local {
public:
    Local(JNIEnv* env, T object) : env_(env), object_(object) {}
    ~Local() {
        if (object_)
            env_->DeleteLocalRef(object_);
    }
    Local(const Local&) = delete;
    Local& operator=(const Local&) = delete;
    T get() const { return object_; }

private:
    JNIEnv* env_;
    T object_;
};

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
bool threw(JNIEnv* env);
/// A Java string of UTF-8 text; ill-formed bytes become U+FFFD.
jstring newString(JNIEnv* env, const std::string& text);
/// The elements of an int[] result; false for a null one.
bool readInts(JNIEnv* env, jintArray array, std::vector<jint>& into);

}  // namespace java_call
