// Table import: the storing rules common to every format, the reload of stored cells
// as items, and the input cursor. An import that fails leaves no partial table.
#include "interchange/ETableRead.h"

#include "base/CharString.h"
#include "base/Errors.h"
#include "base/Missing.h"
#include "tables/SpreadReport.h"
#include "base/TextEncoding.h"
#include "base/Utf8.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr long ErrorNotThisFormat = 1819;
constexpr long ErrorRejected = 1851;
constexpr long ErrorTooLarge = 1852;
// A literal longer than this spans to the right edge unless integers are kept.
constexpr size_t SpanningLiteral = 15;
constexpr size_t LabelLength = 16;
// The most digits of a whole amount (a rating, points, a prize, a fee); a longer run of
// digits is a telephone, card or account number.
constexpr size_t AmountDigits = 9;

long Truncated(double value) {
    if (!valid(value) || std::isnan(value)) return 0;
    if (value >= 9.2e18 || value <= -9.2e18) return value > 0 ? LONG_MAX : LONG_MIN;
    return static_cast<long>(value);
}

// The shortest text that reads back as the same number.
void NumberToToken(double value) {
    if (!valid(value) || std::isnan(value)) {
        token[0] = 0;
        return;
    }
    auto end = std::to_chars(token, token + TokenMaxLength, value).ptr;
    *end = 0;
}

bool IsDigitByte(char c) {
    return c >= '0' && c <= '9';
}

// The digits of a whole number written with a fraction of zeros or an exponent
// ("1234567.0", "1.2345679E7"), worked out from its text so that none of them is lost
// to a double; empty when the text is no such number (a fraction that is not zero, a
// run of digits, anything else) or its digits would not fit size bytes.
std::string WholeDigits(const char* at, size_t size) {
    bool negative = *at == '-';
    if (*at == '+' || *at == '-') ++at;
    std::string digits;
    long point = -1;
    for (; IsDigitByte(*at) || (*at == '.' && point < 0); ++at)
        if (*at == '.')
            point = static_cast<long>(digits.size());
        else
            digits += *at;
    bool exponent = *at == 'e' || *at == 'E';
    long shift = 0;
    if (exponent) {
        ++at;
        bool down = *at == '-';
        if (*at == '+' || *at == '-') ++at;
        if (!IsDigitByte(*at)) return {};
        for (; IsDigitByte(*at); ++at)
            if (shift <= static_cast<long>(size)) shift = shift * 10 + (*at - '0');
        if (down) shift = -shift;
    }
    if (*at || digits.empty() || (point < 0 && !exponent)) return {};
    if (shift > static_cast<long>(size)) return {};
    // How many digits stand before the point once the exponent has moved it.
    long whole = std::max(0L, (point < 0 ? static_cast<long>(digits.size()) : point) + shift);
    if (whole < static_cast<long>(digits.size()) &&
        digits.find_first_not_of('0', static_cast<size_t>(whole)) != std::string::npos)
        return {};
    digits.resize(static_cast<size_t>(std::max(whole, 1L)), '0');
    // The zeros written before the point belong to the number ("02134.0"); those an
    // exponent brings in do not.
    if (exponent) digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    if (negative && digits.find_first_not_of('0') != std::string::npos) digits.insert(0, 1, '-');
    return digits.size() < size ? digits : std::string();
}

// A number as its file wrote it, without the blanks around it: a run of digits (the
// zeros of an ID, "01234567"), a fraction ("123.9", "99999999999999.99999") or anything
// else that is not a whole number in another form stays as written, while a whole
// number written with a fraction of zeros or an exponent becomes its digits.
void WrittenNumber(char* text, size_t size) {
    char trimmed[SprdTextSize];
    CharStringTrimBoth(trimmed, sizeof trimmed, text, 0);
    CopyBounded(text, size, trimmed);
    std::string whole = WholeDigits(text, size);
    if (!whole.empty()) CopyBounded(text, size, whole.c_str());
}

// The place of a cell among the numbers kept for it.
long CellKey(long row, long column) {
    return row * ImportColumnLimit + column;
}

bool ReadsBackAs(const char* text, double value) {
    double read = 0;
    const char* end = text + std::strlen(text);
    auto [stop, failed] = std::from_chars(text, end, read);
    return failed == std::errc() && stop == end && read == value;
}

// A number written as an identifier rather than an amount, in a text that reads back as
// the number, so that the text loses nothing of it: with zeros before its digits ("007",
// "02134"), or a whole number of more digits than any amount a table holds.
bool WrittenAsIdentifier(const char* text, double value) {
    if (!ReadsBackAs(text, value)) return false;
    if (text[0] == '0' && IsDigitByte(text[1])) return true;
    size_t digits = std::strspn(text, "0123456789");
    return digits == std::strlen(text) && digits > AmountDigits;
}

} // namespace

TOKENTYPES ETableRead::NextData(long*, long*) {
    return TokenEmpty;
}

double ETableRead::NumberValue() {
    return TokenNumberValue();
}

void ETableRead::ItemText(char* text, size_t size) {
    TokenTrimQuotes();
    TextToUtf8(text, size, token, std::strlen(token));
}

void ETableRead::ScanInit() {
    info.dateScan = TRUE;
    for (DATEPARTSTATS& part : info.part)
        part = DATEPARTSTATS{};
}

void ETableRead::WrittenForm(char* text, size_t size) {
    WrittenNumber(text, size);
}

void ETableRead::QuotedToken(const char* text, size_t n) {
    size_t take = Utf8CompleteLength(text, std::min(n, static_cast<size_t>(TokenMaxLength - 1)));
    token[0] = '"';
    std::memcpy(token + 1, text, take);
    token[take + 1] = '"';
    token[take + 2] = 0;
}

void ETableRead::TableInit() {
    ScanInit();
    if (ownedTable)
        ownedTable->Clear();
    else
        ownedTable = SPREADREPORT::Create(MEMPERMANENT);
    table = ownedTable;
}

void ETableRead::Refuse() {
    warn(ErrorRejected, LongName(), RejectReason());
}

void ETableRead::NotThisFormat(const char* formatName) {
    if (input) input->Close();
    error(ErrorNotThisFormat, formatName);
}

void ETableRead::DamagedBecause(const char* reason) {
    if (input) input->Close();
    error(ErrorRejected, LongName(), reason);
}

void ETableRead::ClearTable() {
    if (table) table->Clear();
    writtenNumbers.clear();
    contentRows = contentColumns = 0;
}

void ETableRead::RecordBounds() {
    table->GetContentBounds(contentRows, contentColumns);
}

void ETableRead::Store(SPREADREPORT* target, TOKENTYPES kind, long row, long column) {
    if (kind < TokenInteger || kind > TokenBlanks) return;
    long rows = std::max(target->Rows(), row + 1);
    long columns = std::max(target->Cols(), column + 1);
    if (row < 0 || column < 0 || rows > ImportRowLimit || columns > ImportColumnLimit ||
        rows * columns > ImportCellLimit)
        error(ErrorTooLarge, row + 1, column + 1, ImportRowLimit, ImportColumnLimit, ImportCellLimit);
    if (!writtenNumbers.empty()) writtenNumbers.erase(CellKey(row, column));
    char text[SprdTextSize];
    bool written =
        (kind == TokenInteger || kind == TokenReal) && keepWritten != WrittenNone && NumbersWritten();
    if (written) {
        ItemText(text, sizeof text);
        WrittenForm(text, sizeof text);
        written = keepWritten == WrittenEvery || WrittenAsIdentifier(text, NumberValue());
    }
    switch (kind) {
    case TokenReal:
        if (written) break;
        target->ReplaceCell(row, column, SprdRight, NumberValue());
        return;
    case TokenInteger:
        if (written) break;
        if (keepIntegers)
            target->ReplaceCell(row, column, SprdRight, Truncated(NumberValue()));
        else
            target->ReplaceCell(row, column, SprdRight, NumberValue());
        return;
    case TokenNA:
        target->ReplaceCellZ(row, column, SprdCentred, SprdMissing);
        return;
    case TokenBlanks:
        target->ReplaceCellZ(row, column, SprdCentred, SprdEmpty);
        return;
    default:
        break;
    }
    if (written)
        KeepNumber(row, column, text, NumberValue());
    else
        ItemText(text, sizeof text);
    long flags = SprdLeft;
    if (kind == TokenLiteral && !keepIntegers && Utf8CharacterCount(text) > SpanningLiteral)
        flags |= SprdSpans;
    target->ReplaceText(row, column, flags, text, std::strlen(text));
}

void ETableRead::KeepNumber(long row, long column, const char* text, double value) {
    if (!ReadsBackAs(text, value)) writtenNumbers[CellKey(row, column)] = value;
}

void ETableRead::ImportToTable(SPREADREPORT* target) {
    writtenNumbers.clear();
    for (;;) {
        long row = 0, column = 0;
        TOKENTYPES kind = NextData(&row, &column);
        if (kind == TokenEndOfData) return;
        Store(target, kind, row, column);
    }
}

LOGICAL ETableRead::Import(SPREADREPORT* target) {
    if (!Header()) {
        Refuse();
        return FALSE;
    }
    // Read apart first: a faulty file leaves the caller's table as it was.
    SPREADREPORT_PERM read;
    ImportToTable(&read);
    target->InsertReport(&read, 0, 0);
    table = target;
    RecordBounds();
    return TRUE;
}

LOGICAL ETableRead::InputInit() {
    TableInit();
    if (!Header()) {
        Refuse();
        return FALSE;
    }
    return InputReload();
}

LOGICAL ETableRead::InputReload() {
    if (!table) TableInit();
    ClearTable();
    try {
        ImportToTable(table);
    } catch (...) {
        ClearTable();
        throw;
    }
    RecordBounds();
    firstRow = rangeFirstRow;
    firstColumn = rangeFirstColumn;
    lastRow = rangeLastRow == SprdLastIndex ? contentRows - 1 : rangeLastRow;
    lastColumn = rangeLastColumn == SprdLastIndex ? contentColumns - 1 : rangeLastColumn;
    currentRow = firstRow;
    currentColumn = firstColumn;
    return TRUE;
}

void ETableRead::TableReload() {
    ScanInit();
    ClearTable();
    try {
        ImportToTable(table);
    } catch (...) {
        ClearTable();
        throw;
    }
    RecordBounds();
}

TOKENTYPES ETableRead::ReloadCell(long row, long column) {
    SPRDCELL cell;
    if (!table || !table->RetrieveCell(row, column, &cell)) {
        token[0] = 0;
        return TokenEmpty;
    }
    switch (cell.type) {
    case SprdInteger:
    case SprdReal:
        currentNumber = cell.type == SprdInteger ? static_cast<double>(cell.value.integer) : cell.value.real;
        NumberToToken(currentNumber);
        return TokenReal;
    case SprdText: {
        CopyBounded(token, TokenMaxLength + 1, cell.value.text);
        // A number stored as the text its sheet shows is still that number.
        if (auto kept = writtenNumbers.find(CellKey(row, column)); kept != writtenNumbers.end()) {
            currentNumber = kept->second;
            return currentNumber == std::trunc(currentNumber) ? TokenInteger : TokenReal;
        }
        TOKENTYPES kind = TokenTypeStd(info);
        // A number kept as text (an ID typed as text, a quoted number) reads back as
        // that number, never as the number read before it.
        if (kind == TokenInteger || kind == TokenReal) currentNumber = TokenNumberValue();
        return kind;
    }
    case SprdEmpty:
        token[0] = 0;
        return TokenBlanks;
    case SprdMissing:
        token[0] = 0;
        currentNumber = missing;
        return TokenNA;
    default:
        return TokenUnknown;
    }
}

void ETableRead::AdjustForSkips(long n) {
    if (n <= 0) return;
    rangeFirstRow -= n;
    if (rangeLastRow != SprdLastIndex) rangeLastRow -= n;
}

int ETableRead::NextElement() {
    if (currentRow > lastRow) return TokenEndOfData;
    if (currentColumn > lastColumn) return ItemEndOfRow;
    TOKENTYPES kind = ReloadCell(currentRow, currentColumn);
    ++currentColumn;
    return kind;
}

int ETableRead::InputStatus(int kind) {
    if (kind == TokenEndOfData) return -2;
    if (kind == ItemEndOfRow) return -1;
    return 0;
}

int ETableRead::NextInteger(long* value) {
    int kind = NextElement();
    *value = kind == TokenReal ? Truncated(currentNumber) : 0;
    return InputStatus(kind);
}

int ETableRead::NextReal(double* value) {
    int kind = NextElement();
    *value = kind == TokenReal || kind == TokenNA ? currentNumber : missing;
    return InputStatus(kind);
}

int ETableRead::NextComplex(COMPLEX* value) {
    int status = NextReal(&value->real);
    return status != 0 ? status : NextReal(&value->imaginary);
}

int ETableRead::NextLabel(char* text) {
    int kind = NextElement();
    if (kind == TokenInteger || kind == TokenReal)
        fmtString(text, LabelLength + 1, "%ld", Truncated(currentNumber));
    else if (kind == TokenLiteral)
        TokenReturnString(text, LabelLength);
    else
        text[0] = 0;
    return InputStatus(kind);
}

int ETableRead::NextString(char* text) {
    int kind = NextElement();
    if (kind == TokenInteger || kind == TokenReal)
        fmtString(text, SprdTextSize, "%ld", Truncated(currentNumber));
    else if (kind == TokenLiteral)
        TokenReturnString(text, SprdTextSize - 1);
    else
        text[0] = 0;
    return InputStatus(kind);
}

long ETableRead::InputNextRow() {
    ++currentRow;
    currentColumn = firstColumn;
    return firstColumn;
}
