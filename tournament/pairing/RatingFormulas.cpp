// Rating formulas. "Integer part of x + 0.5" truncates toward zero after adding 0.5.
// Deviations are divided in doubles, so a deviation of 0 gives an infinite precision
// that the minima absorb.
#include "pairing/RatingFormulas.h"

#include "base/Distributions.h"
#include "base/Missing.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns one player's games into a new rating, deviation and performance. Each formula sums credits
// and opponents' ratings over the rounds that count, and answers 0 before writing a result when
// there are none. The USCF formula hands unrated players and deviations of 200 or more to the
// bisection, and the FIDE formula hands unrated players to its own variant. The work entries are
// only read, so a new rating affects other players only once the caller stores it.
constexpr double kScale = 173.718;             // 400 / ln 10
constexpr double kScaleSquared = 30177.943524; // its square
constexpr double kTwiceScale = 347.436;
// Divided by a squared deviation, this tells how many games the old rating is worth: a deviation
// of 100 gives 120711.774 / 10000, about 12.07 games.
constexpr double kGamesPerPrecision = 120711.774096; // (2 x 173.718)^2
constexpr double kTolerance = 0.0000001;

long Truncate(double x) {
    return static_cast<long>(std::trunc(x));
}

bool Counts(const RATEDGAME& game) {
    return game.opponent != -1;
}

// The sums every formula takes over the rounds that count.
struct Totals {
    double expected = 0; // E
    double points = 0;   // S, in points
    long games = 0;      // M
    double perfSum = 0;
};

// Credit points are half points, so points less games played is +1 for a win, 0 for a draw and -1
// for a loss, each worth 400. A win against 1500 and a loss to 1700 sum to 1900 + 1300, a
// performance of 1600.
void AddPerformance(Totals& t, const RATEDGAME& game, double opponentRating) {
    double m = static_cast<double>(game.credit.played);
    t.games += game.credit.played;
    t.perfSum += (static_cast<double>(game.credit.points) - m) * 400 + opponentRating * m;
}

// Needs at least one game in the totals; the callers return 0 before they get here without one.
long Performance(const Totals& t) {
    return Truncate(t.perfSum / static_cast<double>(t.games));
}

double PrecisionCurve(double r) {
    if (r == Unrated) return 300;
    if (r < 400) r = r - 0.04 * (400 - r) * (400 - r);
    double n = r > 2355 ? 50 : 50 / std::sqrt(0.662 + 0.00000739 * (r - 2569) * (r - 2569));
    return std::min(300.0, n / 4 / kScaleSquared);
}

// Rating and deviation missing, the performance kept: the two-parameter search has no
// rating to give.
int NoRating(long& rating, long& deviation, long& performance, const Totals& t) {
    rating = Unrated;
    deviation = Unrated;
    performance = Performance(t);
    return 1;
}

} // namespace

double PrecisionFromRating(double rating) {
    return PrecisionCurve(rating);
}
double PrecisionFromRating2P(double rating) {
    return PrecisionCurve(rating);
}

double PrecisionFromRatingUSCF(double r) {
    if (r == Unrated) return kTwiceScale;
    double n = r > 2355 ? 50 : 50 / std::sqrt(0.662 + 0.00000739 * (r - 2569) * (r - 2569));
    return std::min(300.0, n / 4 / kScaleSquared);
}

double PrecisionFromRatingFIDE(double rating) {
    if (rating == Unrated) return 300;
    return rating < 2400 ? 1 / (15 * kScale) : 1 / (10 * kScale);
}

int ComputeRatingUSCF(long index, long& rating, long& deviation, long& performance, const RATINGINFO* info,
                      const RATEDGAMEINFO& games) {
    const RATINGINFO& player = info[index];
    if (player.rating == Unrated || player.deviation >= 200)
        return ComputeRatingPWE(index, rating, deviation, performance, info, games);
    double r = player.rating;
    double s = player.deviation;
    double prior = kGamesPerPrecision / (s * s);
    Totals t;
    for (const RATEDGAME& game : games.round) {
        if (!Counts(game)) continue;
        double ro = info[game.opponent].seenRating;
        double m = static_cast<double>(game.credit.played);
        t.expected += m * (1 - 1 / (1 + std::exp((r - ro) / kScale)));
        t.points += static_cast<double>(game.credit.otherPoints) / 2;
        AddPerformance(t, game, ro);
    }
    if (t.games == 0) return 0;
    double m = static_cast<double>(t.games);
    // The old rating counts for at most 50 games. With deviation 100 and 4 games the divisor is
    // about 16.07, so one point above expectation moves the rating by about 49.8 before any bonus.
    double divisor = std::min(50.0, prior) + m;
    double change = (t.points - t.expected) * 800 / divisor;
    if (t.games >= 3) {
        double threshold = t.games == 3 ? 20 : 10 * std::sqrt(m);
        // The part of a gain above the threshold counts twice: over 4 games the threshold is 20,
        // and a change of 30 becomes 40. Losses get no such addition.
        if (change > threshold) change += change - threshold;
    }
    rating = Truncate(r + change + 0.5);
    // The cap of 50 keeps the new deviation from falling below 49, since 347.436 / sqrt(50) is
    // about 49.1.
    deviation = Truncate(kTwiceScale / std::sqrt(std::min(50.0, divisor)) + 0.5);
    performance = Performance(t);
    return 1;
}

int ComputeRatingPWE(long index, long& rating, long& deviation, long& performance, const RATINGINFO* info,
                     const RATEDGAMEINFO& games) {
    double prior = info[index].rating;
    double low = prior, high = prior;
    long m = 0;
    for (const RATEDGAME& game : games.round) {
        if (!Counts(game)) continue;
        double ro = info[game.opponent].seenRating;
        low = std::min(low, ro);
        high = std::max(high, ro);
        m += game.credit.played;
    }
    if (m == 0) return 0;
    // Widened by 400, the bracket reaches from where every game is expected lost to where every
    // game is expected won, so the rating that matches the score lies within it.
    low -= 400;
    high += 400;
    double x = prior;
    Totals t;
    for (int pass = 0; pass < BisectionPassLimit; ++pass) {
        // The sums start afresh in each pass; carried over, the points would pile up and no longer
        // match the expectation at x.
        t = Totals();
        for (const RATEDGAME& game : games.round) {
            if (!Counts(game)) continue;
            double ro = info[game.opponent].seenRating;
            // Linear within 400 points and flat beyond: x = 1500 against 1600 expects 0.375. With
            // that one game drawn and a prior of 1500, low becomes 1500 and x 1750, then high 1750
            // and x 1625, closing in on 1600.
            double score = ro > x + 400 ? 0 : ro < x - 400 ? 1 : (x - ro) / 800 + 0.5;
            t.expected += static_cast<double>(game.credit.played) * score;
            t.points += static_cast<double>(game.credit.otherPoints) / 2;
            AddPerformance(t, game, ro);
        }
        if (t.expected - t.points > kTolerance) {
            high = x;
            x = (x + low) / 2;
        } else if (t.points - t.expected > kTolerance) {
            low = x;
            x = (x + high) / 2;
        } else {
            break;
        }
    }
    rating = Truncate(x + 0.5);
    deviation = Truncate(kTwiceScale / std::sqrt(static_cast<double>(t.games)) + 0.5);
    performance = Performance(t);
    return 1;
}

int ComputeRatingFIDE(long index, long& rating, long& deviation, long& performance, const RATINGINFO* info,
                      const RATEDGAMEINFO& games) {
    const RATINGINFO& player = info[index];
    if (player.rating == Unrated)
        return ComputeRatingFIDEUnr(index, rating, deviation, performance, info, games);
    double r = player.rating;
    double s = player.deviation;
    double m = 0, sumRatings = 0, points = 0;
    for (const RATEDGAME& game : games.round) {
        if (!Counts(game) || info[game.opponent].rating == Unrated) continue;
        // An opponent more than 350 points away counts as exactly 350 away: for a player of 1500,
        // an opponent of 2000 enters as 1850.
        double ro = std::clamp(static_cast<double>(info[game.opponent].rating), r - 350, r + 350);
        double weight = static_cast<double>(game.credit.played);
        m += weight;
        sumRatings += ro * weight;
        points += static_cast<double>(game.credit.points) / 2;
    }
    if (m == 0) return 0;
    double average = sumRatings / m;
    double p, q;
    cdfn((r - average) / 285.6, &p, &q);
    double prior = kGamesPerPrecision / (s * s);
    // A prior below 30.5 games means a deviation of 63 or more, and such a player moves fastest
    // whatever the rating.
    double k = prior < 30.5 ? 25 : r >= 2400 ? 10 : 15;
    double newRating = r + k * (points - p * m);
    double games2 = prior + m;
    double precision = games2 < 30 ? games2 / 4 / kScaleSquared : PrecisionFromRating(newRating);
    rating = Truncate(newRating + 0.5);
    deviation = Truncate(1 / std::sqrt(precision) + 0.5);
    // A perfect score lies 350 above the average opponent and a zero score 350 below; 3 points out
    // of 4 against 1600 give 1775.
    performance = Truncate(average + 350 * (2 * points - m) / m);
    return 1;
}

int ComputeRatingFIDEUnr(long, long& rating, long& deviation, long& performance, const RATINGINFO* info,
                         const RATEDGAMEINFO& games) {
    double m = 0, sumRatings = 0, points = 0;
    for (const RATEDGAME& game : games.round) {
        if (!Counts(game) || info[game.opponent].rating == Unrated) continue;
        double weight = static_cast<double>(game.credit.played);
        m += weight;
        sumRatings += static_cast<double>(info[game.opponent].rating) * weight;
        points += static_cast<double>(game.credit.points) / 2;
    }
    if (m == 0) return 0;
    double average = sumRatings / m;
    // Set before the early return below, so the performance is valid even when no rating can be
    // given. A result of 1 therefore does not promise a rating.
    performance = Truncate(average + 350 * (2 * points - m) / m);
    if (points >= m / 2) {
        // Each point above an even score adds 25: 3 out of 4 against an average of 1600 gives
        // 1625.
        rating = Truncate(average + 25 * (points - m / 2));
    } else {
        double z = invnormal(points / m);
        if (!valid(z)) {
            rating = Unrated;
            deviation = Unrated;
            return 1;
        }
        rating = Truncate(average + 285.6 * z);
    }
    deviation = Truncate(kTwiceScale / std::sqrt(m));
    return 1;
}

int ComputeRating2P(long index, long& rating, long& deviation, long& performance, const RATINGINFO* info,
                    const RATEDGAMEINFO& games) {
    double r0 = info[index].rating;
    double s0 = info[index].deviation;
    double p0 = std::min(PrecisionFromRating(r0), 1 / (s0 * s0));
    // Lifts a weak prior to that of a deviation of 300, but never above what the player's own
    // deviation supports: a deviation of 400 keeps 1 / 160000.
    if (p0 < 1.0 / 90000) p0 = std::min(1.0 / 90000, 1 / (s0 * s0));
    double n0 = p0 * kGamesPerPrecision;
    double precision = p0, x = r0, next = r0, information = 0;
    Totals t;
    for (int i = 1; i <= NewtonIterationLimit; ++i) {
        double a = 0, b = 0;
        t = Totals();
        for (const RATEDGAME& game : games.round) {
            if (!Counts(game)) continue;
            const RATINGINFO& opponent = info[game.opponent];
            double ro = opponent.seenRating;
            double so = opponent.deviation;
            double m = static_cast<double>(game.credit.played);
            // An uncertain opponent counts for less: the weight is 1 at deviation 0, about 0.95 at
            // 100 and 0.72 at 300. Points and expectations both carry it, so their difference
            // stays consistent.
            double w = 1 / std::sqrt(1 + 0.0000100723986 * so * so);
            double ee = 1 - 1 / (1 + std::exp((x - ro) * w / kScale));
            t.points += w * static_cast<double>(game.credit.otherPoints) / 2;
            a += m * w * ee;
            b += m * w * w * ee * (1 - ee);
            AddPerformance(t, game, ro);
        }
        if (t.games == 0) return 0;
        // Without a prior there is nothing to centre the search on.
        if (r0 == Unrated) return NoRating(rating, deviation, performance, t);
        double np = precision * kGamesPerPrecision;
        double w0 = 1 / (1 + std::exp((r0 - x) / kScale));
        information = np * w0 * (1 - w0) / kScaleSquared + b / kScaleSquared;
        // The first term pulls x back towards r0 and vanishes there, where w0 is 0.5; the second
        // pulls towards the rating that explains the results.
        double score = np * (0.5 - w0) + (t.points - a);
        double d = score / (information * kScale);
        // Long steps, and all steps from the 11th on, are halved and then held to 400 so that the
        // search does not swing back and forth: 600 becomes 300, and 1000 becomes 400.
        if (std::fabs(d) > 400 || i >= 11) {
            d /= 2;
            if (std::fabs(d) > 400) d = d > 0 ? 400 : -400;
        }
        next = x + d;
        double w1 = 1 / (1 + std::exp((r0 - next) / kScale));
        double v = w1 * (1 - w1);
        // 4v is 1 at r0 and smaller elsewhere, so l is at most 0 and the precision below never
        // exceeds p0.
        double l = std::log(4 * v);
        double f = 0.01;
        if (next > r0) {
            double tt = np * (0.5 - w1) * (0.5 - w1) / v;
            // A rise loosens the prior by a factor of up to 2/3, a fall by only 0.01. With n0 =
            // 10, a fall of 400 has l near -1.107 and divides p0 by about 1.11.
            f = tt > 1.5 ? 1 / tt : 2.0 / 3;
        }
        // The first pass never ends the search, because it used p0 before any adjustment for the
        // distance from r0. On leaving, next holds the answer, while information belongs to the x
        // before it.
        if (i != 1 && std::fabs(x - next) <= 10) break;
        precision = p0 / (1 - l * n0 * f);
        x = next;
    }
    // Results far above a very low prior round its weight to 1, and ln 0 turns the
    // search into NaN: no number to convert.
    double sigma = 1 / std::sqrt(information);
    if (!std::isfinite(next) || !std::isfinite(sigma)) return NoRating(rating, deviation, performance, t);
    rating = Truncate(next + 0.5);
    deviation = Truncate(sigma + 0.5);
    performance = Performance(t);
    return 1;
}
