// Shortest formats: the narrowest fixed-point format that shows a set of numbers within
// a width, a format for numbers of mixed magnitude, and pictures ("#" a digit) that
// convert to and from printf-style formats of the formatted-output engine.
#pragma once

#include "base/BaseTypes.h"

#include <cstddef>

// Room for any format these functions write, terminator included.
inline constexpr size_t MinRepFormatSize = 32;
inline constexpr long MinRepNoLimit = 999;
inline constexpr int MinRepListMax = 10;

// What a set of numbers needs to be shown in fixed point.
struct MINREP {
    double magnitude; // the smallest power of ten above every magnitude seen
    double scale;     // 10 to the power of the decimals
    long integerDigits;
    long decimals;
    long widthLimit;  // MinRepNoLimit for no limit
    long width;       // the width of the format last reported
    LOGICAL negative; // a negative value was seen, or a sign position is reserved
    char format[MinRepFormatSize];
};

void MinimalRepInitWidth(MINREP* rep, long width);
void MinimalRepInitDigits(MINREP* rep, long digits);
// Takes x into account; TRUE when the record changed.
LOGICAL MinimalRepAdjust(double x, MINREP* rep);
// Writes the format into the record and, when out is given, into out
// (MinRepFormatSize bytes).
void MinimalRepReport(MINREP* rep, char* out);
void MinimalRep(const double* values, long n, long width, char* out);
void MinimalRepList(long width, char* out, long n, ...);

// A format for numbers of mixed magnitude; with useOthers the n values of others count too.
void BestRep(const double* values, const double* others, LOGICAL useOthers, long n, long width, char* out);
void BestRepList(long width, char* out, long n, ...);
void CRepGFormat(char* out, long width, long sign);

// Pictures and printf-style formats; the conversions work in place, in buffers of
// MinRepFormatSize bytes (a picture wider than that is cut).
void CRepToPicture(char* format);
LOGICAL PictureToCRep(char* picture, long* width, long* decimals);
long CRepWidth(const char* format);
long CRepDigitsRight(const char* format);
void CRepsMerge(char* a, const char* b);
