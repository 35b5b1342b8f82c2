// Text sources deliver the characters of a text one at a time, with a push-back
// stack, held line ends, upper-casing and "$" continuation, and the scanners of the
// lexer built on them. The concrete sources read a unit, a file, the standard input
// or a string; TextDataSource splits delimited data into tokens.
#pragma once

#include "base/EObject.h"
#include "base/Units.h"

#include <cstdio>

// Characters are 0 to 255, or one of these signals.
inline constexpr short CharEndOfInput = -1;
inline constexpr short CharStartSignal = -2; // held by a freshly reset source; counts as blank
inline constexpr short CharInterrupt = -3;

inline constexpr int TextStackSize = 500;
inline constexpr size_t CodeFieldSize = 17; // identifiers and labels: 16 characters and a terminator
inline constexpr int NumberTextMax = 49;

// How ProcessNumber treats a malformed number: 2 answers 0, others raise 114.
using TXSPNSTYLE = int;
inline constexpr TXSPNSTYLE NumberQuiet = 2;

// The token buffer of the data readers: at most TokenMaxLength characters, with room
// behind them for the quotes and the blank that classifying may add.
inline constexpr long TokenMaxLength = 255;
inline constexpr size_t TokenBufferSize = 260;
extern char token[TokenBufferSize];
extern long TokenPosition; // the write position in token
extern LOGICAL KeepToken;  // the next token request delivers the token already there

// Tab, line feed, carriage return, space and ";".
LOGICAL IsWhiteSpace(short c);
// A line end or ";" (the end of a statement).
LOGICAL CharIsEOL(short c);

class TextSource : public virtual EObject {
  public:
    TextSource();
    ~TextSource() override = default;

    // Clears the flags and leaves only the start signal on the stack.
    virtual void Reset();
    virtual short FromSource() = 0;
    virtual LOGICAL EOLCheck(short) { return FALSE; }
    virtual short CharSubstitute(short c) { return c; }

    short CharGetNext();
    // FALSE when the stack is full (nothing is pushed).
    LOGICAL CharPutBack(short c);
    // Pushes s so that it reads back in order; FALSE (nothing pushed) when it does not fit.
    LOGICAL CharPutBackString(const char* s);
    short CharTestNext();
    void CharSkip() { CharGetNext(); }
    short CharNextField();
    short CharNextNonBlank();
    short CharSpanToken();
    short CharScanToEOL(LOGICAL check);
    void CharEatupLine();
    short CharSpanComments();
    void CharSpanBlockComments();
    // out holds CodeFieldSize bytes.
    LOGICAL CharCodeIdentifier(char* out);
    LOGICAL CharCodeLabel(char* out);
    // out holds n + 1 bytes.
    LOGICAL CharCodeString(short quote, char* out, long n);
    LOGICAL CharCodeToken(char* out, long n);
    // 1 integer, 2 real, 0 malformed with style NumberQuiet.
    int ProcessNumber(double& value, long& integer, TXSPNSTYLE style);
    short WordFindToken();
    void WordCodeAndLeave(long n, char* out);
    // out holds 4 bytes.
    void WordCodeToken(char* out);
    LOGICAL CharAllowContinuation(LOGICAL on);
    LOGICAL CharUpperCases(LOGICAL on);
    void ClearStack() { top = 0; }

    static LOGICAL IsWhiteSpace(short c);
    static LOGICAL IsEOLChar(short c) { return CharIsEOL(c); }
    // ASCII letters and digits: other bytes belong to UTF-8 characters.
    static LOGICAL IsAlphaNumeric(short c);
    static LOGICAL IsTokenChar(short c);
    static LOGICAL IsIdentifierChar(short c, int position);

    short stack[TextStackSize] = {};
    int top = 0;
    LOGICAL endOfInput = FALSE;
    LOGICAL holdLineEnds = FALSE;
    LOGICAL upperCase = FALSE;
    LOGICAL continuation = FALSE;

  private:
    short Pop() { return top > 0 ? stack[--top] : FromSource(); }
    short SkipWhile(LOGICAL (*skip)(short));
};

// Words are compared by their first three characters.
LOGICAL WordEqual(const char* a, const char* b);
long WordMatchFromList(const void* list, const char* word, long n, long stride);
// The first three characters of s padded with zero bytes and terminated (4 bytes).
void WordFromString(char* out, const char* s);

// Reads through a unit (its resolved unit when it is an alias) and counts its lines.
class UnitSource : public virtual TextSource {
  public:
    explicit UnitSource(UNIT* source = nullptr) : unit(source) {}
    void SetUnit(UNIT* source) { unit = source; }
    UNIT* Unit() const { return unit; }

    short FromSource() override;
    virtual short EOFHandler() { return CharEndOfInput; }
    virtual void EchoHandler(short, LOGICAL) {}
    void GetPosition(long* position, long* line);
    // Moves the unit; characters pushed back at the old place are dropped.
    void SetPosition(long position, long line);

    PROMPT prompt = 1; // passed to the unit at the start of a line

  protected:
    UNIT* unit;
};

// A unit source in the temporary memory of the current level.
class UnitSourceTemp : public UnitSource, public ETempObject {
  public:
    explicit UnitSourceTemp(UNIT* source = nullptr) : UnitSource(source) {}
};

class FileSource : public virtual TextSource, public ETempObject {
  public:
    explicit FileSource(FILE* source = nullptr) : file(source) {}
    ~FileSource() override;
    short FromSource() override;
    void SetFile(FILE* source);
    void Close();

  private:
    FILE* file;
};

class KeyboardSource : public virtual TextSource, public ETempObject {
  public:
    short FromSource() override;
};

// Reads a string of at most TextStackSize - 1 characters, then one line end, then
// the end of input.
class StringSource : public virtual TextSource, public ETempObject {
  public:
    explicit StringSource(const char* s);
    short FromSource() override;
    // FALSE when the string was too long and was refused.
    LOGICAL Accepted() const { return accepted; }

  private:
    LOGICAL accepted;
    LOGICAL lineEndGiven = FALSE;
};

// Splits delimited text into tokens in the token buffer: comma, tab or blank
// separated, quoted tokens keeping their quotes. One reader tokenises at a time.
class TextDataSource : public virtual TextSource {
  public:
    LOGICAL NextToken();
    LOGICAL NextTokenFree();
    LOGICAL NextTokenOnLine(LOGICAL allowContinuation);
    LOGICAL NextTokenOnThisLine() { return NextTokenOnLine(FALSE); }
    LOGICAL NextLine();
    long TokensOnLine();
    void SkipSpaces();
    void SkipLine();
    void SkipComma();
    void SkipBlankLines();
    LOGICAL ScanTest();

  private:
    LOGICAL NextTokenAcrossLines(LOGICAL allowContinuation);
};
