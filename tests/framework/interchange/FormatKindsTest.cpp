// Format kinds: every kind's reader and writer entry, the names readers answer, the
// kinds the commands offer, file typing and format keywords.
#include "interchange/ESeriesCopy.h"
#include "interchange/ESeriesRead.h"
#include "interchange/ETableCopy.h"
#include "base/Errors.h"
#include "base/FileKinds.h"
#include "interchange/FormatKinds.h"
#include "framework/interchange/InterchangeFixture.h"
#include "framework/interchange/SeriesFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Asks the format tables and factories about kinds by number and compares the answers with lists
// written out here, so adding, dropping or renaming a kind means changing these lists too.
// GetReader and GetWriter results go straight into a unique_ptr, and dynamic_cast then tells
// whether a table or a series class came back. Calls that may raise a numbered error run inside
// RaisedBy, which turns the thrown code into a value to compare. Where a MessageRecorder is used
// it is created first, so that the message file is open before any kind is asked for.
TEST(FormatKinds, ReaderForEveryKind) {
    MessageRecorder messages;
    struct Case {
        int kind;
        const char* optionName; // null: no reader; "later": not in this version
        const char* longName;
    } cases[] = {
        {2, "PRN", "Labeled, Delimited Text"},
        {121, "PRN", "Labeled, Delimited Text"},
        {122, "PRN", "Labeled, Delimited Text"},
        {123, "PRN", "Labeled, Delimited Text"},
        {124, "DIF", "DIF (Data Interchange Format)"},
        {125, "XLS", "Excel spreadsheet"},
        {126, "XLSX", "Excel 2007 Spreadsheet"},
        {127, "WKS", "Lotus spreadsheet"},
        {128, "DBF", "dBase database"},
        {133, "WF1", "EViews workfile"},
        {134, "DTA", "Stata DTA"},
        {135, "SQL", "ODBC/SQL access"},
        {141, "FREE", "Free format"},
        {142, "BINARY", "Native Binary"},
        {143, "", "FORTRAN format"},
        {144, "MATLAB", "MATLAB .MAT"},
        {101, "VORN", "VORN Native Format"},
        {102, "PORTABLE", "Portable Time Series Format"},
        {103, "FAME", "FAME database"},
        {104, "CRSP", "CRSP Database"},
        {106, "CITIBASE", "Citibase/DRI/McGraw Hill"},
        {107, "HAVER", "Haver DLX Database"},
        {108, "FRED", "FRED on-line database"},
        {1, nullptr, nullptr},
        {105, nullptr, nullptr},
        {129, nullptr, nullptr},
        {130, nullptr, nullptr},
        {131, nullptr, nullptr},
        {132, nullptr, nullptr},
        {3, nullptr, nullptr},
        {100, nullptr, nullptr},
        {145, nullptr, nullptr},
        {301, nullptr, nullptr},
    };
    // A kind without a reader must be turned down quietly: no error raised, a null reader and null
    // names. The continue keeps such a row away from the checks below, which follow those
    // pointers.
    for (const Case& c : cases) {
        std::unique_ptr<EBaseRead> reader;
        long raised = RaisedBy([&] { reader.reset(GetReader(c.kind)); });
        if (!c.optionName) {
            EXPECT_EQ(raised, 0) << c.kind;
            EXPECT_EQ(reader, nullptr) << c.kind;
            EXPECT_EQ(ReaderNamesOf(c.kind), nullptr) << c.kind;
            continue;
        }
        // ASSERT rather than EXPECT, since the next line follows the pointer. A failure here ends
        // the whole test, so later kinds go unchecked until it is mended.
        ASSERT_NE(ReaderNamesOf(c.kind), nullptr) << c.kind;
        EXPECT_STREQ(ReaderNamesOf(c.kind)->longName, c.longName);
        ASSERT_NE(reader, nullptr) << c.kind;
        EXPECT_STREQ(reader->OptionName(), c.optionName);
        EXPECT_STREQ(reader->LongName(), c.longName);
        // The range alone decides the expected class: 103 must be a series reader, 125 a table
        // reader. Kind 105 lies inside the range but has no reader, so it has already left the
        // loop.
        bool series = c.kind >= 101 && c.kind <= 108;
        EXPECT_EQ(dynamic_cast<ESeriesRead*>(reader.get()) != nullptr, series)
            << c.kind << " a series reader";
        EXPECT_EQ(dynamic_cast<ETableRead*>(reader.get()) != nullptr, !series) << c.kind << " a table reader";
    }
}

TEST(FormatKinds, WriterForEveryKind) {
    MessageRecorder messages;
    // Reading and writing are separate abilities. Kinds 129, 130 and 131 have a writer here but no
    // reader in the test above, 105 likewise among the series, while 144 can be read and not
    // written.
    const std::vector<int> written = {121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 141, 142, 143};
    const std::vector<int> series = {101, 102, 103, 105};
    const std::vector<int> none = {1, 2, 100, 104, 106, 107, 108, 120, 132, 133, 140, 144, 301};
    for (int kind : written) {
        std::unique_ptr<EBaseCopy> writer(GetWriter(kind));
        // A dynamic_cast of null gives null, so this one check fails both for a missing writer and
        // for one of the wrong class.
        EXPECT_NE(dynamic_cast<ETableCopy*>(writer.get()), nullptr) << kind;
        EXPECT_TRUE(WriterAvailable(kind)) << kind;
    }
    for (int kind : series) {
        std::unique_ptr<EBaseCopy> writer(GetWriter(kind));
        EXPECT_NE(dynamic_cast<ESeriesCopy*>(writer.get()), nullptr) << kind;
    }
    for (int kind : none) {
        // The inner check wants a null writer, the outer one wants no error raised on the way to
        // it.
        EXPECT_EQ(RaisedBy([kind] { EXPECT_EQ(GetWriter(kind), nullptr) << kind; }), 0);
    }
}

// Each dialog's list comes from the places on the rows: it keeps the kinds and the order
// the dialogs have always offered, and offers only kinds it can read (the export: write).
TEST(FormatKinds, OfferedKindsComeFromTheRowsInTheirOrder) {
    struct Case {
        KINDOFFER offer;
        std::vector<long> offered;
    } cases[] = {
        {OfferExport, {122, 123, 129, 125, 126, 127, 131, 130, 128, 124}},
        {OfferDataOpen, {122, 123, 125, 126, 127, 128}},
        {OfferSeriesOpen, {122, 123, 125, 126, 127, 133, 134, 128}},
        {OfferTableImport, {122, 123, 126, 125, 127, 128}},
        {OfferRosterImport, {122, 123, 126, 125, 127}},
    };
    for (const Case& c : cases) {
        std::vector<long> kinds;
        // The list ends at a zero entry, so 0 can never be an offered kind and a list without its
        // zero would be read past its end.
        for (const long* kind = OfferedKinds(c.offer); *kind; ++kind)
            kinds.push_back(*kind);
        // Comparing vectors checks the order as well as the contents: 125 comes before 126 when
        // opening data, but after it in the table and roster imports.
        EXPECT_EQ(kinds, c.offered) << c.offer;
        for (long kind : kinds) {
            // The export list holds 129, 130 and 131, which have no reader, so it is checked
            // against the writers and the other lists against the readers.
            if (c.offer == OfferExport)
                EXPECT_TRUE(WriterAvailable(kind)) << kind;
            else
                EXPECT_NE(ReaderNamesOf(kind), nullptr) << kind;
        }
    }
}

TEST(FormatKinds, FileTypingAndKeywords) {
    MessageRecorder messages;
    // The rows fix how exact a match must be. File endings depend on case, as a.XLS gives 1 and
    // a.xls gives 125. Keywords do not, and may be cut short or run on: wks gives 127, fre gives
    // 141 and FREDX gives 108. A leading blank is not skipped, so " csv" raises the error.
    struct Case {
        const char* text;
        bool keyword; // else a file name
        long kind;    // 0: error 1843
    } cases[] = {
        {"a.XLS", false, 1}, {"a.xls", false, 125}, {"a.xml", false, 131}, {"players.dif", false, 124},
        {"wks", true, 127},  {"FREDX", true, 108},  {"(I5)", true, 143},   {" csv", true, 0},
        {"ABC", true, 0},    {"TSD", true, 123},    {"xlsx", true, 126},   {"fre", true, 141},
    };
    for (const Case& c : cases) {
        // Starting at -1 makes an unexpected error show up: the assignment is then skipped, and -1
        // matches no expected kind.
        long kind = -1;
        long raised = RaisedBy([&] { kind = c.keyword ? FormatClassify(c.text, 0) : FileQueryType(c.text); });
        if (c.kind == 0) {
            EXPECT_EQ(raised, 1843) << c.text;
        } else {
            EXPECT_EQ(kind, c.kind) << c.text;
        }
    }
    for (long kind : {101L, 125L, 126L, 127L, 128L, 131L, 142L, 144L})
        EXPECT_TRUE(FormatIsBinary(kind)) << kind;
    for (long kind : {2L, 121L, 122L, 123L, 124L, 129L, 130L, 143L})
        EXPECT_FALSE(FormatIsBinary(kind)) << kind;
}

TEST(FormatKinds, DatabaseKindsFindNothingToReadAndSaySo) {
    MessageRecorder messages;
    for (int kind : {103, 104, 107}) {
        std::unique_ptr<EBaseRead> reader(GetReader(kind));
        RecordingTarget target;
        // An answer of 1 with no series delivered is a refusal without a raised error; the reason
        // reaches the user only through the message, which carries the reader's own long name.
        EXPECT_EQ(reader->Process(&target), 1) << kind;
        EXPECT_TRUE(target.series.empty());
        EXPECT_EQ(messages.Last(), std::string("The file cannot be read as ") + reader->LongName() +
                                       ": this program has no access to such databases.");
    }
    READ odbc = ReadBytes(135, "SELECT 1");
    EXPECT_FALSE(odbc.accepted) << "its header fails";
    // Starting from -1 shows that the bounds are really set to 0 after a failed header, not merely
    // left alone.
    long rows = -1, columns = -1;
    odbc.reader->GetContentBounds(rows, columns);
    EXPECT_EQ(rows, 0);
    // A series copy into the FAME writer completes and writes nothing.
    VectorSource source({SOURCESERIES{"A", Periodic(4, 1990, 1), 1, {1, 2}, {}, true}});
    EXPECT_EQ(CopiedBytes(103, source), "");
}
