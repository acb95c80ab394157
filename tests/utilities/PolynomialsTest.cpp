/*
 * Runs the quadratic, cubic and quartic solvers over tables of coefficients, highest power first,
 * and compares the results with known roots. One form of the quadratic writes both roots and
 * reports whether there are any; the other solvers return a single chosen root, with -1 when none
 * qualifies. Rows whose leading coefficients are zero expect the answer of the lower-degree
 * equation that is left. The last test runs the solvers under an allocation counter.
 */
#include "utilities/Polynomials.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace {

using Utilities::Polynomials;

// Where there are two roots, r0 is the larger. The preferred root is the smallest one that is not
// negative: 3 and 2 give 2, while 2 and -2 give 2. Without a solution all three values are -1,
// which can also be a real root, as in the row with roots -1 and -2, so only the returned flag
// tells the two apart.
struct QuadraticCase {
    float a, b, c;
    bool solvable;
    float r0, r1, preferred;
};

TEST(Polynomials, SolvesQuadratics) {
    const QuadraticCase cases[] = {
        {1.0f, 0.0f, -4.0f, true, 2.0f, -2.0f, 2.0f},
        {1.0f, 0.0f, 4.0f, false, -1.0f, -1.0f, -1.0f},
        {1.0f, -5.0f, 6.0f, true, 3.0f, 2.0f, 2.0f},
        // Both roots negative: the second one is returned, not -1.
        {1.0f, 3.0f, 2.0f, true, -1.0f, -2.0f, -2.0f},
        // Linear, absolutely and relative to b.
        {0.0f, 2.0f, -4.0f, true, 2.0f, 2.0f, 2.0f},
        {0.001f, 100.0f, -50.0f, true, 0.5f, 0.5f, 0.5f},
        // Neither quadratic nor linear.
        {0.0f, 0.00001f, 1.0f, false, -1.0f, -1.0f, -1.0f},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.a << " " << test.b << " " << test.c);
        // Starting from 0 shows that a failing call still writes -1 to both outputs.
        float r0 = 0.0f;
        float r1 = 0.0f;
        EXPECT_EQ(Polynomials::SolveQuadratic(test.a, test.b, test.c, r0, r1), test.solvable);
        EXPECT_FLOAT_EQ(r0, test.r0);
        EXPECT_FLOAT_EQ(r1, test.r1);
        EXPECT_FLOAT_EQ(Polynomials::SolveQuadratic(test.a, test.b, test.c), test.preferred);
    }
}

// The comparison is exact: the small root must become 0 itself, not just a value close to it.
TEST(Polynomials, QuadraticRootNearZeroIsZero) {
    // Roots 3 and about 3.3e-6.
    EXPECT_EQ(Polynomials::SolveQuadratic(1.0f, -3.0f, 0.00001f), 0.0f);
}

// Shared by the cubic and quartic tables; the cubic test leaves e at 0 and never passes it on.
struct PolynomialCase {
    float a, b, c, d, e;
    float root;
};

// The second row is the first one doubled. Scaling an equation keeps its roots, so the answer must
// still be 1.
TEST(Polynomials, SolvesCubics) {
    const PolynomialCase cases[] = {
        {1.0f, -6.0f, 11.0f, -6.0f, 0.0f, 1.0f}, // roots 1, 2, 3
        {2.0f, -12.0f, 22.0f, -12.0f, 0.0f, 1.0f},
        {1.0f, 6.0f, 11.0f, 6.0f, 0.0f, -1.0f}, // three negative roots: none qualifies
        {1.0f, 0.0f, 0.0f, -8.0f, 0.0f, 2.0f},  // one real root
        {1.0f, 0.0f, 0.0f, 8.0f, 0.0f, -2.0f},  // one real root, returned whatever its sign
        {0.0f, 1.0f, 0.0f, -4.0f, 0.0f, 2.0f},  // quadratic
        {0.0f, 0.0f, 2.0f, -4.0f, 0.0f, 2.0f},  // linear: no division by the zero leading terms
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.a << " " << test.b << " " << test.c << " " << test.d);
        EXPECT_NEAR(Polynomials::SolveCubic(test.a, test.b, test.c, test.d), test.root, 1e-4f);
    }
}

// With several real roots, the smallest that is not negative is expected. The second row has only
// even powers: with y = x * x it reads y * y - 5y + 4 = 0, so y is 1 or 4 and the answer is 1.
TEST(Polynomials, SolvesQuartics) {
    const PolynomialCase cases[] = {
        {1.0f, -10.0f, 35.0f, -50.0f, 24.0f, 1.0f}, // roots 1, 2, 3, 4
        {1.0f, 0.0f, -5.0f, 0.0f, 4.0f, 1.0f},      // roots +-1, +-2
        {1.0f, 3.0f, -13.0f, -15.0f, 0.0f, 0.0f},   // roots -5, -1, 0, 3: zero is non-negative
        {1.0f, -5.0f, -7.0f, 29.0f, 30.0f, 3.0f},   // roots -2, -1, 3, 5
        {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, -1.0f},      // no real root
        {0.0f, 1.0f, -6.0f, 11.0f, -6.0f, 1.0f},    // cubic
        {0.0f, 0.0f, 0.0f, 2.0f, -4.0f, 2.0f},      // linear
        {0.0f, 0.0f, 0.0f, 0.0f, 5.0f, -1.0f},      // no equation left
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message()
                     << test.a << " " << test.b << " " << test.c << " " << test.d << " " << test.e);
        EXPECT_NEAR(Polynomials::SolveQuartic(test.a, test.b, test.c, test.d, test.e), test.root, 1e-3f);
    }
}

TEST(Polynomials, SolversAllocateNothing) {
    Testing::AllocationCounter counter;
    float r0;
    float r1;
    // Writes to a volatile must be carried out, so the compiler cannot discard the solvers'
    // results as unused.
    volatile float sink = 0.0f;
    sink = sink + static_cast<float>(Polynomials::SolveQuadratic(1.0f, 0.0f, -4.0f, r0, r1));
    sink = sink + Polynomials::SolveQuadratic(1.0f, -5.0f, 6.0f);
    sink = sink + Polynomials::SolveCubic(1.0f, -6.0f, 11.0f, -6.0f);
    sink = sink + Polynomials::SolveQuartic(1.0f, -10.0f, 35.0f, -50.0f, 24.0f);
    EXPECT_EQ(counter.count(), 0u);
}

} // namespace
