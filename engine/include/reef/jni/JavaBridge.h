// The seam between the game and its Java host.
//
// The game calls static Java methods by class path and method name. Who answers
// is installed at start-up: the JNI build installs handlers that call into the
// Java VM, the desktop host and the tests install their own. With no handler a
// call logs one line and answers nothing, so a host that lacks a method never
// crashes the game.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace reef {

/// Answers a static Java method that takes nothing and returns a string.
using StaticStringMethodHandler = std::function<std::optional<std::string>(
    const std::string& className, const std::string& method)>;
/// Runs a static Java method that takes nothing and returns nothing.
using StaticVoidMethodHandler =
    std::function<void(const std::string& className, const std::string& method)>;

class JavaBridge {
public:
    /// Calls a static Java method that takes nothing and returns a string (UTF-8), or nothing
    /// when the method is missing or no handler is installed.
    static std::optional<std::string> callStaticStringMethod(const std::string& className,
                                                             const std::string& method);
    /// The desktop host and tests answer here; the JNI build installs a handler that calls the
    /// JVM. An empty function removes the handler.
    static void setStaticStringMethodHandler(StaticStringMethodHandler handler);

    /// Calls a static Java method that takes nothing and returns nothing.
    static void callStaticVoidMethod(const std::string& className, const std::string& method);
    /// Installs the handler of void methods; an empty function removes it.
    static void setStaticVoidMethodHandler(StaticVoidMethodHandler handler);
};

}  // namespace reef
