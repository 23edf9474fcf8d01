// The particle module's own random source. The C library's global generator
// belongs to the game (its seed makes a run repeatable), so particles must
// never draw from it; this one has a fixed default seed for the same reason.
#pragma once

#include <cstdint>

namespace reef {

class ParticleRandom {
public:
    /// The one generator every particle system draws from.
    static ParticleRandom& shared();

    void seed(uint64_t value) { state_ = value; }
    /// Uniform in [-1, 1).
    float signedUnit();

private:
    static constexpr uint64_t kDefaultSeed = 0x5eedf00dULL;
    uint64_t state_ = kDefaultSeed;
};

}  // namespace reef
