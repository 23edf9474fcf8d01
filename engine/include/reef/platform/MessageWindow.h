// A message that stops a program, shown where its player will see it: a program started
// from a desktop menu has no terminal, so a line on standard error alone would go unseen.
#pragma once

#include <string>

namespace reef {

/// Whether such a message should also appear in a small window: when the program has no
/// terminal to say it on (neither standard input nor standard error is one) and a display
/// exists.
bool messageNeedsWindow(bool stdinIsTerminal, bool stderrIsTerminal, bool displayExists);
/// Whether the environment names a display (DISPLAY or WAYLAND_DISPLAY).
bool displayNamed();
/// Shows `text` in a small window with one button and waits until it is closed; false when
/// no window could be shown.
bool showMessageWindow(const std::string& title, const std::string& text);

}  // namespace reef
