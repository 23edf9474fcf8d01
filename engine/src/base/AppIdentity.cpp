/*
 * Holds one process-wide identity; a reference from appIdentity stays valid and shows later
 * changes by setAppIdentity.
 */
#include "reef/base/AppIdentity.h"

#include <utility>

namespace reef {
namespace {

AppIdentity& current() {
    static AppIdentity identity;
    return identity;
}

}  // namespace

const AppIdentity& appIdentity() {
    return current();
}

void setAppIdentity(AppIdentity identity) {
    current() = std::move(identity);
}

}  // namespace reef
