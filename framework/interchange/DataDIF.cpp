// DIF input. A header item is three lines (name, "0," and a number, a text); a value is
// two (type and number, then its text). A text value is its whole line, with a doubled
// quote read as one, so texts holding quotes, commas or blanks come back whole. The
// input ends at EOD or at the end of the file, whichever comes first.
#include "interchange/DataDIF.h"

#include "base/Errors.h"
#include "interchange/FormatKinds.h"
#include "tables/SpreadReport.h"
#include "interchange/TextDataUnit.h"
#include "base/TextEncoding.h"
#include "base/Utf8.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr long DIFKind = 124;
constexpr long ErrorItemExpected = 1840;
constexpr long ErrorCountMissing = 1502;
constexpr size_t LineKeep = 1020;
// The header items in table order.
const char* const HeaderItems[] = {"TABLE", "VECTORS", "TUPLES", "DATA"};
enum { ItemTable = 0, ItemVectors = 1, ItemTuples = 2, ItemData = 3 };

bool TokenIs(const char* word) {
    return std::strcmp(token, word) == 0;
}

} // namespace

struct DataDIF::CONTENT {
    DataDIF* reader;
    TextDataUnit scanner;
    long row = -1;
    long column = 0;
    bool haveText = false;
    char text[SprdTextSize] = {};

    // The next field of the line into the token buffer: empty on an empty line, FALSE
    // at the end of the input.
    bool Field() {
        if (scanner.NextTokenOnLine(FALSE)) return true;
        token[0] = 0;
        return !scanner.endOfInput;
    }
    void SkipLine() { scanner.SkipLine(); }
    // The rest of the line, up to its end; FALSE at the end of the input.
    bool Line(std::string& line) {
        line.clear();
        short c = scanner.CharGetNext();
        if (c == CharEndOfInput) return false;
        while (c != '\n' && c != CharEndOfInput) {
            if (c >= 0 && line.size() < LineKeep) line += static_cast<char>(c);
            c = scanner.CharGetNext();
        }
        return true;
    }
    // The whole token as a number, truncated; FALSE when it is none.
    static bool TokenNumber(long& value) {
        char* end = nullptr;
        double number = std::strtod(token, &end);
        while (end && (*end == ' ' || *end == '\t'))
            ++end;
        if (end == token || !end || *end || !std::isfinite(number) || std::fabs(number) > 2e9) return false;
        value = static_cast<long>(number);
        return true;
    }
    // Closes the input before the error goes up.
    template <typename... Args> [[noreturn]] void Fail(long code, Args&&... args) {
        if (reader->Unit()) reader->Unit()->Close();
        error(code, std::forward<Args>(args)...);
    }
    int HeaderItem();
    long HeaderData();
    void TextValue(const std::string& line);
};

int DataDIF::CONTENT::HeaderItem() {
    if (!Field()) return -2;
    int found = -1;
    for (int i = 0; i < 4; ++i)
        if (TokenIs(HeaderItems[i])) found = i;
    SkipLine();
    return found;
}

long DataDIF::CONTENT::HeaderData() {
    long value = 0;
    Field();
    if (Field() && token[0] && !TokenNumber(value)) value = 0;
    SkipLine();
    SkipLine();
    return value;
}

// The text line of a value: what stands between its first and its last quote, or the
// whole line when it has none. Inside, a doubled quote is one (LibreOffice doubles
// them) and a single quote is itself (gnumeric and our writer leave them as they are).
void DataDIF::CONTENT::TextValue(const std::string& line) {
    size_t first = line.find_first_not_of(" \t");
    size_t last = line.find_last_not_of(" \t");
    std::string value;
    bool quoted = first != std::string::npos && line[first] == '"';
    if (quoted) {
        size_t end = last > first && line[last] == '"' ? last : line.size();
        for (size_t i = first + 1; i < end; ++i) {
            value += line[i];
            if (line[i] == '"' && i + 1 < end && line[i + 1] == '"') ++i;
        }
    } else if (first != std::string::npos) {
        value = line.substr(first, last - first + 1);
    }
    size_t n = value.size() < LineKeep ? value.size() : Utf8CompleteLength(value.data(), value.size());
    size_t length = TextToUtf8(text, sizeof text, value.data(), n);
    if (quoted)
        QuotedToken(text, length);
    else
        std::memcpy(token, text, length + 1);
    haveText = true;
}

DataDIF::DataDIF() : content(std::make_unique<CONTENT>()) {
    content->reader = this;
}

DataDIF::~DataDIF() = default;

const char* DataDIF::OptionName() {
    return ReaderNamesOf(DIFKind)->optionName;
}

const char* DataDIF::LongName() {
    return ReaderNamesOf(DIFKind)->longName;
}

LOGICAL DataDIF::Header() {
    CONTENT& c = *content;
    info.dateFormat = FALSE;
    info.options = 51;
    datesFlag = FALSE;
    labelsFlag = TRUE;
    c.scanner.SetUnit(input);
    if (input) input->Rewind();
    c.scanner.Reset();
    if (c.HeaderItem() != ItemTable) c.Fail(ErrorItemExpected, "TABLE", token);
    c.HeaderData();
    long rows = 0, columns = 0;
    for (;;) {
        int item = c.HeaderItem();
        if (item == ItemData) break;
        // A file that ends before its data has none to give.
        if (item == -2) c.Fail(ErrorItemExpected, "DATA", "the end of the file");
        long value = c.HeaderData();
        if (item == ItemTuples) rows = value;
        if (item == ItemVectors) columns = value;
    }
    c.HeaderData();
    if (rows < 1) c.Fail(ErrorCountMissing, "TUPLES", rows, "Present and >0");
    if (columns < 1) c.Fail(ErrorCountMissing, "VECTORS", columns, "Present and >0");
    long type = 0;
    if (!c.Field() || !CONTENT::TokenNumber(type) || type != -1)
        c.Fail(ErrorItemExpected, "-1,0 record", token);
    c.SkipLine();
    verbose("File is %ld rows by %ld columns\n", rows, columns);
    c.row = -1;
    c.column = 0;
    return TRUE;
}

LOGICAL DataDIF::NextColumn() {
    CONTENT& c = *content;
    c.haveText = false;
    std::string line;
    for (;;) {
        if (!c.Field() || TokenIs("EOD")) return FALSE;
        if (TokenIs("BOT")) {
            c.SkipLine();
            ++c.row;
            c.column = 0;
            continue;
        }
        long type = 0;
        if (!CONTENT::TokenNumber(type) || type < -1 || type > 1)
            c.Fail(ErrorItemExpected, "-1 or 0 or 1", token);
        if (type == -1) {
            // A special value: the beginning of a row or the end of the data.
            c.SkipLine();
            if (!c.Line(line)) return FALSE;
            size_t first = line.find_first_not_of(" \t");
            std::string word = first == std::string::npos
                                   ? ""
                                   : line.substr(first, line.find_last_not_of(" \t") - first + 1);
            if (word == "EOD") return FALSE;
            if (word == "BOT") {
                ++c.row;
                c.column = 0;
            }
            continue;
        }
        if (c.row < 0) c.Fail(ErrorItemExpected, "BOT", token);
        if (type == 0) {
            // The number on the type line; its text line (V, NA and the like) is not read.
            c.Field();
            c.SkipLine();
            c.SkipLine();
            return TRUE;
        }
        c.SkipLine();
        if (!c.Line(line)) return FALSE;
        c.TextValue(line);
        return TRUE;
    }
}

TOKENTYPES DataDIF::NextData(long* row, long* column) {
    if (!NextColumn()) return TokenEndOfData;
    *row = content->row;
    *column = content->column++;
    return TokenTypeStd(info);
}

void DataDIF::NextRow() {
    CONTENT& c = *content;
    long type = 0;
    while (c.Field()) {
        bool special = CONTENT::TokenNumber(type) && type == -1;
        c.SkipLine();
        if (special) return;
    }
}

void DataDIF::ItemText(char* text, size_t size) {
    if (!content->haveText) {
        ETableRead::ItemText(text, size);
        return;
    }
    CopyBounded(text, size, content->text);
}
