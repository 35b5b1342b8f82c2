// The series import dialog over a data target and a table reader that has read its
// file. Every change of layout, range or sheet is handed to the reader at once, which
// looks for its dates again, so that the calendar shown is the one the import will use.
#include "ImportDialog.h"

#include "DateDialog.h"
#include "EDataTarget.h"
#include "ETableRead.h"
#include "SeriesRecords.h"
#include "Services.h"
#include "SpreadReport.h"
#include "Utf8.h"

namespace {

constexpr long DialogWidth = 817;
constexpr long CompactHeight = 0;
constexpr long PreviewHeight = 760;
constexpr const char* NoDatesFound = "None Found";
constexpr const char* NoTargetDates = "No dates are set for target. Is that correct?";

// Relies on the order of the frequency values: those up to and including CalUndatedToo count as
// undated.
bool Dated(const DATEINFO& calendar) {
    return calendar.frequency > CalUndatedToo;
}

// Callback that fills the compaction menu; name must have room for PopupEntrySize bytes. The index
// counts from 0, while the compaction values given to the reader count from 1.
LOGICAL CompactionEnumerate(long index, void*, char* name) {
    if (index < 0 || index >= CompactionChoices) return FALSE;
    CopyBounded(name, PopupEntrySize, CompactionNames[index]);
    return TRUE;
}

} // namespace

// Shared by all dialogs of the run, so the next one opens with the choice last accepted. It holds
// the value counted from 1, hence the - 1 where the menu is set.
int ImportDialogClass::lastCompaction = CompactAverage;

// The receiver and the table are used until OnAcceptance has run, so both must outlive the dialog.
ImportDialogClass::ImportDialogClass(EDataTarget* receiver, ETableRead* table)
    : EDialog("ImportDialog", PreviewGrid), target(receiver), reader(table) {}

ImportDialogClass::~ImportDialogClass() = default;

// The numbers follow the order of the radio buttons, so Initialize can pass the reader's layout
// straight to RadioButtonSet.
DATALAYOUT ImportDialogClass::ChosenLayout() {
    if (ButtonRead(ByRowsButton)) return 1;
    return ButtonRead(BlockButton) ? 2 : 0;
}

// Puts the end of the range back to the whole content, dropping any narrower limit. That is needed
// when a sheet is loaded, because the old limits belong to another table. The first row and column
// are left alone.
void ImportDialogClass::ShowCounts() {
    long rows = 0, columns = 0;
    reader->GetContentBounds(rows, columns);
    SetTextFormatted(LastRowField, "%ld", rows);
    SetTextFormatted(LastColumnField, "%ld", columns);
    settings.rowLimit = rows;
    settings.columnLimit = columns;
}

// The menu gets a single entry, the format the scan suggests. When there is one, the reader is
// given it and parses it, so callers run this before Rescan looks for the dates. Without one the
// reader's format is left as it was.
void ImportDialogClass::ShowDateFormats() {
    PopupBoxClear(DateFormatMenu);
    char format[DateFormatTextSize];
    if (!reader->DateFormatFromScan(format, sizeof format)) {
        PopupBoxAddStrings(DateFormatMenu, NoDatesFound);
        PopupBoxSet(DateFormatMenu, 0);
        MakeEnabled(DateFormatMenu, FALSE);
        return;
    }
    PopupBoxAddStrings(DateFormatMenu, format);
    PopupBoxSet(DateFormatMenu, 0);
    MakeEnabled(DateFormatMenu, TRUE);
    reader->SetDateFormatString(format);
    reader->DateFormatParse();
}

void ImportDialogClass::ShowCalendars() {
    char name[DateLabelSize], first[DateLabelSize];
    frequencyName(&source, name, FALSE);
    if (Dated(source))
        SetTextFormatted(SourceText, "%s Data From %s", static_cast<const char*>(name),
                         static_cast<const char*>(dateField(1, &source, first, TRUE)));
    else
        SetTextFormatted(SourceText, "%s Data", static_cast<const char*>(name));
    frequencyName(&destination, name, FALSE);
    if (Dated(destination))
        SetTextFormatted(TargetText, "%s Data From %s", static_cast<const char*>(name),
                         static_cast<const char*>(dateField(1, &destination, first, TRUE)));
    else
        SetTextFormatted(TargetText, "%s Data", static_cast<const char*>(name));
    // The enabled state is more than display: OnAcceptance reads it to decide whether a compaction
    // is handed to the reader.
    bool compact = ButtonRead(CopyWithDatesBox) && DatesExpandOrCompact(source, destination) == CopyCompact;
    // Offered only for a less frequent target; shown always, so the dialog keeps its shape.
    MakeEnabled(CompactionLabel, compact);
    MakeEnabled(CompactionMenu, compact);
}

// Settings hold limits one past the last row and column, while the reader takes the last index
// itself. With 50 rows, a limit of 20 is passed as 19, and a limit of 50 as SprdLastIndex instead
// of 49.
void ImportDialogClass::ApplyToReader() {
    long rows = 0, columns = 0;
    reader->GetContentBounds(rows, columns);
    reader->SetLayoutValue(ChosenLayout());
    reader->SetImportRange(settings.firstRow, settings.firstColumn,
                           settings.rowLimit >= rows ? SprdLastIndex : settings.rowLimit - 1,
                           settings.columnLimit >= columns ? SprdLastIndex : settings.columnLimit - 1);
}

void ImportDialogClass::Rescan() {
    // The layout and range must reach the reader before the scan, which looks for dates in the
    // range's first column or row.
    ApplyToReader();
    reader->ScanForDates();
    source = reader->SourceDates();
    // Without a fixed target the destination follows the source, so a calendar picked with
    // TargetButton lasts only until the next rescan.
    if (!target->TargetIsFixed()) destination = source;
    ButtonSet(CopyWithDatesBox, reader->DatesFlag());
    MakeEnabled(CopyWithDatesBox, reader->DatesFlag());
    ShowCalendars();
    // A hidden preview is skipped here because TogglePreview refreshes it when it is shown again.
    if (preview && shown) preview->Refresh();
}

void ImportDialogClass::Initialize() {
    shown = FALSE;
    settings = IMPORTINFO{};
    // Such a reader names its own two layouts, which take over the first two radio buttons, and
    // the block layout is withdrawn. Adding org to ByColumnsButton needs ByRowsButton to be the
    // next item number.
    if (reader->HasSpecialOrgs()) {
        char name[PopupEntrySize];
        for (long org : {0L, 1L})
            if (reader->SpecialOrgLong(org, name)) SetText(ByColumnsButton + org, name);
        MakeVisible(BlockButton, FALSE);
    }
    MakeEnabled(ByRowsButton, reader->CanReadByRows());
    RadioButtonSet(ByColumnsButton, 3, reader->Layout());
    LOGICAL positions = reader->CanSetPosition();
    for (long item : {FirstRowField, FirstRowStepper, FirstColumnField, FirstColumnStepper})
        MakeEnabled(item, positions);
    for (long stepper : {FirstRowStepper, FirstColumnStepper, LastRowStepper, LastColumnStepper})
        SpinButtonSetup(stepper);
    SetText(FirstRowField, "0");
    SetText(FirstColumnField, "0");
    ShowCounts();
    PopupBoxSetup(SheetMenu);
    bool sheets = reader->AllowSheetSelection();
    MakeEnabled(SheetLabel, sheets);
    MakeEnabled(SheetMenu, sheets);
    if (sheets) {
        PopupBoxFill(SheetMenu, DataImportDialogClass::SheetEnumerate, reader);
        PopupBoxSet(SheetMenu, 0);
    }
    sheet = 0;
    PopupBoxSetup(DateFormatMenu);
    ShowDateFormats();
    PopupBoxSetup(CompactionMenu);
    PopupBoxFill(CompactionMenu, CompactionEnumerate, nullptr);
    PopupBoxSet(CompactionMenu, lastCompaction - 1);
    // Must come before Rescan, which shows the destination but does not set it for a fixed target.
    if (target->TargetIsFixed()) destination = *target->WorkspaceDates();
    MakeEnabled(TargetButton, !target->TargetIsFixed());
    Rescan();
    MakeVisible(PreviewGrid, FALSE);
    ResizeDlg(DialogWidth, CompactHeight);
    SetText(PreviewButton, "Show Preview");
}

// The settings are written only after all four fields pass, so a bad entry leaves the previous
// range whole. First positions count from 0 and last ones are limits: with 50 rows the first may
// be 0 to 49 and the last 1 to 50.
LOGICAL ImportDialogClass::ReadRange() {
    long rows = 0, columns = 0;
    reader->GetContentBounds(rows, columns);
    double firstRow = 0, firstColumn = 0, lastRow = 0, lastColumn = 0;
    if (FieldValue(FirstRowField, &firstRow, 0, static_cast<double>(rows - 1), TRUE) != 0 ||
        FieldValue(FirstColumnField, &firstColumn, 0, static_cast<double>(columns - 1), TRUE) != 0 ||
        FieldValue(LastRowField, &lastRow, 1, static_cast<double>(rows), TRUE) != 0 ||
        FieldValue(LastColumnField, &lastColumn, 1, static_cast<double>(columns), TRUE) != 0)
        return FALSE;
    settings.firstRow = static_cast<long>(firstRow);
    settings.firstColumn = static_cast<long>(firstColumn);
    settings.rowLimit = static_cast<long>(lastRow);
    settings.columnLimit = static_cast<long>(lastColumn);
    return TRUE;
}

void ImportDialogClass::TogglePreview() {
    shown = !shown;
    MakeVisible(PreviewGrid, shown);
    ResizeDlg(DialogWidth, shown ? PreviewHeight : CompactHeight);
    SetText(PreviewButton, shown ? "Hide Preview" : "Show Preview");
    if (!shown) return;
    if (!preview) {
        // Made only when first shown. It is given the address of settings, so later range changes
        // need just a Refresh.
        preview = std::make_unique<DataPreviewTable>(&settings, reader);
        TableSetup(PreviewGrid, preview.get());
    }
    preview->Refresh();
}

long ImportDialogClass::Command(long item, long, long) {
    long rows = 0, columns = 0;
    reader->GetContentBounds(rows, columns);
    switch (item) {
    case ByColumnsButton:
    case ByRowsButton:
    case BlockButton:
        // The item's distance from ByColumnsButton is the button's index, so the three layout
        // buttons must keep consecutive numbers.
        RadioButtonSet(ByColumnsButton, 3, item - ByColumnsButton);
        Rescan();
        break;
    case FirstRowStepper:
        // The stepper only changes the field; the range is then read back from the fields, so
        // stepping and typing pass the same checks.
        SpinButtonAdjust(item, FirstRowField, SpinButtonRead(item), 0, rows - 1, 0);
        if (ReadRange()) Rescan();
        break;
    case FirstColumnStepper:
        SpinButtonAdjust(item, FirstColumnField, SpinButtonRead(item), 0, columns - 1, 0);
        if (ReadRange()) Rescan();
        break;
    case LastRowStepper:
        SpinButtonAdjust(item, LastRowField, SpinButtonRead(item), 1, rows, rows);
        if (ReadRange()) Rescan();
        break;
    case LastColumnStepper:
        SpinButtonAdjust(item, LastColumnField, SpinButtonRead(item), 1, columns, columns);
        if (ReadRange()) Rescan();
        break;
    case FirstRowField:
    case FirstColumnField:
    case LastRowField:
    case LastColumnField:
        // While an entry does not pass, nothing reaches the reader and the last good range stays
        // in force.
        if (ReadRange()) Rescan();
        break;
    case SheetMenu: {
        long chosen = PopupBoxRead(SheetMenu);
        // Picking the sheet already loaded does nothing, which spares reading the file again.
        if (chosen < 0 || chosen == sheet || chosen >= reader->SheetCount()) break;
        // The sheet is selected first, since TableReload clears the table and reads from the
        // present position. The counts come after both, because Rescan needs the limits of the new
        // table.
        reader->SheetReload(chosen);
        reader->TableReload();
        sheet = chosen;
        ShowCounts();
        ShowDateFormats();
        // Rescan refreshes only a preview that is shown, so one that exists but is hidden is
        // brought in line with the new sheet here.
        if (preview && !shown) preview->Reformat();
        Rescan();
        break;
    }
    case SourceButton:
        // The reader gets the calendar only when the date dialog reports success. There is no
        // Rescan, which would replace the chosen source with the scanned one.
        if (DateDialogSet("Source", &source, TRUE)) reader->FixSourceDates(source);
        ShowCalendars();
        break;
    case TargetButton:
        // The result is not needed: the destination goes to the reader only in OnAcceptance.
        DateDialogSet("Target", &destination, TRUE);
        ShowCalendars();
        break;
    case CopyWithDatesBox:
        ShowCalendars();
        break;
    case PreviewButton:
        TogglePreview();
        break;
    default:
        break;
    }
    return 1;
}

LOGICAL ImportDialogClass::Verify() {
    if (!ReadRange()) return FALSE;
    // One dated calendar is enough; the question is asked only when source and destination are
    // both undated.
    if (!Dated(source) && !Dated(destination) && !YesNoBox(NoTargetDates, FALSE)) return FALSE;
    return TRUE;
}

void ImportDialogClass::OnAcceptance() {
    // Repeated here because Verify may have read a new range from the fields with no Rescan after
    // it.
    ApplyToReader();
    reader->OnLayoutChange(ChosenLayout());
    reader->SetSkipRows(settings.firstRow);
    reader->SetCopyWithDates(ButtonRead(CopyWithDatesBox) ? TRUE : FALSE);
    reader->TargetDates() = destination;
    // With the menu disabled, both the remembered choice and the reader's compaction stay as they
    // were. Otherwise menu entry 2 becomes value 3.
    if (IsEnabled(CompactionMenu)) {
        lastCompaction = static_cast<int>(PopupBoxRead(CompactionMenu)) + 1;
        reader->SetCompaction(lastCompaction);
    }
    // Any earlier sheet name is cleared first, and a name is set only for a sheet after the first,
    // so importing sheet 0 leaves none set.
    reader->ClearSheet();
    if (IsEnabled(SheetMenu) && sheet > 0) reader->SetSheet(reader->SheetName(sheet));
}
