#include "particle/ParticleRandom.h"

namespace reef {

ParticleRandom& ParticleRandom::shared() {
    static ParticleRandom generator;
    return generator;
}

float ParticleRandom::signedUnit() {
    // SplitMix64: tiny, fast and well distributed for any seed, zero included.
    state_ += 0x9e3779b97f4a7c15ULL;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    // The top 24 bits fill a float's mantissa exactly, so the result stays below 1.
    float unit = static_cast<float>(z >> 40) / static_cast<float>(1u << 24);
    return unit * 2.0f - 1.0f;
}

}  // namespace reef
