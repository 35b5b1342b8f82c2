// Native series data files read through the record engine, from the unit's bytes.
#include "interchange/DataVORN.h"

#include "base/Errors.h"
#include "interchange/FormatKinds.h"
#include "interchange/InputBytes.h"
#include "base/Missing.h"
#include "interchange/VORNCore.h"
#include "base/Utf8.h"

#include <cstdio>
#include <string>

namespace {

constexpr long VORNKind = 101;
constexpr long ErrorNotNative = 1827;

} // namespace

// Members are destroyed in reverse order, so the engine goes first and the bytes last; keep bytes
// declared above engine.
struct DataVORN::CONTENT {
    std::string bytes; // outlives the engine's view of it
    VORNCore engine{TRUE};
};

DataVORN::DataVORN() : content(std::make_unique<CONTENT>()) {}

DataVORN::~DataVORN() = default;

const char* DataVORN::OptionName() {
    return ReaderNamesOf(VORNKind)->optionName;
}

const char* DataVORN::LongName() {
    return ReaderNamesOf(VORNKind)->longName;
}

LOGICAL DataVORN::Initialize() {
    content = std::make_unique<CONTENT>();
    content->bytes = UnitContents(input, LongName());
    // The stream reads straight from bytes, which must not change while the engine uses it. Empty
    // input gets no stream and ends in the same error as a file the engine refuses.
    FILE* file =
        content->bytes.empty() ? nullptr : fmemopen(content->bytes.data(), content->bytes.size(), "rb");
    if (!file || !content->engine.OldFile(file)) {
        if (file) std::fclose(file);
        error(ErrorNotNative);
    }
    seriesCount = content->engine.NumberSeries();
    content->engine.DirectRewind();
    return TRUE;
}

LOGICAL DataVORN::NextSeries(DATAVARIABLE* series) {
    VORNCore& engine = content->engine;
    // Moves the engine to the next directory record. SeriesHeader and NextColumn then work on that
    // record, so they must follow this call.
    if (!engine.DirectGetNext()) return FALSE;
    char name[VORNNameSize + 1];
    engine.DirectGetName(name);
    CopyBounded(series->name, sizeof series->name, name);
    series->range = RANGEINFO{1, engine.DirectGetPoints()};
    return TRUE;
}

LOGICAL DataVORN::SeriesHeader(DATAVARIABLE* series) {
    VORNCore& engine = content->engine;
    series->dates = engine.DirectGetDate();
    series->commentCount = engine.DirectGetComments(series->comment);
    // Readies the engine for ValueRead, so it has to run before the first NextColumn of the
    // series.
    engine.ValueInit();
    return TRUE;
}

// Never reports an end: the caller stops after the number of points NextSeries put in the range.
LOGICAL DataVORN::NextColumn() {
    currentNumber = content->engine.ValueRead();
    return TRUE;
}

TOKENTYPES DataVORN::ItemType() {
    return valid(currentNumber) ? TokenReal : TokenNA;
}
