#include "link/protocol/PortableSine.h"

#include <cmath>

// Built with -ffp-contract=off (link/CMakeLists.txt): the exact products below rely on
// every multiply and add being rounded on its own, never fused by the compiler.

namespace vexa
{
namespace
{
/** An unevaluated sum hi + lo with |lo| <= ulp (hi) / 2: about 106 bits. */
struct DoubleDouble
{
    double hi = 0.0, lo = 0.0;
};

/** a + b exactly, for |a| >= |b|. */
DoubleDouble quickTwoSum (double a, double b) noexcept
{
    const double s = a + b;
    return { s, b - (s - a) };
}

/** a + b exactly. */
DoubleDouble twoSum (double a, double b) noexcept
{
    const double s = a + b;
    const double bb = s - a;
    return { s, (a - (s - bb)) + (b - bb) };
}

/** a * b exactly (Dekker): each factor split into two halves of 26 bits. */
DoubleDouble twoProduct (double a, double b) noexcept
{
    constexpr double splitter = 134217729.0; // 2^27 + 1
    const double p = a * b;
    const double ta = splitter * a, aHigh = ta - (ta - a), aLow = a - aHigh;
    const double tb = splitter * b, bHigh = tb - (tb - b), bLow = b - bHigh;
    return { p, ((aHigh * bHigh - p) + aHigh * bLow + aLow * bHigh) + aLow * bLow };
}

DoubleDouble add (DoubleDouble a, DoubleDouble b) noexcept
{
    auto s = twoSum (a.hi, b.hi);
    const auto t = twoSum (a.lo, b.lo);
    s = quickTwoSum (s.hi, s.lo + t.hi);
    return quickTwoSum (s.hi, s.lo + t.lo);
}

DoubleDouble add (DoubleDouble a, double b) noexcept
{
    const auto s = twoSum (a.hi, b);
    return quickTwoSum (s.hi, s.lo + a.lo);
}

DoubleDouble multiply (DoubleDouble a, DoubleDouble b) noexcept
{
    const auto p = twoProduct (a.hi, b.hi);
    return quickTwoSum (p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

DoubleDouble divide (DoubleDouble a, double b) noexcept
{
    const double q1 = a.hi / b;
    const auto p = twoProduct (q1, b);
    const double q2 = (((a.hi - p.hi) - p.lo) + a.lo) / b;
    return quickTwoSum (q1, q2);
}

DoubleDouble negate (DoubleDouble a) noexcept { return { -a.hi, -a.lo }; }

// pi/2 cut at bit positions 1-22, 23-44, ... 133-154: each piece has at most 22
// significant bits, so its product with a quadrant number below 2^31 is exact.
constexpr double halfPiPieces[] = {
    0x1.921fbp+0,      // 0x3243f6 * 2^-21
    0x1.5110bp-22,     // 0x2a2216 * 2^-43
    0x1.184698p-44,    // 0x2308d3 * 2^-65
    0x1.31988p-69,     // 0x04c662 * 2^-87
    0x1.1701b8p-88,    // 0x22e037 * 2^-109
    0x1.cd12p-115,     // 0x01cd12 * 2^-131
    0x1.2049cp-132,    // 0x240938 * 2^-153
};
constexpr double twoOverPi = 0x1.45f306dc9c883p-1;

/** x - n pi/2 to about 2^-104 absolute. */
DoubleDouble reduce (double x, double n) noexcept
{
    DoubleDouble r { x, 0.0 };
    for (const double piece : halfPiPieces)
        r = add (r, -(n * piece));
    return r;
}

/** The Taylor series of sin r / r and of cos r in r^2: coefficients (-1)^n / (2n+1)! and
    (-1)^n / (2n)!, from n = 1. Enough terms for |r| <= pi/4 (and a little beyond, as the
    quadrant is picked in doubles): the first term left out is below 2^-110 of the
    result. The terms from doubleTerms on are below 2^-55 there, so they are summed in
    plain doubles; the others in double-double. */
constexpr int seriesTerms = 14, doubleTerms = 10;

struct Series
{
    DoubleDouble sine[seriesTerms + 1], cosine[seriesTerms + 1];

    Series() noexcept
    {
        DoubleDouble term { 1.0, 0.0 }; // 1 / k!, k = 0, 1, ...
        for (int k = 1; k <= 2 * seriesTerms + 1; ++k)
        {
            term = divide (term, (double) k);
            const int n = k / 2;
            const auto signedTerm = n % 2 == 0 ? term : negate (term);
            if (k % 2 == 1 && n >= 1 && n <= seriesTerms)
                sine[n] = signedTerm;
            else if (k % 2 == 0 && n <= seriesTerms)
                cosine[n] = signedTerm;
        }
    }
};

/** 1 + c[1] r^2 + c[2] r^4 + ... by Horner's rule. */
DoubleDouble evaluate (const DoubleDouble (&c)[seriesTerms + 1], DoubleDouble r2) noexcept
{
    double tail = c[seriesTerms].hi;
    for (int n = seriesTerms - 1; n >= doubleTerms; --n)
        tail = c[n].hi + r2.hi * tail;
    DoubleDouble q { tail, 0.0 };
    for (int n = doubleTerms - 1; n >= 1; --n)
        q = add (c[n], multiply (r2, q));
    return add (multiply (r2, q), 1.0);
}

const Series& series() noexcept
{
    static const Series s;
    return s;
}

DoubleDouble sineOfReduced (DoubleDouble r) noexcept
{
    return multiply (r, evaluate (series().sine, multiply (r, r)));
}

DoubleDouble cosineOfReduced (DoubleDouble r) noexcept
{
    return evaluate (series().cosine, multiply (r, r));
}
} // namespace

double portableSin (double x) noexcept
{
    if (! std::isfinite (x))
        return x - x; // NaN, as sin gives
    if (std::fabs (x) >= 0x1p31)
        return std::sin (x);
    // Below 2^-27, x^3/6 is under a quarter of x's last place: sin x rounds to x.
    if (std::fabs (x) < 0x1p-27)
        return x;

    const double n = std::nearbyint (x * twoOverPi);
    const auto r = reduce (x, n);
    const auto quadrant = (long long) n & 3;
    const auto value = (quadrant & 1) == 0 ? sineOfReduced (r) : cosineOfReduced (r);
    // hi is hi + lo rounded to the nearest double (quickTwoSum keeps it so).
    return quadrant >= 2 ? -value.hi : value.hi;
}
} // namespace vexa
