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

// The quick way: sin and cos of j/64 from a table, and of the small rest d = r - j/64
// (|d| <= 1/128) from a few terms in plain doubles. Its error stays below 2^-64 of the
// result; where that is too close to halfway between two doubles to say which is
// nearer, the full series above decides.
constexpr int tableSteps = 64, tableSize = 52; // j/64 up to pi/4 and a little beyond
constexpr double quickErrorBound = 0x1p-60;   // relative, with room to spare

struct Table
{
    DoubleDouble sine[tableSize], cosine[tableSize];

    Table() noexcept
    {
        for (int j = 0; j < tableSize; ++j)
        {
            const DoubleDouble a { (double) j / tableSteps, 0.0 };
            sine[j] = sineOfReduced (a);
            cosine[j] = cosineOfReduced (a);
        }
    }
};

const Table& table() noexcept
{
    static const Table t;
    return t;
}

/** sin r (or cos r) rounded to the nearest double, when the quick way can tell it. */
bool quickSineOrCosine (DoubleDouble r, bool cosine, double& result) noexcept
{
    const double j = std::nearbyint (r.hi * tableSteps);
    const int index = (int) std::fabs (j);
    if (index >= tableSize)
        return false;
    // Exact: r.hi and j/64 lie within a factor of two of each other (or j is 0).
    const DoubleDouble d { r.hi - j / tableSteps, r.lo };
    const auto& t = table();
    const auto sineOfJ = j < 0 ? negate (t.sine[index]) : t.sine[index];
    const auto cosineOfJ = t.cosine[index];
    // sin (j + d) = sin j cos d + cos j sin d; cos (j + d) = cos j cos d - sin j sin d.
    const auto a = cosine ? cosineOfJ : sineOfJ;
    const auto b = cosine ? negate (sineOfJ) : cosineOfJ;

    const auto& c = series();
    const double d2 = d.hi * d.hi + 2.0 * d.hi * d.lo;
    const double cosineMinusOne = d2 * (c.cosine[1].hi + d2 * (c.cosine[2].hi + d2 * (c.cosine[3].hi + d2 * c.cosine[4].hi)));
    const double sineMinusD = d.hi * d2 * (c.sine[1].hi + d2 * (c.sine[2].hi + d2 * c.sine[3].hi));

    const auto p = twoProduct (b.hi, d.hi);
    const auto s = twoSum (a.hi, p.hi);
    const double small = a.lo + p.lo + b.hi * d.lo + b.lo * d.hi + a.hi * cosineMinusOne + b.hi * sineMinusD + s.lo;
    const auto value = quickTwoSum (s.hi, small);
    const double bound = std::fabs (value.hi) * quickErrorBound;
    if (value.hi + (value.lo + bound) != value.hi || value.hi + (value.lo - bound) != value.hi)
        return false;
    result = value.hi;
    return true;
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
    const auto r = n == 0.0 ? DoubleDouble { x, 0.0 } : reduce (x, n);
    const auto quadrant = (long long) n & 3;
    const bool cosine = (quadrant & 1) != 0;
    double result = 0.0;
    if (! quickSineOrCosine (r, cosine, result))
        // hi is hi + lo rounded to the nearest double (quickTwoSum keeps it so).
        result = (cosine ? cosineOfReduced (r) : sineOfReduced (r)).hi;
    return quadrant >= 2 ? -result : result;
}
} // namespace vexa
