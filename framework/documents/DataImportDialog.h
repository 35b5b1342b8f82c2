// The data import dialog and its preview: after a file has been read, the person may
// choose another sheet of a workbook (which reads the table again), set the range of
// rows and columns to take, and look at the table as read in a grid before anything is
// imported.
#pragma once

#include "documents/DialogTable.h"
#include "shell/EDialog.h"
#include "documents/ETableSelect.h"

#include <memory>
#include <vector>

class ETableRead;
class SPREADREPORT;

// The dialog's settings: rows and columns from 0; the limits are counts (the row limit
// is the first row after the range).
struct IMPORTINFO {
    long unused = 0;
    long firstRow = 0;
    long firstColumn = 0;
    long rowLimit = 0;
    long columnLimit = 0;
};

// The grid of the preview: the reader's table as read, the cells outside the settings'
// range shown empty.
class DataPreviewTable : public DialogTable, public ETableRectSelect {
  public:
    DataPreviewTable(const IMPORTINFO* settings, ETableRead* reader);
    ~DataPreviewTable() override;

    void GetDimensions(long& rows, long& cols) override;
    CONTENTFLAG Content(long row, long col, char* text, CELLFORMAT& f) override;
    double HColumnWidth(long col) override;
    double HBorder(long col, char* text, JSTATE& j) override;
    double VBorder(long row, char* text, JSTATE& j) override;
    double VBorderWidth(long row) override;
    // The reader's table taken again, its columns measured, the grid scrolled home and
    // redrawn.
    void Refresh();
    // The reader's table taken again and its columns measured.
    void Reformat();

  private:
    const IMPORTINFO* settings;
    ETableRead* reader;
    SPREADREPORT* table = nullptr;
};

// The range part of an import dialog over a reader that has read its file: four fields
// (first row, first column, last row, last column, each with its stepper in the tag
// after it), the settings they hold and the preview grid that shows the table. The data
// import dialog and the series import dialog each have one.
class ImportRangeItems {
  public:
    struct TAGS {
        long firstRow, firstColumn, lastRow, lastColumn;
        long previewButton, previewGrid;
    };
    ImportRangeItems(EDialog& owner, ETableRead* reader, const TAGS& tags, long width, long previewHeight);
    ~ImportRangeItems();

    // The steppers set up, the first fields 0 (off where the reader cannot set its
    // position), the counts shown, the preview hidden.
    void Initialize();
    // The last row and column fields set to the table's counts.
    void ShowCounts();
    // A stepper clicked or a field left: TRUE when item is one of the range's. A shown
    // preview follows the range; a bad value hides it until it is mended.
    bool Command(long item);
    // Reads the four fields into the settings; FALSE after the field's message when one
    // holds a bad value. With redraw, a preview shown takes the new range.
    LOGICAL Read(LOGICAL redraw);
    void TogglePreview();
    // The reader read its table again (another sheet).
    void TableChanged();
    // The range as the reader takes it: a last row or column equal to its count is the
    // table's last; the first row is also the count of rows to skip.
    void HandToReader() const;
    const IMPORTINFO& Settings() const { return settings; }
    DataPreviewTable* Preview() const { return preview.get(); }
    LOGICAL Shown() const { return shown; }

  private:
    EDialog& dialog;
    ETableRead* reader;
    TAGS tags;
    long width;
    long previewHeight;
    IMPORTINFO settings;
    LOGICAL shown = FALSE;
    std::unique_ptr<DataPreviewTable> preview;
};

class DataImportDialogClass : public EDialog {
  public:
    // Item tags.
    enum : long {
        FirstRowField = 3,
        FirstRowStepper = 4,
        FirstColumnField = 6,
        FirstColumnStepper = 7,
        LastRowField = 9,
        LastRowStepper = 10,
        LastColumnField = 12,
        LastColumnStepper = 13,
        SheetLabel = 15,
        SheetMenu = 16,
        PreviewButton = 17,
        PreviewGrid = 18,
    };

    // The reader has read its file into its own table; it stays the caller's.
    explicit DataImportDialogClass(ETableRead* reader);
    ~DataImportDialogClass() override;

    void Initialize() override;
    long Command(long item, long, long) override;
    LOGICAL Verify() override { return ReadSettings(FALSE); }
    void OnAcceptance() override;
    // Reads the four fields into the settings; FALSE after the field's message when one
    // holds a bad value. With redraw, a preview shown takes the new range.
    LOGICAL ReadSettings(LOGICAL redraw) { return range.Read(redraw); }
    void SpreadPreviewToggle() { range.TogglePreview(); }
    void EnableSheetFields(LOGICAL on);
    void SheetPopupAddChoices();
    // The name of sheet index of the reader; FALSE past the last.
    static LOGICAL SheetEnumerate(long index, void* reader, char* name);

    const IMPORTINFO& Settings() const { return range.Settings(); }
    DataPreviewTable* Preview() const { return range.Preview(); }
    LOGICAL PreviewShown() const { return range.Shown(); }

  private:
    ETableRead* reader;
    ImportRangeItems range;
    long sheet = 0;
};

// Takes the range the reader was handed (its import range) from the reader's table into
// target at its top-left corner; the cells of target outside the range's cells stay.
void ImportReaderRange(ETableRead& reader, SPREADREPORT& target);
