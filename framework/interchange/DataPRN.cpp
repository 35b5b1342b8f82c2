// Delimited text. The free-format scanner serves PRN and plain text. Comma- and
// tab-delimited files are split here: only at the delimiter, blanks belonging to the
// field, a quoted field running to its closing quote (a doubled quote inside is one
// quote, and a line end inside belongs to the field), so that "Smith John" stays one
// cell and every table written reads back unchanged. A byte-order mark is skipped and
// text that is not UTF-8 is read as Windows-1252.
#include "DataPRN.h"

#include "FormatKinds.h"
#include "SpreadReport.h"
#include "TextDataUnit.h"
#include "TextEncoding.h"
#include "Utf8.h"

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

constexpr const char* NotText = "it is not a text file";
constexpr const char* Utf16Text = "it is UTF-16 text; save it as UTF-8 text and import it again";
constexpr const char* NoInput = "there is no file to read";

// The bytes of a unit one at a time; a carriage return alone or before a line feed is
// one line end. A file is read directly, other units through their input procedure.
class UnitBytes {
  public:
    void Bind(UNIT* unit) {
        acting = unit ? unit->Acting() : nullptr;
        file = acting && acting->textInput == FileTextInput ? static_cast<FILE*>(acting->info) : nullptr;
    }
    int Next() {
        if (file) {
            int c = getc_unlocked(file);
            if (c == EOF) return -1;
            if (c != '\r') return c;
            int following = getc_unlocked(file);
            if (following != '\n' && following != EOF) std::ungetc(following, file);
            return '\n';
        }
        if (!acting) return -1;
        short c = acting->InputText(0);
        return c < 0 ? -1 : c;
    }

  private:
    UNIT* acting = nullptr;
    FILE* file = nullptr;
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
        if (fieldLength < FieldKeep) field[fieldLength++] = static_cast<char>(c);
    }
    FIELDRESULT NextField();
    // The field's text as it is stored, and the token that classifies it.
    void MakeToken();
};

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
    } else {
        std::memcpy(token, text, length + 1);
    }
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
    input->Rewind();
    if ((first[0] == 0xFF && first[1] == 0xFE) || (first[0] == 0xFE && first[1] == 0xFF)) {
        c.reason = Utf16Text;
        return FALSE;
    }
    if (controls >= ControlCharactersMost) {
        c.reason = NotText;
        return FALSE;
    }
    // A byte-order mark ("CSV UTF-8" files) would otherwise stay on the first label.
    if (!(c.bytes.Next() == 0xEF && c.bytes.Next() == 0xBB && c.bytes.Next() == 0xBF)) input->Rewind();
    if (c.scanner) {
        c.scanner->SetUnit(input);
        c.scanner->Reset();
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
