// The player's data folder kept private to its owner.
#pragma once

#include <string>

namespace reef {

/// Takes the group's and other users' access away from a data folder that already exists and
/// belongs to this user (mode 0700), and from the files in it the game makes (the settings
/// file and its journals and moved-aside copies, the analytics file, the lock, logs: to 0600).
/// Logs one line when it changed anything. A folder reached through a symbolic link, of
/// another user or made read-only by its owner is left as it is, and so is a read-only file.
void makeDataFolderPrivate(const std::string& path);

}  // namespace reef
