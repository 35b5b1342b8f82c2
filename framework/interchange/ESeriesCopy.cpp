// The series copy: each series of the source handed whole to a series writer.
#include "interchange/ESeriesCopy.h"

#include "base/Errors.h"
#include "base/Services.h"
#include "base/Utf8.h"

namespace {

// Copies series from a source to a writer, one value at a time. Process drives the order a writer
// relies on: FileStart, then for each valid series its header, values and finish, and FileEnd
// last.
constexpr long WarningCannotCopy = 510;

} // namespace

void ESeriesCopy::AddUserComment(char* text, DATAVARIABLE* series) {
    // The count is also the index of the next free line, so further lines are dropped once the
    // comments are full.
    if (!text || series->commentCount >= SeriesCommentLines) return;
    CopyBounded(series->comment[series->commentCount++], SeriesCommentSize, text);
}

void ESeriesCopy::Process(ECopySource* source) {
    FileStart();
    const long n = source->NumberSeries();
    {
        WorkingScope working("Copying Data");
        BeginProgress(0, static_cast<double>(n));
        for (long i = 0; i < n; ++i) {
            AlterProgress(static_cast<double>(i));
            COPYINFO info;
            DATAVARIABLE series;
            source->SeriesInfo(i, &info, &series);
            if (!info.valid) {
                warn(WarningCannotCopy, series.name);
                // The writer sees nothing of such a series, not even a header.
                continue;
            }
            series.commentCount = 0;
            ProcessUserComments(source, i, info.userComments, &series);
            SeriesHeader(&info, &series);
            // Last is included; a range with last below first writes a header and finish without
            // values.
            for (long entry = info.first; entry <= info.last; ++entry) {
                source->LoadValue(i, &info, entry);
                SeriesData(&info);
            }
            SeriesFinish(&info);
        }
        EndProgress();
    }
    FileEnd();
}
