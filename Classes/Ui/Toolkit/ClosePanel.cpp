/*
 * Detaches a panel, taking a reference first so that removal cannot destroy it.
 */
#include "Ui/Toolkit/ClosePanel.h"

reef::RefPtr<reef::Node> closePanel(reef::Node& panel) {
    auto hold = reef::RefPtr<reef::Node>::retain(&panel);
    panel.removeFromParentAndCleanup(true);
    return hold;
}
