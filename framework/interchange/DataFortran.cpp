// Fixed-column text by a FORTRAN FORMAT. Under BN the blanks after a number are
// dropped; under BZ the leading blanks are, and every later blank reads as a zero. A
// numeric field without a decimal point is divided by 10 to the power of its decimals;
// a field of blanks reads as 0, any other field that is no number as missing.
#include "interchange/DataFortran.h"

#include "interchange/EDataTarget.h"
#include "base/Errors.h"
#include "interchange/FormatKinds.h"
#include "interchange/Fortran.h"
#include "base/Label.h"
#include "base/Missing.h"
#include "tables/SpreadReport.h"
#include "interchange/TextDataUnit.h"
#include "base/Utf8.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr long FortranKind = 143;
constexpr long ErrorExpected = 1840;
constexpr size_t LabelLength = 16;

} // namespace

struct DataFortran::CONTENT : FortranActions {
    TextDataUnit scanner;
    Fortran format;
    bool parsed = false;
    long rows = -1; // -1: not known
    long columns = -1;
    long row = 0;
    long column = 0;
    char field[TokenBufferSize] = {}; // as read, after the blank rule
    const FORTRANCODE* code = nullptr;
    bool atEnd = false;

    // The next character; a fresh scanner's start signal is none.
    short Get() {
        short c = scanner.CharGetNext();
        return c == CharStartSignal ? scanner.CharGetNext() : c;
    }
    // Characters up to the line's end; the line end stays to be read.
    void Pass(int n) {
        for (int i = 0; i < n; ++i) {
            short c = Get();
            if (c == '\n' || c == CharEndOfInput) {
                scanner.CharPutBack(c);
                return;
            }
        }
    }
    void RecordEnd() override {
        short c = scanner.CharScanToEOL(FALSE);
        if (c == CharEndOfInput) atEnd = true;
    }
    void Blanks(int n) override { Pass(n); }
    void Literal(const std::string& text) override { Pass(static_cast<int>(text.size())); }

    // Reads the next field of the format into field; FALSE at the walk's end or the
    // text's end with nothing read.
    bool ReadField() {
        code = format.NextField(true, *this);
        if (!code || atEnd) return false;
        std::string text;
        short c = 0;
        for (int i = 0; i < code->width; ++i) {
            c = Get();
            if (c == '\n' || c == CharEndOfInput) {
                scanner.CharPutBack(c);
                break;
            }
            text += static_cast<char>(c);
        }
        if (text.empty() && c == CharEndOfInput) {
            atEnd = true;
            return false;
        }
        if (code->letter != 'A') Blank(text);
        CopyBounded(field, sizeof field, text.c_str());
        CopyBounded(token, TokenMaxLength + 1, field);
        return true;
    }
    // The blank rule of numeric fields.
    void Blank(std::string& text) const {
        if (!format.BlanksAreZeros()) {
            while (!text.empty() && text.back() == ' ')
                text.pop_back();
            return;
        }
        size_t first = text.find_first_not_of(' ');
        text.erase(0, first == std::string::npos ? text.size() : first);
        for (char& ch : text)
            if (ch == ' ') ch = '0';
    }
    double Number() const {
        const char* start = field;
        while (*start == ' ')
            ++start;
        if (!*start) return 0;
        std::string text(start);
        for (char& ch : text)
            if (ch == 'D' || ch == 'd') ch = 'E';
        char* end = nullptr;
        double value = std::strtod(text.c_str(), &end);
        if (end == text.c_str() || *end || !std::isfinite(value)) return missing;
        if (code && code->decimals > 0 && text.find('.') == std::string::npos)
            value /= std::pow(10.0, code->decimals);
        return value;
    }
};

DataFortran::DataFortran() : content(std::make_unique<CONTENT>()) {}

DataFortran::~DataFortran() = default;

const char* DataFortran::RejectReason() {
    return content->parsed ? "there is no file to read" : "no FORTRAN format was given";
}

const char* DataFortran::LongName() {
    return ReaderNamesOf(FortranKind)->longName;
}

void DataFortran::ExtraSpecs(void* format) {
    content->format.ParseFormat(static_cast<const char*>(format));
    content->parsed = true;
}

LOGICAL DataFortran::Header() {
    labelsFlag = FALSE;
    datesFlag = FALSE;
    CONTENT& c = *content;
    if (!input || !c.parsed) return FALSE;
    input->Rewind();
    c.scanner.SetUnit(input);
    c.scanner.Reset();
    long wanted = dataTarget ? dataTarget->NumberObs() : -1;
    long series = dataTarget ? dataTarget->NumberRequested() : -1;
    c.rows = info.layout == 0 ? wanted : series;
    c.columns = info.layout == 0 ? series : wanted;
    for (long skipped = 0; skipped < skipRows && !c.scanner.endOfInput; ++skipped)
        c.scanner.SkipLine();
    AdjustForSkips(skipRows);
    c.row = c.column = 0;
    c.atEnd = false;
    c.format.StartFormat();
    return TRUE;
}

void DataFortran::NextRow() {
    CONTENT& c = *content;
    c.format.FinishRecord(c);
    c.format.StartFormat();
    c.RecordEnd();
    ++c.row;
    c.column = 0;
}

LOGICAL DataFortran::NextColumn() {
    return content->ReadField() ? TRUE : FALSE;
}

TOKENTYPES DataFortran::NextData(long* row, long* column) {
    CONTENT& c = *content;
    if (c.columns >= 0 && c.column >= c.columns) NextRow();
    if ((c.rows >= 0 && c.row >= c.rows) || c.atEnd || !NextColumn()) return TokenEndOfData;
    if (c.columns < 0 && c.format.Reverted() && c.column > 0) {
        // Without a number of columns a record is a row: the field read opens the next.
        ++c.row;
        c.column = 0;
    }
    *row = c.row;
    *column = c.column++;
    return ItemType();
}

TOKENTYPES DataFortran::ItemType() {
    CONTENT& c = *content;
    CopyBounded(token, TokenMaxLength + 1, c.field);
    TOKENTYPES kind = TokenTypeStd(info);
    if (kind == TokenBlanks || kind == TokenEmpty) return TokenReal;
    if (kind == TokenDate1 || kind == TokenDate2 || kind == TokenDate3) return TokenUnknown;
    if (kind == TokenInteger && c.code && c.code->letter != 'I' && c.code->letter != 'A') return TokenReal;
    return kind;
}

double DataFortran::NumberValue() {
    return content->Number();
}

long DataFortran::InputNextRow() {
    NextRow();
    return 0;
}

int DataFortran::NumberField(const char* kind, double* value) {
    *value = missing;
    if (!content->ReadField()) return -2;
    *value = content->Number();
    if (!valid(*value)) error(ErrorExpected, kind, static_cast<const char*>(content->field));
    return 0;
}

int DataFortran::NextInteger(long* value) {
    *value = 0;
    double number = 0;
    int status = NumberField("integer", &number);
    if (status != 0) return status;
    // A run of digits without implied decimals is read as the integer it is: a double
    // cannot tell the largest long from 2^63, nor the smallest from one below it.
    const CONTENT& c = *content;
    const char* digits = c.field + std::strspn(c.field, " ");
    const char* body = digits + (*digits == '-' || *digits == '+' ? 1 : 0);
    if (*body && std::strspn(body, "0123456789") == std::strlen(body) && !(c.code && c.code->decimals > 0)) {
        const char* from = *digits == '+' ? body : digits;
        if (std::from_chars(from, from + std::strlen(from), *value).ec == std::errc()) return 0;
        *value = 0;
        error(ErrorExpected, "integer", static_cast<const char*>(c.field));
    }
    // 2^63, the first whole number past a long.
    constexpr double LongLimit = 9223372036854775808.0;
    if (number != std::floor(number) || number >= LongLimit || number < -LongLimit)
        error(ErrorExpected, "integer", static_cast<const char*>(content->field));
    *value = static_cast<long>(number);
    return 0;
}

int DataFortran::NextReal(double* value) {
    return NumberField("real number", value);
}

int DataFortran::NextComplex(COMPLEX* value) {
    value->imaginary = missing;
    int status = NumberField("real part", &value->real);
    return status != 0 ? status : NumberField("imag part", &value->imaginary);
}

int DataFortran::NextLabel(char* text) {
    text[0] = 0;
    if (!content->ReadField()) return -2;
    char label[LabelSize];
    LabelCopy(label, content->field);
    LabelToString(text, label);
    return 0;
}

int DataFortran::NextString(char* text) {
    text[0] = 0;
    if (!content->ReadField()) return -2;
    CopyBounded(text, SprdTextSize, content->field);
    return 0;
}
