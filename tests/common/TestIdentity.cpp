// Every test program runs as the game does: its data folder follows FISHING_DATA_DIR and its
// settings files carry the game's mark. test_common is an object library, so this object is
// part of every test program whether or not the program calls into it.
#include "reef/base/AppIdentity.h"

namespace {

const bool identitySet = [] {
    reef::AppIdentity identity;
    identity.name = "Fishing";
    identity.dataFolder = "fishing";
    identity.dataFolderVariable = "FISHING_DATA_DIR";
    identity.settingsMark = 0x46695368;  // "FiSh"
    reef::setAppIdentity(identity);
    return true;
}();

}  // namespace
