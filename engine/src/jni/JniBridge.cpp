#include "reef/jni/JniBridge.h"

#include <optional>
#include <string>

#include "reef/base/Log.h"
#include "reef/jni/JavaBridge.h"

namespace reef {
namespace {

JavaVM* javaVM = nullptr;

using LocalRef = JniLocal<jobject>;

// Finds a static method; logs and gives nothing when the class or method is missing.
jmethodID findStatic(JNIEnv* env, jclass cls, const std::string& className,
                     const std::string& method, const char* signature) {
    if (!cls) {
        JniBridge::clearException(env);
        log("JniBridge: class %s not found", className.c_str());
        return nullptr;
    }
    jmethodID id = env->GetStaticMethodID(cls, method.c_str(), signature);
    if (!id) {
        JniBridge::clearException(env);
        log("JniBridge: static method %s.%s%s not found", className.c_str(), method.c_str(),
            signature);
    }
    return id;
}

std::optional<std::string> callStaticString(const std::string& className,
                                            const std::string& method) {
    JNIEnv* env = JniBridge::getEnv();
    if (!env)
        return std::nullopt;
    LocalRef cls(env, env->FindClass(className.c_str()));
    jmethodID id =
        findStatic(env, static_cast<jclass>(cls.get()), className, method, "()Ljava/lang/String;");
    if (!id)
        return std::nullopt;
    LocalRef result(env, env->CallStaticObjectMethod(static_cast<jclass>(cls.get()), id));
    if (JniBridge::clearException(env) || !result.get())
        return std::string();
    auto* text = static_cast<jstring>(result.get());
    const char* utf = env->GetStringUTFChars(text, nullptr);
    if (!utf)
        return std::string();
    std::string value(utf);
    env->ReleaseStringUTFChars(text, utf);
    return value;
}

void callStaticVoid(const std::string& className, const std::string& method) {
    JNIEnv* env = JniBridge::getEnv();
    if (!env)
        return;
    LocalRef cls(env, env->FindClass(className.c_str()));
    jmethodID id = findStatic(env, static_cast<jclass>(cls.get()), className, method, "()V");
    if (!id)
        return;
    env->CallStaticVoidMethod(static_cast<jclass>(cls.get()), id);
    JniBridge::clearException(env);
}

}  // namespace

void JniBridge::install(JavaVM* vm) {
    javaVM = vm;
    JavaBridge::setStaticStringMethodHandler(&callStaticString);
    JavaBridge::setStaticVoidMethodHandler(&callStaticVoid);
}

JavaVM* JniBridge::getJavaVM() {
    return javaVM;
}

bool JniBridge::clearException(JNIEnv* env) {
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

// A JNIEnv belongs to one thread, so it is asked for anew on each call and must not be kept for
// another thread. A thread the VM does not know yet is attached on first use.
JNIEnv* JniBridge::getEnv() {
    if (!javaVM)
        return nullptr;
    JNIEnv* env = nullptr;
    jint status = javaVM->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (status == JNI_EDETACHED) {
        if (javaVM->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
            log("JniBridge: cannot attach this thread to the Java VM");
            return nullptr;
        }
    } else if (status != JNI_OK) {
        log("JniBridge: no JNI environment (status %d)", static_cast<int>(status));
        return nullptr;
    }
    return env;
}

}  // namespace reef
