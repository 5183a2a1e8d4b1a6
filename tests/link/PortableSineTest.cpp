// The digest's sine: correctly rounded, hence the same on every platform. The cases are
// arguments whose sine lies within a hundredth of a last place of halfway between two
// doubles, where C libraries round either way (the digest chains meet such arguments
// all the time), and the edges of the argument reduction. The expected values are the
// nearest doubles to the sines worked out to 80 decimal places with bc; the comments
// give where the true sine lies from that double, in units of its last place.

#include "link/protocol/PortableSine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace
{
std::string hex (double v)
{
    char text[64];
    std::snprintf (text, sizeof (text), "%a", v);
    return text;
}
} // namespace

TEST (PortableSine, EachValueIsTheNearestDouble)
{
    struct Case
    {
        double x, expected;
    };
    const std::vector<Case> cases {
        // Near halfway: integers a text digest meets, and inner arguments within [-6, 6].
        { 653.0, -0x1.be93c06942ae9p-2 }, // +0.4994 ulp
        { 692.0, 0x1.80869e3fad899p-1 }, // +0.4992 ulp
        { 950.0, 0x1.e413f624abca3p-1 }, // +0.4989 ulp
        { 9999207.0, 0x1.f78d72c41dbb7p-1 }, // +0.5000 ulp
        { 9999817.0, 0x1.e11ce8af5e48bp-1 }, // -0.4994 ulp
        { 0x1.ec502d0e24eb8p+1, -0x1.4ba390916fdb7p-1 }, // +0.4997 ulp
        { -0x1.06e571a20ee92p+1, -0x1.c5692e537cb68p-1 }, // +0.5000 ulp
        { -0x1.bc75cd4b5d678p+1, 0x1.4c8c80156f633p-2 }, // +0.4991 ulp
        { 0x1.573fe09e2dfb4p+1, 0x1.c68ff1657f9b9p-2 }, // +0.4997 ulp
        { -0x1.66d38d5e9f177p+2, 0x1.408e4fc8819bbp-1 }, // +0.4974 ulp
        { 0x1.5a40583f290dp-2, 0x1.53b0d82734c55p-2 }, // -0.4998 ulp
        { -0x1.e1e2bf6518688p-1, -0x1.9dd3a365efdebp-1 }, // -0.4993 ulp
        { -0x1.43ce0e4de0eabp+2, 0x1.e178f1ecbaacfp-1 }, // +0.4983 ulp
        { 0x1.be8239636b75p+0, 0x1.f852eabc957efp-1 }, // -0.4998 ulp
        // Where the reduction by pi/2 cancels most, at the ends of the range, and small.
        { 0x1.921fb54442d18p+0, 0x1.0000000000000p+0 }, // pi/2 as a double
        { 0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53 }, // pi as a double
        { 355.0, -0x1.f9bd0307d1de3p-16 }, // close to 113 pi
        { 10000000.0, 0x1.aea414a8a3352p-2 },
        { 2147483647.0, -0x1.7328434159860p-1 },
        { -128.0, -0x1.712bdad393474p-1 },
        { 6.0, -0x1.1e1f18ab0a2c0p-2 },
        { -6.0, 0x1.1e1f18ab0a2c0p-2 },
        { 0x1p-27, 0x1.0000000000000p-27 },
        { 0.5, 0x1.eaee8744b05f0p-2 },
        { 1e-5, 0x1.4f8b588e1e8a2p-17 },
        { 1e-300, 1e-300 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (hex (vexa::portableSin (c.x)), hex (c.expected)) << "sin " << hex (c.x);

    EXPECT_TRUE (std::signbit (vexa::portableSin (-0.0)));
    EXPECT_TRUE (std::isnan (vexa::portableSin (INFINITY)));
    EXPECT_TRUE (std::isnan (vexa::portableSin (NAN)));
}

#if defined(__GLIBC__) && defined(__x86_64__)
// glibc's 80-bit sine is off by at most a couple of its own last places, 2^-11 of a
// double's: rounded to a double it gives the nearest one unless it lies near halfway.
// Those are skipped; every other argument must agree.
TEST (PortableSine, AgreesWithAWiderSineWhereverThatOneCanTell)
{
    std::mt19937_64 random (20261213);
    std::uniform_real_distribution<double> inner (-6.5, 6.5);
    std::uniform_int_distribution<int> element (-128, 10000000);
    int compared = 0;
    for (int i = 0; i < 200000; ++i)
    {
        const double x = i % 2 == 0 ? inner (random) : (double) element (random);
        const long double wide = sinl ((long double) x);
        const double nearest = (double) wide;
        const double ulp = std::nextafter (std::fabs (nearest), INFINITY) - std::fabs (nearest);
        const long double fromHalfway = std::fabs (std::fabs (wide - (long double) nearest) / ulp - 0.5L);
        if (fromHalfway < 0.01L)
            continue;
        ++compared;
        ASSERT_EQ (hex (vexa::portableSin (x)), hex (nearest)) << "sin " << hex (x);
    }
    EXPECT_GT (compared, 190000);
}
#endif
