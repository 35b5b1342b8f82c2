// The base of every data reader: its input unit, the sheets of a file that holds
// several, the table it reads into, the scan information handed to the classifier and
// the range of the table that an import takes.
#pragma once

#include "base/BaseTypes.h"
#include "base/Calendar.h"
#include "base/DataTokens.h"
#include "base/EMemoryHandle.h"
#include "base/FormatEngine.h"
#include "base/Units.h"

class EDataTarget;
class SPREADREPORT;

inline constexpr size_t SheetTextSize = 256;

// One sheet of a file that holds several.
struct SHEETINFO {
    char name[SheetTextSize];
    char infoText[SheetTextSize];
    long filePosition;
    long info;
};

class EBaseRead {
  public:
    EBaseRead();
    virtual ~EBaseRead();
    EBaseRead(const EBaseRead&) = delete;
    EBaseRead& operator=(const EBaseRead&) = delete;

    virtual const char* OptionName() { return ""; }
    virtual const char* LongName() { return OptionName(); }
    virtual void ExtraSpecs(void*) {}
    virtual void SetUnit(UNIT* unit) { input = unit; }
    virtual void ClearSheet() { sheetMode = 0; }
    virtual LOGICAL AllowSheetSelection() { return HasSheets(); }
    virtual LOGICAL SheetReload(long) { return TRUE; }
    virtual void SheetDims(long&, long&) {}
    virtual DATALAYOUT Layout() { return info.layout; }
    virtual LOGICAL OnLayoutChange(DATALAYOUT) { return FALSE; }
    virtual LOGICAL HasSpecialOrgs() { return FALSE; }
    virtual LOGICAL SpecialOrgLong(long, char*) { return FALSE; }
    virtual LOGICAL SpecialOrgShort(long, char*) { return FALSE; }
    virtual LOGICAL CanReadByColumns() { return TRUE; }
    virtual LOGICAL CanReadByRows() { return TRUE; }
    virtual LOGICAL CanReadMultipleRows() { return FALSE; }
    virtual LOGICAL CanReadMultipleColumns() { return FALSE; }
    virtual LOGICAL CanSetPosition() { return TRUE; }
    virtual LOGICAL CanSkipLabels() { return FALSE; }
    // Reads the file and hands its series to the target: 0 when done, 1 when the file
    // was refused, 2 when the target declined.
    virtual long Process(EDataTarget* target) = 0;
    // Lists the series of the file to the target without reading them (same answers).
    virtual long Scan(EDataTarget*) { return 1; }
    virtual void ScanForDates() {}

    UNIT* Unit() const { return input; }

    // Sheets: a null name asks for the first sheet, any other for the sheet of that name.
    void SetSheet(const char* name);
    LOGICAL UseSheet(const char* name) const;
    LOGICAL UseSheet(LOGICAL first) const;
    LOGICAL HasSheets() const { return SheetCount() > 0 ? TRUE : FALSE; }
    long SheetCount() const { return sheets->Count(); }
    const char* SheetName(long n) const { return Sheet(n).name; }
    const char* SheetCharInfo(long n) const { return Sheet(n).infoText; }
    long SheetFilePos(long n) const { return Sheet(n).filePosition; }
    long SheetInfo(long n) const { return Sheet(n).info; }
    // The sheet asked for, -1 when there is none.
    long SheetFind() const;

    // The table items are stored into; the reader's own once it makes one. A caller may
    // point it at a table of its own before importing.
    SPREADREPORT* Table() const { return table; }
    void SetTable(SPREADREPORT* target) { table = target; }
    void SetBounds(long rows, long columns);
    void GetContentBounds(long& rows, long& columns) const;

    // The range of the table an import takes; SprdLastIndex as a last row or column
    // means the last one the table holds.
    void SetImportRange(long firstRow, long firstColumn, long lastRow, long lastColumn);
    void GetImportRange(long& firstRow, long& firstColumn, long& lastRow, long& lastColumn) const {
        firstRow = rangeFirstRow;
        firstColumn = rangeFirstColumn;
        lastRow = rangeLastRow;
        lastColumn = rangeLastColumn;
    }
    long SkipRows() const { return skipRows; }
    void SetSkipRows(long n) { skipRows = n; }
    void SetVerbose(LOGICAL on) { verboseOn = on; }
    double CurrentNumber() const { return currentNumber; }

    // Series reading: the calendar of the file and the one the target wants, whether
    // the data carry dates and names, and how values move between the calendars.
    DATEINFO& SourceDates() { return sourceDates; }
    // A source calendar the person set, which the date scan then keeps.
    void FixSourceDates(const DATEINFO& calendar) {
        sourceDates = calendar;
        sourceFixed = TRUE;
    }
    DATEINFO& TargetDates() { return targetDates; }
    LOGICAL DatesFlag() const { return datesFlag; }
    void SetDatesFlag(LOGICAL on) { datesFlag = on; }
    LOGICAL LabelsFlag() const { return labelsFlag; }
    void SetLayoutValue(DATALAYOUT layout) { info.layout = layout; }
    const SDATAINFO& ScanInfo() const { return info; }
    long Observations() const { return observations; }
    // Copy with dates, or pass values on in order; the compaction choice (1 to 7, or 8
    // with the subperiod to select) for a source more frequent than the target.
    void SetCopyWithDates(LOGICAL on) { copyWithDates = on; }
    LOGICAL CopyWithDatesChosen() const { return copyWithDates; }
    void SetCompaction(int choice, long entry = 1);
    int Compaction() const { return compaction; }
    long SelectedEntry() const { return selectedEntry; }
    // The copy code for the calendars as they stand (the compaction choice in place of 1).
    int DecideCopyCode();
    int CopyCode() const { return copyCode; }
    // The entry of the source calendar and the date of the value in hand.
    long SourceEntry() const { return sourceEntry; }
    const YMDINFO& CurrentDate() const { return currentDate; }
    EDataTarget* Target() const { return dataTarget; }
    void SetTarget(EDataTarget* receiver) { dataTarget = receiver; }

    // The date format ("ymd", "d/m/y"): the position of the year, the period letter and
    // the day among a date's parts.
    void SetDateFormatString(const char* format);
    void DateFormatParse();
    LOGICAL NeedsDateForm() const;
    // An entry of the source calendar as an entry of the target calendar.
    long EntryConvertToTarget(long entry) const;

  protected:
    const SHEETINFO& Sheet(long n) const { return *static_cast<const SHEETINFO*>(sheets->Address(n)); }
    void AddSheet(const SHEETINFO& sheet) { sheets->AddOneStruct(&sheet); }
    // Writes to the current output while the verbose flag is set.
    template <typename... Args> void verbose(FmtFormatOf<Args...> format, Args&&... args) {
        if (verboseOn) fmtOutput(format, std::forward<Args>(args)...);
    }

    double currentNumber = 0.0; // the last numeric item read back
    UNIT* input = nullptr;
    int sheetMode = 0; // 0 the first sheet, 1 the sheet named
    char sheetName[SheetTextSize] = {};
    EMemoryHandle* sheets;
    SPREADREPORT* ownedTable = nullptr;
    SPREADREPORT* table = nullptr;
    SDATAINFO info;
    long contentRows = 0;
    long contentColumns = 0;
    long skipRows = 0;
    long rangeFirstRow = 0;
    long rangeFirstColumn = 0;
    long rangeLastRow = -999;
    long rangeLastColumn = -999;
    LOGICAL datesFlag = FALSE;  // the first column (or row) of the range holds dates
    LOGICAL labelsFlag = FALSE; // the table carries names in its first row (or column)
    LOGICAL verboseOn = FALSE;
    DATEINFO sourceDates{};
    YMDINFO currentDate{};
    LOGICAL dateLoaded = FALSE;
    LOGICAL sourceFixed = FALSE;
    DATEINFO targetDates{};
    long observations = 0;
    long seriesCount = 0;
    long currentSeries = 0;
    long sourceEntry = 0;
    int copyCode = -1;
    int compaction = 1;
    long selectedEntry = 1;
    LOGICAL copyWithDates = TRUE;
    EDataTarget* dataTarget = nullptr;
};
