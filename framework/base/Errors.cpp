// Message lookup follows the rules of reading "%d.%[^\n]" line after line: blank
// space before the number is skipped, and the first line that is not in the form
// ends the search. Lines are read bounded, so a long line cannot overrun anything.
#include "base/Errors.h"

#include "base/FormatEngine.h"
#include "base/Resources.h"
#include "base/Services.h"
#include "base/Utf8.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Turns an error code into text, shows it and unwinds by throwing an int. ErrorMessageGenerate
// finds the code's template in the open message file, fills in the arguments and records the code
// here; ShowMessage passes the text to the current message function. The mode decides how much
// happens before AbortThread throws. The mode, message function, detail stack and file are single
// values shared by the whole program, so a caller that changes the mode for a while should put
// back the old value that ErrorHandling returns.
long ErrorCode = 0;

namespace {

struct DETAIL {
    ErrorDetailFunction fn;
    void* data;
};

ERRORHANDLING mode = 0;
ErrorFunction messageFunction = nullptr;
DETAIL details[ErrorDetailMax];
int detailCount = 0;
std::FILE* messageFile = nullptr;
AbortFunction abortFunction = nullptr;

// Reads the next "number.text" line; FALSE when the line is not in that form.
bool ReadMessageLine(std::FILE* file, long& number, char* text, size_t size) {
    int c = std::fgetc(file);
    while (c != EOF && std::isspace(c))
        c = std::fgetc(file);
    bool negative = false;
    if (c == '-' || c == '+') {
        negative = c == '-';
        c = std::fgetc(file);
    }
    if (c == EOF || !std::isdigit(c)) return false;
    long value = 0;
    while (c != EOF && std::isdigit(c)) {
        // Further digits are read but dropped, so the value stays within nine digits: 1234567890
        // is taken as 123456789.
        if (value < 100000000L) value = value * 10 + (c - '0');
        c = std::fgetc(file);
    }
    number = negative ? -value : value;
    if (c != '.') return false;
    c = std::fgetc(file);
    // A number with no text after its point ends the search as well.
    if (c == EOF || c == '\n') return false;
    size_t n = 0;
    while (c != EOF && c != '\n') {
        // Characters beyond the buffer are consumed but not stored, so the next call still starts
        // at the next line.
        if (n + 1 < size) text[n++] = static_cast<char>(c);
        c = std::fgetc(file);
    }
    text[n] = 0;
    // The newline is left for the next call, which skips it as blank space.
    if (c == '\n') std::ungetc(c, file);
    return true;
}

void FindTemplate(long code, char* templ, size_t size) {
    if (messageFile) {
        // Each lookup starts from the top, so the order of codes in the file does not matter and
        // the first line with the code wins.
        std::rewind(messageFile);
        long number = 0;
        while (ReadMessageLine(messageFile, number, templ, size)) {
            if (number != code) continue;
            size_t n = std::strlen(templ);
            // A file with CR LF line ends leaves a carriage return at the end of the text.
            if (n && templ[n - 1] == '\r') templ[n - 1] = 0;
            return;
        }
    }
    // Also replaces the text of the last line read, which the search left in templ.
    std::snprintf(templ, size, "Unassigned %ld", code);
}

void CollapseSpaces(char* text) {
    char* out = text;
    for (const char* in = text; *in; ++in) {
        // Keeps the first space of a run, so "a   b" becomes "a b" and leading spaces shrink to
        // one. Working in place is possible because out never gets ahead of in.
        if (*in == ' ' && out > text && out[-1] == ' ') continue;
        *out++ = *in;
    }
    *out = 0;
}

void ShowMessage(long code, const FMTARG* args, size_t count) {
    char text[ErrorMessageSize];
    // Runs in every mode, so a warn in mode 2 shows nothing but still sets ErrorCode.
    ErrorMessageGenerate(text, sizeof text, code, args, count);
    if (mode != 2 && messageFunction) messageFunction(text);
}

} // namespace

void ErrorMessageGenerate(char* text, size_t size, long code, const FMTARG* args, size_t count) {
    char templ[ErrorMessageSize];
    FindTemplate(code, templ, sizeof templ);
    // The template comes from a data file: the engine's template form copies any
    // conversion that no caller could mean as text, and stays within the buffer.
    fmtStringTemplateArgs(text, size, templ, args, count);
    CollapseSpaces(text);
    ErrorCode = code;
}

void errorArgs(long code, const FMTARG* args, size_t count) {
    // In mode 2 the caller catches 1, not the code, and ErrorCode keeps its former value.
    if (mode == 2) immediateError();
    ShowMessage(code, args, count);
    if (mode == 0) {
        ErrorDetailShow();
        // Asked again because a detail callback may have changed the mode.
        if (mode == 0) {
            errorLocation();
            errorRecovery();
        }
    }
    AbortThread(code);
}

void warnArgs(long code, const FMTARG* args, size_t count) {
    ShowMessage(code, args, count);
}

// Differs from errorArgs in mode 0: the detail callbacks are not run and stay on the stack.
void syntaxErrorArgs(long code, const FMTARG* args, size_t count) {
    if (mode == 2) immediateError();
    ShowMessage(code, args, count);
    if (mode == 0) errorRecovery();
    AbortThread(code);
}

void immediateError() {
    AbortThread(1);
}

void silentError() {
    errorRecovery();
    AbortThread(1);
}

ERRORHANDLING ErrorHandling(ERRORHANDLING newMode) {
    ERRORHANDLING old = mode;
    mode = newMode;
    return old;
}

ErrorFunction errorSetFunction(ErrorFunction fn) {
    ErrorFunction old = messageFunction;
    messageFunction = fn;
    return old;
}

void errorDefaultFunction(const char* text) {
    // Showing a message must not raise another: an output that refuses its lines
    // raises 1506, whose message would come back here without end.
    static bool writing = false;
    if (writing) return;
    writing = true;
    try {
        fmtOutput("## %s\n", text);
    } catch (int) {
    }
    writing = false;
}
void errorIgnoreFunction(const char*) {}

LOGICAL errorOpenFile(const char* name) {
    char path[ResourcePathSize];
    if (!GetDOSResource(name, path, sizeof path)) {
        // A failed lookup also closes the file in use, so later messages read as unassigned.
        errorCloseFile();
        return FALSE;
    }
    return errorOpenPath(path);
}

LOGICAL errorOpenPath(const char* path) {
    errorCloseFile();
    messageFile = std::fopen(path, "r");
    // Set even when the file does not open, so that unassigned messages still appear. It replaces
    // a function set earlier, so errorSetFunction has to be called after opening.
    messageFunction = errorDefaultFunction;
    return messageFile ? TRUE : FALSE;
}

void errorCloseFile() {
    if (messageFile) std::fclose(messageFile);
    messageFile = nullptr;
}

int ErrorDetailPush(ErrorDetailFunction fn, void* data) {
    if (detailCount >= ErrorDetailMax) return -1;
    details[detailCount++] = DETAIL{fn, data};
    return detailCount;
}

void ErrorDetailPop() {
    if (detailCount > 0) --detailCount;
}

void ErrorDetailClear() {
    detailCount = 0;
}

void ErrorDetailShow() {
    while (detailCount > 0) {
        // The entry is copied and popped before its call. A callback that raises an error is
        // therefore not run again, and one that pushes may reuse the slot. The newest entry runs
        // first.
        DETAIL detail = details[--detailCount];
        detail.fn(detail.data);
    }
}

void errorRecovery() {
    ClearWorking();
}
void errorLocation() {}
void SourceSyntaxErrorIn() {}
void SourceSyntaxErrorOut() {}

void OurBad(const char* file, int line) {
    const char* unit = std::strrchr(file, '/');
    unit = unit ? unit + 1 : file;
    char text[ErrorMessageSize];
    std::snprintf(text, sizeof text, "Program Bug:%s Line %d", unit, line);
    ShowAlert(text);
    // Ends at once, without running destructors or exit handlers.
    std::_Exit(3);
}

void SetAbortFunction(AbortFunction fn) {
    abortFunction = fn;
}

void AbortThread(long code) {
    // The abort function may leave by its own throw; if it returns, the code is thrown here, so
    // control never goes back to the caller.
    if (abortFunction) abortFunction(code);
    throw static_cast<int>(code);
}
