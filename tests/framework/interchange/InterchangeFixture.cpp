// The shared seams of the data-interchange tests.
#include "framework/interchange/InterchangeFixture.h"

#include "base/Errors.h"
#include "interchange/FormatKinds.h"

#include <cstdio>

// Hands readers their input and gathers what comes out in forms a test can compare. ReadBytes and
// ReadFileWith follow one path: make the reader for a kind, lend it a unit, set its options, run
// InputInit under RaisedBy, then take the unit away before it is destroyed, leaving the reader and
// its table to the caller. MessageRecorder works through a process-wide error function and one
// static list, so only one should live at a time.
MemoryInput::MemoryInput(const std::string& bytes) : handle(1) {
    handle.AddData(bytes.data(), static_cast<long>(bytes.size()));
    unit.SetData(&handle);
}

CapturedOutput::CapturedOutput() : unit("CAPTURE") {
    // The callback is given the address of this object's text, so the object must stay where it is
    // while its unit is in use.
    unit.SetIOProc(IOTextOutput, Collect, &text);
}

LOGICAL CapturedOutput::Collect(long message, void* info, char* line) {
    // Only finished lines with text are kept, appended exactly as they arrive. Other messages are
    // still answered TRUE.
    if (message == OutputLine && line) static_cast<std::string*>(info)->append(line);
    return TRUE;
}

std::string Shown(const SPREADREPORT& table, long row, long col) {
    SPRDCELL cell;
    if (!table.RetrieveCell(row, col, &cell)) return "-";
    switch (cell.type) {
    case SprdInteger:
        return "i:" + std::to_string(cell.value.integer);
    case SprdReal: {
        char text[64];
        // Fifteen digits hide binary rounding noise: 0.1 + 0.2 shows as r:0.3.
        std::snprintf(text, sizeof text, "r:%.15g", cell.value.real);
        return text;
    }
    case SprdText:
        return std::string("t:") + cell.value.text;
    case SprdEmpty:
        return "e";
    case SprdMissing:
        return "m";
    default:
        return "?";
    }
}

std::vector<std::vector<std::string>> Shown(const SPREADREPORT& table) {
    long rows = 0, cols = 0;
    // Rows and columns count from 0 up to the content bounds, so a table without content gives an
    // empty vector.
    table.GetContentBounds(rows, cols);
    std::vector<std::vector<std::string>> shown;
    for (long r = 0; r < rows; ++r) {
        shown.emplace_back();
        for (long c = 0; c < cols; ++c)
            shown.back().push_back(Shown(table, r, c));
    }
    return shown;
}

READ ReadBytes(long kind, const std::string& bytes, bool keepIntegers) {
    READ read;
    read.reader.reset(dynamic_cast<ETableRead*>(GetReader(static_cast<int>(kind))));
    // A kind with no reader, or with a series reader, ends here with a null reader, accepted false
    // and raised 0. Callers must check the reader before using it.
    if (!read.reader) return read;
    MemoryInput input(bytes);
    read.reader->SetUnit(input.Unit());
    read.reader->SetKeepIntegers(keepIntegers ? TRUE : FALSE);
    // When InputInit throws, the assignment never happens and accepted keeps its false; raised
    // then tells an error from a plain refusal.
    read.raised = RaisedBy([&] { read.accepted = read.reader->InputInit() != FALSE; });
    // The reader outlives this function but the input does not, so the pointer is cleared before
    // the unit goes.
    read.reader->SetUnit(nullptr);
    return read;
}

namespace {

READ ReadFileWith(long kind, const std::string& path, const char* sheet, bool asImported) {
    READ read;
    read.reader.reset(dynamic_cast<ETableRead*>(GetReader(static_cast<int>(kind))));
    if (!read.reader) return read;
    UNIT unit("Data Import");
    unit.SetFileName(path.c_str());
    // A failed open is reported with its path but does not stop the function, so InputInit still
    // runs on the unit.
    EXPECT_GT(unit.OpenFile(UnitBinary, kind), 0) << path;
    read.reader->SetUnit(&unit);
    read.reader->SetSheet(sheet);
    read.reader->SetKeepIntegers(asImported ? TRUE : FALSE);
    read.reader->SetKeepWritten(asImported ? TRUE : FALSE);
    read.raised = RaisedBy([&] { read.accepted = read.reader->InputInit() != FALSE; });
    read.reader->SetUnit(nullptr);
    return read;
}

} // namespace

READ ReadFileAs(long kind, const std::string& path, const char* sheet) {
    return ReadFileWith(kind, path, sheet, false);
}

READ ReadAsImported(long kind, const std::string& path) {
    return ReadFileWith(kind, path, nullptr, true);
}

std::vector<std::string> MessageRecorder::messages;

MessageRecorder::MessageRecorder() {
    errorOpenFile(ErrorMessageFileName);
    errorSetFunction(Record);
    // The list is static because Record is a plain function with no object to reach. Clearing it
    // here keeps messages of an earlier recorder out of this one.
    messages.clear();
}

MessageRecorder::~MessageRecorder() {
    // Recording stops for everyone, so a recorder nested in another would silence the outer one
    // when it ends.
    errorSetFunction(nullptr);
}

void MessageRecorder::Record(const char* text) {
    messages.emplace_back(text);
}
