// The contract through which a table-like document prints itself, copies itself to the
// clipboard and exports itself to a file: the document answers questions about its
// rows, columns, headings and cells, and three drivers ask them in a fixed order.
#pragma once

#include "views/CellFormat.h"
#include "shell/EDocument.h"
#include "documents/ExportWriter.h"
#include "documents/SelectionProcess.h"

#include <string>

class SPREADREPORT;
class UNIT;

inline constexpr size_t ExportTextSize = 256;
inline constexpr long ExportKindCount = 10;

class EExportDocument : public virtual EDocument, public virtual EMultipleChoice {
  public:
    void DoPrint() override;
    // Prints the table on the current printer; TRUE.
    LOGICAL Print();
    virtual void GetPrintTitle(char* out); // ExportTextSize bytes
    virtual void GetPrintMessage(char* out) { out[0] = 0; }
    // The printed text of a cell; FALSE when the row has no more cells.
    virtual LOGICAL GetPrinterText(long, long, char*, CELLFORMAT&) { return FALSE; }
    virtual void SetPrinterSpecs();
    virtual const char* GetPrinterFont() { return "Helvetica"; }
    virtual long GetPrinterSize() { return 12; }
    virtual long SetDesiredMode() { return 3; }
    virtual void SetDesiredSize();
    // Copies the selected rows in every clipboard form.
    virtual void DoCopyToClip();
    void DoCopySpecial() override { DoCopyToClip(130); }
    // Copies the selected rows in one format kind, as text.
    virtual void DoCopyToClip(long kind);
    virtual LOGICAL ExportCheckForSelections() { return TRUE; }
    virtual LOGICAL ExportIncludeHeader() { return TRUE; }
    virtual long ExportCountRows(LOGICAL) { return 0; }
    virtual long ExportCountFields(LOGICAL) { return 0; }
    virtual LOGICAL ExportIncludeRow(LOGICAL, long) { return FALSE; }
    virtual LOGICAL ExportIncludeColumn(LOGICAL, long) { return FALSE; }
    virtual void ExportColumnHeader(long, char*, CELLFORMAT&) {}
    virtual void ExportCellContents(long, long, char*, double&, TEXPORTFIELD&, CELLFORMAT&) {}
    // The table whose cells the export's rows and fields are, when they are a block of
    // one table's cells as it shows them, and where that block begins: a writer then
    // takes it a row at a time. Null for a document whose cells are its own.
    virtual const SPREADREPORT* ExportSourceTable(LOGICAL, long& /*firstRow*/, long& /*firstColumn*/) {
        return nullptr;
    }
    // How many following rows must stay on the page with this one; negative: no wish.
    virtual long ExportBlocking(long) { return 0; }

    // The File > Export command: the save panel, "Selection Only?" when rows are
    // selected, then the export under a name that carries the chosen kind's extension.
    // FALSE when cancelled. written, when given, gets the path of the file the export
    // wrote, and stays empty when it wrote none.
    LOGICAL Export(const char* prompt, std::string* written = nullptr);
    // Writes the export to path; the file is replaced only when the whole export
    // succeeded. FALSE when it did not (the reason has been shown).
    LOGICAL ExportToSelectedFile(const char* path, long kind, LOGICAL selectionOnly);
    // Feeds the table to the writer of kind through out.
    LOGICAL ExportProcessor(long kind, UNIT* out, LOGICAL selectionOnly, LOGICAL keepUnit);
    // The rows' cells one at a time, as the document answers for each, as the writer's
    // rows from r on; f is the pass's format.
    void ExportCells(ExportWriter& writer, LOGICAL selectionOnly, long rows, long fields, long r,
                     CELLFORMAT& f);
    // The first of the columns whose heading is name (with case); -1 for none.
    long FindColumn(const char* name);

    // The kinds the save panel offers, in their fixed order, ended by 0.
    static void ExportKinds(long* kinds);
    static long LastExportKind();

    // Writes the page header (the title line, then the column headings).
    LOGICAL PrintHeader(long page, long phase, long fields, LOGICAL selectionOnly);

  protected:
    long printerSize = 0;
    long printMode = 0;
};
