// The classifier of data items: every reader puts an item's text in the token buffer
// and asks what it is (integer, real, missing, a date of one to three parts, a
// literal, blanks or empty). While a reader scans for dates it also gathers the
// statistics from which it later infers the date order.
#pragma once

#include "base/TextSource.h"

#include <cstdint>

enum TOKENTYPES {
    TokenInteger = 1,
    TokenReal = 2,
    TokenNA = 3,
    TokenDate1 = 4,
    TokenDate2 = 5,
    TokenDate3 = 6,
    TokenLiteral = 7,
    TokenBlanks = 8,
    TokenEmpty = 9,
    TokenUnknown = 10,
    TokenEndOfData = 11, // used by readers, never by the classifier
};

// How a reader lays out its data: 0 by columns, 1 by rows, 2 a block.
using DATALAYOUT = int;

// Statistics of one date part over the items scanned; -1 means none seen yet.
struct DATEPARTSTATS {
    long smallest = -1;
    long largest = -1;
    long last = -1;
    long changes = 0;
};

inline constexpr size_t DateFormatTextSize = 32;

// A reader's scan information: its layout and options, and what the date scan found.
struct SDATAINFO {
    DATALAYOUT layout = 0;
    uint16_t options = 0;
    LOGICAL dateScan = FALSE; // gather date statistics while classifying
    char delimiter = 0;       // the date delimiter last seen
    DATEPARTSTATS part[3];
    long dateOrder = 0;    // 0 and 2: year, month and day in order
    long yearPosition = 0; // 1 to 3 among the parts, 0 for none
    long monthPosition = 0;
    long dayPosition = 0;
    LOGICAL dateFormat = FALSE;
    char dateFormatText[DateFormatTextSize] = {};
};

// A date as read from a token: year, month, day and the first value scanned.
struct YMDINFO {
    int16_t year;
    int16_t month;
    int16_t day;
    int64_t first;
};

TOKENTYPES TokenTypeStd(SDATAINFO& info);
const char* TokenTypeName(TOKENTYPES type);
// The token as a decimal real; the missing value when it does not begin with one.
double TokenNumberValue();
// TRUE when the token, without the blanks around it, is one decimal real and nothing
// else, so that TokenNumberValue reads it whole.
LOGICAL TokenIsDecimal();
LOGICAL TokenYMDValue(YMDINFO* date, SDATAINFO& info);
// out holds n + 1 bytes.
char* TokenReturnString(char* out, long n);
void TokenReuse();
void TokenTrimQuotes();
void TokenAddQuotes();
