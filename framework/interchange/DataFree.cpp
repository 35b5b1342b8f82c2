// Free-format data through the text scanner. A row's values may run over several lines;
// after a row's last value the rest of its line is skipped, so each row begins on a new
// line.
#include "interchange/DataFree.h"

#include "interchange/EDataTarget.h"
#include "base/Errors.h"
#include "interchange/FormatKinds.h"
#include "base/Label.h"
#include "base/Missing.h"
#include "tables/SpreadReport.h"
#include "interchange/TextDataUnit.h"
#include "base/Utf8.h"

#include <cstring>

namespace {

constexpr long FreeKind = 141;
constexpr long ErrorExpected = 1840;
constexpr size_t LabelLength = 16;

} // namespace

struct DataFree::CONTENT {
    TextDataUnit scanner;
    // A negative count, here or in columns, means the size is unknown, and NextData then finds the
    // end of a row or of the table from the text itself.
    long rows = -1; // -1: not known
    long columns = -1;
    // The zero-based place of the next value, kept across calls of NextData.
    long row = 0;
    long column = 0;
};

DataFree::DataFree() : content(std::make_unique<CONTENT>()) {}

DataFree::~DataFree() = default;

const char* DataFree::OptionName() {
    return ReaderNamesOf(FreeKind)->optionName;
}

const char* DataFree::LongName() {
    return ReaderNamesOf(FreeKind)->longName;
}

// InputInit does nothing here, so the direct reads depend on the scanner being attached and reset
// at this point, without Header.
void DataFree::SetUnit(UNIT* unit) {
    ETableRead::SetUnit(unit);
    content->scanner.SetUnit(unit);
    content->scanner.Reset();
}

LOGICAL DataFree::Header() {
    labelsFlag = FALSE;
    datesFlag = FALSE;
    CONTENT& c = *content;
    if (!input) return FALSE;
    input->Rewind();
    c.scanner.SetUnit(input);
    c.scanner.Reset();
    long wanted = dataTarget ? dataTarget->NumberObs() : -1;
    long series = dataTarget ? dataTarget->NumberRequested() : -1;
    bool byColumns = info.layout == 0;
    // With 100 observations of 3 series, layout 0 gives 100 rows of 3 values, and another layout
    // gives 3 rows of 100.
    c.rows = byColumns ? wanted : series;
    c.columns = byColumns ? series : wanted;
    // Stops early when the text has fewer lines than are to be skipped.
    for (long skipped = 0; skipped < skipRows && !c.scanner.endOfInput; ++skipped)
        c.scanner.SkipLine();
    AdjustForSkips(skipRows);
    c.row = c.column = 0;
    return TRUE;
}

TOKENTYPES DataFree::NextData(long* row, long* column) {
    CONTENT& c = *content;
    for (;;) {
        // A known number of rows ends the table even if more text follows.
        if (c.rows >= 0 && c.row >= c.rows) return TokenEndOfData;
        if (c.scanner.NextTokenOnLine(FALSE)) break;
        if (c.scanner.endOfInput) return TokenEndOfData;
        c.scanner.SkipLine();
        // Without a number of columns a line is a row.
        if (c.columns < 0 && c.column > 0) {
            ++c.row;
            c.column = 0;
        }
    }
    *row = c.row;
    *column = c.column++;
    // The kind is taken before SkipLine below moves the scanner on.
    TOKENTYPES kind = TokenTypeStd(info);
    // With 3 columns, the value given column 2 raises the counter to 3, which ends the row.
    if (c.columns >= 0 && c.column >= c.columns) {
        c.scanner.SkipLine();
        ++c.row;
        c.column = 0;
    }
    return kind;
}

void DataFree::NextRow() {
    content->scanner.SkipLine();
}

long DataFree::InputNextRow() {
    NextRow();
    return 0;
}

// Never goes on to the next line by itself: after -1 the caller must use NextRow or InputNextRow
// to get further values.
int DataFree::Next() {
    TextDataUnit& scanner = content->scanner;
    if (scanner.NextTokenOnLine(FALSE)) return 0;
    return scanner.endOfInput ? -2 : -1;
}

int DataFree::NextInteger(long* value) {
    *value = 0;
    int status = Next();
    if (status != 0) return status;
    if (TokenTypeStd(info) != TokenInteger) error(ErrorExpected, "integer", static_cast<const char*>(token));
    *value = static_cast<long>(TokenNumberValue());
    return 0;
}

int DataFree::NextReal(double* value) {
    *value = missing;
    int status = Next();
    if (status != 0) return status;
    TOKENTYPES kind = TokenTypeStd(info);
    // "NA" counts as a value read: the result stays missing and the status is 0.
    if (kind == TokenNA) return 0;
    if (kind != TokenInteger && kind != TokenReal)
        error(ErrorExpected, "real number", static_cast<const char*>(token));
    *value = TokenNumberValue();
    return 0;
}

int DataFree::NextComplex(COMPLEX* value) {
    // Both parts start as missing, so if the line ends after the first number, the real part is
    // set, the imaginary part stays missing and -1 is returned.
    value->real = value->imaginary = missing;
    struct PART {
        const char* name;
        double* to;
    } parts[] = {{"real part", &value->real}, {"imag part", &value->imaginary}};
    for (const PART& part : parts) {
        int status = Next();
        if (status != 0) return status;
        TOKENTYPES kind = TokenTypeStd(info);
        // Unlike NextReal, "NA" is an error here.
        if (kind != TokenInteger && kind != TokenReal)
            error(ErrorExpected, part.name, static_cast<const char*>(token));
        *part.to = TokenNumberValue();
    }
    return 0;
}

int DataFree::NextLabel(char* text) {
    text[0] = 0;
    int status = Next();
    if (status == 0) TokenReturnString(text, LabelLength);
    return status;
}

// Takes its text through NextLine instead of Next, so it never answers -1. The caller's buffer
// must have room for SprdTextSize.
int DataFree::NextString(char* text) {
    text[0] = 0;
    TextDataUnit& scanner = content->scanner;
    if (scanner.endOfInput) return -2;
    scanner.SkipSpaces();
    scanner.NextLine();
    CopyBounded(text, SprdTextSize, token);
    return 0;
}
