// Writers: the base of every data writer and the table writer, which receives a table
// cell by cell in a fixed order (size, column descriptors, the header row, each row's
// cells, end) and writes it in one format through its output unit.
#pragma once

#include "base/BaseTypes.h"
#include "base/Calendar.h"
#include "views/CellFormat.h"
#include "base/DataTokens.h"
#include "base/FormatEngine.h"
#include "base/TextEncoding.h"
#include "base/Units.h"

#include <algorithm>
#include <string>

// The kind of a column passed to Header: text (the table export passes it for every
// column), a date column, or a numeric series column.
enum COPYCODES { CopyTextColumn = 6, CopyDateColumn = 7, CopySeriesColumn = 8, CopySeriesValues = 9 };

inline constexpr size_t CopyFormatSize = 32;

// A control character (U+0000 to U+001F) other than tab, carriage return and line feed:
// writers leave these out of what they write, since readers and typesetters stop on them
// (pdflatex on the ESC an imported name can carry).
constexpr bool StrayControl(char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 && c != '\t' && c != '\n' && c != '\r';
}
// The length of the character at text (n bytes there) that the writers leave out, 0 for
// one they write: a stray control character, or one of the invisible characters the
// imports take out (DEL, U+0080 to U+009F, the direction marks, overrides and isolates,
// a byte-order mark), which would otherwise go out and come back as something else
// (U+0085 as the byte 0x85 of a single-byte code page, read back as an ellipsis).
inline size_t LeftOutLength(const char* text, size_t n) {
    return n > 0 && StrayControl(text[0]) ? 1 : InvisibleLength(text, n);
}
// The text as the writers put it out: without what they leave out. A tab inside it
// stays, a cell's character like any other.
inline std::string WrittenText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t skip = LeftOutLength(text.data() + i, text.size() - i);
        if (skip == 0) out += text[i];
        i += skip ? skip : 1;
    }
    return out;
}

class ECopySource;
struct COPYINFO;
struct DATAVARIABLE;

// An entry of the common calendar of a series copy: the entry and, for calendars that
// have them, the intraday slot or the panel member (else 1).
struct COPYDATE {
    long entry = 1;
    long period = 1;
};

// The base of every data writer: its output unit and the defaults writers inherit.
class EBaseCopy {
  public:
    EBaseCopy() = default;
    virtual ~EBaseCopy() = default;
    EBaseCopy(const EBaseCopy&) = delete;
    EBaseCopy& operator=(const EBaseCopy&) = delete;

    // Set by the caller before Begin; all output goes through it.
    void SetUnit(UNIT* unit) { output = unit; }
    UNIT* Unit() const { return output; }

    // A comment line of a series, as the series source gives it.
    virtual void AddUserComment(char*, DATAVARIABLE*) {}
    // Writes the series of a source.
    virtual void Process(ECopySource* source) = 0;

    // The common calendar of a copy: the first series' calendar and range, into which
    // each later series is merged (1838 when the calendars cannot be merged).
    void DateInitializeRange(const DATEINFO& calendar, long first, long last);
    void DateRefineRange(const DATEINFO& calendar, long first, long last);
    // A series' range in common entries, and a common entry as an entry of a series'
    // calendar.
    void DateInCommonScale(const DATEINFO& calendar, long first, long last, COPYDATE& from,
                           COPYDATE& to) const;
    long DateConvertCoded(const COPYDATE& entry, const DATEINFO& calendar) const;
    // Whether the common calendar holds the entry; for a series, its own entry or -1
    // outside its range.
    LOGICAL DateIncludeCoded(const COPYDATE& entry) const;
    long DateIncludeCoded(const COPYDATE& entry, const COPYINFO& series) const;
    // The entry after entry within the common range; FALSE past its end.
    LOGICAL NextEntry(COPYDATE& entry) const;
    // The date of a common entry: "yyyy:pp", "yyyy:mm:dd" or the entry number.
    void DateString(const COPYDATE& entry, char* text, size_t size) const;
    const DATEINFO& CommonDates() const { return commonDates; }
    const COPYDATE& FirstEntry() const { return firstEntry; }
    const COPYDATE& LastEntry() const { return lastEntry; }

  protected:
    // Hands series i's comments, which the source gives, to AddUserComment.
    void ProcessUserComments(ECopySource* source, long i, long count, DATAVARIABLE* series);
    template <typename... Args> void Out(FmtFormatOf<Args...> format, Args&&... args) {
        fmtOutputUnit(output, format, std::forward<Args>(args)...);
    }
    // A number that arrives without display text, by the real format.
    std::string FormattedValue(double value) const;

    long significantDigits = 15;
    long itemsPerLine = 0; // 0: no wrapping
    char realFormat[CopyFormatSize] = "%lf";
    UNIT* output = nullptr;
    DATEINFO commonDates{};
    COPYDATE firstEntry;
    COPYDATE lastEntry;
    long userComments = 0;

  private:
    // A common calendar's entry as its date entry and slot or member.
    COPYDATE Split(long entry) const;
};

// A writer that takes a table cell by cell. Every operation has a default that
// concrete writers inherit; the longer forms of the inserts reach the short ones.
class ETableCopy : public EBaseCopy {
  public:
    virtual void ExtraSpecs(void*) {}
    // The series of the source as a table: a date column (or row) and one column (or
    // row) per series over their common calendar.
    void Process(ECopySource* source) override;
    // Lets the writer change the layout the source asked for.
    virtual void AdjustOptions(SDATAINFO*) {}
    // rows include the header row.
    virtual void Begin(long, long) {}
    virtual void NoColumnDescriptors() {}
    virtual void StartColumnDescriptors() {}
    // column is the document's own column number.
    virtual void ColumnDescriptor(long, CELLFORMAT&) {}
    virtual void EndColumnDescriptors() {}
    virtual void StartRow(long) {}
    virtual void EndRow(long) {}
    virtual LOGICAL Wrap(long, long) { return FALSE; }
    virtual LOGICAL Skip(long) { return FALSE; }
    virtual void Header(long column, const char* text, COPYCODES code, long width, const void* info);
    virtual void InsertString(long, long, const char*) {}
    // last is the last column a text spans (SpanOwnColumn none, SpanRightEdge the last).
    virtual void InsertString(long row, long column, const char* text, JSTATE justification, int word,
                              long last);
    // text is the number as the document shows it, or null to format the value.
    virtual void InsertReal(long row, long column, double value, const char* text) = 0;
    virtual void InsertReal(long row, long column, double value, const char* text, JSTATE justification,
                            int word);
    virtual void InsertInteger(long row, long column, long value);
    virtual void InsertInteger(long row, long column, long value, JSTATE justification, int word);
    virtual void InsertBlank(long row, long column);
    virtual void InsertBlank(long row, long column, int word);
    virtual void InsertNA(long row, long column);
    virtual void InsertNA(long row, long column, JSTATE justification, int word);
    virtual void InsertDate(long row, long column, const char* text);
    virtual void End() {}
    // Releases the output unit; a write that failed is raised here (1808).
    virtual void Close();

  protected:
    // The length of text without its trailing blanks: spaces, tabs and no-break spaces
    // (U+00A0, never the byte 0xA0 alone, which ends letters such as "à").
    static size_t TrimmedLength(const char* text);
    static std::string Trimmed(const char* text) {
        return std::string(text ? text : "", TrimmedLength(text));
    }
};
