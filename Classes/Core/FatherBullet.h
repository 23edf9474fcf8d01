// What every bullet carries to the fish its net hits: the power paid for it and the
// coins its net has caught so far.
#pragma once

#include "reef/scene/Sprite.h"

class FatherBullet : public reef::Sprite {
public:
    int getBulletPower() const { return bulletPower; }
    void setBulletPower(int power) { bulletPower = power; }
    /// Coins caught by this bullet's net so far.
    int getCatchTotal() const { return catchTotal; }
    void setCatchTotal(int total) { catchTotal = total; }
    void addCatchTotal(int coins) { catchTotal += coins; }

protected:
    /// The cannon power paid for this bullet.
    int bulletPower = 0;
    int catchTotal = 0;
};
