#pragma once
// A sine that gives the same double on every platform: the slot digests chain many
// sines, so one last-bit difference between two C libraries makes a unit written from
// one system look out of date from another.

namespace vexa
{
/** sin (x), correctly rounded to the nearest double, for |x| < 2^31 (every argument a
    digest chain meets: its elements are bytes or ints, its inner arguments lie within
    [-6, 6]). It is computed in double-double arithmetic from +, -, * and / alone, which
    IEEE 754 defines exactly, so it does not depend on the platform's math library.
    NaN and infinities give NaN; larger arguments fall back to std::sin. */
double portableSin (double x) noexcept;
} // namespace vexa
