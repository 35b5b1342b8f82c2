// The prize assignment search against an exhaustive search over every assignment: the
// totals, the assignments' validity, the preference for the prize listed first, and the
// exact assignment's choice among assignments of equal total.
#include "pairing/PrizeSearch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

struct Matrix {
    long rows = 0, columns = 0;
    std::vector<double> values;
    double At(long r, long c) const { return values[static_cast<size_t>(r * columns + c)]; }
};

// Every assignment tried: the largest total, and the first assignment (rows in order,
// each trying its columns in order before no prize) that reaches it.
struct Exhaustive {
    const Matrix& m;
    std::vector<long> current, best;
    std::vector<char> used;
    double bestTotal = -1;

    explicit Exhaustive(const Matrix& matrix)
        : m(matrix), current(static_cast<size_t>(matrix.rows), -1),
          used(static_cast<size_t>(matrix.columns), 0) {
        Walk(0, 0);
    }

    void Walk(long r, double total) {
        if (r == m.rows) {
            if (total > bestTotal + 1e-9) {
                bestTotal = total;
                best = current;
            }
            return;
        }
        for (long c = 0; c < m.columns; ++c) {
            if (used[static_cast<size_t>(c)] || m.At(r, c) <= 0) continue;
            used[static_cast<size_t>(c)] = 1;
            current[static_cast<size_t>(r)] = c;
            Walk(r + 1, total + m.At(r, c));
            used[static_cast<size_t>(c)] = 0;
        }
        current[static_cast<size_t>(r)] = -1;
        Walk(r + 1, total);
    }
};

// The result is an assignment (each row once, only where the row qualifies) whose
// values add up to total; answers its rows' columns.
std::vector<long> CheckAssignment(const Matrix& m, const std::vector<PRIZETEST>& result, double total) {
    std::vector<long> columnOf(static_cast<size_t>(m.rows), -1);
    double sum = 0;
    for (long c = 0; c < m.columns; ++c) {
        const PRIZETEST& test = result[static_cast<size_t>(c)];
        if (!test.assigned) continue;
        EXPECT_GE(test.row, 0);
        EXPECT_LT(test.row, m.rows);
        if (test.row < 0 || test.row >= m.rows) continue;
        EXPECT_EQ(columnOf[static_cast<size_t>(test.row)], -1) << "row " << test.row << " takes two prizes";
        EXPECT_GT(m.At(test.row, c), 0) << "row " << test.row << " does not qualify for prize " << c;
        columnOf[static_cast<size_t>(test.row)] = c;
        sum += m.At(test.row, c);
    }
    EXPECT_NEAR(sum, total, 1e-6);
    return columnOf;
}

std::string Describe(const Matrix& m) {
    std::string out;
    for (long r = 0; r < m.rows; ++r) {
        for (long c = 0; c < m.columns; ++c)
            out += std::to_string(static_cast<long>(m.At(r, c))) + " ";
        out += "/ ";
    }
    return out;
}

// Random matrices shaped like the distribution's: each column a prize value, each row
// qualifying for some of them; weighted rows (x100) as the pattern search makes them;
// few distinct values, so that ties are common.
Matrix RandomMatrix(std::mt19937& random, long maxRows, long maxColumns) {
    Matrix m;
    m.rows = std::uniform_int_distribution<long>(1, maxRows)(random);
    m.columns = std::uniform_int_distribution<long>(1, maxColumns)(random);
    std::vector<double> prize(static_cast<size_t>(m.columns));
    for (double& p : prize)
        p = 10.0 * std::uniform_int_distribution<int>(1, 4)(random);
    double density = std::uniform_real_distribution<double>(0.2, 1.0)(random);
    for (long r = 0; r < m.rows; ++r) {
        double weight = std::bernoulli_distribution(0.25)(random) ? 100 : 1;
        for (long c = 0; c < m.columns; ++c) {
            bool qualifies = std::bernoulli_distribution(density)(random);
            m.values.push_back(qualifies ? prize[static_cast<size_t>(c)] * weight : 0);
        }
    }
    return m;
}

Matrix Make(long rows, long columns, std::vector<double> values) {
    return Matrix{rows, columns, std::move(values)};
}

} // namespace

TEST(PrizeSearch, SmallCasesGiveTheMaximumAndTheFirstListedPrize) {
    struct Case {
        const char* what;
        Matrix m;
        double total;
        std::vector<long> columnOf; // each row's prize, -1 none; empty when several reach it
    };
    const Case cases[] = {
        {"a lone player and two prizes of equal value", Make(1, 2, {50, 50}), 50, {0}},
        {"a lone player takes the larger prize listed later", Make(1, 3, {50, 0, 70}), 70, {2}},
        {"three players and one prize", Make(3, 1, {90, 90, 90}), 90, {0, -1, -1}},
        {"an open prize and a prize below 1800", Make(2, 2, {100, 0, 100, 600}), 700, {0, 1}},
        {"nobody qualifies", Make(2, 2, {0, 0, 0, 0}), 0, {-1, -1}},
        {"the larger prize for the only one who can take it", Make(2, 2, {30, 20, 30, 0}), 50, {1, 0}},
        {"more prizes than players", Make(2, 4, {5, 6, 7, 8, 5, 6, 7, 8}), 15, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<PRIZETEST> result(static_cast<size_t>(k.m.columns));
        double total = PrizesMaximize(k.m.rows, k.m.columns, k.m.values.data(), result.data());
        EXPECT_DOUBLE_EQ(total, k.total);
        std::vector<long> columnOf = CheckAssignment(k.m, result, total);
        if (!k.columnOf.empty()) {
            EXPECT_EQ(columnOf, k.columnOf);
        }
    }
}

// The maximum is what the Part asks of the search ("the largest total value of an
// assignment in which every row gets at most one column and every column at most one
// row"); trying every assignment is the definition itself, so any difference is a fault
// of the search.
TEST(PrizeSearch, TotalsEqualAnExhaustiveSearchOnRandomMatrices) {
    std::mt19937 random(20240611);
    long answeredBySimplex = 0;
    const long trials = 3000;
    for (long trial = 0; trial < trials; ++trial) {
        Matrix m = RandomMatrix(random, 6, 6);
        SCOPED_TRACE(Describe(m));
        Exhaustive best(m);
        std::vector<PRIZETEST> result(static_cast<size_t>(m.columns));
        double total = PrizesMaximize(m.rows, m.columns, m.values.data(), result.data());
        ASSERT_NEAR(total, best.bestTotal, 1e-6);
        CheckAssignment(m, result, total);

        double simplexTotal = -1;
        if (PrizesActiveSetSearch(m.rows, m.columns, m.values.data(), result.data(), simplexTotal)) {
            ++answeredBySimplex;
            ASSERT_NEAR(simplexTotal, best.bestTotal, 1e-6);
            CheckAssignment(m, result, simplexTotal);
        } else {
            for (const PRIZETEST& test : result)
                EXPECT_FALSE(test.assigned) << "a search that gave up leaves no result behind";
        }
    }
    // The active-set search is the one that answers; the exact assignment only stands in.
    EXPECT_GT(answeredBySimplex, trials * 9 / 10);
}

TEST(PrizeSearch, ExactAssignmentGivesEarlierRowsTheEarlierPrizesAmongEqualTotals) {
    std::mt19937 random(77);
    for (long trial = 0; trial < 2000; ++trial) {
        Matrix m = RandomMatrix(random, 5, 5);
        SCOPED_TRACE(Describe(m));
        Exhaustive best(m);
        std::vector<PRIZETEST> result(static_cast<size_t>(m.columns));
        double total = PrizesExactAssignment(m.rows, m.columns, m.values.data(), result.data());
        ASSERT_NEAR(total, best.bestTotal, 1e-6);
        EXPECT_EQ(CheckAssignment(m, result, total), best.best);
    }
}

// Larger ties than an exhaustive search can try: the two methods, which share no code,
// must agree on the total.
TEST(PrizeSearch, ActiveSetSearchAndExactAssignmentAgreeOnLargerMatrices) {
    std::mt19937 random(4242);
    for (long trial = 0; trial < 60; ++trial) {
        Matrix m = RandomMatrix(random, 30, 12);
        SCOPED_TRACE(Describe(m));
        std::vector<PRIZETEST> result(static_cast<size_t>(m.columns));
        double exact = PrizesExactAssignment(m.rows, m.columns, m.values.data(), result.data());
        CheckAssignment(m, result, exact);
        double total = PrizesMaximize(m.rows, m.columns, m.values.data(), result.data());
        EXPECT_NEAR(total, exact, 1e-6);
        CheckAssignment(m, result, total);
    }
}
