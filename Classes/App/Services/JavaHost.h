// The game's calls into its Java host, through the engine's Java bridge.
// Each answers the empty text when the host cannot answer.
#pragma once

#include <string>

/// The host's main class, which answers the static methods below.
inline constexpr const char* kJavaHostClass = "com/Kelmar/yj/Tarno/Fishing/Fishing";

/// The player's user id ("getYJUserId", "()Ljava/lang/String;"), shown as is.
std::string getYiJieUserId();

/// The network time as decimal seconds since 1970-01-01 00:00 UTC ("getNetTime",
/// "()Ljava/lang/String;"); the empty text when unknown.
std::string getJavaNetTime();

/// The host SDK's exit routine ("sdkExit", "()V"); the game relies on nothing it does.
void exitHostSdk();
