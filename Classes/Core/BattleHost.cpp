/*
 * Supplies the default dropBullet, which erases the bullet from getBullets().
 */
#include "Core/BattleHost.h"

#include "Core/Bullet.h"

void BattleHost::dropBullet(Bullet* bullet) {
    getBullets().erase(bullet);
}
