// Closing a panel, a dialog or a tip from one of its own buttons.
#pragma once

#include "reef/base/RefPtr.h"
#include "reef/scene/Node.h"

/// Takes `panel` off its parent with its timers and actions. Removing it may drop its last
/// reference while the caller still runs one of its members, so the panel stays alive as long
/// as the caller keeps the hold it returns (`auto alive = closePanel(*this);`).
[[nodiscard]] reef::RefPtr<reef::Node> closePanel(reef::Node& panel);
