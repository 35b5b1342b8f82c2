// Shortest fixed-point formats and pictures.
#include "base/MinimalRep.h"

#include "base/Errors.h"
#include "base/FormatEngine.h"
#include "base/Missing.h"
#include "base/Precision.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

// The number after position p of a format, and where it ends; -1 when none.
long NumberAt(const char*& p) {
    // Leaves p where it is when no digit stands there, so the caller can go on with the same
    // character.
    if (*p < '0' || *p > '9') return -1;
    long value = 0;
    while (*p >= '0' && *p <= '9')
        value = value * 10 + (*p++ - '0');
    return value;
}

// The parts of one printf-style conversion.
struct CREP {
    long width = -1, precision = -1;
    char modifier = 0, conversion = 0;
};

// "%-8.2lf" gives width 8, precision 2, modifier l and conversion f. Flags are skipped and not
// kept; without a percent sign the defaults stay.
CREP ParseCRep(const char* format) {
    CREP rep;
    const char* p = std::strchr(format, '%');
    if (!p) return rep;
    ++p;
    // The test of *p is needed because strchr also finds the terminator, which would carry the
    // scan past the end.
    while (*p && std::strchr("+-^0 #", *p))
        ++p;
    rep.width = NumberAt(p);
    if (*p == '.') {
        ++p;
        rep.precision = NumberAt(p);
        // A point without digits means precision 0, as in printf, unlike a missing point, which
        // leaves -1.
        if (rep.precision < 0) rep.precision = 0;
    }
    if (*p && std::strchr("FNhlLZ", *p)) rep.modifier = *p++;
    rep.conversion = *p;
    return rep;
}

// The arguments have to be passed as doubles: an integer literal such as 3 would be read wrongly,
// so write 3.0. More than MinRepListMax values would overrun the callers' arrays.
void ReadList(double* values, long n, va_list args) {
    if (n > MinRepListMax) OurBad(__FILE__, __LINE__);
    for (long i = 0; i < n; ++i)
        values[i] = va_arg(args, double);
}

} // namespace

// Nothing seen yet: no digits, no decimals and no sign, with width as the most the format may
// take.
void MinimalRepInitWidth(MINREP* rep, long width) {
    *rep = MINREP{1.0, 1.0, 0, 0, width, 0, FALSE, ""};
}

// The decimals are fixed beforehand, and without a width limit MinimalRepAdjust leaves them alone.
// The sign position is reserved from the start.
void MinimalRepInitDigits(MINREP* rep, long digits) {
    *rep = MINREP{1.0, std::pow(10.0, static_cast<double>(digits)), 0, digits, MinRepNoLimit, 0, TRUE, ""};
}

LOGICAL MinimalRepAdjust(double x, MINREP* rep) {
    // Zero and missing values ask for no room and leave the record as it is.
    if (!valid(x) || x == 0.0) return FALSE;
    LOGICAL changed = FALSE;
    if (x < 0.0 && !rep->negative) {
        rep->negative = TRUE;
        changed = TRUE;
    }
    const double a = std::fabs(x);
    // The record only grows, so one record can take a whole set of values. 123.45 raises the
    // magnitude to 1000 and the integer digits to 3.
    while (a > rep->magnitude) {
        rep->magnitude *= 10.0;
        ++rep->integerDigits;
        changed = TRUE;
    }
    if (rep->widthLimit == MinRepNoLimit) return changed;
    // The decimals that still fit beside the integer digits and the point, at most 12: width 8
    // with 3 integer digits leaves 4.
    const long most = std::min(12L, rep->widthLimit - 1 - rep->integerDigits);
    for (;;) {
        double v = rep->scale * a;
        // Stops when the scaled value is whole but for rounding noise. 123.45 goes through 1234.5
        // to 12345, giving 2 decimals; the search begins at the decimals earlier values needed.
        if (noPrecision(v - std::round(v), 10000.0 * v) || rep->decimals >= most) break;
        rep->scale *= 10.0;
        ++rep->decimals;
        changed = TRUE;
    }
    return changed;
}

// Unsigned 123.45 within width 8 has 3 integer digits and 2 decimals, hence width 6 and "%6.2lf".
// At least one integer digit is counted, for the zero before the point.
void MinimalRepReport(MINREP* rep, char* out) {
    long i = std::max(rep->integerDigits, 1L) + (rep->negative ? 1 : 0);
    // No room is left for a point, so the general format takes over with the full width.
    if (rep->widthLimit <= i) {
        rep->width = rep->widthLimit;
        fmtString(rep->format, "%%%ldlg", rep->widthLimit);
    } else {
        long d = rep->decimals;
        // Decimals give way to integer digits. With limit 8, 5 integer digits and 4 decimals, d
        // becomes 2 and the width 8.
        if (i + d >= rep->widthLimit) d = rep->widthLimit - 1 - i;
        rep->width = i + d + 1;
        fmtString(rep->format, "%%%ld.%ldlf", rep->width, d);
    }
    if (out) CopyBounded(out, MinRepFormatSize, rep->format);
}

void MinimalRep(const double* values, long n, long width, char* out) {
    MINREP rep;
    MinimalRepInitWidth(&rep, width);
    for (long i = 0; i < n; ++i)
        MinimalRepAdjust(values[i], &rep);
    MinimalRepReport(&rep, out);
}

void MinimalRepList(long width, char* out, long n, ...) {
    double values[MinRepListMax];
    va_list args;
    va_start(args, n);
    ReadList(values, n, args);
    va_end(args);
    MinimalRep(values, n, width, out);
}

void CRepGFormat(char* out, long width, long sign) {
    // The width grows to at least 7, or 8 with a sign, even when less was asked, which keeps the
    // precision from going negative. Width 12 with a sign gives "%12.4lg".
    long w = std::max(sign + 7, width);
    fmtString(out, MinRepFormatSize, "%%%ld.%ldlg", w, w - (sign + 7));
}

// Chooses by decimal exponents: largest gives the room before the point, smallest the decimals
// wanted, one place beyond the leading digit of each number with a fraction. 1234.5 and 0.02 give
// 3 and -3.
void BestRep(const double* values, const double* others, LOGICAL useOthers, long n, long width, char* out) {
    bool any = false, fraction = false;
    long largest = 0, smallest = 0, sign = 0;
    auto take = [&](double x) {
        // Zero has no logarithm, and missing values must not influence the width.
        if (!valid(x) || x == 0.0) return;
        long exponent = static_cast<long>(std::floor(std::log10(std::fabs(x))));
        largest = any ? std::max(largest, exponent) : exponent;
        any = true;
        if (x < 0.0) sign = 1;
        if (x != std::floor(x)) {
            smallest = fraction ? std::min(smallest, exponent - 1) : exponent - 1;
            fraction = true;
        }
    };
    for (long i = 0; i < n; ++i) {
        take(values[i]);
        if (useOthers && others) take(others[i]);
    }
    if (!any) {
        fmtString(out, MinRepFormatSize, "%%%ldlf", width);
        return;
    }
    const long m = fraction ? smallest : 0, M = largest;
    if (M >= 0) {
        // M + 2 counts the M + 1 integer digits and the point. Beyond the width, fixed point is
        // given up.
        if (M + 2 + sign > width) return CRepGFormat(out, width, sign);
        // For 1234.5 and 0.02 in width 12 the need is 3 + 2 + 3 = 8, so the decimals take all the
        // rest: 12 - 5 = 7, "%12.7lf".
        if (M + 2 - m + sign <= width)
            fmtString(out, MinRepFormatSize, "%%%ld.%ldlf", width, width - (M + 2 + sign));
        else
            fmtString(out, MinRepFormatSize, "%%%ldlf", width);
        return;
    }
    // All numbers are below 1 here. 0.05 has m = -3 and needs 8 places; in width 10 it gets 8
    // decimals, after the leading zero and the point.
    if (sign + 3 - m + 2 > width) return CRepGFormat(out, width, sign);
    fmtString(out, MinRepFormatSize, "%%%ld.%ldlf", width, width - 2 - sign);
}

void BestRepList(long width, char* out, long n, ...) {
    double values[MinRepListMax];
    va_list args;
    va_start(args, n);
    ReadList(values, n, args);
    va_end(args);
    BestRep(values, nullptr, FALSE, n, width, out);
}

// "%8.2lf" becomes "#####.##": 8 less the point and 2 decimals leaves 5 digits before it. A format
// without a width starts with a star.
void CRepToPicture(char* format) {
    CREP rep = ParseCRep(format);
    char picture[MinRepFormatSize];
    size_t at = 0;
    auto put = [&](char c, long count) {
        // Stops one short of the buffer's end to keep room for the terminator.
        for (long k = 0; k < count && at + 1 < sizeof picture; ++k)
            picture[at++] = c;
    };
    if (rep.width < 0)
        put('*', 1);
    else
        put('#', rep.precision < 0 ? rep.width : std::max(rep.width - 1 - rep.precision, 0L));
    if (rep.precision > 0) {
        put('.', 1);
        put('#', rep.precision);
    }
    picture[at] = 0;
    CopyBounded(format, MinRepFormatSize, picture);
}

// "####.##" becomes "%7.2lf" with width 7 and decimals 2, while "*.##" becomes "%.2lf" with width
// -1.
LOGICAL PictureToCRep(char* picture, long* width, long* decimals) {
    long before = 0, after = 0;
    bool point = false, open = false;
    for (const char* p = picture; *p; ++p) {
        if (*p == '#') {
            (point ? after : before)++;
        } else if (*p == '.' && !point) {
            point = true;
        } else if (*p == '*' && !open && before == 0 && !point) {
            open = true;
        } else {
            // Nothing has been written yet, so a rejected picture and both results stay as they
            // were.
            return FALSE;
        }
    }
    char format[MinRepFormatSize];
    if (open && !point) {
        fmtString(format, "%%lf");
        *width = 0;
        *decimals = 0;
    } else if (open) {
        fmtString(format, "%%.%ldlf", after);
        *width = -1;
        *decimals = after;
    } else if (point) {
        *width = before + after + 1;
        *decimals = after;
        fmtString(format, "%%%ld.%ldlf", *width, after);
    } else {
        *width = before;
        *decimals = 0;
        fmtString(format, "%%%ld.0lf", before);
    }
    CopyBounded(picture, MinRepFormatSize, format);
    return TRUE;
}

long CRepWidth(const char* format) {
    const char* p = std::strchr(format, '%');
    if (!p) return -1;
    ++p;
    return NumberAt(p);
}

// Gives -1 when the format has no precision, and 0 for a bare point.
long CRepDigitsRight(const char* format) {
    return ParseCRep(format).precision;
}

// Decimals and conversion come from a, the width preferably from b: "%8.3lf" with "%12.1lf" gives
// "%12.3lf". If neither has a width, the decimals plus 2 are used.
void CRepsMerge(char* a, const char* b) {
    CREP ra = ParseCRep(a), rb = ParseCRep(b);
    long digits = std::max(ra.precision, 0L);
    long width = rb.width >= 0 ? rb.width : ra.width >= 0 ? ra.width : digits + 2;
    char modifier = ra.modifier ? ra.modifier : 'l';
    char conversion = ra.conversion ? ra.conversion : 'f';
    char merged[MinRepFormatSize];
    fmtString(merged, "%%%ld.%ld%c%c", width, digits, modifier, conversion);
    CopyBounded(a, MinRepFormatSize, merged);
}
