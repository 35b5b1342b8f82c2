// The date operations of every reader: the date format, the copy code between the
// source and target calendars, and entries carried from one to the other.
#include "interchange/EBaseRead.h"

#include "interchange/SeriesRecords.h"
#include "base/Utf8.h"

#include <cctype>

namespace {

// The position (1 to 3) among the date letters of the first of letters, 0 for none.
long LetterPosition(const char* format, const char* letters) {
    long position = 0;
    for (const char* c = format; *c; ++c) {
        char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        if (letter != 'y' && letter != 'm' && letter != 'q' && letter != 'p' && letter != 'd') continue;
        ++position;
        for (const char* l = letters; *l; ++l)
            if (letter == *l) return position;
    }
    return 0;
}

} // namespace

void EBaseRead::SetCompaction(int choice, long entry) {
    compaction = choice;
    selectedEntry = entry;
}

int EBaseRead::DecideCopyCode() {
    copyCode = DatesExpandOrCompact(sourceDates, targetDates);
    // Without dates, values pass on in order whatever the calendars.
    if (!copyWithDates && copyCode >= CopyWithDates) copyCode = CopyWithoutDates;
    if (copyCode == CopyCompact) copyCode = compaction;
    return copyCode;
}

void EBaseRead::SetDateFormatString(const char* format) {
    CopyBounded(info.dateFormatText, sizeof info.dateFormatText, format ? format : "");
}

void EBaseRead::DateFormatParse() {
    const char* format = info.dateFormatText;
    info.yearPosition = LetterPosition(format, "y");
    info.monthPosition = LetterPosition(format, "m");
    if (!info.monthPosition) info.monthPosition = LetterPosition(format, "q");
    if (!info.monthPosition) info.monthPosition = LetterPosition(format, "p");
    info.dayPosition = LetterPosition(format, "d");
    info.dateFormat = info.yearPosition || info.monthPosition || info.dayPosition ? TRUE : FALSE;
    // Dates are read by these positions, no longer in year, month, day order.
    info.dateOrder = info.dateFormat ? 1 : 0;
}

LOGICAL EBaseRead::NeedsDateForm() const {
    if (!info.dateFormat) return FALSE;
    bool periodAfterDay = info.monthPosition && info.dayPosition && info.monthPosition > info.dayPosition;
    return info.yearPosition != 1 || periodAfterDay ? TRUE : FALSE;
}

long EBaseRead::EntryConvertToTarget(long entry) const {
    return EntryToEntry(entry, &sourceDates, &targetDates, TRUE);
}
