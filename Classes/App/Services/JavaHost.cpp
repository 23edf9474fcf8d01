/*
 * Asks the Java host for texts by static method name and turns a missing answer into the empty
 * text, so callers handle no optional.
 */
#include "App/Services/JavaHost.h"

#include "reef/jni/JavaBridge.h"

namespace {

std::string callHostString(const char* method) {
    return reef::JavaBridge::callStaticStringMethod(kJavaHostClass, method).value_or("");
}

}  // namespace

std::string getYiJieUserId() {
    return callHostString("getYJUserId");
}

std::string getJavaNetTime() {
    return callHostString("getNetTime");
}

void exitHostSdk() {
    reef::JavaBridge::callStaticVoidMethod(kJavaHostClass, "sdkExit");
}
