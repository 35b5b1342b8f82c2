// Tables pasted from the clipboard: text is split only at tabs with quoted fields as
// RFC 4180 has them (quotes, tabs and line ends inside them), blanks stay in their
// cell, numbers come as written, UTF-8 and Windows-1252 text arrive as UTF-8, the
// program's own copy pastes back cell for cell, and a clipboard without a table, or with
// what is not text, gives no reader.
#include "interchange/ClipboardTable.h"
#include "shell/EClipboard.h"
#include "framework/interchange/InterchangeFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

void CopyText(EClipboard& clipboard, const std::string& text) {
    clipboard.ClipboardOpen(1);
    clipboard.ClipboardPutText(text.data(), static_cast<long>(text.size()));
    clipboard.ClipboardClose();
}

} // namespace

TEST(ClipboardTableTest, PastedTextIsSplitOnlyAtTabs) {
    struct Case {
        const char* what;
        std::string text;
        Rows cells;
    } cases[] = {
        {"the program's own copy, with CR LF line ends",
         "Name\tRating\tScore\r\nSmith John\t1800\t2.5\r\nLee Ann\t\t3\r\n",
         {{"t:Name", "t:Rating", "t:Score"}, {"t:Smith John", "t:1800", "t:2.5"}, {"t:Lee Ann", "-", "t:3"}}},
        {"quotes doubled inside a quoted field",
         "\"Say \"\"hi\"\"\"\t\"\"\"\"\n",
         {{"t:Say \"hi\"", "t:\""}}},
        {"a tab inside a quoted field", "\"Smith\tJohn\"\tx\n", {{"t:Smith\tJohn", "t:x"}}},
        {"line ends inside a quoted field",
         "\"Main St\r\nApt 4\"\t12\r\nnext\t13\r\n",
         {{"t:Main St\nApt 4", "t:12"}, {"t:next", "t:13"}}},
        {"commas and blanks belong to the field",
         "Lee, Ann\t 1 Main St \n",
         {{"t:Lee, Ann", "t: 1 Main St "}}},
        {"UTF-8",
         "M\xC3\xBCller\t\xC5\x81\xC3\xB3"
         "d\xC5\xBA\n",
         {{"t:M\xC3\xBCller", "t:\xC5\x81\xC3\xB3"
                              "d\xC5\xBA"}}},
        {"Windows-1252 from an older program",
         "M\xFCller\tRen\xE9\n",
         {{"t:M\xC3\xBCller", "t:Ren\xC3\xA9"}}},
        {"no line end after the last row", "a\tb", {{"t:a", "t:b"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EClipboard clipboard;
        CopyText(clipboard, c.text);
        std::unique_ptr<ETableRead> pasted = ClipboardTableReader(clipboard);
        ASSERT_NE(pasted, nullptr);
        EXPECT_EQ(Shown(*pasted->Table()), c.cells);
    }
    // A number comes as written, as an import reads it, and still reads as its number.
    EClipboard clipboard;
    CopyText(clipboard, "ID\r\n01234567\r\n");
    std::unique_ptr<ETableRead> pasted = ClipboardTableReader(clipboard);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(Shown(*pasted->Table(), 1, 0), "t:01234567");
    EXPECT_EQ(pasted->ReloadCell(1, 0), TokenInteger);
    EXPECT_EQ(pasted->CurrentNumber(), 1234567);
}

TEST(ClipboardTableTest, WithoutATableThereIsNoReader) {
    EClipboard clipboard;
    clipboard.ClipboardOpen(1);
    clipboard.ClipboardPutData(ClipXLS, "XLS", 3);
    clipboard.ClipboardClose();
    EXPECT_EQ(ClipboardTableReader(clipboard), nullptr) << "a worksheet alone is no form a paste reads";

    MessageRecorder messages;
    CopyText(clipboard, std::string("\x01\x02\x03\x04\x05\x06\x07", 7));
    EXPECT_EQ(ClipboardTableReader(clipboard), nullptr) << "what is not text is refused";
}
