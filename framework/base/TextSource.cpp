// The character reader with its push-back stack and flags, the lexer's scanners, the
// concrete sources and the delimited-token reader.
#include "base/TextSource.h"

#include "base/CharString.h"
#include "base/Errors.h"
#include "base/Utf8.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

// Delivers characters through CharGetNext, which takes from the push-back stack first and from the
// FromSource of the concrete source when the stack is empty. The scanners read one character too
// many and put it back, so the next scanner starts at the character that ended the last one. Flags
// for held line ends, upper case and continuation change what CharGetNext delivers, and scanners
// set them for the length of a scope. TextDataSource collects its tokens in one global buffer
// shared by its instances, so a token must be used before the next is read.
inline constexpr long ErrorBadNumber = 114;
// Raised when the input ends inside a block comment.
inline constexpr long ErrorOpenComment = 132;

char token[TokenBufferSize] = {};
long TokenPosition = 0;
LOGICAL KeepToken = FALSE;

namespace {

bool IsDigit(short c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(short c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
short Upper(short c) {
    return c >= 'a' && c <= 'z' ? static_cast<short>(c - 'a' + 'A') : c;
}
// Scanning loops must test for both signals, since neither is a character that a line or a word
// would end with.
bool Stops(short c) {
    return c == CharEndOfInput || c == CharInterrupt;
}

LOGICAL BlankClass(short c) {
    return IsBlank(c);
}
LOGICAL WhiteClass(short c) {
    return TextSource::IsWhiteSpace(c);
}
LOGICAL TokenClass(short c) {
    return TextSource::IsTokenChar(c);
}

// Sets a flag for the length of a scope and puts the old value back.
class FlagScope {
  public:
    // The old value comes back on every return from the scope, so scanners can leave from the
    // middle of a loop and nested scopes unwind in order.
    FlagScope(LOGICAL& flag, LOGICAL value) : target(flag), old(flag) { flag = value; }
    ~FlagScope() { target = old; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

  private:
    LOGICAL& target;
    LOGICAL old;
};

// Characters beyond TokenMaxLength are dropped; the first of them is kept behind the
// token so that the cut can be moved back to where a character begins.
bool tokenCut = false;

// Indexes 0 to 254 hold the token. The 256th character goes to index 255 without moving
// TokenPosition, and later ones are dropped.
void TokenStore(short c) {
    if (TokenPosition < TokenMaxLength) {
        token[TokenPosition++] = static_cast<char>(c);
    } else if (!tokenCut) {
        token[TokenMaxLength] = static_cast<char>(c);
        tokenCut = true;
    }
}

void TokenStart() {
    TokenPosition = 0;
    token[0] = 0;
    tokenCut = false;
}

void TokenFinish() {
    if (tokenCut) {
        // Ends the buffer behind the kept character while the boundary is looked for;
        // TokenPosition then becomes the length after the cut.
        token[TokenMaxLength + 1] = 0;
        TokenPosition = static_cast<long>(Utf8Boundary(token, static_cast<size_t>(TokenMaxLength)));
    }
    token[TokenPosition] = 0;
    tokenCut = false;
}

} // namespace

LOGICAL IsWhiteSpace(short c) {
    return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == ';' ? TRUE : FALSE;
}

LOGICAL CharIsEOL(short c) {
    return c == '\n' || c == ';' ? TRUE : FALSE;
}

// ---- the reader ----

TextSource::TextSource() {
    // A virtual call from a constructor does not reach an override in a derived class, and the
    // qualified name makes that plain.
    TextSource::Reset();
}

void TextSource::Reset() {
    endOfInput = FALSE;
    holdLineEnds = FALSE;
    upperCase = FALSE;
    continuation = FALSE;
    top = 0;
    stack[top++] = CharStartSignal;
}

LOGICAL TextSource::IsWhiteSpace(short c) {
    return ::IsWhiteSpace(c);
}

LOGICAL TextSource::IsAlphaNumeric(short c) {
    return IsLetter(c) || IsDigit(c) ? TRUE : FALSE;
}

LOGICAL TextSource::IsTokenChar(short c) {
    return IsAlphaNumeric(c) || c == '@' ? TRUE : FALSE;
}

LOGICAL TextSource::IsIdentifierChar(short c, int position) {
    if (IsAlphaNumeric(c) || c == '%') return TRUE;
    return position > 0 && (c == '$' || c == '_') ? TRUE : FALSE;
}

// Each character passes here once the stack or the source has given it up. Signals are returned
// before the flags for held line ends and upper case apply, and reaching the end of input sets
// endOfInput.
short TextSource::CharGetNext() {
    short c = Pop();
    while (c == '$' && continuation) {
        // The rest of the line is a comment; reading goes on with the next line.
        top = 0;
        // With both flags off, a second "$" in the skipped remainder is plain comment text. The
        // scope ends before the loop condition is tested again, so a next line that itself begins
        // with "$" is skipped too.
        FlagScope noContinuation(continuation, FALSE);
        FlagScope noHolding(holdLineEnds, FALSE);
        do
            c = Pop();
        while (c != '\n' && !Stops(c));
        if (Stops(c)) break;
        c = Pop();
    }
    if (c == CharInterrupt) return c;
    if (c == CharEndOfInput) {
        endOfInput = TRUE;
        return c;
    }
    // A held line end goes straight back on the stack, so every later read gives it again and a
    // scanner cannot run into the next line.
    if (holdLineEnds && c == '\n') CharPutBack('\n');
    return upperCase ? Upper(c) : c;
}

LOGICAL TextSource::CharPutBack(short c) {
    // A line end already on top is not doubled. With held line ends CharGetNext has pushed it
    // once, and the caller's own put-back would otherwise make the stack grow with each look
    // ahead.
    if (c == '\n' && top > 0 && stack[top - 1] == '\n') return TRUE;
    if (top >= TextStackSize) return FALSE;
    stack[top++] = c;
    return TRUE;
}

LOGICAL TextSource::CharPutBackString(const char* s) {
    size_t n = s ? std::strlen(s) : 0;
    // The room is checked for the whole string first, so a refusal leaves the stack as it was.
    if (n > static_cast<size_t>(TextStackSize - top)) return FALSE;
    // The last character is pushed first because the stack gives back the newest one: for "AB"
    // first B, then A. The cast keeps bytes from 0x80 up positive; a signed 0xFF would read as
    // CharEndOfInput.
    for (size_t i = n; i > 0; --i)
        CharPutBack(static_cast<unsigned char>(s[i - 1]));
    return TRUE;
}

// The character goes back as it was delivered, so one that was upper-cased here stays so.
short TextSource::CharTestNext() {
    short c = CharGetNext();
    CharPutBack(c);
    return c;
}

short TextSource::SkipWhile(LOGICAL (*skip)(short)) {
    short c = CharEndOfInput;
    {
        // Line ends are let go here, since a class that skips them would otherwise meet the same
        // held one for ever.
        FlagScope noHolding(holdLineEnds, FALSE);
        do
            c = CharGetNext();
        while (!Stops(c) && skip(c));
    }
    // A signal is returned without being put back; only a real character is left for the next
    // read.
    if (Stops(c)) return c;
    // A source may replace the character found, and the replacement is what the next read
    // delivers.
    c = CharSubstitute(c);
    CharPutBack(c);
    return c;
}

short TextSource::CharNextField() {
    return SkipWhile(BlankClass);
}

short TextSource::CharNextNonBlank() {
    return SkipWhile(WhiteClass);
}

short TextSource::CharSpanToken() {
    return SkipWhile(TokenClass);
}

// Takes the line end as well, unlike CharEatupLine, which leaves it. With check set, "$" carries
// the scan on to the next line and EOLCheck may end it earlier.
short TextSource::CharScanToEOL(LOGICAL check) {
    FlagScope noHolding(holdLineEnds, FALSE);
    FlagScope continuing(continuation, check);
    short c;
    do
        c = CharGetNext();
    while (c != '\n' && !Stops(c) && !(check && EOLCheck(c)));
    return c;
}

void TextSource::CharEatupLine() {
    FlagScope continuing(continuation, TRUE);
    short c;
    do
        c = CharGetNext();
    while (c != ';' && c != '\n' && !Stops(c));
    // The ";" or line end stays for the caller. If line ends are held it is on the stack already,
    // and CharPutBack does not add a second.
    CharPutBack(c);
}

// First drops the rest of the current line, then passes blank lines, lines whose first nonblank is
// "*", and block comments with whatever follows them on their last line. The first other character
// is put back and returned.
short TextSource::CharSpanComments() {
    CharScanToEOL(TRUE);
    for (;;) {
        short c;
        do
            c = CharGetNext();
        while (IsBlank(c));
        if (c == '\n') continue;
        if (c == '*') {
            CharScanToEOL(FALSE);
            continue;
        }
        if (c == '/') {
            short following = CharGetNext();
            if (following == '*') {
                CharSpanBlockComments();
                CharScanToEOL(FALSE);
                continue;
            }
            // The later character goes back first, so that the "/" put back below is read before
            // it.
            CharPutBack(following);
        }
        CharPutBack(c);
        return c;
    }
}

void TextSource::CharSpanBlockComments() {
    short previous = 0;
    for (;;) {
        short c = CharGetNext();
        if (Stops(c)) syntaxError(ErrorOpenComment);
        if (previous == '*' && c == '/') return;
        previous = c;
    }
}

LOGICAL TextSource::CharCodeIdentifier(char* out) {
    // "$" may stand inside an identifier after the first character, so it must not start a
    // continuation here: "a$b+" gives "A$B" and leaves "+".
    FlagScope noContinuation(continuation, FALSE);
    int n = 0;
    short c = CharGetNext();
    for (int position = 0; IsIdentifierChar(c, position); ++position) {
        // Characters beyond the 16th are read but not stored, so a long name is passed completely.
        if (n < static_cast<int>(CodeFieldSize) - 1) out[n++] = static_cast<char>(Upper(c));
        c = CharGetNext();
    }
    out[n] = 0;
    CharPutBack(c);
    return n > 0 ? TRUE : FALSE;
}

// Takes everything up to white space or ";", whatever the characters are, and cuts at 16 like an
// identifier.
LOGICAL TextSource::CharCodeLabel(char* out) {
    int n = 0;
    bool read = false;
    short c = CharGetNext();
    while (!Stops(c) && !IsWhiteSpace(c)) {
        read = true;
        if (n < static_cast<int>(CodeFieldSize) - 1) out[n++] = static_cast<char>(Upper(c));
        c = CharGetNext();
    }
    out[n] = 0;
    CharPutBack(c);
    return read ? TRUE : FALSE;
}

// The opening quote must have been taken already. Text inside quotes keeps its case, and "$" is an
// ordinary character.
LOGICAL TextSource::CharCodeString(short quote, char* out, long n) {
    FlagScope noUpper(upperCase, FALSE);
    FlagScope noContinuation(continuation, FALSE);
    long k = 0;
    for (;;) {
        short c = CharGetNext();
        if (c == quote) {
            out[k] = 0;
            return TRUE;
        }
        // An unclosed string ends with its line. What was read stays in out, and the line end goes
        // back for the caller.
        if (c == '\n' || Stops(c)) {
            out[k] = 0;
            CharPutBack(c);
            return FALSE;
        }
        if (k < n) out[k++] = static_cast<char>(c);
    }
}

// The separator stays unread, so for ",a" the token is empty and the caller must take the comma
// before asking again.
LOGICAL TextSource::CharCodeToken(char* out, long n) {
    long k = 0;
    short c = CharGetNext();
    while (c != '\t' && c != '\n' && c != ' ' && c != ',' && !Stops(c)) {
        if (k < n) out[k++] = static_cast<char>(c);
        c = CharGetNext();
    }
    out[k] = 0;
    CharPutBack(c);
    return TRUE;
}

// Collects the accepted characters in text and leaves the first one that does not fit. "12"
// answers 1, while "1.5" and "1D3" answer 2. With NumberQuiet a malformed number leaves value and
// integer unset, but its characters have been taken.
int TextSource::ProcessNumber(double& value, long& integer, TXSPNSTYLE style) {
    char text[NumberTextMax + 1];
    int n = 0;
    bool digits = false, point = false, exponent = false, malformed = false;
    auto keep = [&](short c) {
        if (n < NumberTextMax) text[n++] = static_cast<char>(c);
    };
    short c = CharGetNext();
    if (c == '+' || c == '-') {
        keep(c);
        c = CharGetNext();
    }
    for (; IsDigit(c); c = CharGetNext()) {
        keep(c);
        digits = true;
    }
    if (c == '.') {
        short following = CharGetNext();
        if (IsLetter(following)) {
            // A point before a letter opens an operator word such as .EQ.: leave it.
            CharPutBack(following);
        } else {
            point = true;
            keep('.');
            for (c = following; IsDigit(c); c = CharGetNext()) {
                keep(c);
                digits = true;
            }
        }
    }
    if (digits && (c == 'E' || c == 'e' || c == 'D' || c == 'd')) {
        exponent = true;
        // strtod does not know D as an exponent mark, so each of the four letters is stored as E.
        keep('E');
        c = CharGetNext();
        if (c == '+' || c == '-') {
            keep(c);
            c = CharGetNext();
        }
        // An exponent mark needs at least one digit behind it: "2E+" is malformed.
        malformed = !IsDigit(c);
        for (; IsDigit(c); c = CharGetNext())
            keep(c);
    }
    CharPutBack(c);
    text[n] = 0;
    if (!digits || malformed) {
        if (style == NumberQuiet) return 0;
        syntaxError(ErrorBadNumber);
    }
    value = std::strtod(text, nullptr);
    // The bound lies just below the largest 64-bit integer, about 9.22e18, so lround cannot
    // overflow. Larger values leave integer at 0 and count as real.
    bool fits = std::fabs(value) < 9.2e18;
    integer = fits ? std::lround(value) : 0;
    bool whole = fits && std::fabs(value - static_cast<double>(integer)) < 0.1;
    return !point && !exponent && whole ? 1 : 2;
}

// Passes blanks, over continued lines too, and leaves the character it found on the stack for the
// scanner that follows.
short TextSource::WordFindToken() {
    FlagScope continuing(continuation, TRUE);
    short c;
    do
        c = CharGetNext();
    while (IsBlank(c));
    CharPutBack(c);
    return IsAlphaNumeric(c) ? -1 : c;
}

// Looks at the next word without using it up; out needs n + 1 bytes. With n = 3 and "mean" it
// gives "MEA", and the next reads give "MEAn", the part looked at now in upper case.
void TextSource::WordCodeAndLeave(long n, char* out) {
    long k = 0;
    short c = CharGetNext();
    while (k < n && IsAlphaNumeric(c)) {
        out[k++] = static_cast<char>(Upper(c));
        c = CharGetNext();
    }
    out[k] = 0;
    // The character behind the word goes back before the word, so that the word comes out first.
    CharPutBack(c);
    CharPutBackString(out);
}

void TextSource::WordCodeToken(char* out) {
    char word[4] = {};
    int k = 0;
    short c = CharGetNext();
    // The whole word is read although three characters count: "means" gives "MEA" and nothing of
    // it stays behind.
    for (; IsAlphaNumeric(c); c = CharGetNext())
        if (k < 3) word[k++] = static_cast<char>(Upper(c));
    CharPutBack(c);
    WordFromString(out, word);
}

// Answers the old setting, so that a caller can put it back.
LOGICAL TextSource::CharAllowContinuation(LOGICAL on) {
    LOGICAL old = continuation;
    continuation = on;
    return old;
}

LOGICAL TextSource::CharUpperCases(LOGICAL on) {
    LOGICAL old = upperCase;
    upperCase = on;
    return old;
}

LOGICAL WordEqual(const char* a, const char* b) {
    return std::strncmp(a, b, 3) == 0 ? TRUE : FALSE;
}

// The stride is in bytes, so the list may be an array of structures that begin with their word.
// The first match wins.
long WordMatchFromList(const void* list, const char* word, long n, long stride) {
    const char* entry = static_cast<const char*>(list);
    for (long i = 0; i < n; ++i, entry += stride)
        if (WordEqual(entry, word)) return i;
    return -1;
}

// Short words are filled with zero bytes, so "AB" and "ABC" compare as different; a null s gives
// an empty word.
void WordFromString(char* out, const char* s) {
    std::memset(out, 0, 4);
    for (int i = 0; i < 3 && s && s[i]; ++i)
        out[i] = s[i];
}

// ---- sources ----

short UnitSource::FromSource() {
    if (!unit) return EOFHandler();
    UNIT* acting = unit->Acting();
    if (acting->endOfInput) return EOFHandler();
    // Kept from before the read, because the line state changes below and both the end test and
    // the echo need the old value.
    LOGICAL wasAtLineStart = acting->atLineStart;
    short c = acting->InputText(wasAtLineStart ? prompt : 0);
    ErrorCode = 0;
    if (c == CharEndOfInput) {
        // The end is remembered in the unit, so after a supplied line end the next call goes
        // straight to EOFHandler. Input ending in "ab" gives a, b, a line end and then the end.
        acting->endOfInput = TRUE;
        acting->atLineStart = TRUE;
        if (wasAtLineStart) return EOFHandler();
        c = '\n'; // an unterminated last line still ends with a line end
    }
    if (c == '\n') {
        acting->atLineStart = TRUE;
        ++acting->line;
        // Taken after the line end was read, so it is where the next line begins.
        acting->lineStart = acting->TellPosition();
    } else {
        acting->atLineStart = FALSE;
    }
    EchoHandler(c, wasAtLineStart);
    return c;
}

void UnitSource::GetPosition(long* position, long* line) {
    if (unit) unit->Acting()->GetPosition(position, line);
}

void UnitSource::SetPosition(long position, long line) {
    if (!unit) return;
    unit->Acting()->SetPosition(position, line);
    // Characters waiting on the stack belong to the old position and would be read before those at
    // the new one.
    ClearStack();
    endOfInput = FALSE;
}

// The source owns its file and closes it when it goes.
FileSource::~FileSource() {
    Close();
}

short FileSource::FromSource() {
    // Without a file, also after Close, reading gives the end of input.
    if (!file) return CharEndOfInput;
    int c = std::getc(file);
    return c == EOF ? CharEndOfInput : static_cast<short>(c);
}

void FileSource::SetFile(FILE* source) {
    // Clears pushed-back characters and the end mark of the former file before the new one is
    // read.
    Reset();
    file = source;
}

void FileSource::Close() {
    if (file) std::fclose(file);
    file = nullptr;
}

short KeyboardSource::FromSource() {
    int c = std::getc(stdin);
    return c == EOF ? CharEndOfInput : static_cast<short>(c);
}

// The base class has already put the start signal on the stack, which leaves 499 of the 500
// places. The string lies above it and is read first.
StringSource::StringSource(const char* s) : accepted(CharPutBackString(s)) {}

short StringSource::FromSource() {
    // Asked only once the stack is empty, that is after the string: the first call gives the line
    // end, later ones the end of input.
    if (lineEndGiven) return CharEndOfInput;
    lineEndGiven = TRUE;
    return '\n';
}

// ---- tokens ----

LOGICAL TextDataSource::NextTokenOnLine(LOGICAL allowContinuation) {
    // A token held back is delivered once more without reading, and the mark is cleared.
    if (KeepToken) {
        KeepToken = FALSE;
        return TRUE;
    }
    if (endOfInput) return FALSE;
    TokenStart();
    FlagScope continuing(continuation, allowContinuation);
    short c;
    do
        c = CharGetNext();
    while (IsBlank(c));
    // Only a quote at the start of a token opens quoting; one met later is an ordinary character.
    short quote = IsQuote(c) ? c : 0;
    if (quote) {
        TokenStore(c);
        c = CharGetNext();
    }
    for (;; c = CharGetNext()) {
        if (c == CharEndOfInput) {
            TokenFinish();
            return TokenPosition > 0 ? TRUE : FALSE;
        }
        // The start signal ends a token as well, because in a string source it lies directly
        // behind the text.
        if (c == '\n' || c == CharInterrupt || c == CharStartSignal) break;
        if (quote) {
            TokenStore(c);
            // After the closing quote the token goes on until a separator, so 'a b'c is one token.
            if (c == quote) quote = 0;
            continue;
        }
        if (c == ' ' || c == '\t' || c == ',') break;
        TokenStore(c);
    }
    CharPutBack(c);
    TokenFinish();
    // One comma belongs to the token before it and is taken with the blanks behind it. A token
    // that is empty but followed by a comma still counts: "a,,b" gives "a", an empty token and
    // "b".
    bool atComma = false;
    short following = CharGetNext();
    if (following == ',') {
        atComma = true;
        do
            following = CharGetNext();
        while (IsBlank(following));
    }
    CharPutBack(following);
    return atComma || TokenPosition > 0 ? TRUE : FALSE;
}

LOGICAL TextDataSource::NextTokenAcrossLines(LOGICAL allowContinuation) {
    for (;;) {
        // FALSE means that the line has no more tokens; its line end was left unread and is taken
        // below.
        if (NextTokenOnLine(allowContinuation)) return TRUE;
        if (endOfInput) return FALSE;
        short c = CharGetNext(); // the exhausted line's end
        if (c == CharEndOfInput) return FALSE;
    }
}

LOGICAL TextDataSource::NextToken() {
    return NextTokenAcrossLines(FALSE);
}

LOGICAL TextDataSource::NextTokenFree() {
    return NextTokenAcrossLines(TRUE);
}

LOGICAL TextDataSource::NextLine() {
    if (KeepToken) {
        KeepToken = FALSE;
        return TRUE;
    }
    TokenStart();
    bool read = false;
    short c = CharGetNext();
    while (c != '\n' && !Stops(c)) {
        read = true;
        TokenStore(c);
        c = CharGetNext();
    }
    // An empty line was read too, so it answers TRUE; FALSE comes only when a signal is met before
    // any character.
    if (c == '\n') read = true;
    TokenFinish();
    return read ? TRUE : FALSE;
}

// Uses up the tokens it counts and overwrites the buffer, but leaves the line end unread.
long TextDataSource::TokensOnLine() {
    long n = 0;
    while (NextTokenOnLine(FALSE))
        ++n;
    return n;
}

void TextDataSource::SkipSpaces() {
    // While a token is held back the reader already stands behind it, so skipping would take away
    // what follows that token.
    if (KeepToken) return;
    short c;
    do
        c = CharGetNext();
    while (IsBlank(c));
    CharPutBack(c);
}

void TextDataSource::SkipLine() {
    if (KeepToken) return;
    CharScanToEOL(FALSE);
}

// Takes at most one comma with the blanks behind it, so a second comma still marks an empty value.
void TextDataSource::SkipComma() {
    if (KeepToken) return;
    short c = CharGetNext();
    if (c == ',') {
        do
            c = CharGetNext();
        while (IsBlank(c));
    }
    CharPutBack(c);
}

// The leading blanks of the first line with content are taken too.
void TextDataSource::SkipBlankLines() {
    for (;;) {
        short c;
        do
            c = CharGetNext();
        while (IsBlank(c));
        if (c == '\n') continue;
        CharPutBack(c);
        return;
    }
}

// Reads up to 200 characters and does not put them back, so the caller must return to the start
// before reading the data. Five control characters still pass as text and six do not; signals and
// bytes from 0x80 up are not counted.
LOGICAL TextDataSource::ScanTest() {
    int controls = 0;
    for (int i = 0; i < 200; ++i) {
        short c = CharGetNext();
        if (Stops(c)) break;
        bool control = (c >= 0 && c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F;
        if (control) ++controls;
    }
    return controls < 6 ? TRUE : FALSE;
}
