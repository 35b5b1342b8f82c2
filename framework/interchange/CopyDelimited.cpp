// Comma-delimited, tab-delimited and PRN text. Quotes inside quoted fields are doubled
// (RFC 4180), so what is written reads back unchanged; PRN keeps them as they stand,
// which is how its free-format reader takes them back. No field carries a control
// character other than tab and the line breaks, nor an invisible character the imports
// take out; a tab inside a field stays, but in tab-delimited text, where it would part
// the field, and outside PRN's quotes, where it would too, it is a blank.
#include "interchange/CopyDelimited.h"

#include "base/CharString.h"
#include "base/DecimalDigits.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Rows go to the unit in blocks of about this many bytes: one call of its procedure
// for many rows instead of one per row.
constexpr size_t BlockSize = 64 * 1024;

// Byte tables, so that a field is scanned with one look-up a byte: the bytes that make
// a field quoted with each delimiter, and those a quoted field changes.
using BYTESET = std::array<bool, 256>;

constexpr BYTESET ByteSet(const char* bytes) {
    BYTESET set{};
    for (; *bytes; ++bytes)
        set[static_cast<unsigned char>(*bytes)] = true;
    return set;
}

constexpr BYTESET Union(BYTESET a, const BYTESET& b) {
    for (size_t i = 0; i < a.size(); ++i)
        a[i] = a[i] || b[i];
    return a;
}

// The bytes that may begin a character a field leaves out: the stray control characters
// and the first bytes of the invisible ones (LeftOutLength says whether one stands there).
constexpr BYTESET MaybeLeftOut() {
    BYTESET set = ByteSet("\x7F\xC2\xD8\xE2\xEF");
    for (unsigned char c = 0; c < 0x20; ++c)
        set[c] = StrayControl(static_cast<char>(c));
    return set;
}

constexpr BYTESET QuotedWithComma = ByteSet(",\"\n\r");
constexpr BYTESET QuotedWithTab = ByteSet("\"\n\r");
constexpr BYTESET Changed = Union(ByteSet("\"\r\t"), MaybeLeftOut());

// Where the first byte of a set lies in text, n when none does.
size_t FirstOf(const BYTESET& set, const char* text, size_t from, size_t n) {
    while (from < n && !set[static_cast<unsigned char>(text[from])])
        ++from;
    return from;
}

constexpr uint64_t Ones = 0x0101010101010101, Highs = 0x8080808080808080;

// Whether any of the eight bytes of word is byte.
bool HoldsByte(uint64_t word, unsigned char byte) {
    uint64_t x = word ^ (Ones * byte);
    return ((x - Ones) & ~x & Highs) != 0;
}

// Whether any of the eight bytes of word is a control character (below 0x20), DEL or
// a byte of a character beyond ASCII.
bool HoldsControlOrWide(uint64_t word) {
    return ((word - Ones * 0x20) & ~word & Highs) != 0 || (word & Highs) != 0 || HoldsByte(word, 0x7F);
}

// A field between quotes, its quotes doubled, each line break (CR LF, CR or LF) a line
// feed, each tab the character tab, and what the writers leave out left out, written at
// at (room for 2n + 2 bytes); answers its end.
char* WriteQuoted(const char* text, size_t n, char* at, char tab) {
    *at++ = '"';
    for (size_t i = 0;; ++i) {
        // Eight bytes at a time while none is a quote, a control character or a byte
        // beyond ASCII, then byte by byte up to the next that may be changed.
        for (uint64_t word; i + 8 <= n; i += 8, at += 8) {
            std::memcpy(&word, text + i, 8);
            if (HoldsByte(word, '"') || HoldsControlOrWide(word)) break;
            std::memcpy(at, &word, 8);
        }
        for (; i < n && !Changed[static_cast<unsigned char>(text[i])]; ++i)
            *at++ = text[i];
        if (i == n) break;
        if (text[i] == '"') {
            *at++ = '"';
            *at++ = '"';
        } else if (text[i] == '\r') {
            *at++ = '\n';
            if (i + 1 < n && text[i + 1] == '\n') ++i;
        } else if (text[i] == '\t') {
            *at++ = tab;
        } else if (size_t skip = LeftOutLength(text + i, n - i)) {
            i += skip - 1;
        } else {
            *at++ = text[i]; // the first byte of a character that stays
        }
    }
    *at++ = '"';
    return at;
}

// A field as it stands, each tab the character tab, without what the writers leave out,
// written at at (room for n bytes); answers its end.
char* WritePlain(const char* text, size_t n, char* at, char tab) {
    for (size_t i = 0; i < n; ++i) {
        if (size_t skip = LeftOutLength(text + i, n - i))
            i += skip - 1;
        else
            *at++ = text[i] == '\t' ? tab : text[i];
    }
    return at;
}

// What a tab inside a field becomes: a blank where the tab is the delimiter.
constexpr char TabWith(char delimiter) {
    return delimiter == '\t' ? ' ' : '\t';
}

} // namespace

char* CopyDelimited::Grow(size_t n) {
    // A row goes out whole at any length, so the block grows past its size for a long one.
    size_t wanted = std::max({2 * capacity, used + n + 1, 2 * BlockSize});
    std::unique_ptr<char[]> larger(new char[wanted]);
    if (used) std::memcpy(larger.get(), block.get(), used);
    block = std::move(larger);
    capacity = wanted;
    return block.get() + used;
}

void CopyDelimited::PutLong(long value) {
    Keep(WriteLong(value, Room(20)));
}

void CopyDelimited::PutField(const char* text, size_t n, char delimiter, bool quote) {
    const BYTESET& quoted = delimiter == ',' ? QuotedWithComma : QuotedWithTab;
    if (!quote && FirstOf(quoted, text, 0, n) == n) {
        PutPlain(text, n, TabWith(delimiter));
        return;
    }
    Keep(WriteQuoted(text, n, Room(2 * n + 2), TabWith(delimiter)));
}

void CopyDelimited::PutPlain(const char* text, size_t n, char tab) {
    Keep(WritePlain(text, n, Room(n), tab));
}

void CopyDelimited::EndRow(long) {
    // Blanks before a row's end are left off, as the format engine leaves them off a line.
    while (used > rowStart && IsBlank(static_cast<signed char>(block[used - 1])))
        --used;
    Put('\n');
    rowStart = used;
    if (used >= BlockSize) SendRows();
}

void CopyDelimited::End() {
    SendRows();
}

void CopyDelimited::SendRows() {
    // A row begun but never ended is not written.
    used = rowStart;
    if (used) {
        *Room(1) = 0;
        fmtOutputUnitLines(output, block.get());
    }
    used = 0;
    rowStart = 0;
}

// ---- comma-delimited

void CopyCSV::PutText(const char* text) {
    PutField(text ? text : "", TrimmedLength(text), ',', true);
}

void CopyCSV::InsertString(long, long column, const char* text) {
    Separator(column);
    PutText(text);
}

void CopyCSV::InsertReal(long, long column, double value, const char* text) {
    Separator(column);
    if (!text) {
        Put(FormattedValue(value).c_str());
        return;
    }
    PutField(text, TrimmedLength(text), ',', false);
}

void CopyCSV::InsertInteger(long, long column, long value) {
    Separator(column);
    PutLong(value);
}

void CopyCSV::InsertNA(long, long column) {
    Separator(column);
    Put("NA", 2);
}

void CopyCSV::PutRow(const SPREADREPORT& table, const CELLVIEW* cells, long count) {
    if (realFormats.size() < static_cast<size_t>(count))
        realFormats.resize(static_cast<size_t>(count), {NoFormat, FIXEDFORMAT{}});
    for (long i = 0; i < count; ++i) {
        const CELLVIEW& cell = cells[i];
        // Room for the separator and the longest field written here: a text of fewer
        // than SprdTextSize bytes, each of them a doubled quote.
        char* at = Room(2 * SprdTextSize + 3);
        if (i > 0) *at++ = ',';
        // An integer goes out as its value, decorated or not.
        if (cell.type == SprdInteger) {
            Keep(WriteLong(cell.integer, at));
            continue;
        }
        if (!(cell.flags & SprdDecorationGroup)) {
            if (cell.type == SprdText) {
                size_t n = TrimmedLength(cell.text);
                if (n < SprdTextSize) {
                    Keep(WriteQuoted(cell.text, n, at, TabWith(',')));
                    continue;
                }
            } else if (cell.type == SprdReal) {
                // A number in fixed point holds no byte that is quoted and ends in a digit.
                auto& [id, format] = realFormats[static_cast<size_t>(i)];
                if (id != cell.formatId) {
                    id = cell.formatId;
                    format = table.FixedFormat(id);
                }
                if (char* end = SPREADREPORT::WriteFixedReal(format, cell.real, at)) {
                    Keep(end);
                    continue;
                }
            }
        }
        Keep(at);
        PutShown(table, cell);
    }
}

void CopyCSV::PutShown(const SPREADREPORT& table, const CELLVIEW& cell) {
    char shown[SprdTextSize];
    TEXPORTFIELD kind = ExportMissing;
    const char* text = table.Shown(cell, shown, nullptr, nullptr, &kind);
    if (kind == ExportMissing) text = "";
    PutField(text, TrimmedLength(text), ',', kind != ExportNumber);
}

// ---- tab-delimited

void CopyTDF::InsertString(long, long column, const char* text) {
    if (column > 0) Put('\t');
    PutField(text ? text : "", TrimmedLength(text), '\t', false);
}

void CopyTDF::InsertReal(long row, long column, double value, const char* text) {
    if (text)
        InsertString(row, column, text);
    else
        InsertString(row, column, FormattedValue(value).c_str());
}

void CopyTDF::InsertInteger(long row, long column, long value) {
    char text[24];
    *WriteLong(value, text) = 0;
    InsertString(row, column, text);
}

// ---- PRN

void CopyPRN::InsertString(long, long, const char* text) {
    Put('"');
    PutPlain(text ? text : "", TrimmedLength(text), '\t');
    Put("\" ", 2);
}

void CopyPRN::InsertReal(long, long, double value, const char* text) {
    // Outside quotes a tab would part the number as a blank does.
    if (text)
        PutPlain(text, TrimmedLength(text), ' ');
    else
        Put(FormattedValue(value).c_str());
    Put(' ');
}

void CopyPRN::InsertInteger(long, long, long value) {
    PutLong(value);
    Put(' ');
}

void CopyPRN::InsertNA(long, long) {
    char text[32];
    fmtString(text, "%^13s", "NA");
    Put(text);
}

void CopyPRN::InsertBlank(long, long) {
    Put("\"\" ", 3);
}
