// Numbered errors and messages. `error` formats the code's text from the message
// file, shows it and throws the code as an int; `warn` only shows it. What happens
// besides depends on the error-handling mode that the menu handler sets per command.
#pragma once

#include "base/BaseTypes.h"
#include "base/FormatEngine.h"

#include <cstddef>

// 0 full (message, detail callbacks, recovery), 1 message only, 2 silent.
using ERRORHANDLING = int;

using ErrorFunction = void (*)(const char* text);
using ErrorDetailFunction = void (*)(void* data);
using AbortFunction = void (*)(long code);

inline constexpr int ErrorDetailMax = 20;
inline constexpr size_t ErrorMessageSize = 256;
// The message file shipped with the application's resources.
inline constexpr const char* ErrorMessageFileName = "vornerrs.msg";

extern long ErrorCode; // the code of the last message generated

// The arguments keep their types on the way to the message text, which comes from a
// file: a conversion that does not fit its argument can never read it as another type.
[[noreturn]] void errorArgs(long code, const FMTARG* args, size_t count);
void warnArgs(long code, const FMTARG* args, size_t count);
[[noreturn]] void syntaxErrorArgs(long code, const FMTARG* args, size_t count);

template <typename... Args> [[noreturn]] void error(long code, Args&&... args) {
    FmtArgList<std::decay_t<Args>...> typed(args...);
    errorArgs(code, typed.list, sizeof...(Args));
}

template <typename... Args> void warn(long code, Args&&... args) {
    FmtArgList<std::decay_t<Args>...> typed(args...);
    warnArgs(code, typed.list, sizeof...(Args));
}

template <typename... Args> [[noreturn]] void syntaxError(long code, Args&&... args) {
    FmtArgList<std::decay_t<Args>...> typed(args...);
    syntaxErrorArgs(code, typed.list, sizeof...(Args));
}

[[noreturn]] void immediateError();
[[noreturn]] void silentError();

ERRORHANDLING ErrorHandling(ERRORHANDLING mode);
ErrorFunction errorSetFunction(ErrorFunction fn);
void errorDefaultFunction(const char* text);
void errorIgnoreFunction(const char* text);

// Opens the message file found among the application's resources; FALSE when there
// is none (every message then reads "Unassigned %d").
LOGICAL errorOpenFile(const char* name);
// Opens a message file by its path (tests and tools).
LOGICAL errorOpenPath(const char* path);
void errorCloseFile();

// Pushes a detail callback; answers the new count, or -1 when the stack is full.
int ErrorDetailPush(ErrorDetailFunction fn, void* data);
void ErrorDetailPop();
void ErrorDetailClear();
void ErrorDetailShow();

void errorRecovery();
void errorLocation();
void SourceSyntaxErrorIn();
void SourceSyntaxErrorOut();

// The message of code with the arguments, as error and warn show it (bounded, UTF-8 safe).
void ErrorMessageGenerate(char* text, size_t size, long code, const FMTARG* args, size_t count);

template <typename... Args> void ErrorMessageText(char* text, size_t size, long code, Args&&... args) {
    FmtArgList<std::decay_t<Args>...> typed(args...);
    ErrorMessageGenerate(text, size, code, typed.list, sizeof...(Args));
}

// Reports an internal inconsistency and ends the program with a failure status.
[[noreturn]] void OurBad(const char* file, int line);

// Every throw goes through the application's AbortThread; without an application
// the code is thrown directly.
void SetAbortFunction(AbortFunction fn);
[[noreturn]] void AbortThread(long code);
