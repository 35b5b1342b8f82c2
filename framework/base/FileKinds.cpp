// The file-kind, dialog-group, keyword and format-property tables and their look-ups.
#include "base/FileKinds.h"

#include "base/CharString.h"
#include "base/Errors.h"

#include <cstring>

// Raised when a format keyword names no format.
inline constexpr long ErrorUnknownFormat = 1843;

// Row order matters, because FileQueryType stops at the first matching extension: "xml" gives 131
// rather than 132, and "ps" gives 202 rather than 203. Panels also store row indexes. A new row
// needs FileLookupRows raised with it; raising the count alone leaves a zeroed row whose null
// extension would reach strcmp.
const FILETYPEINFO FileLookup[FileLookupRows] = {
    {1, "Any Files", "", "*"},
    {2, "Text Files", "TEXT", "*"},
    {3, "Program Files (VPF)", "TEXT", "vpf"},
    {5, "Program Files (PRG)", "TEXT", "prg"},
    {4, "Source Files", "TEXT", "src"},
    {142, "Binary Files", "", "*"},
    {101, "VORN Data Files", "VNDF", "vrn"},
    {102, "VORN Portable Text", "TEXT", "*"},
    {127, "Lotus Files", "WKS ", "w??"},
    {122, "Comma Delimited", "TEXT", "*"},
    {123, "Tab Delimited", "TEXT", "*"},
    {128, "dBase Files", "", "dbf"},
    {124, "DIF Files", "TEXT", "dif"},
    {125, "Excel Files", "XLBN", "xls"},
    {126, "Excel 2007 Workbooks", "XLSX", "xlsx"},
    {129, "HTML Files", "HTML", "htm"},
    {121, "PRN Files", "TEXT", "prn"},
    {133, "EViews Workfile", "", "wf1"},
    {134, "Stata Files", "", "dta"},
    {130, "TEX Files", "TEXT", "tex"},
    {131, "XML Spreadsheet Files", "XML ", "xml"},
    {132, "XML Data Files", "XML ", "xml"},
    {201, "VORN Graphics", "VNGR", "vgf"},
    {202, "PostScript-Landscape", "EPSF", "ps"},
    {203, "PostScript-Portrait", "EPSF", "ps"},
    {208, "PICT Graphics", "PICT", "pict"},
    {209, "PDF", "PDF ", "pdf"},
    {301, "Zelvo Tournament", "ZPTO", "pto"},
    {302, "Zelvo Master Player", "ZPPL", "ppl"},
    {303, "Zelvo Team", "ZPTL", "ptl"},
    {306, "Zelvo Preference", "ZPRF", "prf"},
    {144, "Matlab native", "", "mat"},
};

// A kind with no row here, such as 123, gets only the any-files entry from FileTypes. The last
// three rows fold 143, 141 and 102 into the plain text entry.
const FILETYPEGROUP FileTypeLookup[FileTypeLookupRows] = {
    {142, 142}, {122, 122}, {128, 128}, {124, 124}, {134, 134}, {129, 129},
    {144, 144}, {121, 121}, {101, 101}, {130, 130}, {133, 133}, {127, 127},
    {125, 125}, {126, 126}, {143, 2},   {141, 2},   {102, 2},
};

// Read only by FDTypeIsBinary. FormatIsBinary goes by FormatSpecs instead, so a change to one
// table does not carry over to the other.
const long FDTTextTypes[FDTTextTypeCount] = {2,   3,   4,   122, 123, 124, 129, 121,
                                             202, 203, 204, 205, 304, 306, 130};

// Several keywords can share a kind (WKS, WK1, WK3, WK4 and WRK all give 127), so a kind does not
// lead back to one keyword. The blank keyword trims to an empty string and so catches a keyword
// whose examined characters are all blanks.
const FORMATKEYWORD FormatLookup[FormatLookupRows] = {
    {"BIN", 142},  {"CDF", 122}, {"CIT", 106}, {"CRS", 104}, {"DBF", 128},  {"DIF", 124}, {"DRI", 106},
    {"DTA", 134},  {"EXC", 125}, {"FAM", 103}, {"FRE", 141}, {"FRED", 108}, {"HAV", 107}, {"HTM", 129},
    {"MAT", 144},  {"ODB", 135}, {"POR", 102}, {"PRN", 121}, {"VRN", 101},  {"TEX", 130}, {"TSD", 123},
    {"WF1", 133},  {"WKS", 127}, {"WK1", 127}, {"WK3", 127}, {"WK4", 127},  {"WRK", 127}, {"XLS", 125},
    {"XLSX", 126}, {"XML", 131}, {"   ", 143},
};

// The first word is read bit by bit: 0x27 for kind 124 is 0x20 + 4 + 2 + 1, so it can be written,
// goes through a unit and is barred as input. 0x45 for kind 103 has 0x40 but not 2: a non-standard
// open and no writing.
const FORMATSPECROW FormatSpecs[FormatSpecRows] = {
    {142, 0x7, 0x4, 0x3},    {122, 0x7, 0x20, 0x7F},  {106, 0x9, 0x24, 0x0},  {104, 0x9, 0x4, 0x0},
    {128, 0x7, 0x24, 0x1},   {124, 0x27, 0x20, 0x33}, {134, 0x5, 0x24, 0x1},  {103, 0x45, 0x4, 0x0},
    {108, 0x49, 0x24, 0x0},  {143, 0x7, 0x0, 0x7F},   {141, 0x7, 0x0, 0x7F},  {107, 0x9, 0x24, 0x0},
    {129, 0x6, 0x20, 0x3},   {144, 0x7, 0x24, 0x23},  {135, 0x9, 0x24, 0x3},  {102, 0x27, 0x0, 0x0},
    {121, 0x27, 0x20, 0x7F}, {101, 0x7, 0x24, 0x0},   {123, 0x7, 0x0, 0x7F},  {130, 0x6, 0x20, 0x3},
    {133, 0x5, 0x24, 0x1},   {127, 0x7, 0x24, 0x33},  {125, 0x7, 0x24, 0x33}, {126, 0x5, 0x24, 0x33},
    {131, 0x6, 0x24, 0x33},
};

namespace {

// The first n characters of a keyword without surrounding blanks, upper-cased.
void KeywordPart(const char* keyword, long n, char* out, size_t size) {
    // Eight bytes are enough because the callers pass n as 3 or 4; a larger n needs larger buffers
    // here and in the callers.
    char trimmed[8];
    CharStringTrimBoth(trimmed, sizeof trimmed, keyword, n);
    CharStringCopyUpper(out, size, trimmed);
}

// Returns 0 for no match, which FormatClassify tests as false; no row may therefore use 0 as its
// kind.
long KeywordKind(const char* part) {
    for (const FORMATKEYWORD& row : FormatLookup) {
        char entry[8];
        // Table entries go through the same trimming and upper-casing as the caller's part, so
        // strcmp compares like with like.
        KeywordPart(row.keyword, 4, entry, sizeof entry);
        if (std::strcmp(entry, part) == 0) return row.kind;
    }
    return 0;
}

// Null means the kind has no properties, as with the graphics kind 201; each caller must test for
// it before reading the row.
const FORMATSPECROW* SpecRow(long kind) {
    for (const FORMATSPECROW& row : FormatSpecs)
        if (row.kind == kind) return &row;
    return nullptr;
}

} // namespace

// The index stays usable as long as the table is unchanged; KindInfo takes -1 as the sign to look
// among the panel-only kinds.
int FileLookupRow(long kind) {
    for (int i = 0; i < FileLookupRows; ++i)
        if (FileLookup[i].kind == kind) return i;
    return -1;
}

// The comparison is exact and case-sensitive: "run.src" gives 4, while "run.SRC" gives
// FileKindAny. A dot in a folder name does no harm, since the text after it then contains a "/"
// that no extension has.
long FileQueryType(const char* name) {
    if (!name) return FileKindAny;
    const char* dot = std::strrchr(name, '.');
    if (!dot) return FileKindAny;
    for (const FILETYPEINFO& row : FileLookup)
        if (std::strcmp(row.extension, dot + 1) == 0) return row.kind;
    return FileKindAny;
}

long FileQueryType(char*, FSSpec*) {
    return FileKindAny;
}

long* FileTypes(long kind) {
    // Three slots hold the longest result: one group, FileKindAny and the closing -1. Kind 141
    // gives 2, 1, -1 and kind 201 gives 1, -1.
    static long list[3];
    int n = 0;
    for (const FILETYPEGROUP& group : FileTypeLookup) {
        if (group.kind != kind) continue;
        list[n++] = group.shownAs;
        // Stopping at the first match keeps the list within its three slots even if a kind were
        // entered twice.
        break;
    }
    list[n++] = FileKindAny;
    list[n] = -1;
    return list;
}

// A kind missing from the text list counts as binary, unknown numbers included.
LOGICAL FDTypeIsBinary(long kind) {
    for (long text : FDTTextTypes)
        if (text == kind) return FALSE;
    return TRUE;
}

long FormatClassify(const char* keyword, long defaultKind) {
    if (!keyword || !*keyword) return defaultKind;
    if (keyword[0] == '(') return FileKindFortran;
    char part[8];
    // Four characters are tried before three so that the longer keywords win: "XLSX" gives 126 and
    // "FRED" 108, where three characters would give 125 and 141. "FREE" fails with four and then
    // matches "FRE".
    KeywordPart(keyword, 4, part, sizeof part);
    if (long kind = KeywordKind(part)) return kind;
    KeywordPart(keyword, 3, part, sizeof part);
    if (long kind = KeywordKind(part)) return kind;
    FormatClassifyError(keyword);
}

void FormatClassifyError(const char* keyword) {
    // Control must not come back from error, since this function is declared noreturn and
    // FormatClassify ends with a call to it and no return value.
    error(ErrorUnknownFormat, keyword);
}

LOGICAL FormatGetSpecs(long kind, FORMATSPECS& specs) {
    const FORMATSPECROW* row = SpecRow(kind);
    if (!row) {
        // Cleared so that a caller who ignores the FALSE finds no flag set rather than old
        // contents.
        specs = FORMATSPECS{0, 0};
        return FALSE;
    }
    // For kind 128 the words 0x7 and 0x24 become 0x00240007, in which FormatBinaryFile
    // (0x00040000) is set.
    specs.flags = static_cast<uint32_t>(row->first) | (static_cast<uint32_t>(row->second) << 16);
    specs.third = row->third;
    return TRUE;
}

LOGICAL FormatIsBinary(long kind) {
    const FORMATSPECROW* row = SpecRow(kind);
    // Tests the unshifted second word, so the mask is 4 here and not FormatBinaryFile, which is
    // meant for the combined flags.
    return row && (row->second & 4) ? TRUE : FALSE;
}

// An unknown kind answers TRUE here, while the other property tests answer FALSE for it.
LOGICAL FormatHasNoUnit(long kind) {
    const FORMATSPECROW* row = SpecRow(kind);
    return !row || !(row->first & FormatThroughUnit) ? TRUE : FALSE;
}

LOGICAL FormatCanWrite(long kind) {
    const FORMATSPECROW* row = SpecRow(kind);
    return row && (row->first & FormatCanBeWritten) ? TRUE : FALSE;
}

LOGICAL FormatOpenIsNonStandard(long kind) {
    const FORMATSPECROW* row = SpecRow(kind);
    return row && (row->first & FormatNonStandardOpen) ? TRUE : FALSE;
}

LOGICAL FormatCantUseInput(long kind) {
    const FORMATSPECROW* row = SpecRow(kind);
    if (!row) return FALSE;
    // Either reason is enough: kind 128 is barred by bit 4 of its second word, kind 124 by 0x20 in
    // its first. The 0x20 in the second word of kind 122 is a different bit and does not bar it.
    return (row->second & 4) || (row->first & FormatNotInput) ? TRUE : FALSE;
}

void FileRegisterType(char*, long) {}
void FileChangeInfo(char*, long) {}
