// The series import dialog over a data target and a table reader that has read its
// file. Every change of layout, range or sheet is handed to the reader at once, which
// looks for its dates again, so that the calendar shown is the one the import will use.
#include "documents/ImportDialog.h"

#include "shell/DateDialog.h"
#include "interchange/EDataTarget.h"
#include "interchange/ETableRead.h"
#include "interchange/SeriesRecords.h"
#include "base/Services.h"
#include "tables/SpreadReport.h"
#include "base/Utf8.h"

namespace {

// Runs the dialog that settles how a table file is read as series. Initialize fills the items from
// the reader and ends with a first Rescan; Command answers each change of layout, range or sheet
// with another, so that the reader, the two calendars and the preview agree. Verify checks the
// range and the dates, and OnAcceptance hands the final choices to the reader. The target and the
// reader are borrowed and must outlive the dialog.
constexpr long DialogWidth = 817;
constexpr long PreviewHeight = 760;
constexpr const char* NoDatesFound = "None Found";
constexpr const char* NoTargetDates = "No dates are set for target. Is that correct?";

// Frequency codes up to and including CalUndatedToo count as undated.
bool Dated(const DATEINFO& calendar) {
    return calendar.frequency > CalUndatedToo;
}

// Entries count from 0 here, while the remembered compaction counts from 1.
LOGICAL CompactionEnumerate(long index, void*, char* name) {
    if (index < 0 || index >= CompactionChoices) return FALSE;
    CopyBounded(name, PopupEntrySize, CompactionNames[index]);
    return TRUE;
}

// The dialog offers averaging first, as the remembered answers start.
static_assert(CompactionAtFirst == CompactAverage);

} // namespace

ImportDialogClass::ImportDialogClass(EDataTarget* receiver, ETableRead* table)
    : EDialog("ImportDialog", 34), target(receiver), reader(table),
      range(*this, table,
            ImportRangeItems::TAGS{FirstRowField, FirstColumnField, LastRowField, LastColumnField,
                                   PreviewButton, PreviewGrid},
            DialogWidth, PreviewHeight) {}

ImportDialogClass::~ImportDialogClass() = default;

// The values equal each button's distance from ByColumnsButton, as RadioButtonSet is given them:
// BlockButton is 7 - 5 = 2.
DATALAYOUT ImportDialogClass::ChosenLayout() {
    if (ButtonRead(ByRowsButton)) return 1;
    return ButtonRead(BlockButton) ? 2 : 0;
}

// The menu holds a single entry, either the format the reader found or a disabled notice. Both
// callers run Rescan afterwards, so the format is with the reader before dates are looked for.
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

void ImportDialogClass::ShowCalendar(long item, const DATEINFO& calendar) {
    char name[DateLabelSize], first[DateLabelSize];
    frequencyName(&calendar, name, FALSE);
    if (Dated(calendar))
        SetTextFormatted(item, "%s Data From %s", static_cast<const char*>(name),
                         static_cast<const char*>(dateField(1, &calendar, first, TRUE)));
    else
        SetTextFormatted(item, "%s Data", static_cast<const char*>(name));
}

void ImportDialogClass::ShowCalendars() {
    ShowCalendar(SourceText, source);
    ShowCalendar(TargetText, destination);
    bool compact = ButtonRead(CopyWithDatesBox) && DatesExpandOrCompact(source, destination) == CopyCompact;
    // Offered only for a less frequent target; shown always, so the dialog keeps its shape.
    MakeEnabled(CompactionLabel, compact);
    // The enabled state is more than display: OnAcceptance reads it to decide whether the
    // compaction choice counts.
    MakeEnabled(CompactionMenu, compact);
}

void ImportDialogClass::ApplyToReader() {
    reader->SetLayoutValue(ChosenLayout());
    range.HandToReader();
}

void ImportDialogClass::Rescan() {
    ApplyToReader();
    reader->ScanForDates();
    source = reader->SourceDates();
    // A target without a calendar of its own follows the file, so each rescan also replaces a
    // calendar chosen through TargetButton.
    if (!target->TargetIsFixed()) destination = source;
    // Set before ShowCalendars, which reads this box to decide whether compaction is offered.
    ButtonSet(CopyWithDatesBox, reader->DatesFlag());
    MakeEnabled(CopyWithDatesBox, reader->DatesFlag());
    ShowCalendars();
    if (range.Preview() && range.Shown()) range.Preview()->Refresh();
}

void ImportDialogClass::Initialize() {
    if (reader->HasSpecialOrgs()) {
        char name[PopupEntrySize];
        // The two organisations take over the labels of the first two layout buttons: org 1 names
        // item 5 + 1 = 6, ByRowsButton. The block layout is then hidden.
        for (long org : {0L, 1L})
            if (reader->SpecialOrgLong(org, name)) SetText(ByColumnsButton + org, name);
        MakeVisible(BlockButton, FALSE);
    }
    MakeEnabled(ByRowsButton, reader->CanReadByRows());
    RadioButtonSet(ByColumnsButton, 3, reader->Layout());
    range.Initialize();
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
    // The menu counts from 0 and the answer from 1: a remembered 3 selects entry 2, and
    // OnAcceptance adds the 1 back.
    PopupBoxSet(CompactionMenu, DialogAnswers().compaction - 1);
    // Copied before Rescan, which leaves the destination of a fixed target alone.
    if (target->TargetIsFixed()) destination = *target->WorkspaceDates();
    MakeEnabled(TargetButton, !target->TargetIsFixed());
    // Comes last because it reads the layout buttons and range items set above.
    Rescan();
}

long ImportDialogClass::Command(long item, long, long) {
    if (range.Command(item)) {
        // A range that cannot be read yet starts no scan, so the calendars of the last readable
        // range stay on show.
        if (range.Read(FALSE)) Rescan();
        return 1;
    }
    switch (item) {
    case ByColumnsButton:
    case ByRowsButton:
    case BlockButton:
        RadioButtonSet(ByColumnsButton, 3, item - ByColumnsButton);
        Rescan();
        break;
    case SheetMenu: {
        long chosen = PopupBoxRead(SheetMenu);
        // No choice, the sheet already loaded or a number past the last sheet leaves everything as
        // it is.
        if (chosen < 0 || chosen == sheet || chosen >= reader->SheetCount()) break;
        // The new sheet must be loaded before the range items, the date format and the calendars
        // are worked out from it, in that order.
        reader->SheetReload(chosen);
        reader->TableReload();
        sheet = chosen;
        range.TableChanged();
        ShowDateFormats();
        Rescan();
        break;
    }
    case SourceButton:
        if (DateDialogSet("Source", &source, TRUE)) reader->FixSourceDates(source);
        // ShowCalendars is enough here; Rescan would also reset the copy box and a target that is
        // not fixed.
        ShowCalendars();
        break;
    case TargetButton:
        DateDialogSet("Target", &destination, TRUE);
        ShowCalendars();
        break;
    case CopyWithDatesBox:
        ShowCalendars();
        break;
    case PreviewButton:
        range.TogglePreview();
        break;
    default:
        break;
    }
    return 1;
}

LOGICAL ImportDialogClass::Verify() {
    if (!range.Read(FALSE)) return FALSE;
    // The question comes up only when both calendars are undated; one dated calendar passes
    // without it.
    if (!Dated(source) && !Dated(destination) && !YesNoBox(NoTargetDates, FALSE)) return FALSE;
    return TRUE;
}

void ImportDialogClass::OnAcceptance() {
    ApplyToReader();
    reader->OnLayoutChange(ChosenLayout());
    reader->SetCopyWithDates(ButtonRead(CopyWithDatesBox) ? TRUE : FALSE);
    reader->TargetDates() = destination;
    // With the menu disabled, neither the remembered answer nor the reader's compaction is
    // touched.
    if (IsEnabled(CompactionMenu)) {
        DialogAnswers().compaction = static_cast<int>(PopupBoxRead(CompactionMenu)) + 1;
        reader->SetCompaction(DialogAnswers().compaction);
    }
    // Clearing first means that the first sheet, number 0, is passed on as no sheet name at all.
    reader->ClearSheet();
    if (IsEnabled(SheetMenu) && sheet > 0) reader->SetSheet(reader->SheetName(sheet));
}

// The dialog lives only for this call; after TRUE the choices are found in the reader.
LOGICAL ArrangeSeriesInDialog(EDataTarget* target, ETableRead* reader) {
    ImportDialogClass dialog(target, reader);
    return dialog.Process() ? TRUE : FALSE;
}
