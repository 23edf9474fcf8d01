// Who the engine runs for. The host names its application before it starts the
// engine (the window title, the data folder and the variable that moves it, the
// mark in the settings file), so that the engine itself names no product.
#pragma once

#include <cstdint>
#include <string>

namespace reef {

struct AppIdentity {
    /// Shown as the window title.
    std::string name = "reef";
    /// The data folder's name under $XDG_DATA_HOME (or ~/.local/share).
    std::string dataFolder = "reef";
    /// The environment variable that, when set, names the data folder itself.
    std::string dataFolderVariable = "REEF_DATA_DIR";
    /// Marks the settings file as this application's (SQLite's application id), so that a
    /// stranger's database is never taken for it.
    int32_t settingsMark = 0x72656566;  // "reef"
};

/// The identity set last (the defaults above until a host sets one).
const AppIdentity& appIdentity();
/// Sets the identity; call before the data folder, the settings or a window is first used.
void setAppIdentity(AppIdentity identity);

}  // namespace reef
