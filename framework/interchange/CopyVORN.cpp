// Native series data files written through the record engine.
#include "interchange/CopyVORN.h"

#include "base/Errors.h"
#include "base/Files.h"
#include "base/Label.h"
#include "interchange/VORNCore.h"

#include <cstdio>

namespace {

// Builds the whole file through the record engine and only then copies it to the output unit.
// FileStart comes first, then SeriesHeader, SeriesData and SeriesFinish for each series in turn,
// and FileEnd last.
constexpr long ErrorWrite = 1808;

} // namespace

struct CopyVORN::CONTENT {
    VORNCore engine{TRUE};
    FILE* file = nullptr; // the engine's, closed with it
};

CopyVORN::CopyVORN() : content(std::make_unique<CONTENT>()) {}

CopyVORN::~CopyVORN() = default;

void CopyVORN::FileStart() {
    // A fresh engine for each file, so that nothing of an earlier one carries over.
    content = std::make_unique<CONTENT>();
    content->file = OpenTemporaryFile();
    if (!content->file) error(ErrorWrite);
    content->engine.NewFile(content->file, VORNVersion);
}

void CopyVORN::SeriesHeader(COPYINFO* info, DATAVARIABLE* series) {
    VORNCore& engine = content->engine;
    engine.DirectSetPosition(0);
    engine.SetWork(nullptr);
    engine.ValueInit();
    char name[LabelSize + 1];
    LabelToString(name, info->name);
    engine.DirectSetName(name);
    DATEINFO dates;
    DateBaseSetRelative(info->first, &info->dates, &dates);
    engine.DirectSetDate(dates);
    engine.DirectSetComments(series->commentCount, series->comment);
}

void CopyVORN::SeriesData(COPYINFO* info) {
    content->engine.ValuePut(info->value);
}

void CopyVORN::SeriesFinish(COPYINFO*) {
    content->engine.SeriesDone();
    content->engine.DirectSave();
}

void CopyVORN::FileEnd() {
    content->engine.BaseSave();
    FILE* file = content->file;
    // The copy starts at the first byte, and C requires a repositioning between writing a stream
    // and reading it.
    std::rewind(file);
    char buffer[VORNRecordSize];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        if (!output || !output->OutputBinary(buffer, n)) error(ErrorWrite);
    // fread returns 0 both at the end and on a failure; only ferror tells a cut-off copy from a
    // complete one.
    if (std::ferror(file)) error(ErrorWrite);
}
