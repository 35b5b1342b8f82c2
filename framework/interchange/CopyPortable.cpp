// Portable text series written line by line.
#include "interchange/CopyPortable.h"

#include "base/Label.h"

#include <string>

namespace {

// Lays each series out in dated lines of four or five values. SeriesHeader must come first, as it
// sets the calendar, the line length and the starting place that SeriesData then counts on from.
constexpr int RuleLength = 79;

} // namespace

void CopyPortable::SeriesHeader(COPYINFO* info, DATAVARIABLE* series) {
    char name[LabelSize + 1], range[2 * DateLabelSize];
    LabelToString(name, info->name);
    fullDateString(&info->dates, range, info->first, info->last, 2);
    Out("\n\n\n %s\n %s\n", static_cast<const char*>(name), static_cast<const char*>(range));
    for (long i = 0; i < series->commentCount && i < SeriesCommentLines; ++i)
        Out(" %s\n", static_cast<const char*>(series->comment[i]));
    Out("\n%s", std::string(RuleLength, '=').c_str());
    dates = info->dates;
    fourToALine = dates.frequency == CalPeriodsPerYear && dates.panelKind == CalNoPanel;
    itemsPerLine = fourToALine ? 4 : 5;
    long offset = 0;
    YMDINFO first;
    EntryToDate(info->first, &dates, &first);
    // A monthly series from June gives (6 - 1) % 4 = 1, so its first line is dated May and one
    // place stays empty.
    if (fourToALine) offset = (first.month - 1) % 4;
    if (dates.frequency == CalWorkingDays && dates.periods >= 2 && dates.panelKind == CalNoPanel)
        offset = (DayOfTheWeek(first.year, first.month, first.day) - 1) % 5;
    lineEntry = info->first - offset;
    place = 0;
    // With no offset, place is 0 and SeriesData begins the first line itself; a label here would
    // be written twice.
    if (offset == 0) return;
    char label[DateLabelSize];
    Out("\n%10.10s", dateField(lineEntry, &dates, label, TRUE));
    // 16 and 13 are the widths of one value in SeriesData, the blank included, and must change
    // with its formats.
    Out("%s", std::string(static_cast<size_t>(offset * (fourToALine ? 16 : 13)), ' ').c_str());
    place = offset;
}

void CopyPortable::SeriesData(COPYINFO* info) {
    if (place % itemsPerLine == 0) {
        char label[DateLabelSize];
        Out("\n%10.10s", dateField(lineEntry + place, &dates, label, TRUE));
    }
    if (fourToALine)
        Out(" %15.8lf", info->value);
    else
        Out(" %12.5lf", info->value);
    ++place;
}

void CopyPortable::SeriesFinish(COPYINFO*) {
    Out("\n");
}
