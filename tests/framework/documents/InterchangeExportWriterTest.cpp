// The table writers as the export document's writers: which kinds have one, without a
// word to the user about the others, and a table written through one.
#include "documents/InterchangeExportWriter.h"
#include "framework/interchange/InterchangeFixture.h"

#include <gtest/gtest.h>

#include <string>

TEST(InterchangeExportWriter, KindsWithoutAWriterAnswerNoneQuietly) {
    // The recorder is made before the first lookup, so the check at the end covers the kinds with
    // a writer as well as those without.
    MessageRecorder messages;
    for (long kind : {121L, 122L, 123L, 124L, 125L, 126L, 127L, 128L, 129L, 130L, 131L})
        EXPECT_NE(InterchangeExportWriter(kind), nullptr) << kind;
    for (long kind : {1L, 301L}) {
        // Two checks in one: the inner expectation wants a null writer, the outer one wants
        // RaisedBy to give 0 for the same call, so a lookup that answered none by raising an error
        // would fail.
        EXPECT_EQ(RaisedBy([kind] { EXPECT_EQ(InterchangeExportWriter(kind), nullptr) << kind; }), 0);
    }
    EXPECT_TRUE(messages.Messages().empty()) << "asking which kinds can be written tells the user nothing";
}

TEST(InterchangeExportWriter, ATableWrittenThroughTheExportCalls) {
    std::unique_ptr<ExportWriter> writer = InterchangeExportWriter(123);
    ASSERT_NE(writer, nullptr);
    ETempHandle buffer(1);
    MEMORYUNIT unit;
    unit.SetData(&buffer);
    writer->SetUnit(&unit);
    // The row count includes the header: row 0 carries the three titles and row 1 the only line of
    // data.
    writer->Begin(2, 3);
    CELLFORMAT f;
    writer->StartColumnDescriptors();
    for (long c = 0; c < 3; ++c)
        writer->ColumnDescriptor(c, f);
    writer->EndColumnDescriptors();
    writer->StartRow(0);
    writer->Header(0, "Name", 6, 10, nullptr);
    writer->Header(1, "Rating", 6, 6, nullptr);
    writer->Header(2, "Score", 6, 5, nullptr);
    writer->EndRow(0);
    writer->StartRow(1);
    writer->InsertString(1, 0, "Smith John", JustifyLeft, 0, SpanOwnColumn);
    writer->InsertInteger(1, 1, 1500, JustifyRight, 0);
    writer->InsertReal(1, 2, 2.5, "2.5", JustifyDecimal, 0);
    writer->EndRow(1);
    writer->End();
    writer->Close();
    std::string text(static_cast<const char*>(buffer.Data()), static_cast<size_t>(buffer.Count()));
    // Cells are parted by tabs and every row ends in a carriage return and line feed, the last one
    // too. The integer 1500 is turned into digits, and the real appears as 2.5.
    EXPECT_EQ(text, "Name\tRating\tScore\r\nSmith John\t1500\t2.5\r\n");
}
