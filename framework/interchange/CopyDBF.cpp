// dBase output. The table writer gathers its cells and writes header, records and end
// byte at the end, so the header counts the records really written and every field is
// as wide as the longest value it holds: a value is never cut into another plausible
// one. Field names are made of A-Z, 0-9 and "_" and are unique; a table without a
// header row gets F1, F2, ...; a text field is at most 254 bytes wide, so a longer
// value, and a table whose header or records would pass what the format's 16-bit
// lengths hold, are refused. Texts go out in Windows-1252; those with letters beyond
// it are named in a warning.
#include "interchange/CopyDBF.h"

#include "base/Calendar.h"
#include "base/Clock.h"
#include "interchange/CodePageOutput.h"
#include "base/CodePages.h"
#include "base/Errors.h"
#include "base/Missing.h"
#include "interchange/RecordBytes.h"
#include "base/Services.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr long ErrorTooWide = 1853;
constexpr long ErrorValueTooLong = 1856;
constexpr const char* FormatName = "dBase";
constexpr long LengthLimit = 65535;
constexpr long TextWidthLimit = 254;
constexpr long DefaultWidth = 10;
constexpr size_t NameBytes = 11;
constexpr size_t DescriptorTail = 14;
constexpr size_t HeaderTail = 20; // bytes 12 to 31
constexpr long DateWidth = 8;
constexpr const char* DiskFull = "Disk is full";

long RecordLengthOf(long fields, const DBFCOLUMNINFO* columns) {
    long length = 1;
    for (long i = 0; i < fields; ++i)
        length += columns[i].width;
    return length;
}

RecordBytes HeaderBytes(long records, long fields, const DBFCOLUMNINFO* columns, long terminatorLength) {
    std::time_t now = CurrentTime();
    std::tm day{};
    localtime_r(&now, &day);
    RecordBytes out;
    out.U8(DBFVersion3);
    out.U8(static_cast<unsigned>(day.tm_year));
    out.U8(static_cast<unsigned>(day.tm_mon + 1));
    out.U8(static_cast<unsigned>(day.tm_mday));
    out.U32(static_cast<uint32_t>(records));
    out.U16(static_cast<unsigned>(DBFHeaderSize + DBFDescriptorSize * fields + terminatorLength));
    out.U16(static_cast<unsigned>(RecordLengthOf(fields, columns)));
    char tail[HeaderTail] = {};
    tail[DBFLanguageOffset - 12] = static_cast<char>(DBFLanguageWindowsLatin);
    out.Append(tail, sizeof tail);
    for (long i = 0; i < fields; ++i) {
        char name[NameBytes] = {};
        Utf8ToWindows1252(name, DBFNameLength + 1, columns[i].name, strnlen(columns[i].name, DBFNameSize));
        out.Append(name, sizeof name);
        out.U8(static_cast<unsigned>(columns[i].type));
        out.U32(0);
        out.U8(static_cast<unsigned>(columns[i].width));
        out.U8(0);
        char zero[DescriptorTail] = {};
        out.Append(zero, sizeof zero);
    }
    out.U8(DBFTerminator);
    if (terminatorLength == 2) out.U8(0);
    return out;
}

bool Written(FILE* file, const void* bytes, size_t n) {
    return file && std::fwrite(bytes, 1, n, file) == n;
}

// Fills width bytes with the text's first bytes in Windows-1252, without what the writers
// leave out, and blanks after them.
void FillBytes(char* field, const char* text, long width) {
    if (width < 1) return;
    std::vector<char> converted(static_cast<size_t>(width) + 1);
    std::string kept = WrittenText(text ? text : "");
    size_t n = Utf8ToWindows1252(converted.data(), converted.size(), kept.c_str(), kept.size());
    std::memset(field, ' ', static_cast<size_t>(width));
    std::memcpy(field, converted.data(), n);
}

// A Windows-1252 letter in upper case: the capitals of the accented letters stand 0x20
// below them (but for the division sign), those of "š", "œ", "ž" and "ÿ" elsewhere; "ß"
// and "µ" have none in the code page.
char UpperWindows1252(char c) {
    auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'a' && byte <= 'z') || (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7))
        return static_cast<char>(byte - 0x20);
    switch (byte) {
    case 0x9A:
        return '\x8A';
    case 0x9C:
        return '\x8C';
    case 0x9E:
        return '\x8E';
    case 0xFF:
        return '\x9F';
    default:
        return c;
    }
}

// A field name of A-Z, 0-9 and "_" from the first 10 characters of a title, without
// its trailing blanks; empty when the title has none of them.
std::string NameFromTitle(const char* title) {
    std::string name, pending;
    size_t characters = 0;
    for (const char* at = title ? title : ""; *at && characters < DBFNameLength; ++characters) {
        auto c = static_cast<unsigned char>(*at);
        size_t length = 1;
        while (length < 4 && (static_cast<unsigned char>(at[length]) & 0xC0) == 0x80)
            ++length;
        if (c == ' ' || c == '\t') {
            pending += '_';
        } else {
            name += pending;
            pending.clear();
            name += c < 0x80 && std::isalnum(c) ? static_cast<char>(std::toupper(c)) : '_';
        }
        at += length;
    }
    return name;
}

} // namespace

LOGICAL DBFExportHeader(FILE* file, long records, long fields, const DBFCOLUMNINFO* columns,
                        long terminatorLength) {
    RecordBytes header = HeaderBytes(records, fields, columns, terminatorLength);
    if (!file || std::fseek(file, 0, SEEK_SET) != 0) return FALSE;
    return Written(file, header.Bytes().data(), header.Size()) ? TRUE : FALSE;
}

void DBFFillField(char* field, const char* text, long width, LOGICAL upper) {
    FillBytes(field, text, width);
    if (!upper) return;
    for (long i = 0; i < width; ++i)
        field[i] = UpperWindows1252(field[i]);
}

LOGICAL DBFExportRecord(FILE* file, const void* record, long length) {
    return Written(file, " ", 1) && Written(file, record, static_cast<size_t>(length)) ? TRUE : FALSE;
}

LOGICAL DBFExportFinish(FILE* file) {
    if (!file) return FALSE;
    const char end = static_cast<char>(DBFEndByte);
    bool written = std::fseek(file, 0, SEEK_END) == 0 && Written(file, &end, 1);
    // The stream's error mark keeps a failure of any earlier write.
    return written && std::fflush(file) == 0 && !std::ferror(file) ? TRUE : FALSE;
}

LOGICAL DBFExportEnd(FILE* file) {
    if (!file) return FALSE;
    bool written = DBFExportFinish(file);
    written = std::fclose(file) == 0 && written;
    if (!written) ShowAlert(DiskFull);
    return written ? TRUE : FALSE;
}

// One cell as it goes into its field: its bytes in Windows-1252, placed at the left of
// the field (texts) or at its right (numbers).
struct DBFCELL {
    std::string bytes;
    bool right = false;
};

struct CopyDBF::CONTENT {
    std::vector<long> descriptorWidths;
    std::vector<DBFCOLUMNINFO> fields;
    std::vector<bool> titled; // a header cell defined the field
    std::vector<std::vector<DBFCELL>> rows;
    bool inRecord = false;
    CodePageOutput text{CodePageWindowsLatin};

    void Ensure(long column) {
        auto n = static_cast<size_t>(column) + 1;
        if (fields.size() < n) {
            fields.resize(n, DBFCOLUMNINFO{});
            titled.resize(n, false);
        }
    }
    // The cell of the record being written, begun at the first cell of a data row.
    DBFCELL& Cell(long column);
    void Put(long column, const char* value, bool right);
    void MakeFields();
    RecordBytes Records() const;
};

DBFCELL& CopyDBF::CONTENT::Cell(long column) {
    if (!inRecord) {
        rows.emplace_back();
        inRecord = true;
    }
    std::vector<DBFCELL>& record = rows.back();
    if (record.size() <= static_cast<size_t>(column)) record.resize(static_cast<size_t>(column) + 1);
    return record[static_cast<size_t>(column)];
}

void CopyDBF::CONTENT::Put(long column, const char* value, bool right) {
    DBFCELL& cell = Cell(column);
    std::string kept = WrittenText(value ? value : "");
    cell.bytes.resize(kept.size() + 1);
    cell.bytes.resize(text.Convert(cell.bytes.data(), kept.size() + 1, kept.c_str(), kept.size()));
    cell.right = right;
}

void CopyDBF::CONTENT::MakeFields() {
    size_t columns = std::max(fields.size(), descriptorWidths.size());
    for (const std::vector<DBFCELL>& record : rows)
        columns = std::max(columns, record.size());
    if (columns > 0) Ensure(static_cast<long>(columns) - 1);
    std::vector<std::string> taken;
    for (size_t k = 0; k < fields.size(); ++k) {
        DBFCOLUMNINFO& f = fields[k];
        if (!titled[k]) {
            f.type = 'C';
            f.width =
                k < descriptorWidths.size() && descriptorWidths[k] > 0 ? descriptorWidths[k] : DefaultWidth;
        }
        std::string base = titled[k] ? std::string(f.name) : std::string();
        if (base.empty()) base = "F" + std::to_string(k + 1);
        if (!std::isalpha(static_cast<unsigned char>(base[0]))) base = ("F" + base).substr(0, DBFNameLength);
        std::string name = base;
        for (int n = 2; std::find(taken.begin(), taken.end(), name) != taken.end(); ++n) {
            std::string suffix = "_" + std::to_string(n);
            name = base.substr(0, DBFNameLength - suffix.size()) + suffix;
        }
        taken.push_back(name);
        std::snprintf(f.name, sizeof f.name, "%s", name.c_str());
        if (f.type != 'D') f.width = std::min(f.width, TextWidthLimit);
        for (const std::vector<DBFCELL>& record : rows) {
            if (k >= record.size()) continue;
            auto length = static_cast<long>(record[k].bytes.size());
            if (length > TextWidthLimit) error(ErrorValueTooLong, f.name, length, TextWidthLimit);
            f.width = std::max(f.width, length);
        }
        if (f.width < 1) f.width = 1;
    }
    auto count = static_cast<long>(fields.size());
    long headerLength = static_cast<long>(DBFHeaderSize + DBFDescriptorSize * fields.size()) + 1;
    long recordLength = RecordLengthOf(count, fields.data());
    if (headerLength > LengthLimit || recordLength > LengthLimit)
        error(ErrorTooWide, std::max(headerLength, recordLength), LengthLimit);
}

RecordBytes CopyDBF::CONTENT::Records() const {
    RecordBytes out;
    std::string record;
    for (const std::vector<DBFCELL>& cells : rows) {
        record.assign(1, ' ');
        for (size_t k = 0; k < fields.size(); ++k) {
            auto width = static_cast<size_t>(fields[k].width);
            const std::string empty;
            const std::string& bytes = k < cells.size() ? cells[k].bytes : empty;
            bool right = k < cells.size() && cells[k].right;
            size_t pad = width - bytes.size();
            if (right) record.append(pad, ' ');
            record += bytes;
            if (!right) record.append(pad, ' ');
        }
        out.Append(record.data(), record.size());
    }
    return out;
}

CopyDBF::CopyDBF() : content(std::make_unique<CONTENT>()) {}

CopyDBF::~CopyDBF() = default;

void CopyDBF::Begin(long, long columns) {
    if (columns > 0) content->Ensure(columns - 1);
}

void CopyDBF::ColumnDescriptor(long, CELLFORMAT& format) {
    content->descriptorWidths.push_back(format.width);
}

void CopyDBF::StartRow(long) {
    content->inRecord = false;
}

void CopyDBF::EndRow(long) {
    content->inRecord = false;
}

void CopyDBF::Header(long column, const char* text, COPYCODES code, long width, const void* info) {
    CONTENT& c = *content;
    if (column < 0 || !c.rows.empty()) return;
    c.Ensure(column);
    DBFCOLUMNINFO& f = c.fields[static_cast<size_t>(column)];
    c.titled[static_cast<size_t>(column)] = true;
    std::snprintf(f.name, sizeof f.name, "%s", NameFromTitle(text).c_str());
    f.width = width;
    f.type = 'C';
    const auto* calendar = static_cast<const DATEINFO*>(info);
    if (text && !text[0] && calendar) {
        // The date column of a series copy.
        std::snprintf(f.name, sizeof f.name, "DATE");
        bool daily = calendar->frequency == CalWorkingDays || calendar->frequency == CalEveryNDays;
        if (daily && calendar->panelKind == CalNoPanel) {
            f.type = 'D';
            f.width = DateWidth;
        }
    } else if (code == CopySeriesColumn || code == CopySeriesValues) {
        f.type = 'N';
        const char* percent = std::strchr(realFormat, '%');
        long given = percent ? std::strtol(percent + 1, nullptr, 10) : 0;
        if (given > 0) f.width = given;
    }
}

void CopyDBF::InsertString(long, long column, const char* text) {
    if (column >= 0) content->Put(column, text, false);
}

void CopyDBF::InsertReal(long row, long column, double value, const char* text) {
    if (column < 0) return;
    if (!valid(value)) {
        content->Cell(column);
        return;
    }
    if (text) {
        InsertString(row, column, text);
        return;
    }
    char number[400];
    fmtString(number, "%.6lf", value);
    content->Put(column, number, true);
}

void CopyDBF::InsertInteger(long, long column, long value) {
    if (column < 0) return;
    char number[32];
    fmtString(number, "%ld", value);
    content->Put(column, number, true);
}

void CopyDBF::InsertBlank(long, long column) {
    if (column >= 0) content->Cell(column);
}

void CopyDBF::InsertNA(long, long column) {
    if (column >= 0) content->Cell(column);
}

void CopyDBF::InsertDate(long row, long column, const char* text) {
    if (column < 0) return;
    content->Ensure(column);
    int year = 0, month = 0, day = 0;
    char first = 0, second = 0;
    if (content->fields[static_cast<size_t>(column)].type != 'D' || !text ||
        std::sscanf(text, "%d%c%d%c%d", &year, &first, &month, &second, &day) != 5) {
        InsertString(row, column, text);
        return;
    }
    if (year < 200) year += 1900;
    char date[32];
    fmtString(date, "%04d%02d%02d", year, month, day);
    content->Put(column, date, false);
}

void CopyDBF::End() {
    CONTENT& c = *content;
    c.MakeFields();
    RecordBytes out =
        HeaderBytes(static_cast<long>(c.rows.size()), static_cast<long>(c.fields.size()), c.fields.data(), 1);
    out.Append(c.Records());
    out.U8(DBFEndByte);
    WriteRecordBytes(output, out);
    c.text.Report(FormatName);
}
