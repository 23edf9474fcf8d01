/*
 * Passes static Java calls on to whichever handlers the host has set, one for methods that return
 * a string and one for void methods. Without a handler a call is logged and does nothing, so the
 * engine also runs where there is no Java.
 */
#include "reef/jni/JavaBridge.h"

#include <utility>

#include "reef/base/Log.h"

namespace reef {
namespace {

// Being local to the function, the handler is constructed on first use, so it can be set even
// during the start-up of other static objects.
StaticStringMethodHandler& stringHandler() {
    static StaticStringMethodHandler handler;
    return handler;
}

StaticVoidMethodHandler& voidHandler() {
    static StaticVoidMethodHandler handler;
    return handler;
}

}  // namespace

std::optional<std::string> JavaBridge::callStaticStringMethod(const std::string& className,
                                                              const std::string& method) {
    if (!stringHandler()) {
        log("JavaBridge: no host answers %s.%s; the call returns nothing", className.c_str(),
            method.c_str());
        return std::nullopt;
    }
    return stringHandler()(className, method);
}

void JavaBridge::setStaticStringMethodHandler(StaticStringMethodHandler handler) {
    stringHandler() = std::move(handler);
}

void JavaBridge::callStaticVoidMethod(const std::string& className, const std::string& method) {
    if (!voidHandler()) {
        log("JavaBridge: no host answers %s.%s; the call is skipped", className.c_str(),
            method.c_str());
        return;
    }
    voidHandler()(className, method);
}

void JavaBridge::setStaticVoidMethodHandler(StaticVoidMethodHandler handler) {
    voidHandler() = std::move(handler);
}

}  // namespace reef
