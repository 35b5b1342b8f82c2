// The data import dialog over a reader that has read its file, the preview grid over the
// reader's table, and the taking of the chosen range into a document's table.
#include "documents/DataImportDialog.h"

#include "interchange/ETableRead.h"
#include "tables/SpreadReport.h"
#include "base/Utf8.h"

#include <algorithm>

namespace {

// The dialog's sizes with the preview; without it a dialog is as low as its items
// allow, so that no empty band stands above the buttons.
constexpr long DialogWidth = 817;
constexpr long CompactHeight = 0;
constexpr long PreviewHeight = 676;
// The row labels are as wide as twelve zero digits.
constexpr long RowLabelDigits = 12;
constexpr long DefaultColumnWidth = 10;

} // namespace

// ---- the preview grid

DataPreviewTable::DataPreviewTable(const IMPORTINFO* given, ETableRead* source)
    : settings(given), reader(source), table(source->Table()) {
    if (table) table->ColumnsAutowidth(-1, SprdLastIndex);
}

DataPreviewTable::~DataPreviewTable() {
    // Detaching here, while this class's overrides and members still exist, keeps the view from
    // calling back into a half-destroyed grid.
    DataPreviewTable::DetachView();
}

void DataPreviewTable::GetDimensions(long& rows, long& cols) {
    // Without a table the grid has no rows or columns. The bounds are those of the whole table,
    // not of the chosen range, so a new range changes which cells are blank but not the grid's
    // size or labels.
    rows = cols = 0;
    if (table) table->GetContentBounds(rows, cols);
}

CONTENTFLAG DataPreviewTable::Content(long row, long col, char* text, CELLFORMAT& f) {
    // These defaults come before the early return below, so a cell outside the range, or without a
    // table, is an empty unselected cell.
    text[0] = 0;
    f.spanEnd = SpanOwnColumn;
    f.selected = FALSE;
    // The first values are inclusive and the limits exclusive: with firstRow 2 and rowLimit 5,
    // rows 2, 3 and 4 show their contents while rows 1 and 5 are blank.
    bool outside = row < settings->firstRow || row >= settings->rowLimit || col < settings->firstColumn ||
                   col >= settings->columnLimit;
    if (!table || outside) return CellData;
    char shown[SprdTextSize];
    shown[0] = 0;
    table->CellContents(row, col, shown, nullptr, &f, nullptr);
    CopyBounded(text, TableTextSize, shown);
    // CellContents was handed f, so both fields are set again after it: a preview cell keeps to
    // its own column and is not shown selected.
    f.spanEnd = SpanOwnColumn;
    f.selected = FALSE;
    return CellData;
}

double DataPreviewTable::HColumnWidth(long col) {
    // Without a line height nothing can be measured yet. Returning before the table is touched
    // keeps a useless width from being stored, so a later call still measures.
    if (LineHeight() <= 0) return 0.0;
    double width = DefaultColumnWidth;
    char widthChar = 'N';
    double stored = table ? table->GetColumnDisplayWidth(col, width, widthChar) : -1.0;
    if (stored > 0) return stored;
    // The count is cut to a whole number and held to at least one, and a zero width character
    // falls back to N, so a column cannot vanish.
    double measured = ComputeFieldWidth(std::max(static_cast<long>(width), 1L), widthChar ? widthChar : 'N');
    // The measured width is kept in the table, where the lookup above can find it on the next
    // call.
    if (table) table->SetColumnDisplayWidth(col, measured);
    return measured;
}

double DataPreviewTable::HBorder(long col, char* text, JSTATE& j) {
    // Labels count from 1 while the range fields count their first row and column from 0, so a
    // first column of 0 is the one labelled "Col 1". The last fields are counts, so a last column
    // of 5 ends at "Col 5".
    fmtString(text, TableTextSize, "Col %ld", col + 1);
    j = JustifyCentre;
    return HColumnWidth(col);
}

double DataPreviewTable::VBorder(long row, char* text, JSTATE& j) {
    fmtString(text, TableTextSize, "Row %ld", row + 1);
    j = JustifyLeft;
    return VBorderWidth(row);
}

double DataPreviewTable::VBorderWidth(long) {
    return LineHeight() > 0 ? ComputeFieldWidth(RowLabelDigits, '0') : 0.0;
}

void DataPreviewTable::Reformat() {
    table = reader->Table();
    if (table) table->ColumnsAutowidth(-1, SprdLastIndex);
}

void DataPreviewTable::Refresh() {
    // The table and its column widths must be current before the layout is worked out from them.
    Reformat();
    OnLayoutChange();
    Redraw();
}

// ---- the range items

ImportRangeItems::ImportRangeItems(EDialog& owner, ETableRead* source, const TAGS& given, long dialogWidth,
                                   long heightWithPreview)
    : dialog(owner), reader(source), tags(given), width(dialogWidth), previewHeight(heightWithPreview) {}

ImportRangeItems::~ImportRangeItems() = default;

// Sets the limits in the settings as well as the fields. The first row and column are left alone;
// the next Read checks them against the new counts.
void ImportRangeItems::ShowCounts() {
    long rows = 0, columns = 0;
    reader->GetContentBounds(rows, columns);
    dialog.SetTextFormatted(tags.lastRow, "%ld", rows);
    dialog.SetTextFormatted(tags.lastColumn, "%ld", columns);
    settings.rowLimit = rows;
    settings.columnLimit = columns;
}

void ImportRangeItems::Initialize() {
    shown = FALSE;
    LOGICAL positions = reader->CanSetPosition();
    for (long item : {tags.firstRow, tags.firstRow + 1, tags.firstColumn, tags.firstColumn + 1})
        dialog.MakeEnabled(item, positions);
    for (long field : {tags.firstRow, tags.firstColumn, tags.lastRow, tags.lastColumn})
        dialog.SpinButtonSetup(field + 1);
    dialog.SetText(tags.firstRow, "0");
    dialog.SetText(tags.firstColumn, "0");
    // The reset must precede ShowCounts, which fills in the limits. For a table of 10 rows and 4
    // columns the settings then span rows 0 to 9 and columns 0 to 3; the other order would leave
    // both limits 0.
    settings = IMPORTINFO{};
    ShowCounts();
    dialog.MakeVisible(tags.previewGrid, FALSE);
    dialog.ResizeDlg(width, CompactHeight);
    dialog.SetText(tags.previewButton, "Show Preview");
}

bool ImportRangeItems::Command(long item) {
    long rows = 0, columns = 0;
    reader->GetContentBounds(rows, columns);
    // First values are indexes and last values are counts, hence the different bounds: with 10
    // rows the first row steps from 0 to 9 and the last row from 1 to 10.
    if (item == tags.firstRow + 1)
        dialog.SpinButtonAdjust(item, tags.firstRow, dialog.SpinButtonRead(item), 0, rows - 1, 0);
    else if (item == tags.firstColumn + 1)
        dialog.SpinButtonAdjust(item, tags.firstColumn, dialog.SpinButtonRead(item), 0, columns - 1, 0);
    else if (item == tags.lastRow + 1)
        dialog.SpinButtonAdjust(item, tags.lastRow, dialog.SpinButtonRead(item), 1, rows, rows);
    else if (item == tags.lastColumn + 1)
        dialog.SpinButtonAdjust(item, tags.lastColumn, dialog.SpinButtonRead(item), 1, columns, columns);
    else if (item != tags.firstRow && item != tags.firstColumn && item != tags.lastRow && item != tags.lastColumn)
        return false;
    // Since shown is set, TogglePreview goes straight to hiding the grid without reading the
    // fields again. While the preview is hidden, an edit is not read here but when the preview
    // opens or the dialog verifies.
    if (shown && !Read(TRUE)) TogglePreview();
    return true;
}

LOGICAL ImportRangeItems::Read(LOGICAL redraw) {
    long rows = 0, columns = 0;
    reader->GetContentBounds(rows, columns);
    double firstRow = 0, firstColumn = 0, lastRow = 0, lastColumn = 0;
    // The chain stops at the first bad field, so later fields are not checked. The values go to
    // locals, so a failed read leaves the previous settings whole.
    if (dialog.FieldValue(tags.firstRow, &firstRow, 0, static_cast<double>(rows - 1), TRUE) != 0 ||
        dialog.FieldValue(tags.firstColumn, &firstColumn, 0, static_cast<double>(columns - 1), TRUE) != 0 ||
        dialog.FieldValue(tags.lastRow, &lastRow, 1, static_cast<double>(rows), TRUE) != 0 ||
        dialog.FieldValue(tags.lastColumn, &lastColumn, 1, static_cast<double>(columns), TRUE) != 0)
        return FALSE;
    IMPORTINFO read = settings;
    read.firstRow = static_cast<long>(firstRow);
    read.firstColumn = static_cast<long>(firstColumn);
    read.rowLimit = static_cast<long>(lastRow);
    read.columnLimit = static_cast<long>(lastColumn);
    // Compared before the settings are overwritten. A redraw is enough for a new range, because
    // the table and its column widths do not depend on it.
    bool changed = read.firstRow != settings.firstRow || read.firstColumn != settings.firstColumn ||
                   read.rowLimit != settings.rowLimit || read.columnLimit != settings.columnLimit;
    settings = read;
    if (changed && redraw && preview) preview->Redraw();
    return TRUE;
}

void ImportRangeItems::TogglePreview() {
    // The preview opens on the range the fields hold; a bad value keeps it closed.
    if (!shown && !Read(FALSE)) return;
    shown = !shown;
    dialog.MakeVisible(tags.previewGrid, shown);
    dialog.ResizeDlg(width, shown ? previewHeight : CompactHeight);
    dialog.SetText(tags.previewButton, shown ? "Hide Preview" : "Show Preview");
    if (!shown) return;
    // The grid is made at the first opening and reused afterwards. It holds a pointer to settings,
    // so Read's assignments reach it without further calls.
    if (!preview) {
        preview = std::make_unique<DataPreviewTable>(&settings, reader);
        dialog.TableSetup(tags.previewGrid, preview.get());
    }
    preview->Refresh();
}

void ImportRangeItems::TableChanged() {
    // The new limits must be in the settings before the grid draws the new table. A hidden grid is
    // only reformatted, so that it does not keep the old table; it is redrawn when next opened.
    ShowCounts();
    if (preview && shown)
        preview->Refresh();
    else if (preview)
        preview->Reformat();
}

void ImportRangeItems::HandToReader() const {
    long rows = 0, columns = 0;
    reader->GetContentBounds(rows, columns);
    // Turns a count into an inclusive index: of 10 rows, a limit of 6 gives last row 5, while a
    // limit of 10 gives SprdLastIndex.
    long lastRow = settings.rowLimit >= rows ? SprdLastIndex : settings.rowLimit - 1;
    long lastColumn = settings.columnLimit >= columns ? SprdLastIndex : settings.columnLimit - 1;
    reader->SetImportRange(settings.firstRow, settings.firstColumn, lastRow, lastColumn);
    reader->SetSkipRows(settings.firstRow);
}

// ---- the dialog

DataImportDialogClass::DataImportDialogClass(ETableRead* source)
    : EDialog("DataImportDialog", 18), reader(source),
      range(*this, source,
            ImportRangeItems::TAGS{FirstRowField, FirstColumnField, LastRowField, LastColumnField, PreviewButton,
                                   PreviewGrid},
            DialogWidth, PreviewHeight) {}

DataImportDialogClass::~DataImportDialogClass() = default;

void DataImportDialogClass::Initialize() {
    range.Initialize();
    PopupBoxSetup(SheetMenu);
    if (reader->AllowSheetSelection()) {
        EnableSheetFields(TRUE);
        SheetPopupAddChoices();
        PopupBoxSet(SheetMenu, 0);
    } else {
        EnableSheetFields(FALSE);
    }
    sheet = 0;
}

long DataImportDialogClass::Command(long item, long, long) {
    if (range.Command(item)) return 1;
    if (item == SheetMenu) {
        long chosen = PopupBoxRead(SheetMenu);
        // Choosing the current sheet again does not reread it.
        if (chosen >= 0 && chosen != sheet && chosen < reader->SheetCount()) {
            // Both reloads come before TableChanged, which asks the reader for its table and
            // counts and would otherwise show those of the previous sheet.
            reader->SheetReload(chosen);
            reader->TableReload();
            sheet = chosen;
            range.TableChanged();
            EnableSheetFields(reader->AllowSheetSelection());
        }
    }
    if (item == PreviewButton) range.TogglePreview();
    return 1;
}

void DataImportDialogClass::OnAcceptance() {
    // Uses the settings of the last successful Read, which Verify performs.
    range.HandToReader();
    // Cleared first, so that no earlier sheet name remains when the menu is off or the first sheet
    // is chosen; only a later sheet is set by name.
    reader->ClearSheet();
    if (IsEnabled(SheetMenu) && sheet > 0) reader->SetSheet(reader->SheetName(sheet));
}

void DataImportDialogClass::EnableSheetFields(LOGICAL on) {
    MakeEnabled(SheetLabel, on);
    MakeEnabled(SheetMenu, on);
}

void DataImportDialogClass::SheetPopupAddChoices() {
    PopupBoxFill(SheetMenu, SheetEnumerate, reader);
}

LOGICAL DataImportDialogClass::SheetEnumerate(long index, void* context, char* name) {
    auto* source = static_cast<ETableRead*>(context);
    // With three sheets, indexes 0 to 2 get a name and 3 answers FALSE.
    if (index < 0 || index >= source->SheetCount()) return FALSE;
    CopyBounded(name, PopupEntrySize, source->SheetName(index));
    return TRUE;
}

// ---- taking the range

void ImportReaderRange(ETableRead& reader, SPREADREPORT& target) {
    SPREADREPORT* table = reader.Table();
    if (!table) return;
    long rows = 0, columns = 0;
    reader.GetContentBounds(rows, columns);
    long firstRow = 0, firstColumn = 0, lastRow = 0, lastColumn = 0;
    reader.GetImportRange(firstRow, firstColumn, lastRow, lastColumn);
    // Resolves the table's-end marker to a real index, which the loop bounds need.
    if (lastRow == SprdLastIndex) lastRow = rows - 1;
    if (lastColumn == SprdLastIndex) lastColumn = columns - 1;
    SPREADREPORT_PERM part;
    // Clamping to the table's bounds means a range reaching past the table takes only the cells
    // that exist, and one starting after its end takes none.
    for (long r = std::max(firstRow, 0L); r <= std::min(lastRow, rows - 1); ++r) {
        for (long c = std::max(firstColumn, 0L); c <= std::min(lastColumn, columns - 1); ++c) {
            SPRDCELL cell;
            // A cell counts only at its own column, so one returned for a neighbouring column is
            // not copied there as well.
            if (!table->RetrieveCell(r, c, &cell) || cell.column != c) continue;
            // Positions become relative to the range's corner: with firstRow 2, table row 4 goes
            // to row 2 of part.
            long row = r - firstRow, col = c - firstColumn;
            switch (cell.type) {
            case SprdInteger:
                part.ReplaceCell(row, col, cell.flags, cell.value.integer);
                break;
            case SprdReal:
                part.ReplaceCell(row, col, cell.flags, cell.value.real);
                break;
            case SprdText:
                part.ReplaceCell(row, col, cell.flags, cell.value.text);
                break;
            case SprdEmpty:
            case SprdMissing:
                // Empty and missing cells are carried over with their type and flags rather than
                // dropped, so the two stay distinct.
                part.ReplaceCellZ(row, col, cell.flags, cell.type);
                break;
            default:
                break;
            }
        }
    }
    // The target is changed by this one insertion, after the whole range has been gathered.
    target.InsertReport(&part, 0, 0);
}
