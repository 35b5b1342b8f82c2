// The base of every data reader: its input unit, the sheets of a file that holds
// several, the table it reads into, the scan information handed to the classifier and
// the range of the table that an import takes.
#pragma once

#include "BaseTypes.h"
#include "DataTokens.h"
#include "EMemoryHandle.h"
#include "FormatEngine.h"
#include "Units.h"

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
};
