// Delimited text. The free-format scanner serves PRN and plain text. Comma- and
// tab-delimited files are split here: only at the delimiter, blanks belonging to the
// field, a quoted field running to its closing quote (a doubled quote inside is one
// quote, and a line end inside belongs to the field), so that "Smith John" stays one
// cell and every table written reads back unchanged. A byte-order mark is skipped and
// text that is not UTF-8 is read as Windows-1252; a NUL inside a field is read as SUB.
#include "interchange/DataPRN.h"

#include "base/CharString.h"
#include "interchange/FormatKinds.h"
#include "tables/SpreadReport.h"
#include "interchange/TextDataUnit.h"
#include "base/TextEncoding.h"
#include "base/Utf8.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr long CommaDelimitedKind = 122;
constexpr long TabDelimitedKind = 123;
// The text test: in the first this many characters, this many control characters
// (other than tab, line feed and carriage return) make a file that is not text.
constexpr int TextTestLength = 200;
constexpr int ControlCharactersMost = 6;
// Bytes of a field kept for conversion; what is stored is cut to a cell's text.
constexpr size_t FieldKeep = 1020;
// How far into a delimited file its delimiter is looked for.
constexpr size_t SniffLength = 65536;

constexpr const char* NotText = "it is not a text file";
constexpr const char* Utf16Text = "it is UTF-16 text; save it as UTF-8 text and import it again";
constexpr const char* NoInput = "there is no file to read";

// The bytes of a unit one at a time; a carriage return alone or before a line feed is
// one line end. A file is read in blocks, other units through their input procedure.
class UnitBytes {
  public:
    void Bind(UNIT* unit) {
        acting = unit ? unit->Acting() : nullptr;
        file = acting && acting->textInput == FileTextInput ? static_cast<FILE*>(acting->info) : nullptr;
        at = end = buffer;
    }
    int Next() {
        if (at == end && !Fill()) return -1;
        unsigned char c = *at++;
        if (c != '\r') return c;
        if ((at != end || Fill()) && *at == '\n') ++at;
        return '\n';
    }

  private:
    bool Fill() {
        size_t n = 0;
        if (file) {
            n = std::fread(buffer, 1, sizeof buffer, file);
        } else if (acting) {
            for (short c; n < sizeof buffer && (c = acting->InputText(0)) >= 0;)
                buffer[n++] = static_cast<unsigned char>(c);
        }
        at = buffer;
        end = buffer + n;
        return n > 0;
    }

    static constexpr size_t BlockSize = 65536;
    UNIT* acting = nullptr;
    FILE* file = nullptr;
    unsigned char buffer[BlockSize];
    const unsigned char* at = buffer;
    const unsigned char* end = buffer;
};

enum FIELDRESULT { FieldRead, FieldLineEnd, FieldInputEnd };

} // namespace

struct DataPRN::CONTENT {
    long kind;
    char delimiter; // 0: the free-format scanner
    std::unique_ptr<TextDataUnit> scanner;
    UnitBytes bytes;
    long line = 0;
    long column = 0;
    const char* reason = NotText;

    // The delimited split: where the reading stands on its line, and the last field.
    enum { LineStart, InLine, LineDone } state = LineStart;
    int pending = -1;
    char field[FieldKeep];
    size_t fieldLength = 0;
    bool quoted = false;
    char text[SprdTextSize] = {};

    int Take() {
        int c = pending >= 0 ? pending : bytes.Next();
        pending = -1;
        return c;
    }
    void Keep(int c) {
        // A NUL, which no text can hold, would end the field: it stays as SUB, the
        // character that stands for one that cannot be shown, which the imports take out
        // and count as they take out every control character.
        if (fieldLength < FieldKeep)
            field[fieldLength++] = c == 0 ? SubstituteCharacter : static_cast<char>(c);
    }
    // Rewinds the unit past a byte-order mark ("CSV UTF-8" files), which would
    // otherwise stay on the first label, and reads on from there.
    void StartAfterMark(UNIT* unit);
    // The delimiter the file uses, whichever delimited kind was chosen.
    char SettledDelimiter();
    FIELDRESULT NextField();
    // The field's text as it is stored, and the token that classifies it.
    void MakeToken();
};

void DataPRN::CONTENT::StartAfterMark(UNIT* unit) {
    unit->Rewind();
    if (!(unit->InputText(0) == 0xEF && unit->InputText(0) == 0xBB && unit->InputText(0) == 0xBF))
        unit->Rewind();
    bytes.Bind(unit);
}

// The first line that holds a tab or a comma outside quotes decides: a tab makes the
// file tab-delimited, else it is comma-delimited. Names such as "Smith, John" stand
// unquoted in tab-delimited files, while comma-delimited files quote every comma they
// hold and rarely a tab, so a file reads the same whichever of the two was chosen.
// Lines before (a title) do not decide; with no delimiter at all the kind's own serves.
char DataPRN::CONTENT::SettledDelimiter() {
    bool inQuotes = false, fieldStart = true, comma = false;
    for (size_t n = 0; n < SniffLength; ++n) {
        int c = bytes.Next();
        if (c < 0) break;
        if (c == '"' && (inQuotes || fieldStart)) {
            inQuotes = !inQuotes;
            fieldStart = false;
            continue;
        }
        if (inQuotes) continue;
        fieldStart = c == ',' || c == '\t' || c == '\n';
        if (c == '\t') return '\t';
        comma = comma || c == ',';
        if (c == '\n' && comma) return ',';
    }
    return comma || kind == CommaDelimitedKind ? ',' : '\t';
}

FIELDRESULT DataPRN::CONTENT::NextField() {
    if (state == LineDone) {
        state = LineStart;
        return FieldLineEnd;
    }
    if (state == LineStart) {
        int c = bytes.Next();
        if (c < 0) return FieldInputEnd;
        if (c == '\n') return FieldLineEnd;
        pending = c;
        state = InLine;
    }
    fieldLength = 0;
    quoted = false;
    int c = Take();
    if (c == '"') {
        quoted = true;
        for (;;) {
            c = bytes.Next();
            if (c < 0) break;
            if (c == '"') {
                c = bytes.Next();
                if (c != '"') break;
            }
            Keep(c);
        }
    }
    // Unquoted text, or what follows a closing quote, runs to the delimiter.
    while (c >= 0 && c != delimiter && c != '\n') {
        Keep(c);
        c = bytes.Next();
    }
    state = c == delimiter ? InLine : LineDone;
    return FieldRead;
}

void DataPRN::CONTENT::MakeToken() {
    // A field cut inside a character is checked up to its last whole character.
    size_t n = fieldLength < FieldKeep ? fieldLength : Utf8CompleteLength(field, fieldLength);
    size_t length = TextToUtf8(text, sizeof text, field, n);
    if (quoted) {
        QuotedToken(text, length);
        return;
    }
    // The blanks around a number are no part of it (" 01234567 ", "1800 "); any other
    // field keeps them. The trimmed field is tried apart from the date scan, which only
    // the field's own classification is to feed.
    CharStringTrimBoth(token, TokenMaxLength + 1, text, 0);
    if (std::strlen(token) == length) return;
    SDATAINFO plain;
    TOKENTYPES trimmed = TokenTypeStd(plain);
    if (trimmed != TokenInteger && trimmed != TokenReal) std::memcpy(token, text, length + 1);
}

DataPRN::DataPRN(long kind) : content(std::make_unique<CONTENT>()) {
    content->kind = kind;
    content->delimiter = kind == CommaDelimitedKind ? ',' : kind == TabDelimitedKind ? '\t' : 0;
    if (!content->delimiter) content->scanner = std::make_unique<TextDataUnit>();
}

DataPRN::~DataPRN() = default;

const char* DataPRN::OptionName() {
    return ReaderNamesOf(content->kind)->optionName;
}

const char* DataPRN::LongName() {
    return ReaderNamesOf(content->kind)->longName;
}

const char* DataPRN::RejectReason() {
    return content->reason;
}

LOGICAL DataPRN::Header() {
    info.options = 127;
    info.dateFormat = FALSE;
    labelsFlag = TRUE;
    datesFlag = FALSE;
    CONTENT& c = *content;
    if (!input) {
        c.reason = NoInput;
        return FALSE;
    }
    input->Rewind();
    c.bytes.Bind(input);
    int first[2] = {-1, -1};
    int controls = 0;
    for (int i = 0; i < TextTestLength; ++i) {
        int byte = c.bytes.Next();
        if (byte < 0) break;
        if (i < 2) first[i] = byte;
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') ++controls;
    }
    if ((first[0] == 0xFF && first[1] == 0xFE) || (first[0] == 0xFE && first[1] == 0xFF)) {
        c.reason = Utf16Text;
        return FALSE;
    }
    if (controls >= ControlCharactersMost) {
        c.reason = NotText;
        return FALSE;
    }
    c.StartAfterMark(input);
    if (c.scanner) {
        c.scanner->SetUnit(input);
        c.scanner->Reset();
    } else {
        c.delimiter = c.SettledDelimiter();
        c.StartAfterMark(input);
    }
    c.line = 0;
    c.column = 0;
    c.state = CONTENT::LineStart;
    c.pending = -1;
    return TRUE;
}

TOKENTYPES DataPRN::NextData(long* row, long* column) {
    CONTENT& c = *content;
    if (c.scanner) {
        for (;;) {
            if (c.scanner->NextTokenOnLine(FALSE)) {
                *row = c.line;
                *column = c.column++;
                return TokenTypeStd(info);
            }
            c.scanner->SkipLine();
            ++c.line;
            c.column = 0;
            if (c.scanner->endOfInput) return TokenEndOfData;
        }
    }
    for (;;) {
        switch (c.NextField()) {
        case FieldInputEnd:
            return TokenEndOfData;
        case FieldLineEnd:
            ++c.line;
            c.column = 0;
            continue;
        case FieldRead:
            *row = c.line;
            *column = c.column++;
            c.MakeToken();
            return TokenTypeStd(info);
        }
    }
}

LOGICAL DataPRN::NextColumn() {
    CONTENT& c = *content;
    if (c.scanner) return c.scanner->NextTokenOnLine(FALSE);
    if (c.state == CONTENT::LineDone || c.NextField() != FieldRead) return FALSE;
    c.MakeToken();
    ++c.column;
    return TRUE;
}

void DataPRN::ItemText(char* text, size_t size) {
    if (content->scanner) {
        ETableRead::ItemText(text, size);
        return;
    }
    CopyBounded(text, size, content->text);
}
