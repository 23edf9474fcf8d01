/*
 * Checks the thin calls from the game to its Java host by putting handlers into JavaBridge and
 * recording which class and method are asked for. The class path and method names are compared in
 * full, since the Java side is found by these exact texts. A missing handler and a handler without
 * an answer must both end as empty text.
 */
#include "App/Services/JavaHost.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "reef/jni/JavaBridge.h"

namespace {

class JavaHostTest : public ::testing::Test {
protected:
    // The handlers hold references to local variables of the tests, so they must be gone before
    // another test can call through the bridge.
    void TearDown() override {
        reef::JavaBridge::setStaticStringMethodHandler(nullptr);
        reef::JavaBridge::setStaticVoidMethodHandler(nullptr);
    }
};

TEST_F(JavaHostTest, AsksTheHostClassForUserIdAndTime) {
    std::vector<std::string> asked;
    reef::JavaBridge::setStaticStringMethodHandler(
        [&](const std::string& className, const std::string& method) -> std::optional<std::string> {
            asked.push_back(className + "." + method);
            return method == "getYJUserId" ? "用户42" : "1700000000";
        });
    EXPECT_EQ(getYiJieUserId(), "用户42");
    EXPECT_EQ(getJavaNetTime(), "1700000000");
    EXPECT_EQ(asked, (std::vector<std::string>{"com/Kelmar/yj/Tarno/Fishing/Fishing.getYJUserId",
                                               "com/Kelmar/yj/Tarno/Fishing/Fishing.getNetTime"}));
}

TEST_F(JavaHostTest, AMissingAnswerIsTheEmptyText) {
    testing_support::LogCapture log;
    // No handler is set at this point, so the call cannot be answered; the log must name the
    // method that failed.
    EXPECT_EQ(getJavaNetTime(), "");
    EXPECT_TRUE(log.contains("getNetTime"));
    // Here a handler exists but returns no value, which the caller must see as the same empty
    // text.
    reef::JavaBridge::setStaticStringMethodHandler(
        [](const std::string&, const std::string&) { return std::optional<std::string>(); });
    EXPECT_EQ(getYiJieUserId(), "");
}

TEST_F(JavaHostTest, ExitCallsTheHostSdk) {
    std::string called;
    reef::JavaBridge::setStaticVoidMethodHandler(
        [&](const std::string& className, const std::string& method) {
            called = className + "." + method;
        });
    exitHostSdk();
    EXPECT_EQ(called, "com/Kelmar/yj/Tarno/Fishing/Fishing.sdkExit");
}

}  // namespace
