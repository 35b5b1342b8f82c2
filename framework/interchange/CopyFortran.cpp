// Values written into the fields of a FORTRAN FORMAT: I as a whole number right-aligned,
// F, G, E and D with the field's width and decimals, A as text left-aligned and cut to
// the width, "NA" centred for a missing number; a value that meets a field of another
// kind raises 1823. Blanks, literal texts and record ends of the format are written as
// the walk meets them; a row ends its record.
#include "interchange/CopyFortran.h"

#include "base/Errors.h"
#include "interchange/Fortran.h"
#include "base/Missing.h"

#include <cmath>
#include <climits>
#include <string>

namespace {

constexpr long ErrorWrongField = 1823;

long Truncated(double value) {
    if (!std::isfinite(value)) return 0;
    if (value >= 9.2e18 || value <= -9.2e18) return value > 0 ? LONG_MAX : LONG_MIN;
    return static_cast<long>(value);
}

} // namespace

struct CopyFortran::CONTENT : FortranActions {
    CopyFortran* writer;
    Fortran format;

    explicit CONTENT(CopyFortran* owner) : writer(owner) {}
    void RecordEnd() override { writer->Out("\n"); }
    void Blanks(int n) override { writer->Out("%*s", n, ""); }
    void Literal(const std::string& text) override { writer->Out("%s", text.c_str()); }
    const FORTRANCODE& Field() {
        const FORTRANCODE* field = format.NextField(true, *this);
        if (!field) error(ErrorWrongField, "(none)", "value");
        return *field;
    }
};

CopyFortran::CopyFortran() : content(std::make_unique<CONTENT>(this)) {}

CopyFortran::~CopyFortran() = default;

void CopyFortran::AddUserComment(char* text, DATAVARIABLE*) {
    Out("%s\n", static_cast<const char*>(text));
}

void CopyFortran::ExtraSpecs(void* format) {
    content->format.ParseFormat(static_cast<const char*>(format));
}

void CopyFortran::StartRow(long) {
    content->format.StartFormat();
}

void CopyFortran::EndRow(long) {
    content->format.FinishRecord(*content);
    Out("\n");
}

void CopyFortran::InsertText(const char* text, const char* kind) {
    const FORTRANCODE& field = content->Field();
    if (field.letter != 'A') error(ErrorWrongField, std::string(1, field.letter).c_str(), kind);
    Out("%-*.*Fs", field.width, field.width, text ? text : "");
}

void CopyFortran::InsertString(long, long, const char* text) {
    InsertText(text, "STRING");
}

void CopyFortran::InsertDate(long, long, const char* text) {
    InsertText(text, "DATE");
}

void CopyFortran::InsertReal(long, long, double value, const char*) {
    const FORTRANCODE& field = content->Field();
    if (!valid(value) && field.letter != 'A') {
        Out("%^*s", field.width, "NA");
        return;
    }
    switch (field.letter) {
    case 'I':
        Out("%*ld", field.width, Truncated(value));
        return;
    case 'F':
        Out("%*.*lf", field.width, field.decimals, value);
        return;
    case 'G':
        Out("%*.*lg", field.width, field.decimals, value);
        return;
    case 'E':
    case 'D':
        Out("%*.*le", field.width, field.decimals, value);
        return;
    default:
        error(ErrorWrongField, std::string(1, field.letter).c_str(), "REAL");
    }
}

void CopyFortran::InsertNA(long, long) {
    const FORTRANCODE& field = content->Field();
    if (field.letter == 'A') error(ErrorWrongField, "A", "REAL");
    Out("%^*s", field.width, "NA");
}
