/*
 * Checks that static Java calls go to replaceable handlers, and that without one they are logged
 * and answered with nothing. The handlers are static state, so the fixture clears them after each
 * test.
 */
#include "reef/jni/JavaBridge.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace {

class JavaBridgeTest : public ::testing::Test {
protected:
    // The handlers installed below capture a local vector by reference and must not stay behind
    // once it is gone.
    void TearDown() override {
        reef::JavaBridge::setStaticStringMethodHandler(nullptr);
        reef::JavaBridge::setStaticVoidMethodHandler(nullptr);
    }
};

// The log line joins class and method with a dot, once per call.
TEST_F(JavaBridgeTest, WithoutHandlerLogsAndAnswersNothing) {
    testing_support::LogCapture log;
    EXPECT_EQ(reef::JavaBridge::callStaticStringMethod("a/B", "getNetTime"), std::nullopt);
    reef::JavaBridge::callStaticVoidMethod("a/B", "sdkExit");
    EXPECT_EQ(log.count("a/B.getNetTime"), 1u);
    EXPECT_EQ(log.count("a/B.sdkExit"), 1u);
}

TEST_F(JavaBridgeTest, ForwardsCallsToTheInstalledHandlers) {
    std::vector<std::string> calls;
    reef::JavaBridge::setStaticStringMethodHandler(
        [&](const std::string& className, const std::string& method) -> std::optional<std::string> {
            calls.push_back(className + "." + method);
            // Lets the test see that a handler's own "no answer" reaches the caller unchanged.
            if (method == "missing")
                return std::nullopt;
            return "answer";
        });
    reef::JavaBridge::setStaticVoidMethodHandler(
        [&](const std::string& className, const std::string& method) {
            calls.push_back("void " + className + "." + method);
        });

    EXPECT_EQ(reef::JavaBridge::callStaticStringMethod("a/B", "get"), "answer");
    EXPECT_EQ(reef::JavaBridge::callStaticStringMethod("a/B", "missing"), std::nullopt);
    reef::JavaBridge::callStaticVoidMethod("a/B", "exit");
    EXPECT_EQ(calls, (std::vector<std::string>{"a/B.get", "a/B.missing", "void a/B.exit"}));
}

}  // namespace
