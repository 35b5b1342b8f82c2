// The prize assignment search. The active-set search keeps a list of pairs (variable,
// constraint): the variables are the entries (row, column) of the value matrix, the
// constraints "row r takes at most one prize" (numbered -1 to -rows) and "column c goes to
// at most one player" (numbered 1 to columns). Its answer is checked against the dual
// values before it is used, so a stalled or cycling search never awards a lesser total:
// the exact assignment answers instead.
#include "pairing/PrizeSearch.h"

#include "base/MatrixInverse.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Structural quantities of the search (covers, basic values, directions) are small
// integers in exact arithmetic; this is how far rounding may move them.
constexpr double StructuralTolerance = 1e-9;

void ClearResult(long columns, PRIZETEST* result) {
    for (long c = 0; c < columns; ++c)
        result[c] = PRIZETEST();
}

// The tolerance for comparing values and totals of this matrix.
double ValueTolerance(long rows, long columns, const double* values) {
    double largest = 1;
    for (long i = 0; i < rows * columns; ++i)
        largest = std::max(largest, std::fabs(values[i]));
    return 1e-9 * largest * static_cast<double>(std::max(1L, std::min(rows, columns)));
}

struct ActivePair {
    long variable;
    long constraint;
};

class ActiveSetSearch {
  public:
    ActiveSetSearch(long rowCount, long columnCount, const double* matrix)
        : rows(rowCount), columns(columnCount), values(matrix),
          tolerance(ValueTolerance(rows, columns, values)),
          position(static_cast<size_t>(rows + columns + 1), -1) {}

    // TRUE with total and result set when the search ends at a proven optimum.
    LOGICAL Run(PRIZETEST* result, double& total);

  private:
    LOGICAL Covers(long constraint, long variable) const {
        return constraint < 0 ? variable / columns == -constraint - 1 : variable % columns == constraint - 1;
    }
    long& Position(long constraint) { return position[static_cast<size_t>(constraint + rows)]; }
    long K() const { return static_cast<long>(active.size()); }
    double& Inverse(long j, long i) { return inverse[static_cast<size_t>(j * K() + i)]; }
    LOGICAL Invert();
    long Entering(const std::vector<double>& dual);
    // u = B^-1 a for the entering variable: the change of each active variable per unit.
    std::vector<double> Direction(long variable);
    LOGICAL Pivot(long variable);
    LOGICAL Collect(const std::vector<double>& dual, PRIZETEST* result, double& total);

    long rows, columns;
    const double* values;
    double tolerance;
    std::vector<ActivePair> active;
    std::vector<long> position;  // active position of each constraint, -1 when inactive
    std::vector<double> inverse; // B^-1: active variables by active constraints
    std::vector<double> basic;   // x = B^-1 1, the value of each active variable
};

LOGICAL ActiveSetSearch::Invert() {
    long k = K();
    inverse.assign(static_cast<size_t>(k * k), 0.0);
    // B: active constraint i by active variable j, 1 where the constraint covers it.
    for (long i = 0; i < k; ++i)
        for (long j = 0; j < k; ++j)
            inverse[static_cast<size_t>(i * k + j)] =
                Covers(active[i].constraint, active[j].variable) ? 1 : 0;
    std::vector<long> perm(static_cast<size_t>(std::max(k, 1L)));
    std::vector<double> work(static_cast<size_t>(2 * std::max(k, 1L)));
    if (k > 0 && ginv(inverse.data(), k, perm.data(), work.data(), nullptr) != 0) return FALSE;
    basic.assign(static_cast<size_t>(k), 0.0);
    for (long j = 0; j < k; ++j)
        for (long i = 0; i < k; ++i)
            basic[static_cast<size_t>(j)] += Inverse(j, i);
    return TRUE;
}

// The first entry whose reduced value is larger than every earlier one and than 0;
// -1 when none is.
long ActiveSetSearch::Entering(const std::vector<double>& dual) {
    long best = -1;
    double bestValue = tolerance;
    for (long r = 0; r < rows; ++r) {
        for (long c = 0; c < columns; ++c) {
            long variable = r * columns + c;
            double value = values[variable];
            if (value == 0) continue;
            double reduced = value;
            for (long constraint : {-(r + 1), c + 1}) {
                long at = Position(constraint);
                if (at >= 0) reduced -= dual[static_cast<size_t>(at)];
            }
            if (reduced > bestValue + (best < 0 ? 0 : tolerance)) {
                best = variable;
                bestValue = reduced;
            }
        }
    }
    return best;
}

std::vector<double> ActiveSetSearch::Direction(long variable) {
    long k = K();
    std::vector<double> u(static_cast<size_t>(k), 0.0);
    long r = variable / columns, c = variable % columns;
    for (long constraint : {-(r + 1), c + 1}) {
        long at = Position(constraint);
        if (at < 0) continue;
        for (long j = 0; j < k; ++j)
            u[static_cast<size_t>(j)] += Inverse(j, at);
    }
    return u;
}

// Brings the entering variable into the active list; FALSE when no constraint can take it.
LOGICAL ActiveSetSearch::Pivot(long variable) {
    long k = K();
    std::vector<double> u = Direction(variable);
    long taken = 0, remembered = 0;
    for (long constraint = -rows; constraint <= columns && !taken; ++constraint) {
        if (constraint == 0 || Position(constraint) >= 0) continue;
        double rise = Covers(constraint, variable) ? 1 : 0; // d1
        double slack = 1;                                   // d2
        for (long j = 0; j < k; ++j) {
            if (!Covers(constraint, active[j].variable)) continue;
            rise -= u[static_cast<size_t>(j)];
            slack -= basic[static_cast<size_t>(j)];
        }
        if (std::fabs(slack) <= StructuralTolerance && rise > StructuralTolerance)
            taken = constraint;
        else if (std::fabs(rise - 1) <= StructuralTolerance && std::fabs(slack - 1) <= StructuralTolerance)
            remembered = constraint;
    }
    if (!taken && k > 0) {
        for (long j = 0; j < k; ++j) {
            if (std::fabs(basic[static_cast<size_t>(j)]) <= StructuralTolerance &&
                u[static_cast<size_t>(j)] > StructuralTolerance) {
                active[j].variable = variable;
                return TRUE;
            }
        }
    }
    long constraint = taken ? taken : remembered;
    if (!constraint || k + 1 >= rows + columns) return FALSE;
    Position(constraint) = k;
    active.push_back(ActivePair{variable, constraint});
    return TRUE;
}

// The assignment of the active variables at 1, once it is shown to be a maximum: every
// variable at 0 or 1, no row or column twice, and the dual values of the active
// constraints not negative (together with no entering variable, a dual solution of the
// same total, which bounds every assignment).
LOGICAL ActiveSetSearch::Collect(const std::vector<double>& dual, PRIZETEST* result, double& total) {
    for (double y : dual)
        if (y < -tolerance) return FALSE;
    std::vector<char> rowUsed(static_cast<size_t>(rows), 0);
    total = 0;
    for (long j = 0; j < K(); ++j) {
        double x = basic[static_cast<size_t>(j)];
        if (std::fabs(x) <= StructuralTolerance) continue;
        if (std::fabs(x - 1) > StructuralTolerance) return FALSE;
        long r = active[j].variable / columns, c = active[j].variable % columns;
        if (rowUsed[static_cast<size_t>(r)] || result[c].assigned) return FALSE;
        rowUsed[static_cast<size_t>(r)] = 1;
        result[c] = PRIZETEST{TRUE, r};
        total += values[active[j].variable];
    }
    return TRUE;
}

LOGICAL ActiveSetSearch::Run(PRIZETEST* result, double& total) {
    ClearResult(columns, result);
    total = 0;
    // Every step either adds a pair (at most rows + columns of them) or exchanges a
    // variable at 0; the limit ends a search that keeps exchanging.
    long stepLimit = 4 * (rows + columns) + 16;
    for (long step = 0; step < stepLimit; ++step) {
        if (!Invert()) break;
        long k = K();
        std::vector<double> dual(static_cast<size_t>(k), 0.0); // cB B^-1
        for (long i = 0; i < k; ++i)
            for (long j = 0; j < k; ++j)
                dual[static_cast<size_t>(i)] += values[active[j].variable] * Inverse(j, i);
        long entering = Entering(dual);
        if (entering < 0) {
            if (Collect(dual, result, total)) return TRUE;
            break;
        }
        if (!Pivot(entering)) break;
    }
    ClearResult(columns, result);
    total = 0;
    return FALSE;
}

// ---------------------------------------------------------------- exact assignment

// The largest total of the rows and columns listed (values of the whole matrix, row by
// row with `columns` entries), by the Hungarian method on costs -value, with one column
// of no prize per row; assign, when given, receives each listed row's column or -1.
double BestTotal(const std::vector<long>& rowList, const std::vector<long>& columnList, const double* values,
                 long columns, std::vector<long>* assign) {
    long n = static_cast<long>(rowList.size());
    long real = static_cast<long>(columnList.size());
    long m = real + n;
    if (assign) assign->assign(static_cast<size_t>(n), -1);
    if (n == 0) return 0;
    auto cost = [&](long i, long j) {
        if (j > real) return 0.0;
        double v =
            values[rowList[static_cast<size_t>(i - 1)] * columns + columnList[static_cast<size_t>(j - 1)]];
        return v > 0 ? -v : 0.0;
    };
    const double infinity = std::numeric_limits<double>::infinity();
    std::vector<double> u(static_cast<size_t>(n + 1), 0.0), v(static_cast<size_t>(m + 1), 0.0);
    std::vector<long> p(static_cast<size_t>(m + 1), 0), way(static_cast<size_t>(m + 1), 0);
    for (long i = 1; i <= n; ++i) {
        p[0] = i;
        long j0 = 0;
        std::vector<double> minv(static_cast<size_t>(m + 1), infinity);
        std::vector<char> used(static_cast<size_t>(m + 1), 0);
        do {
            used[static_cast<size_t>(j0)] = 1;
            long i0 = p[static_cast<size_t>(j0)], j1 = 0;
            double delta = infinity;
            for (long j = 1; j <= m; ++j) {
                if (used[static_cast<size_t>(j)]) continue;
                double cur = cost(i0, j) - u[static_cast<size_t>(i0)] - v[static_cast<size_t>(j)];
                if (cur < minv[static_cast<size_t>(j)]) {
                    minv[static_cast<size_t>(j)] = cur;
                    way[static_cast<size_t>(j)] = j0;
                }
                if (minv[static_cast<size_t>(j)] < delta) {
                    delta = minv[static_cast<size_t>(j)];
                    j1 = j;
                }
            }
            for (long j = 0; j <= m; ++j) {
                if (used[static_cast<size_t>(j)]) {
                    u[static_cast<size_t>(p[static_cast<size_t>(j)])] += delta;
                    v[static_cast<size_t>(j)] -= delta;
                } else {
                    minv[static_cast<size_t>(j)] -= delta;
                }
            }
            j0 = j1;
        } while (p[static_cast<size_t>(j0)] != 0);
        do {
            long j1 = way[static_cast<size_t>(j0)];
            p[static_cast<size_t>(j0)] = p[static_cast<size_t>(j1)];
            j0 = j1;
        } while (j0);
    }
    double total = 0;
    for (long j = 1; j <= real; ++j) {
        long i = p[static_cast<size_t>(j)];
        if (i == 0 || cost(i, j) == 0) continue;
        total -= cost(i, j);
        if (assign) (*assign)[static_cast<size_t>(i - 1)] = columnList[static_cast<size_t>(j - 1)];
    }
    return total;
}

} // namespace

LOGICAL PrizesActiveSetSearch(long rows, long columns, const double* values, PRIZETEST* result,
                              double& total) {
    if (rows <= 0 || columns <= 0) {
        ClearResult(columns, result);
        total = 0;
        return TRUE;
    }
    ActiveSetSearch search(rows, columns, values);
    return search.Run(result, total);
}

double PrizesExactAssignment(long rows, long columns, const double* values, PRIZETEST* result) {
    ClearResult(columns, result);
    if (rows <= 0 || columns <= 0) return 0;
    std::vector<long> rest, open;
    for (long r = 0; r < rows; ++r)
        rest.push_back(r);
    for (long c = 0; c < columns; ++c)
        open.push_back(c);
    double tolerance = ValueTolerance(rows, columns, values);
    double total = 0;
    // Row by row: the prize of one best assignment of the rows left, unless a prize listed
    // before it still allows as much.
    for (long r = 0; r < rows; ++r) {
        std::vector<long> assign;
        double target = BestTotal(rest, open, values, columns, &assign);
        rest.erase(rest.begin());
        long chosen = assign[0];
        for (size_t k = 0; k < open.size() && open[k] != chosen; ++k) {
            long c = open[k];
            double value = values[r * columns + c];
            if (value <= 0) continue;
            std::vector<long> others = open;
            others.erase(others.begin() + static_cast<std::ptrdiff_t>(k));
            if (value + BestTotal(rest, others, values, columns, nullptr) >= target - tolerance) {
                chosen = c;
                break;
            }
        }
        if (chosen < 0) continue;
        result[chosen] = PRIZETEST{TRUE, r};
        total += values[r * columns + chosen];
        open.erase(std::find(open.begin(), open.end(), chosen));
    }
    return total;
}

double PrizesMaximize(long rows, long columns, const double* values, PRIZETEST* result) {
    double total = 0;
    if (PrizesActiveSetSearch(rows, columns, values, result, total)) return total;
    return PrizesExactAssignment(rows, columns, values, result);
}
