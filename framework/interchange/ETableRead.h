// The base of the table readers. A format reader presents its file as a stream of
// items, each with a row, a column and a kind; the whole file is stored in a report
// table by the rules here, and the caller then takes the cells back one by one.
#pragma once

#include "interchange/EBaseRead.h"
#include "interchange/SeriesRecords.h"

#include <cstddef>
#include <unordered_map>

// Item kinds beyond the classifier's: the end of the data, and the end of a row met by
// the input cursor.
inline constexpr int ItemEndOfRow = 12;

// What an import may hold: a table larger than this is refused before it is built.
inline constexpr long ImportRowLimit = 1048576;
inline constexpr long ImportColumnLimit = 16384;
inline constexpr long ImportCellLimit = 1L << 24;

// A complex number read as two reals, the real part first.
struct COMPLEX {
    double real;
    double imaginary;
};

class ETableRead : public EBaseRead {
    static constexpr size_t ReasonSize = 200;

  public:
    ETableRead() = default;

    // Checks the beginning of the file and prepares reading; FALSE rejects the file.
    virtual LOGICAL Header() = 0;
    // The next item's kind and position; TokenEndOfData at the end of the input.
    virtual TOKENTYPES NextData(long* row, long* column);
    virtual LOGICAL NextColumn() { return FALSE; }
    virtual void NextRow() {}
    virtual void Rewind() {}
    virtual void Finish() {}
    virtual TOKENTYPES ItemType() { return TokenTypeStd(info); }
    virtual double NumberValue();
    virtual LOGICAL YMDValue(YMDINFO* date) { return TokenYMDValue(date, info); }
    virtual LOGICAL InputInit();
    virtual LOGICAL InputReload();
    virtual int NextInteger(long* value);
    virtual int NextReal(double* value);
    virtual int NextComplex(COMPLEX* value);
    virtual int NextLabel(char* text);  // text holds 17 bytes
    virtual int NextString(char* text); // text holds 256 bytes
    virtual long InputNextRow();
    // The text of the current text item as it is stored: by default the token buffer
    // without its surrounding quotes. UTF-8, at most size - 1 bytes.
    virtual void ItemText(char* text, size_t size);
    // Why Header rejected the file, for the message the user sees.
    virtual const char* RejectReason() { return "its beginning is not in this format"; }

    void SetKeepIntegers(LOGICAL on) { keepIntegers = on; }
    LOGICAL KeepIntegers() const { return keepIntegers; }
    // Numbers stored as they were written, as text cells that still read back as the
    // numbers: the zeros of an ID or a postal code (01234567) belong to it. A text file's
    // number as it stands, a spreadsheet's number cell as its format shows it, a dBase
    // number field as the file writes it; a dBase character field stays text.
    void SetKeepWritten(LOGICAL on) { keepWritten = on ? WrittenEvery : WrittenNone; }
    // Only the numbers written as identifiers are stored as they were written, the others
    // stay numbers, for a table that is shown and saved back as it was read and still
    // counts its amounts: a number written with zeros before its digits (an ID
    // "01234567", a postal code "02134"; not "0" or "0.5"), and a whole number of more
    // digits than an amount has (a telephone or card number), which a number format
    // would not write back digit for digit.
    void SetKeepWrittenIdentifiers() { keepWritten = WrittenIdentifiers; }
    // TRUE when the current number item has a written form that ItemText gives.
    virtual LOGICAL NumbersWritten() const { return FALSE; }

    // Every item up to the end of the input stored into table.
    void ImportToTable(SPREADREPORT* target);
    // Header, then the items into target, which keeps the cells the file does not
    // overwrite. A file that is refused or faulty changes nothing in target.
    LOGICAL Import(SPREADREPORT* target);
    // Clears the current table and reads the file again from the present position.
    void TableReload();
    // Reads a stored cell back as an item: its kind, with the text in the token
    // buffer and its number in the current number and from NumberValue.
    TOKENTYPES ReloadCell(long row, long column);
    // Makes the reader's own table without reading.
    void TableInit();
    void AdjustForSkips(long n);
    // The input cursor over the import range.
    int NextElement();
    static int InputStatus(int kind);

    // Series import: the columns (layout 0), rows (layout 1) or the whole block
    // (layout 2) of the import range as series, a first column (or row) of dates
    // giving their calendar.
    long Scan(EDataTarget* receiver) override;
    long Process(EDataTarget* receiver) override;
    // Finds the dates of the range's first column (or row) and guesses their calendar.
    void ScanForDates() override;
    // Moves a label that stands above the dates of a delimited file one cell right, so
    // that every label stands above its values.
    void AdjustLabels();
    // The date format the scan's dates suggest ("y-m-d", "mdy"); FALSE when no date was
    // seen. A part above 31 is a year, above 12 a day, the others months.
    LOGICAL DateFormatFromScan(char* format, size_t size) const;

  protected:
    void ScanInit();
    // Closes the input and raises the refusal of a file whose beginning is not in the
    // format (1819, with the format's name).
    [[noreturn]] void NotThisFormat(const char* formatName);
    // Closes the input and raises the refusal of a damaged file (1851) with the reason.
    template <typename... Args> [[noreturn]] void Damaged(FmtFormatOf<Args...> reason, Args&&... args) {
        char text[ReasonSize];
        fmtString(text, sizeof text, reason, std::forward<Args>(args)...);
        DamagedBecause(text);
    }
    [[noreturn]] void DamagedBecause(const char* reason);
    // The current number item's written form, as ItemText gave it, made what a text field
    // takes: by default a text file's number without the blanks around it, and a whole
    // number written with a fraction of zeros or an exponent as its digits.
    virtual void WrittenForm(char* text, size_t size);
    // The token buffer holding a field that came between quotes, so that it classifies
    // as quoted ("0012" stays text); the field's text itself is kept by the reader.
    static void QuotedToken(const char* text, size_t n);

    // Which numbers are stored as they were written.
    enum WRITTENNUMBERS { WrittenNone, WrittenEvery, WrittenIdentifiers };

    LOGICAL keepIntegers = FALSE;
    WRITTENNUMBERS keepWritten = WrittenNone;
    long currentRow = 0;
    long currentColumn = 0;
    long firstRow = 0;
    long lastRow = 0;
    long firstColumn = 0;
    long lastColumn = 0;

  private:
    // Where the series of the range lie in the table.
    struct SERIESGRID {
        long firstRow, firstColumn, lastRow, lastColumn;
        DATALAYOUT layout;
        bool dates, labels;
        long Series() const;
        long Values() const;
        // The cells of series s's value n, its label and the date of value n.
        void Cell(long s, long n, long& row, long& column) const;
        void Label(long s, long& row, long& column) const;
        void Date(long n, long& row, long& column) const;
    };
    SERIESGRID Grid() const;
    // Reads the file into the reader's own table for series import; FALSE refused.
    LOGICAL ReadForSeries();
    // The name of series s, FALSE when it is not to be read.
    LOGICAL SeriesName(const SERIESGRID& grid, long s, char* name);
    // Makes value n's entry and date current: from the date column, or its place.
    void LoadDate(const SERIESGRID& grid, long n);
    double LoadData(const SERIESGRID& grid, long n, const VARIABLEINFO& record);
    void Store(SPREADREPORT* target, TOKENTYPES kind, long row, long column);
    // Keeps the number of a cell stored as its written text when the text does not read
    // back as that number ("1,234.50", "01234-5678", the "1.01" of 1.005).
    void KeepNumber(long row, long column, const char* text, double value);
    void RecordBounds();
    void Refuse();
    void ClearTable();

    // The numbers KeepNumber kept, by row and column, for the cells of the last import.
    std::unordered_map<long, double> writtenNumbers;
};
