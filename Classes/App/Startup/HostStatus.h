// A one-line description of the running game for a host's diagnostics:
// "launched=1 apps=1 recreations=0 userId=... netTime=... designSize=1024x576".
#pragma once

#include <string>

namespace HostStatus {

std::string describe();

}  // namespace HostStatus
