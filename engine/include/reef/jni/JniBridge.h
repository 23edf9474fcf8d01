// The real Java path: keeps the Java VM handed over by JNI_OnLoad and answers
// the engine's Java bridge by calling static Java methods. Only the shared
// library built for the Java host includes this header.
#pragma once

#include <jni.h>

namespace reef {

class JniBridge {
public:
    /// Remembers the VM and makes JavaBridge calls go through it.
    static void install(JavaVM* vm);
    static JavaVM* getJavaVM();
    /// The environment of the calling thread (attached on first use), or null.
    static JNIEnv* getEnv();
    /// Whether the last call threw; the exception is described on the VM's output and cleared.
    static bool clearException(JNIEnv* env);
};

/// A local reference deleted when it goes out of scope.
template <typename T>
class JniLocal {
public:
    JniLocal(JNIEnv* env, T object) : env_(env), object_(object) {}
    ~JniLocal() {
        if (object_)
            env_->DeleteLocalRef(object_);
    }
    JniLocal(const JniLocal&) = delete;
    JniLocal& operator=(const JniLocal&) = delete;
    T get() const { return object_; }

private:
    JNIEnv* env_;
    T object_;
};

}  // namespace reef
