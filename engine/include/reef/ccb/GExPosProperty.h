// A record a node class may carry as an extra base to receive immediate
// "bezierPos" settings from the timeline player: the four raw (unconverted)
// numbers of the last value set. Nodes without it ignore such settings.
#pragma once

namespace reef {

struct GExPosProperty {
    float firstX = 0;
    float firstY = 0;
    float secondX = 0;
    float secondY = 0;
};

}  // namespace reef
