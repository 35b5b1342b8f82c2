// The clipboard: the representations of one copy travel together, formats without a
// desktop type are refused, and text read back has no terminator.
#include "shell/EApplication.h"
#include "shell/EClipboard.h"
#include "shell/EDocument.h"
#include "base/EMemoryHandle.h"
#include "support/ApplicationArguments.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps the code of each notice the application sends itself, so a test can compare the whole
// list. The base class is not called, so a notice goes no further than this list.
class NoticeApplication : public EApplication {
  public:
    NoticeApplication() : EApplication("Test", applicationArgc, applicationArgv) {}
    void SendSpecialMessage(long code, void*) override { notices.push_back(code); }
    std::vector<long> notices;
};

} // namespace

TEST(ClipboardTest, ACopyOfATablePlacesItsTextAndWorksheetTogether) {
    NoticeApplication app;
    ASSERT_TRUE(app.ClipboardOpen(1));
    const char text[] = "Name\tRating\r\nSmith John\t1800\r\n";
    // The fourth byte is itself zero, so the length has to be passed as 4; counting up to a zero
    // would give 3.
    const char sheet[] = "\x09\x08\x06\x00";
    EXPECT_TRUE(app.ClipboardPutText(text, static_cast<long>(sizeof text - 1)));
    // Refused formats are offered between the text and the worksheet, so a refusal that spoiled
    // the open copy would show in the checks after the close.
    EXPECT_FALSE(app.ClipboardPutData(ClipDIF, "TABLE", 5));
    EXPECT_FALSE(app.ClipboardPutData(ClipCSV, "a,b", 3));
    EXPECT_FALSE(app.ClipboardPutData(ClipWKS, "\0\0", 2));
    EXPECT_TRUE(app.ClipboardPutData(ClipXLS, sheet, 4));
    EXPECT_FALSE(app.ClipboardPutData(ClipXML, "<x/>", 4));
    EXPECT_FALSE(app.ClipboardPutData(13, "x", 1));
    EXPECT_TRUE(app.ClipboardClose());

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    QStringList formats = data->formats();
    EXPECT_TRUE(formats.contains(QStringLiteral("text/plain")));
    EXPECT_TRUE(formats.contains(QStringLiteral("application/vnd.ms-excel")));
    // The filter matches part of a name in either case, so a format merely containing "dif" would
    // fail here.
    EXPECT_EQ(formats.filter(QStringLiteral("dif"), Qt::CaseInsensitive).size(), 0);
    EXPECT_EQ(data->text(), QString::fromUtf8(text));
    EXPECT_EQ(data->data(QStringLiteral("application/vnd.ms-excel")), QByteArray(sheet, 4));
    EXPECT_EQ(app.notices, (std::vector<long>{1026})) << "only a placed typed format is announced";

    // The suffix on 13L is needed because the elements of a braced list in a range-for must share
    // one type.
    for (CLIPFMT untyped : {ClipNone, ClipWKS, ClipDIF, ClipCSV, ClipXML, ClipClassicText, 13L})
        EXPECT_FALSE(app.ClipboardCheckTypes(untyped)) << untyped;
    EXPECT_TRUE(app.ClipboardCheckTypes(ClipXLS));
}

TEST(ClipboardTest, TextCopiedByAnotherProgramReadsBackWithoutATerminator) {
    NoticeApplication app;
    QGuiApplication::clipboard()->setText(QStringLiteral("Müller\t2100"));
    ASSERT_TRUE(app.ClipboardCheckTypes(ClipText));
    ETempHandle handle(1);
    ASSERT_TRUE(app.ClipboardGetText(&handle));
    // The text is 11 characters but 12 bytes in UTF-8, so the expected count is 12; a terminator
    // would make it 13.
    std::string expected = "M\xC3\xBCller\t2100";
    ASSERT_EQ(handle.Count(), static_cast<long>(expected.size()));
    // The length is passed because no zero byte marks the end of the data.
    EXPECT_EQ(std::string(static_cast<const char*>(handle.Data()), static_cast<size_t>(handle.Count())),
              expected);
    EXPECT_FALSE(app.ClipboardGetData(ClipDIF, &handle));
}
