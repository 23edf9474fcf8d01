// Sine, cosine, arc tangent, exponentials and powers that give the same bits on every processor
// and compiler.
//
// libm's sinf, cosf, atan2f, exp2f and powf may differ in the last bit between processors, C
// libraries and even between x86-64 CPUs with and without FMA (glibc picks a variant at run time).
// Whatever feeds the game's state (aiming, the fan of bullets, the paths and turns, the transforms
// the hit test reads, the easing curves, a scroll view's glide) uses these instead, so a recording
// replays to the same game everywhere.
//
// How they stay identical: every step is an IEEE-754 addition, multiplication or division in
// double precision (correctly rounded on every processor), a conversion between integers and
// floating point, or integer arithmetic; the polynomials have fixed coefficients and a fixed
// evaluation order; nothing calls libm and the build forbids fused multiply-adds
// (-ffp-contract=off). The result is rounded once to float: within one ulp of the true value
// over the whole float domain, large arguments included. Special values follow libm: a NaN
// gives a NaN, sin and cos of an infinity give a NaN, atan2 and pow follow C's tables for zeros
// and infinities, exp2 and exp overflow to an infinity and underflow to zero.
#pragma once

namespace reef::math {

// Angles in radians.
float sin(float x);
float cos(float x);
// The angle of the point (x, y) from the positive x axis, in (-pi, pi].
float atan2(float y, float x);
// The arc tangent, in [-pi/2, pi/2].
float atan(float x);

// Angles in degrees, as the engine's nodes and actions hold them.
float sinDegrees(float degrees);
float cosDegrees(float degrees);
float atan2Degrees(float y, float x);

// 2 to the power x, and e to the power x.
float exp2(float x);
float exp(float x);
// x to the power y; a negative x only with a whole y.
float pow(float x, float y);

}  // namespace reef::math
