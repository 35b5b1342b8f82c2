// The spreadsheet document: the grid and the export contract answered from the report
// table, paste, the number format of the selection, and data import.
#include "documents/ESpreadSheetDocument.h"

#include "shell/CommandCodes.h"
#include "documents/DataImportDialog.h"
#include "shell/DialogAnswers.h"
#include "shell/EApplication.h"
#include "interchange/ETableRead.h"
#include "base/FileKinds.h"
#include "base/Files.h"
#include "base/FilePanels.h"
#include "interchange/FormatKinds.h"
#include "shell/MenuItems.h"
#include "base/MinimalRep.h"
#include "documents/ReportFormatDialog.h"
#include "base/Services.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// The program's setting that keeps the kind of the last data import, when it has one;
// else the run's answer keeps it.
short* importKind = nullptr;

// The clipboard forms a paste takes, in the order it looks for them, and the reader of
// each; the desktop's clipboard carries only the plain text among them. Pasted text is
// split at tabs only, with quoted fields, so that the program's own copies
// (tab-delimited) paste back cell for cell.
struct PasteForm {
    CLIPFMT format;
    // The number MakeReader passes to GetReader to obtain the reader for this form.
    long kind;
};
constexpr PasteForm PasteForms[] = {{ClipWKS, 127}, {ClipDIF, 124}, {ClipText, 123}, {ClipClassicText, 123}};

// The input channel of an import, closed however the import ends.
class ImportChannel {
  public:
    // Opens the file at once, adding UnitBinary for binary kinds. The constructor reports no
    // failure itself: both imports test unit.file before they read.
    ImportChannel(const char* path, long kind) : unit("Data Import") {
        unit.SetFileName(path);
        unit.mode = FormatIsBinary(kind) ? UnitBinary | UnitQuiet : UnitQuiet;
        unit.OpenFile(unit.mode, kind);
    }
    ImportChannel(const ImportChannel&) = delete;
    ImportChannel& operator=(const ImportChannel&) = delete;

    UNIT unit;
};

// A reader that gives its channel back however the import ends.
struct ReaderOnChannel {
    ReaderOnChannel(ETableRead* r, UNIT* unit) : reader(r) { reader->SetUnit(unit); }
    // Locals are destroyed in reverse order, so this object must be declared after both the reader
    // and its channel. It then detaches the channel while both still exist; otherwise the reader,
    // declared first, would outlive a channel it still points to.
    ~ReaderOnChannel() { reader->SetUnit(nullptr); }
    ReaderOnChannel(const ReaderOnChannel&) = delete;
    ReaderOnChannel& operator=(const ReaderOnChannel&) = delete;
    // Not owned; the caller's unique_ptr deletes it.
    ETableRead* reader;
};

// Gives null when GetReader supplies nothing for the kind, or a reader that is no ETableRead; in
// that second case made still owns the object and deletes it. Ownership is released only once the
// cast has succeeded, so the object has exactly one owner throughout.
std::unique_ptr<ETableRead> MakeReader(long kind) {
    std::unique_ptr<EBaseRead> made(GetReader(static_cast<int>(kind)));
    auto* table = dynamic_cast<ETableRead*>(made.get());
    if (!table) return nullptr;
    made.release();
    return std::unique_ptr<ETableRead>(table);
}

} // namespace

ESpreadSheetDocument::ESpreadSheetDocument(unsigned short displayOptions, unsigned short dragOptions)
    : ETwoDDisplayDocument(FALSE, displayOptions, dragOptions) {}

ESpreadSheetDocument::~ESpreadSheetDocument() {
    // The view must deliver nothing while the table goes.
    ETableEdit::DetachView();
}

// Keeps the address, not the value, for all documents: the setting must stay alive while imports
// can run, because ImportKindSetting reads through it and DoImport writes through it. Null goes
// back to DialogAnswers.
void ESpreadSheetDocument::UseImportKindSetting(short* setting) {
    importKind = setting;
}

short ESpreadSheetDocument::ImportKindSetting() {
    return importKind ? *importKind : DialogAnswers().importKind;
}

void ESpreadSheetDocument::TableChanged() {
    OnLayoutChange();
    InvalidateAll();
}

// ---- the grid

CONTENTFLAG ESpreadSheetDocument::Content(long row, long col, char* text, CELLFORMAT& f) {
    text[0] = 0;
    CellContents(row, col, text, nullptr, &f, nullptr);
    SPREADPOSITION cell{row, col};
    // Set after CellContents, which is handed f as well, so the selection state in f is the one
    // decided here.
    f.selected = IsItemSelected(&cell);
    SPRDCELL record;
    RetrieveCell(row, col, &record);
    // Only dead and empty cells are singled out; any other type, SprdMissing included, counts as
    // data.
    if (record.type == SprdDead) return CellNone;
    if (record.type == SprdEmpty) return CellNotDrawn;
    return CellData;
}

// A column without a header record gets an empty heading and width 0. The text buffer must hold
// TableTextSize bytes, and the heading is centred in either case.
double ESpreadSheetDocument::HBorder(long col, char* text, JSTATE& j) {
    j = JustifyCentre;
    SPRDHEADER header;
    if (!RetrieveBorder(col, &header)) {
        text[0] = 0;
        return 0.0;
    }
    CopyBounded(text, TableTextSize, header.label);
    return HColumnWidth(col);
}

// ---- commands

void ESpreadSheetDocument::AdjustStandardMenus() {
    // These stay enabled whatever the selection, in agreement with CanCut, CanCopy, CanPaste and
    // CanSelectAll, which answer TRUE. Clear is disabled below, as CanClear answers FALSE.
    for (long code : {CmdClose, CmdCut, CmdCopy, CmdCopySpecial, CmdPaste, CmdSelectAll})
        SetMenuItemEnabled(code, TRUE);
    SetMenuItemTitle(CmdCopySpecial, "Copy as TeX");
    for (long code : {CmdClear, CmdFind, CmdFindNext, CmdReplace})
        SetMenuItemEnabled(code, FALSE);
}

void ESpreadSheetDocument::DoSelectAll() {
    BeginSelectionProcess();
    SelectAll(TRUE);
    EndSelectionProcess();
}

// Collects the largest width and the most decimals among the selected cells as the dialog's
// starting values, then writes one format over the whole selection rectangle. Cells reporting
// widths 6 and 8 with 1 and 3 decimals start the dialog at 8 and 3. Cells without a retrievable
// format are skipped, and -1 remains where no cell gave a larger value.
LOGICAL ESpreadSheetDocument::DoChangeLayout() {
    long width = -1, decimals = -1;
    // Both the walk and Current() below need a selection, so without one the whole table is
    // selected first.
    if (!HasSelection()) DoSelectAll();
    SelectionWalkInit();
    long row = 0, col = 0;
    char format[SprdFormatSize];
    while (SelectionWalkNext(row, col)) {
        if (!RetrieveFormat(row, col, format)) continue;
        decimals = std::max(decimals, CRepDigitsRight(format));
        width = std::max(width, CRepWidth(format));
    }
    ReportFormatDialogClass dialog(width, decimals);
    if (!dialog.Process()) return FALSE;
    CELLRECT r = Current();
    // Decimals of -1 mean that no fixed number of decimals applies, so only the width is passed on
    // and no format string is built.
    if (decimals == -1) {
        FloatingFormatRectFigure(r.firstRow, r.lastRow, r.firstColumn, r.lastColumn, width);
    } else {
        // The doubled percent sign writes a literal one: width 8 with 2 decimals gives "%8.2lf",
        // while width -1 leaves the width out and gives "%.2lf".
        if (width == -1)
            std::snprintf(format, sizeof format, "%%.%ldlf", decimals);
        else
            std::snprintf(format, sizeof format, "%%%ld.%ldlf", width, decimals);
        FloatingFormatRectSet(r.firstRow, r.lastRow, r.firstColumn, r.lastColumn, format);
    }
    // The table keeps column widths once measured, so they are renewed for the new format before
    // TableChanged lays out the grid.
    ColumnsAutowidth(r.firstColumn, r.lastColumn);
    ForceUpdate();
    TableChanged();
    return TRUE;
}

void ESpreadSheetDocument::DoPaste() {
    if (!theAppl || !theAppl->ClipboardOpen(0)) return;
    // Declared only after the clipboard opened, so each return below closes it and a failed open
    // does not.
    struct CloseClipboard {
        ~CloseClipboard() { theAppl->ClipboardClose(); }
    } closing;
    ETempHandle buffer(1);
    const PasteForm* chosen = nullptr;
    for (const PasteForm& form : PasteForms) {
        if (!theAppl->ClipboardCheckTypes(form.format)) continue;
        // A form that is announced but cannot be fetched is passed over, and the next one is
        // tried.
        if (!theAppl->ClipboardGetData(form.format, &buffer)) continue;
        chosen = &form;
        break;
    }
    if (!chosen) return;
    std::unique_ptr<ETableRead> reader = MakeReader(chosen->kind);
    if (!reader) return;
    MEMORYUNIT channel;
    channel.Rename("PASTE");
    // The reader takes the clipboard data through a memory channel, as it would a file. The buffer
    // is declared before the channel and so outlives it.
    channel.SetData(&buffer);
    ReaderOnChannel reading(reader.get(), &channel);
    // Read apart first: a reader error leaves the document's table as it was.
    SPREADREPORT_PERM pasted;
    if (!reader->Import(&pasted)) return;
    PasteTable(&pasted, FocusRow(), FocusColumn());
    TableChanged();
}

// Whole rows move down, not just the columns pasted into. Pasting 2 rows at row 3, column 2 moves
// the old row 3 to row 5, and pasted cell (1, 0) lands in (4, 2).
void ESpreadSheetDocument::PasteTable(SPREADREPORT* pasted, long row, long col) {
    long rows = 0, cols = 0;
    pasted->GetContentBounds(rows, cols);
    // Tested before the shift, so an empty paste moves nothing.
    if (rows <= 0) return;
    ShiftContentsVertically(row, rows);
    SPRDCELL cell;
    for (long i = 0; i < rows; ++i) {
        for (long j = 0; j < cols; ++j) {
            // Cells that cannot be retrieved, like the types the switch does not name, store
            // nothing in the target.
            if (!pasted->RetrieveCell(i, j, &cell)) continue;
            switch (cell.type) {
            case SprdInteger:
                ReplaceCell(row + i, col + j, cell.flags, cell.value.integer);
                break;
            case SprdReal:
                ReplaceCell(row + i, col + j, cell.flags, cell.value.real);
                break;
            case SprdText:
                ReplaceCell(row + i, col + j, cell.flags, static_cast<const char*>(cell.value.text));
                break;
            case SprdEmpty:
            case SprdMissing:
                // These types carry no value, so only the flags and the type itself are stored.
                ReplaceCellZ(row + i, col + j, cell.flags, cell.type);
                break;
            default:
                break;
            }
        }
    }
}

LOGICAL ESpreadSheetDocument::DoImport() {
    const long* kinds = OfferedKinds(OfferDataOpen);
    // The chosen file is opened as every import opens it, which refuses, saying why, what
    // is no file to read.
    FILE* chosen = nullptr;
    if (FDialogFileName(&chosen, "", "Import Data", kinds, ImportKindSetting(), 0) < 1) return FALSE;
    if (chosen) std::fclose(chosen);
    std::string path = LastFileName;
    // The kind is remembered as soon as a file is chosen, even if the import is then refused or
    // cancelled.
    long kind = FDialogSelectedType();
    (importKind ? *importKind : DialogAnswers().importKind) = static_cast<short>(kind);
    std::unique_ptr<ETableRead> reader = MakeReader(kind);
    if (!reader) return FALSE;
    ImportChannel channel(path.c_str(), kind);
    if (!channel.unit.file) return FALSE;
    ReaderOnChannel reading(reader.get(), &channel.unit);
    reader->SetKeepIntegers(TRUE);
    reader->SetKeepWrittenIdentifiers();
    // The file is read into the reader's own table: the person looks at it, chooses a
    // sheet and a range, and only OK changes the document.
    if (!reader->InputInit()) return FALSE;
    long rows = 0, cols = 0;
    reader->GetContentBounds(rows, cols);
    // Tested before the chooser opens, so the person is never asked to pick a range from an empty
    // table.
    if (rows == 0 || cols == 0) {
        ShowAlert("The file holds nothing to import.");
        return FALSE;
    }
    DataImportDialogClass chooser(reader.get());
    if (!chooser.Process()) return FALSE;
    ImportReaderRange(*reader, *this);
    TableChanged();
    return TRUE;
}

// The reader writes straight into this document, whereas DoImport fills the reader's own table
// first. FALSE covers a kind without a table reader, a file that did not open and a refusal by the
// reader; the grid is laid out again only on acceptance.
LOGICAL ESpreadSheetDocument::ImportFromFile(const char* path, long kind) {
    std::unique_ptr<ETableRead> reader = MakeReader(kind);
    if (!reader) return FALSE;
    ImportChannel channel(path, kind);
    if (!channel.unit.file) return FALSE;
    ReaderOnChannel reading(reader.get(), &channel.unit);
    // The one reader setting that differs from DoImport.
    reader->SetKeepIntegers(FALSE);
    reader->SetKeepWrittenIdentifiers();
    LOGICAL accepted = reader->Import(this);
    if (accepted) TableChanged();
    return accepted;
}

// ---- printing, copying and exporting

long ESpreadSheetDocument::ExportCountRows(LOGICAL selectionOnly) {
    // A selection-only request with nothing selected falls back to the whole table, here and in
    // the other export answers that use SelectionApplies.
    if (SelectionApplies(selectionOnly)) return SelectionCountRows();
    long rows = 0, cols = 0;
    GetContentBounds(rows, cols);
    return rows;
}

long ESpreadSheetDocument::ExportCountFields(LOGICAL selectionOnly) {
    if (SelectionApplies(selectionOnly)) return SelectionCountCols();
    long rows = 0, cols = 0;
    GetContentBounds(rows, cols);
    return cols;
}

LOGICAL ESpreadSheetDocument::ExportIncludeRow(LOGICAL selectionOnly, long row) {
    if (!SelectionApplies(selectionOnly)) return TRUE;
    // Rows are numbered in the table, not within the selection, and both ends count: for a
    // selection of rows 2 to 4, rows 2, 3 and 4 are included. ExportIncludeColumn treats columns
    // alike.
    return row >= Current().firstRow && row <= Current().lastRow ? TRUE : FALSE;
}

LOGICAL ESpreadSheetDocument::ExportIncludeColumn(LOGICAL selectionOnly, long col) {
    if (!SelectionApplies(selectionOnly)) return TRUE;
    return col >= Current().firstColumn && col <= Current().lastColumn ? TRUE : FALSE;
}

// The text buffer must hold ExportTextSize bytes. Without a header record the text is empty and f
// keeps what the caller put there.
void ESpreadSheetDocument::ExportColumnHeader(long col, char* text, CELLFORMAT& f) {
    SPRDHEADER header;
    if (!RetrieveBorder(col, &header)) {
        text[0] = 0;
        return;
    }
    CopyBounded(text, ExportTextSize, header.label);
    f.width = header.width;
    f.widthChar = header.widthChar;
    f.decimals = header.decimals;
}

void ESpreadSheetDocument::ExportCellContents(long row, long col, char* text, double& value,
                                              TEXPORTFIELD& kind, CELLFORMAT& f) {
    CellContents(row, col, text, &value, &f, &kind);
}

const SPREADREPORT* ESpreadSheetDocument::ExportSourceTable(LOGICAL selectionOnly, long& firstRow,
                                                            long& firstColumn) {
    bool selected = SelectionApplies(selectionOnly);
    // The block's first cell in table numbering: a selection starting at row 2, column 1 gives 2
    // and 1, the whole table 0 and 0. The returned pointer is this document itself, so it is valid
    // only while the document lives.
    firstRow = selected ? Current().firstRow : 0;
    firstColumn = selected ? Current().firstColumn : 0;
    return this;
}

LOGICAL ESpreadSheetDocument::GetPrinterText(long row, long col, char* text, CELLFORMAT& f) {
    // Content may fill TableTextSize bytes, so it writes to a buffer of that size and the copy is
    // then bounded to the caller's ExportTextSize. Going through Content makes the printout show
    // the grid's text.
    char drawn[TableTextSize];
    Content(row, col, drawn, f);
    CopyBounded(text, ExportTextSize, drawn);
    SPRDHEADER header;
    // The column's width replaces the one Content left in f, so the cells of a column print
    // equally wide; without a header record f keeps its width.
    if (RetrieveBorder(col, &header)) {
        f.width = header.width;
        f.widthChar = header.widthChar;
    }
    return TRUE;
}
