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
};

}  // namespace reef
