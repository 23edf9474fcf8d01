#include "reef/platform/MessageWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace {

// A copy started from a menu entry (no terminal at all) on a desktop shows its reason in a
// window; with a terminal, or with nothing to show a window on, the terminal line is enough.
TEST(MessageWindow, OnlyACopyWithoutATerminalOnADisplayNeedsOne) {
    struct Case {
        bool stdinIsTerminal;
        bool stderrIsTerminal;
        bool display;
        bool window;
    };
    for (const Case& c : {
             Case{false, false, true, true},
             Case{false, false, false, false},
             Case{true, false, true, false},  // started from a terminal, its output piped
             Case{false, true, true, false},  // input from a file, messages on a terminal
             Case{true, true, true, false},
             Case{true, true, false, false},
         }) {
        SCOPED_TRACE(testing::Message() << "stdin tty " << c.stdinIsTerminal << ", stderr tty "
                                        << c.stderrIsTerminal << ", display " << c.display);
        EXPECT_EQ(reef::messageNeedsWindow(c.stdinIsTerminal, c.stderrIsTerminal, c.display),
                  c.window);
    }
}

TEST(MessageWindow, ADisplayIsNamedByEitherVariable) {
    struct Case {
        const char* x11;
        const char* wayland;
        bool named;
    };
    auto saved = [](const char* name) {
        const char* value = std::getenv(name);
        return std::pair{value != nullptr, std::string(value ? value : "")};
    };
    auto x11Before = saved("DISPLAY");
    auto waylandBefore = saved("WAYLAND_DISPLAY");
    for (const Case& c : {Case{":0", "", true}, Case{"", "wayland-0", true}, Case{"", "", false},
                          Case{nullptr, nullptr, false}}) {
        for (auto [name, value] : {std::pair{"DISPLAY", c.x11}, {"WAYLAND_DISPLAY", c.wayland}}) {
            if (value)
                setenv(name, value, 1);
            else
                unsetenv(name);
        }
        EXPECT_EQ(reef::displayNamed(), c.named) << (c.x11 ? c.x11 : "(unset)");
    }
    for (auto [name, before] :
         {std::pair{"DISPLAY", x11Before}, {"WAYLAND_DISPLAY", waylandBefore}}) {
        if (before.first)
            setenv(name, before.second.c_str(), 1);
        else
            unsetenv(name);
    }
}

}  // namespace
