// XLSX output through libxlsxwriter, which writes its archive to a file named when the
// workbook is made. That file is a temporary one: in the target's folder when the
// output unit names a file, and renamed over it only when the library reports the
// archive whole; otherwise its bytes go out through the unit (a memory unit, or a file
// the unit holds open through the checked save). A failure is reported, never taken
// for success, and the old file stays as it was. Texts go out without what the writers
// leave out: the library would write control characters as _xHHHH_ escapes.
#include "interchange/CopyXLSX.h"

#include "base/Errors.h"
#include "base/Files.h"
#include "base/Missing.h"
#include "interchange/RecordBytes.h"

#include <xlsxwriter.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

constexpr long WarningTooLarge = 1848;
constexpr long ErrorNotWritten = 1854;
constexpr long ErrorRename = 1835;
constexpr const char* SheetName = "Sheet1";

// The folder of a path, or the system's temporary folder for none.
std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (!path.empty() && slash != std::string::npos) return slash == 0 ? "/" : path.substr(0, slash);
    if (!path.empty()) return ".";
    return TemporaryFolder();
}

} // namespace

struct CopyXLSX::CONTENT {
    lxw_workbook* workbook = nullptr;
    lxw_worksheet* sheet = nullptr;
    std::string temporary;
    long row = -1;
    long column = 0;
    bool rowOpen = false;
    bool warned = false;

    ~CONTENT() {
        if (workbook) lxw_workbook_free(workbook);
        if (!temporary.empty()) unlink(temporary.c_str());
    }
    // The position of the next cell of the row, FALSE when the sheet cannot hold it.
    bool Next(lxw_row_t& r, lxw_col_t& c) {
        if (!sheet) return false;
        if (!rowOpen) {
            ++row;
            column = 0;
            rowOpen = true;
        }
        long at = column++;
        if (row >= LXW_ROW_MAX || at >= LXW_COL_MAX) {
            if (!warned) warn(WarningTooLarge, row >= LXW_ROW_MAX ? row + 1 : at + 1);
            warned = true;
            return false;
        }
        r = static_cast<lxw_row_t>(row);
        c = static_cast<lxw_col_t>(at);
        return true;
    }
    void Check(lxw_error result) {
        if (result != LXW_NO_ERROR) error(ErrorNotWritten, lxw_strerror(result));
    }
};

CopyXLSX::CopyXLSX() : content(std::make_unique<CONTENT>()) {}

CopyXLSX::~CopyXLSX() = default;

void CopyXLSX::Begin(long, long) {
    CONTENT& c = *content;
    std::string pattern = FolderOf(output ? output->FileName() : "") + "/.zelvo-export-XXXXXX.xlsx";
    int made = mkstemps(pattern.data(), 5);
    if (made < 0) error(ErrorNotWritten, "no temporary file can be made beside it");
    close(made);
    c.temporary = pattern;
    c.workbook = workbook_new(c.temporary.c_str());
    if (!c.workbook) error(ErrorNotWritten, "the workbook cannot be made");
    c.sheet = workbook_add_worksheet(c.workbook, SheetName);
    if (!c.sheet) error(ErrorNotWritten, "the worksheet cannot be made");
}

void CopyXLSX::StartRow(long) {
    ++content->row;
    content->column = 0;
    content->rowOpen = true;
}

void CopyXLSX::EndRow(long) {
    content->rowOpen = false;
}

void CopyXLSX::InsertString(long, long, const char* text) {
    lxw_row_t r;
    lxw_col_t c;
    if (content->Next(r, c))
        content->Check(
            worksheet_write_string(content->sheet, r, c, WrittenText(text ? text : "").c_str(), nullptr));
}

void CopyXLSX::InsertReal(long row, long column, double value, const char*) {
    if (!valid(value)) {
        InsertBlank(row, column);
        return;
    }
    lxw_row_t r;
    lxw_col_t c;
    if (content->Next(r, c)) content->Check(worksheet_write_number(content->sheet, r, c, value, nullptr));
}

void CopyXLSX::InsertInteger(long, long, long value) {
    lxw_row_t r;
    lxw_col_t c;
    // A number cell holds every integer up to 2^53 exactly; none is cut to 32 bits.
    if (content->Next(r, c))
        content->Check(worksheet_write_number(content->sheet, r, c, static_cast<double>(value), nullptr));
}

void CopyXLSX::InsertBlank(long, long) {
    lxw_row_t r;
    lxw_col_t c;
    content->Next(r, c);
}

void CopyXLSX::InsertNA(long row, long column) {
    InsertBlank(row, column);
}

void CopyXLSX::End() {
    CONTENT& c = *content;
    if (!c.workbook) return;
    lxw_error result = workbook_close(c.workbook);
    c.workbook = nullptr;
    c.Check(result);
    UNIT* acting = output ? output->Acting() : nullptr;
    bool namedOnly =
        acting && !acting->file && acting->binaryOutput == FileBinaryOutput && output->FileName()[0];
    if (namedOnly) {
        if (std::rename(c.temporary.c_str(), output->FileName()) != 0)
            error(ErrorRename, c.temporary.c_str(), output->FileName());
        c.temporary.clear();
        return;
    }
    std::ifstream in(c.temporary, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) error(ErrorNotWritten, "the temporary file cannot be read back");
    RecordBytes out;
    out.Append(bytes.data(), bytes.size());
    WriteRecordBytes(output, out);
}
