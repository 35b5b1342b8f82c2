// The series import dialog: before a table file is read as series, the person chooses
// how the series lie (columns, rows or one block), the range to take, the sheet, the
// date format, the calendar of the file and the one to carry the series into, and how
// a more frequent file is compacted.
#pragma once

#include "base/Calendar.h"
#include "documents/DataImportDialog.h"
#include "base/DataTokens.h"
#include "shell/DialogAnswers.h"
#include "shell/EDialog.h"

class EDataTarget;
class ETableRead;

class ImportDialogClass : public EDialog {
  public:
    // Item tags.
    enum : long {
        LayoutGroup = 4,
        ByColumnsButton = 5,
        ByRowsButton = 6,
        BlockButton = 7,
        FirstRowField = 8,
        FirstRowStepper = 9,
        FirstColumnField = 11,
        FirstColumnStepper = 12,
        LastRowField = 14,
        LastRowStepper = 15,
        LastColumnField = 17,
        LastColumnStepper = 18,
        SheetLabel = 20,
        SheetMenu = 21,
        PreviewButton = 22,
        DateFormatLabel = 23,
        DateFormatMenu = 24,
        SourceText = 26,
        SourceButton = 27,
        TargetText = 29,
        TargetButton = 30,
        CopyWithDatesBox = 31,
        CompactionLabel = 32,
        CompactionMenu = 33,
        PreviewGrid = 34,
    };

    // The reader has read its file into its own table; both stay the caller's.
    ImportDialogClass(EDataTarget* target, ETableRead* reader);
    ~ImportDialogClass() override;

    void Initialize() override;
    long Command(long item, long, long) override;
    LOGICAL Verify() override;
    void OnAcceptance() override;

    // The compaction last chosen, offered first by the next dialog (1 to 7).
    static int LastCompaction() { return DialogAnswers().compaction; }

  private:
    DATALAYOUT ChosenLayout();
    // The layout and range as the items show them handed to the reader.
    void ApplyToReader();
    // The same, the reader's dates looked for again and the calendar items brought up
    // to date.
    void Rescan();
    // "Monthly Data From 1990:01", or "Undated Data".
    void ShowCalendar(long item, const DATEINFO& calendar);
    void ShowCalendars();
    void ShowDateFormats();

    EDataTarget* target;
    ETableRead* reader;
    ImportRangeItems range;
    DATEINFO source{};
    DATEINFO destination{};
    long sheet = 0;
};

// The series import dialog as the data targets' arrangement: the start-up installs it.
LOGICAL ArrangeSeriesInDialog(EDataTarget* target, ETableRead* reader);
