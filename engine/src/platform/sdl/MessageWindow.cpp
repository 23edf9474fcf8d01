/*
 * Shows an error in an SDL message box, and tells whether that suits the process: neither stream
 * it was asked about is a terminal and a display exists.
 */
#include "reef/platform/MessageWindow.h"

#include <SDL.h>

#include <cstdlib>

#include "reef/base/Log.h"

namespace reef {

bool messageNeedsWindow(bool stdinIsTerminal, bool stderrIsTerminal, bool displayExists) {
    return !stdinIsTerminal && !stderrIsTerminal && displayExists;
}

bool displayNamed() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as not set.
        if (value && *value)
            return true;
    }
    return false;
}

bool showMessageWindow(const std::string& title, const std::string& text) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0)
        return true;
    log("MessageWindow: cannot show the message (%s)", SDL_GetError());
    return false;
}

}  // namespace reef
