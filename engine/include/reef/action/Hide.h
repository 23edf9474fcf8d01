// Makes a node invisible, at once.
#pragma once

#include "reef/runtime/Action.h"

namespace reef {

class Hide : public ActionInstant {
public:
    static Hide* create();

    Hide* clone() const override;
    /// A Show.
    ActionInstant* reverse() const override;
    void update(float progress) override;
};

}  // namespace reef
