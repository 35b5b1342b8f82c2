// A document window showing a report table of its own in a grid: the base of the
// report windows (standings, prizes, the FIDE report...) and of the data windows (an
// imported data file used as a look-up, prize or e-mail list). Whoever fills the table
// writes cells into it; the document answers the grid from it, lets the user select a
// rectangle of cells, prints, copies and exports the table or the selection, pastes
// tab-delimited text from the clipboard as new rows at the focus cell, sets the number
// format of the selected cells, and imports a data file into it.
#pragma once

#include "documents/EExportDocument.h"
#include "documents/ETableSelect.h"
#include "documents/ETwoDDisplayDocument.h"
#include "tables/SpreadReport.h"

// The option words of the two kinds of window.
inline constexpr unsigned short ReportDisplayOptions = 7, ReportDragOptions = 0x11;
inline constexpr unsigned short DataDisplayOptions = 7, DataDragOptions = 1;

class ESpreadSheetDocument : public ETwoDDisplayDocument,
                             public EExportDocument,
                             public SPREADREPORT,
                             public virtual ETableRectSelect {
  public:
    ESpreadSheetDocument(unsigned short displayOptions, unsigned short dragOptions);
    ~ESpreadSheetDocument() override;

    // Both bases name it; the document offers both forms.
    using EWindow::SetTitle;
    using SPREADREPORT::SetTitle;

    // ---- commands
    void AdjustStandardMenus() override;
    // The number format of the selected cells (of every cell when none is selected).
    LOGICAL DoChangeLayout() override;
    void DoSelectAll() override;
    // Pastes the clipboard's table at the focus cell: the rows from there move down.
    void DoPaste() override;
    void DoCopy() override { DoCopyToClip(); }
    LOGICAL DoExport() override { return Export("Export"); }
    LOGICAL CanCut() override { return TRUE; }
    LOGICAL CanCopy() override { return TRUE; }
    LOGICAL CanSelectAll() override { return TRUE; }
    LOGICAL CanPaste() override { return TRUE; }
    LOGICAL CanClear() override { return FALSE; }
    // File > Import: a data file chosen by the person, of a kind the readers know. This
    // import and ImportFromFile store a number written as an identifier (the zeros of an
    // ID "01234567") as the text it was written, so that the table is saved back as it
    // was read; other numbers stay numbers.
    LOGICAL DoImport() override;
    void NotifyOfSelectionStatus() override { SetMenusChanged(TRUE); }

    // ---- the grid, from the table
    CONTENTFLAG Content(long row, long col, char* text, CELLFORMAT& f) override;
    double HBorder(long col, char* text, JSTATE& j) override;
    // The table keeps a column's width in points once it is measured, so nothing is
    // measured before the grid has its font.
    double HColumnWidth(long col) override { return LineHeight() > 0 ? ColumnDisplayWidth(col) : 0.0; }
    void GetDimensions(long& rows, long& cols) override { GetContentBounds(rows, cols); }
    // Column widths in the grid's points.
    double DisplayFieldWidth(long n, char c) override { return ComputeFieldWidth(n, c); }

    // ---- printing, copying and exporting, of the whole table or the selection
    LOGICAL ExportIncludeHeader() override { return IncludeHeader(); }
    long ExportCountRows(LOGICAL selectionOnly) override;
    long ExportCountFields(LOGICAL selectionOnly) override;
    LOGICAL ExportIncludeRow(LOGICAL selectionOnly, long row) override;
    LOGICAL ExportIncludeColumn(LOGICAL selectionOnly, long col) override;
    void ExportColumnHeader(long col, char* text, CELLFORMAT& f) override;
    void ExportCellContents(long row, long col, char* text, double& value, TEXPORTFIELD& kind,
                            CELLFORMAT& f) override;
    LOGICAL GetPrinterText(long row, long col, char* text, CELLFORMAT& f) override;
    // The table itself: the exported rows and columns are a block of its cells, shown
    // as ExportCellContents shows them (a window answering its cells otherwise must
    // answer no table).
    const SPREADREPORT* ExportSourceTable(LOGICAL selectionOnly, long& firstRow, long& firstColumn) override;
    long ExportBlocking(long row) override { return RetrieveRowBlocking(row); }

    // Reads a data file of a kind into the table, without asking anything; TRUE when
    // the reader accepted the file.
    LOGICAL ImportFromFile(const char* path, long kind);
    // Stores the pasted table into this one at (row, col), moving the rows from row on
    // down by the pasted rows.
    void PasteTable(SPREADREPORT* pasted, long row, long col);
    // Lays the grid out again after the table changed.
    void TableChanged();

    // The format kind a data import offers first: the program's preference where the
    // application points it at one, else the run's answer (DialogAnswers().importKind).
    static void UseImportKindSetting(short* setting);
    static short ImportKindSetting();

  private:
    // Whether a selection-only request applies: only with a selection.
    bool SelectionApplies(LOGICAL selectionOnly) { return selectionOnly && HasSelection(); }
};
