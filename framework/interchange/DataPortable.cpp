// Portable text series read token by token. The comment lines are the lines between
// the range line and the rule, as the writer puts them; the values of a series are
// counted first, then read from the first line of values again.
#include "interchange/DataPortable.h"

#include "base/Errors.h"
#include "interchange/FormatKinds.h"
#include "base/Label.h"
#include "base/Missing.h"
#include "interchange/TextDataUnit.h"
#include "base/Utf8.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr long PortableKind = 102;
constexpr long ErrorUnknownFrequency = 1844;
constexpr size_t RuleMark = 10;

struct FREQUENCY {
    const char* word; // "%ld" stands for the number the word holds
    char letter;
    int16_t frequency;
    int32_t periods; // 0: the word's number
};

const FREQUENCY Frequencies[] = {
    {"Undated", 'U', CalUndated, 1},
    {"Annual", 'A', CalPeriodsPerYear, 1},
    {"Semi-Annual", 'S', CalPeriodsPerYear, 2},
    {"Quarterly", 'Q', CalPeriodsPerYear, 4},
    {"Monthly", 'M', CalPeriodsPerYear, 12},
    {"%ld/Year", 0, CalPeriodsPerYear, 0},
    {"Daily(%ld)", 'D', CalWorkingDays, 0},
    {"Daily(7)", '7', CalEveryNDays, 1},
    {"Weekly", 'W', CalEveryNDays, 7},
    {"BiWeekly", 0, CalEveryNDays, 14},
    {"%ld-Day", 0, CalEveryNDays, 0},
    {"Irregular", 0, CalUndatedToo, 1},
};
// What a letter stands for when it is the number's place: five working days.
constexpr int32_t LetterDays = 5;

// Whether word is pattern with "%ld" standing for a positive number, which it gives.
bool Matches(const char* word, const char* pattern, long* number) {
    const char* hole = std::strstr(pattern, "%ld");
    if (!hole) return std::strcmp(word, pattern) == 0;
    size_t before = static_cast<size_t>(hole - pattern);
    if (std::strncmp(word, pattern, before) != 0) return false;
    const char* digits = word + before;
    char* end = nullptr;
    long value = std::strtol(digits, &end, 10);
    if (end == digits || value < 1 || value > 10000) return false;
    if (std::strcmp(end, hole + 3) != 0) return false;
    *number = value;
    return true;
}

void SetFrequency(DATEINFO* dates, const FREQUENCY& row, long number) {
    dates->Clear();
    dates->frequency = row.frequency;
    dates->periods = row.periods ? row.periods : static_cast<int32_t>(number);
    if (dates->frequency == CalWorkingDays && dates->periods > 7) dates->periods = 7;
}

bool IsLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

int DateParts(const DATEINFO& dates) {
    if (dates.frequency == CalPeriodsPerYear) return 2;
    return dates.frequency == CalWorkingDays || dates.frequency == CalEveryNDays ? 3 : 1;
}

// The runs of digits of a date label, as many as wanted.
int DigitRuns(const char* text, long* runs, int wanted) {
    int found = 0;
    for (const char* c = text; *c && found < wanted;) {
        if (!std::isdigit(static_cast<unsigned char>(*c))) {
            ++c;
            continue;
        }
        long value = 0;
        for (; std::isdigit(static_cast<unsigned char>(*c)); ++c)
            value = value < 100000000 ? value * 10 + (*c - '0') : value;
        runs[found++] = value;
    }
    return found;
}

} // namespace

struct DataPortable::CONTENT {
    TextDataUnit scanner;
    int parts = 1;
    DATEINFO dates{};
    long count = 0;
    char comment[SeriesCommentLines][SeriesCommentSize] = {};
    long comments = 0;

    // The next token on the line, in the token buffer.
    bool Token() { return scanner.NextTokenOnLine(FALSE) != FALSE; }
    bool AtEnd() { return scanner.endOfInput != FALSE; }
    // Passes over the rest of the line and its end.
    void LineDone() { scanner.SkipLine(); }
    // The lines of values from here up to the first line without tokens: their tokens,
    // each line's date label left out.
    long CountValues() {
        long values = 0;
        for (;;) {
            long tokens = scanner.TokensOnLine();
            LineDone();
            if (tokens == 0) return values;
            values += tokens - 1;
            if (AtEnd()) return values;
        }
    }
};

DataPortable::DataPortable() : content(std::make_unique<CONTENT>()) {}

DataPortable::~DataPortable() = default;

const char* DataPortable::OptionName() {
    return ReaderNamesOf(PortableKind)->optionName;
}

const char* DataPortable::LongName() {
    return ReaderNamesOf(PortableKind)->longName;
}

LOGICAL DataPortable::FrequencyLookup(const char* word, DATEINFO* dates) {
    long number = 0;
    for (const FREQUENCY& row : Frequencies) {
        if (!Matches(word, row.word, &number)) continue;
        SetFrequency(dates, row, number);
        return TRUE;
    }
    for (const FREQUENCY& row : Frequencies) {
        if (!row.letter || row.letter != std::toupper(static_cast<unsigned char>(word[0]))) continue;
        SetFrequency(dates, row, LetterDays);
        return TRUE;
    }
    return FALSE;
}

LOGICAL DataPortable::Initialize() {
    content = std::make_unique<CONTENT>();
    if (!input) return FALSE;
    input->Rewind();
    content->scanner.SetUnit(input);
    content->scanner.Reset();
    return TRUE;
}

LOGICAL DataPortable::NextSeries(DATAVARIABLE* series) {
    CONTENT& c = *content;
    // The name: the first token of a line that begins with a letter.
    for (;;) {
        if (c.AtEnd()) return FALSE;
        bool named = c.Token() && IsLetter(token[0]);
        if (named) break;
        c.LineDone();
    }
    char name[LabelSize + 1];
    LabelCopyUpper(name, token);
    name[LabelSize] = 0;
    LabelToString(series->name, name);
    c.LineDone();
    // The range line: the frequency, two words, the first date.
    c.scanner.SkipBlankLines();
    if (!c.Token() || !FrequencyLookup(token, &c.dates)) {
        std::string word = token;
        if (input) input->Close();
        error(ErrorUnknownFrequency, word.c_str());
    }
    c.parts = DateParts(c.dates);
    c.Token();
    c.Token();
    long runs[3] = {};
    if (c.Token() && DigitRuns(token, runs, c.parts) == c.parts) {
        if (c.parts == 1) {
            c.dates.base = static_cast<int32_t>(runs[0]);
            c.dates.baseYear = static_cast<int16_t>(runs[0]);
        } else {
            c.dates.baseYear = static_cast<int16_t>(runs[0]);
            c.dates.basePeriod = static_cast<int16_t>(runs[1]);
            if (c.parts == 2) ResetDateInfo(&c.dates, 1);
        }
        if (c.parts == 3) {
            c.dates.baseDay = static_cast<int16_t>(runs[2]);
            c.dates.base =
                static_cast<int32_t>(YMDToJulian(c.dates.baseYear, c.dates.basePeriod, c.dates.baseDay));
        }
    }
    c.LineDone();
    // Comment lines up to the rule.
    c.comments = 0;
    while (!c.AtEnd() && c.scanner.NextLine()) {
        if (std::strncmp(token, std::string(RuleMark, '=').c_str(), RuleMark) == 0) break;
        const char* text = token;
        while (*text == ' ')
            ++text;
        if (!*text || c.comments >= SeriesCommentLines) continue;
        CopyBounded(c.comment[c.comments], SeriesCommentSize, text);
        ++c.comments;
    }
    long position = 0, line = 0;
    c.scanner.GetPosition(&position, &line);
    c.count = c.CountValues();
    c.scanner.SetPosition(position, line);
    series->range = RANGEINFO{1, c.count};
    return TRUE;
}

LOGICAL DataPortable::SeriesHeader(DATAVARIABLE* series) {
    CONTENT& c = *content;
    series->dates = c.dates;
    series->commentCount = c.comments;
    for (long i = 0; i < SeriesCommentLines; ++i)
        CopyBounded(series->comment[i], SeriesCommentSize, i < c.comments ? c.comment[i] : "");
    c.Token(); // the first line's date label
    return TRUE;
}

void DataPortable::SeriesSkip() {
    CONTENT& c = *content;
    c.CountValues();
}

LOGICAL DataPortable::NextColumn() {
    CONTENT& c = *content;
    while (!c.Token()) {
        c.LineDone();
        if (c.AtEnd() || !c.Token()) return FALSE; // the next line's date label
    }
    currentNumber = TokenNumberValue();
    return TRUE;
}
