// The data import dialog over readers that have read their files, run through the
// scripted dialog hook: the sheets of a workbook offered and chosen (reading the table
// again), the items a format leaves off, the range and its bounds, the preview grid
// that shows the table as read and blanks what lies outside the range, the dialog kept
// on its screen with the preview shown, and what the dialog hands the reader.
// Renderings are written for a person to look at.
#include "base/ByteOrder.h"
#include "documents/DataImportDialog.h"
#include "shell/EApplication.h"
#include "interchange/ETableRead.h"
#include "interchange/FormatKinds.h"
#include "support/ScriptedAlerts.h"
#include "support/ScriptedDialogs.h"
#include "platform/PlatformDialog.h"
#include "tables/SpreadReport.h"
#include "support/ApplicationArguments.h"
#include "framework/platform/ViewEvents.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QScreen>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The low byte comes first, whatever the machine's own order: 0x0809 becomes the bytes 09 08. The
// cast keeps the low 16 bits.
std::string Le16(unsigned value) {
    char bytes[2];
    PackStruct2(bytes, PackLittle, static_cast<short>(value));
    return std::string(bytes, 2);
}

std::string Le32(uint32_t value) {
    char bytes[4];
    PackStruct4(bytes, PackLittle, static_cast<int>(value));
    return std::string(bytes, 4);
}

// A record is its number, the length of its body and the body, so an empty body still takes four
// bytes: number 0x000A gives 0A 00 00 00. The length has 16 bits, which limits a body to 65535
// bytes.
std::string Record(unsigned number, const std::string& body) {
    return Le16(number) + Le16(static_cast<unsigned>(body.size())) + body;
}

// The body is always 16 bytes, two words and twelve zeros. ThreeSheets passes type 0x0005 for the
// workbook's own part and 0x0010 for each worksheet.
std::string Bof8(unsigned type) {
    return Record(0x0809, Le16(0x0600) + Le16(type) + std::string(12, '\0'));
}

// The body is three words for row, column and cell format, a word for the text's length, one zero
// byte and the text itself. The text "P00" thus makes a body of 12 bytes. The zero byte marks text
// of one byte per character.
std::string Label(unsigned row, unsigned column, const std::string& text) {
    return Record(0x0204, Le16(row) + Le16(column) + Le16(0) + Le16(static_cast<unsigned>(text.size())) +
                              '\0' + text);
}

// An Excel workbook of three worksheets: "Players" (5 rows by 3 columns), "Teams" (3 by
// 2) and "Results" (2 by 4), every cell a text naming its sheet and place.
std::string ThreeSheets() {
    struct SHEET {
        const char* name;
        unsigned rows, columns;
    } sheets[] = {{"Players", 5, 3}, {"Teams", 3, 2}, {"Results", 2, 4}};
    // The workbook's opening part lists where each sheet starts, but those places depend on the
    // length of that part itself. It is therefore built twice: once with zero offsets to measure
    // it, and again with the true ones. Every offset takes four bytes, so both builds have the
    // same length and the measured start stays right.
    auto globals = [&](const std::vector<uint32_t>& offsets) {
        std::string records = Bof8(0x0005);
        // Each entry holds the sheet's offset, two zero bytes, the length of the name in one byte,
        // another zero byte and the name.
        for (size_t i = 0; i < 3; ++i)
            records += Record(0x0085, Le32(offsets[i]) + std::string(2, '\0') +
                                          static_cast<char>(std::string(sheets[i].name).size()) + '\0' +
                                          sheets[i].name);
        return records + Record(0x000A, "");
    };
    std::vector<uint32_t> offsets(3, 0);
    std::string bodies;
    size_t at = globals(offsets).size();
    for (size_t i = 0; i < 3; ++i) {
        // Offsets count from the start of the whole stream, so the length of the opening part is
        // added to what the earlier sheets take. It must be taken before this sheet's records are
        // appended.
        offsets[i] = static_cast<uint32_t>(at + bodies.size());
        bodies += Bof8(0x0010);
        // A cell's text is the sheet's first letter, then its row and column from 0: "P42" is row
        // 4, column 2 of Players, the last cell of that sheet. The checks below rely on this to
        // tell which sheet and cell they see.
        for (unsigned r = 0; r < sheets[i].rows; ++r)
            for (unsigned c = 0; c < sheets[i].columns; ++c)
                bodies +=
                    Label(r, c, std::string(1, sheets[i].name[0]) + std::to_string(r) + std::to_string(c));
        bodies += Record(0x000A, "");
    }
    return globals(offsets) + bodies;
}

// A reader of a kind that has read bytes from memory.
class ReadBytes {
  public:
    // The order matters: the bytes are in the handle before the unit is pointed at it, and the
    // reader has its unit before InputInit reads from it. The kind must be one whose reader is an
    // ETableRead, as the result of the cast is used at once.
    ReadBytes(long kind, const std::string& bytes) : data(1) {
        data.AddData(bytes.data(), static_cast<long>(bytes.size()));
        unit.SetData(&data);
        reader.reset(dynamic_cast<ETableRead*>(GetReader(static_cast<int>(kind))));
        reader->SetUnit(&unit);
        accepted = reader->InputInit() != FALSE;
    }
    ETableRead& Reader() { return *reader; }
    // The outcome of reading is kept here and not checked in the constructor, so each test asserts
    // it before it opens a dialog on the reader.
    bool accepted = false;

  private:
    // Members are destroyed in reverse order, so the reader goes before the unit it reads from,
    // and the unit before the data it points to. Keep them declared in this order.
    ELockedHandle data;
    MEMORYUNIT unit;
    std::unique_ptr<ETableRead> reader;
};

// The title of the button of a tag (ItemText answers a button's checked state).
std::string ButtonTitle(EDialog& d, long tag) {
    // A missing tag gives a text that names it, so a failed comparison shows which button was not
    // there.
    for (auto* button : DialogWidget(d.Window())->findChildren<QAbstractButton*>())
        if (button->property("tag").toLongLong() == tag) return button->text().toStdString();
    return "(no button " + std::to_string(tag) + ")";
}

// Row and column count from 0 in the table as read, and a cell outside the range comes back as an
// empty text. The cell's format is filled in too, but dropped.
std::string PreviewText(DataPreviewTable* preview, long row, long col) {
    char text[TableTextSize];
    CELLFORMAT f;
    preview->Content(row, col, text, f);
    return text;
}

// The test framework makes a new fixture for each test, so every test has its own application,
// with its frame shown before the dialog opens.
class DataImportDialogTest : public testing::Test {
  protected:
    void SetUp() override { app.Host().ShowFrame(); }
    EApplication app{"Test", applicationArgc, applicationArgv};
};

} // namespace

TEST_F(DataImportDialogTest, AWorkbookOffersItsSheetsAndAChosenOneIsReadAgain) {
    ReadBytes read(125, ThreeSheets());
    ASSERT_TRUE(read.accepted);
    ScriptedDialogs dialogs;
    // The script is only recorded here. Its steps run in order inside Process at the end of the
    // test, so a check in a Then sees the dialog as the steps before it left it.
    dialogs.Expect("DataImportDialog")
        .Then([](EDialog& d) {
            // The items start at the whole first sheet: first row and column 0, and the counts 5
            // and 3 of Players.
            EXPECT_EQ(d.ItemText(3), "0");
            EXPECT_EQ(d.ItemText(6), "0");
            EXPECT_EQ(d.ItemText(9), "5");
            EXPECT_EQ(d.ItemText(12), "3");
            EXPECT_TRUE(d.IsEnabled(16));
            EXPECT_TRUE(d.IsEnabled(3)) << "a workbook's first row can be set";
            ASSERT_EQ(d.PopupBoxCount(16), 3);
            EXPECT_EQ(d.PopupBoxRead(16), 0);
            EXPECT_FALSE(d.IsVisible(18));
            EXPECT_EQ(ButtonTitle(d, 17), "Show Preview");
        })
        .Press(17)
        .Then([&](EDialog& d) {
            // The hook hands over a plain EDialog. The cast down holds because the dialog run by
            // this test is the DataImportDialogClass created below the script.
            auto& dialog = static_cast<DataImportDialogClass&>(d);
            EXPECT_TRUE(d.IsVisible(18));
            EXPECT_EQ(ButtonTitle(d, 17), "Hide Preview");
            ASSERT_NE(dialog.Preview(), nullptr);
            EXPECT_EQ(PreviewText(dialog.Preview(), 4, 2), "P42");
            // Pending layout and paint events are worked off first, so that the picture shows the
            // preview in its final place.
            QApplication::processEvents();
            EXPECT_TRUE(DialogWidget(d.Window())
                            ->grab()
                            .save(QString::fromStdString(OutputPath("DataImportDialog-preview.png"))));
        })
        .Choose(16, 1)
        .Then([&](EDialog& d) {
            auto& dialog = static_cast<DataImportDialogClass&>(d);
            EXPECT_EQ(d.ItemText(9), "3") << "the second sheet's rows";
            EXPECT_EQ(d.ItemText(12), "2");
            EXPECT_EQ(PreviewText(dialog.Preview(), 2, 1), "T21") << "the shown preview refreshed";
            long rows = 0, cols = 0;
            // The reader is asked directly, which shows that choosing a sheet read the table again
            // and did not merely change the numbers in the items.
            read.Reader().GetContentBounds(rows, cols);
            EXPECT_EQ(rows, 3);
        })
        .Choose(16, 2)
        .Press(17)
        .Then([](EDialog& d) {
            EXPECT_FALSE(d.IsVisible(18)) << "the preview hidden again";
            EXPECT_EQ(ButtonTitle(d, 17), "Show Preview");
            QDialog* dialog = DialogWidget(d.Window());
            // Opening the preview made the dialog taller, so hiding it has to bring the height
            // back to the least its layout asks for.
            EXPECT_EQ(dialog->height(), dialog->minimumSizeHint().height())
                << "no empty band above the buttons";
            QApplication::processEvents();
            EXPECT_TRUE(
                dialog->grab().save(QString::fromStdString(OutputPath("DataImportDialog-hidden.png"))));
        })
        .Press(1);
    DataImportDialogClass dialog(&read.Reader());
    EXPECT_EQ(dialog.Process(), 1);
    // The last choice in the script was index 2, the third sheet, and the reader must still hold
    // it after the dialog has closed.
    EXPECT_TRUE(read.Reader().UseSheet("Results")) << "a sheet after the first is asked for by name";
    long firstRow = -1, firstColumn = -1, lastRow = 0, lastColumn = 0;
    read.Reader().GetImportRange(firstRow, firstColumn, lastRow, lastColumn);
    // The last row and column were left at the sheet's full counts, and these are handed on as
    // SprdLastIndex and not as the numbers shown.
    EXPECT_EQ(lastRow, SprdLastIndex);
    EXPECT_EQ(lastColumn, SprdLastIndex);
}

TEST_F(DataImportDialogTest, TheRangeBlanksThePreviewAndIsHandedToTheReader) {
    ReadBytes read(125, ThreeSheets());
    // Two alerts are queued because the one bad value is objected to twice. Both come from the 6
    // typed as the last row of a table of five rows.
    ScriptedAlerts alerts;
    alerts.ExpectAlert(); // the bad last row, typed while the preview shows
    alerts.ExpectAlert(); // and again at OK
    ScriptedDialogs dialogs;
    dialogs.Expect("DataImportDialog")
        .Press(17)
        .Type(3, "2")
        .Then([&](EDialog& d) {
            // The first row is now 2, counted from 0, so rows 0 and 1 are blank and row 2 is the
            // first one shown.
            auto& dialog = static_cast<DataImportDialogClass&>(d);
            EXPECT_EQ(PreviewText(dialog.Preview(), 0, 0), "") << "rows before the first are blank";
            EXPECT_EQ(PreviewText(dialog.Preview(), 1, 2), "");
            EXPECT_EQ(PreviewText(dialog.Preview(), 2, 0), "P20");
            SPRDCELL cell;
            EXPECT_TRUE(read.Reader().Table()->RetrieveCell(0, 0, &cell)) << "the table itself is unchanged";
        })
        .Step(13, -1)
        .Then([&](EDialog& d) {
            // A step of -1 on item 13 lowers the last column in item 12 from 3 to 2. The value is
            // a count, so columns 0 and 1 remain and column 2 goes blank.
            EXPECT_EQ(d.ItemText(12), "2");
            auto& dialog = static_cast<DataImportDialogClass&>(d);
            EXPECT_EQ(PreviewText(dialog.Preview(), 2, 2), "") << "columns past the last are blank";
            EXPECT_EQ(dialog.Settings().columnLimit, 2);
        })
        .Type(9, "6")
        .Press(1)
        .Then([](EDialog& d) { EXPECT_TRUE(d.Running()) << "a row past the table keeps the dialog open"; })
        .Type(9, "5")
        .Press(1);
    // Process answers 1 although OK was pressed twice: the first press is refused for the 6, and
    // the second goes through once the row is 5 again.
    DataImportDialogClass dialog(&read.Reader());
    EXPECT_EQ(dialog.Process(), 1);
    EXPECT_EQ(alerts.Last(), "Value is too Large");
    long firstRow = -1, firstColumn = -1, lastRow = 0, lastColumn = 0;
    read.Reader().GetImportRange(firstRow, firstColumn, lastRow, lastColumn);
    // The first row is handed over as typed, counted from 0, so the same number 2 is also how many
    // rows SkipRows leaves out.
    EXPECT_EQ(firstRow, 2);
    EXPECT_EQ(firstColumn, 0);
    EXPECT_EQ(lastRow, SprdLastIndex) << "the last row equal to the count is the table's last";
    EXPECT_EQ(lastColumn, 1) << "a last column below the count is that count less one";
    EXPECT_EQ(read.Reader().SkipRows(), 2);
    EXPECT_FALSE(read.Reader().UseSheet("Players")) << "the first sheet needs no name";

    // The range taken into a table: rows 2 to 4, columns 0 and 1, at its corner.
    SPREADREPORT_PERM target;
    ImportReaderRange(read.Reader(), target);
    long rows = 0, cols = 0;
    target.GetContentBounds(rows, cols);
    // Source rows 2 to 4 make three rows and columns 0 and 1 make two. The range moves to the
    // target's corner, so target row 0 is source row 2, "P20", and target cell (2, 1) is source
    // cell (4, 1), "P41".
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(cols, 2);
    SPRDCELL cell;
    ASSERT_TRUE(target.RetrieveCell(0, 0, &cell));
    EXPECT_STREQ(cell.value.text, "P20");
    ASSERT_TRUE(target.RetrieveCell(2, 1, &cell));
    EXPECT_STREQ(cell.value.text, "P41");
}

TEST_F(DataImportDialogTest, FormatsWithoutSheetsOrPositionsLeaveThoseItemsOff) {
    ReadBytes text(122, "Name,Rating\nLee,1800\n");
    // A dBase file with one text field and one record. The header length of 65 is 32 bytes of file
    // header, 32 for the field and the closing 0x0D. The record length of 6 is the leading mark
    // byte and the five characters of "Smith". Literals with zeros inside are given their length,
    // as they would otherwise end at the first zero.
    std::string dbf = std::string("\x03\x7C\x05\x11", 4) + Le32(1) + Le16(65) + Le16(6) +
                      std::string(20, '\0') + std::string("NAME\0\0\0\0\0\0\0C\0\0\0\0\x05", 17) +
                      std::string(15, '\0') + "\x0D" + " Smith\x1A";
    ReadBytes base(128, dbf);
    ASSERT_TRUE(text.accepted);
    ASSERT_TRUE(base.accepted);
    ScriptedDialogs dialogs;
    dialogs.Expect("DataImportDialog")
        .Then([](EDialog& d) {
            EXPECT_FALSE(d.IsEnabled(15));
            EXPECT_FALSE(d.IsEnabled(16)) << "delimited text has no sheets";
            EXPECT_TRUE(d.IsEnabled(3));
            EXPECT_TRUE(d.IsEnabled(7));
            QDialog* dialog = DialogWidget(d.Window());
            QApplication::processEvents();
            EXPECT_TRUE(dialog->grab().save(QString::fromStdString(OutputPath("DataImportDialog.png"))));
        })
        .Press(2);
    // Both scripts are for a dialog of the same name and are used in the order given: the first
    // for the text file, the second for the dBase file.
    dialogs.Expect("DataImportDialog")
        .Then([](EDialog& d) {
            for (long item : {3L, 4L, 6L, 7L})
                EXPECT_FALSE(d.IsEnabled(item)) << "a dBase file starts at its first record: " << item;
            EXPECT_TRUE(d.IsEnabled(9));
            // The file holds a single record, yet the row count offered is 2.
            EXPECT_EQ(d.ItemText(9), "2");
        })
        .Press(1);
    DataImportDialogClass first(&text.Reader());
    // Button 2 ends the dialog with the answer 0 and button 1 with 1, which is how the two runs
    // are told apart.
    EXPECT_EQ(first.Process(), 0);
    DataImportDialogClass second(&base.Reader());
    EXPECT_EQ(second.Process(), 1);
}

TEST_F(DataImportDialogTest, ThePreviewShowsTheRangeTypedAndTheDialogStaysOnItsScreen) {
    // A player list as a director imports it: a heading row, then forty players.
    std::string csv = "Name,ID,Rating,State,Team\n";
    // Each name holds a comma and so is quoted in the text, which keeps "Nakamura 1, Alex" one
    // field and the columns in step with the heading. The first player gets 12000100 and 2750; the
    // fortieth is "Shankland 40, Alex" with 2750 - 13 * 39 = 2243.
    const char* surnames[] = {"Nakamura", "Caruana", "Aronian", "Dominguez", "Shankland"};
    for (int i = 0; i < 40; ++i)
        csv += "\"" + std::string(surnames[i % 5]) + " " + std::to_string(i + 1) + ", Alex\"," +
               std::to_string(12000100 + i) + "," + std::to_string(2750 - 13 * i) + ",CA,SFB\n";
    ReadBytes read(122, csv);
    ASSERT_TRUE(read.accepted);
    ScriptedDialogs dialogs;
    dialogs.Expect("DataImportDialog")
        .Type(3, "1")
        .Press(17)
        .Then([](EDialog& d) {
            auto& import = static_cast<DataImportDialogClass&>(d);
            // Row 0 is the heading line and lies above the first row of 1, so it is blank, while
            // the first player keeps row 1 and does not move up.
            EXPECT_EQ(PreviewText(import.Preview(), 0, 0), "") << "the heading, above the first row typed";
            EXPECT_EQ(PreviewText(import.Preview(), 1, 0), "Nakamura 1, Alex");
            QDialog* dialog = DialogWidget(d.Window());
            // Showing the preview resizes the dialog, so waiting events are handled before
            // anything is measured.
            QApplication::processEvents();
            QRect screen = dialog->screen()->availableGeometry();
            // The frame's geometry is used because it includes the title bar, and the screen's
            // available area because it leaves out what the desktop keeps for itself.
            EXPECT_TRUE(screen.contains(dialog->frameGeometry())) << "the dialog runs off its screen";
            for (auto* button : dialog->findChildren<QAbstractButton*>()) {
                long tag = button->property("tag").toLongLong();
                if (tag != 1 && tag != 2) continue;
                // A button's own geometry is relative to its parent, so its corner is mapped to
                // the screen before it can be compared with the screen's area.
                QRect shown(button->mapToGlobal(QPoint(0, 0)), button->size());
                EXPECT_TRUE(screen.contains(shown)) << button->text().toStdString() << " is off the screen";
            }
            // The folder is made first because saving a picture does not create one. mkpath also
            // succeeds when the folder is already there.
            QDir().mkpath(QStringLiteral(ZELVO_TEST_RESOURCES "/../dialog-pngs"));
            EXPECT_TRUE(dialog->grab().save(
                QStringLiteral(ZELVO_TEST_RESOURCES "/../dialog-pngs/DataImportDialog-shown.png")));
        })
        .Press(2);
    DataImportDialogClass dialog(&read.Reader());
    EXPECT_EQ(dialog.Process(), 0);
}
