// Default service handlers and the dispatch through the installed ones.
#include "base/Services.h"

#include <cstdio>

LOGICAL HaveProgressBox = FALSE;

namespace {

void DefaultAlert(const char* text) {
    std::fprintf(stderr, "%s\n", text);
}
// There is nobody to ask here, so the question is only printed and the answer is a refusal.
LOGICAL DefaultOKCancel(const char* text) {
    DefaultAlert(text);
    return FALSE;
}
// The answer stays FALSE even when the caller marks yes as the default.
LOGICAL DefaultYesNo(const char* text, LOGICAL) {
    DefaultAlert(text);
    return FALSE;
}
int DefaultYesNoCancel(const char* text) {
    DefaultAlert(text);
    return -1;
}
void NoTitle(const char*) {}
void Nothing() {}
void NoRange(double, double) {}
void NoValue(double) {}
// Leaves the name buffer untouched, so a caller must test the result before reading it.
int NoFileName(const char*, char*, int, int, long) {
    return 0;
}

// The list is positional and must follow the member order of ServiceHandlers. Several neighbours
// share a signature, such as beginWorking and alterWorking, so a swap would still compile.
ServiceHandlers Defaults() {
    return {
        DefaultAlert, DefaultOKCancel, DefaultYesNo, DefaultYesNoCancel, NoTitle, NoTitle, Nothing, Nothing,
        NoRange,      NoValue,         Nothing,      NoFileName,         Nothing};
}

ServiceHandlers handlers = Defaults();

} // namespace

// Hands out the live table: a member assigned through the reference takes effect at the next
// dispatch, and the others keep their handlers.
ServiceHandlers& Services() {
    return handlers;
}

void ResetServices() {
    handlers = Defaults();
}

// The handler is looked up and tested for null at each call, as in the functions below, so a table
// with only some members filled still works, and so does a call made before the table is
// initialised, while static storage is still zero.
void ShowAlert(const char* text) {
    (handlers.alert ? handlers.alert : DefaultAlert)(text);
}
LOGICAL OKCancelBox(const char* text) {
    return (handlers.okCancel ? handlers.okCancel : DefaultOKCancel)(text);
}
LOGICAL YesNoBox(const char* text, LOGICAL yesIsDefault) {
    return (handlers.yesNo ? handlers.yesNo : DefaultYesNo)(text, yesIsDefault);
}
int YesNoCancelBox(const char* text) {
    return (handlers.yesNoCancel ? handlers.yesNoCancel : DefaultYesNoCancel)(text);
}

void BeginWorking(const char* title) {
    (handlers.beginWorking ? handlers.beginWorking : NoTitle)(title);
}
void AlterWorking(const char* text) {
    (handlers.alterWorking ? handlers.alterWorking : NoTitle)(text);
}
void EndWorking() {
    (handlers.endWorking ? handlers.endWorking : Nothing)();
}
void ClearWorking() {
    (handlers.clearWorking ? handlers.clearWorking : Nothing)();
}
void BeginProgress(double low, double high) {
    (handlers.beginProgress ? handlers.beginProgress : NoRange)(low, high);
}
void AlterProgress(double value) {
    (handlers.alterProgress ? handlers.alterProgress : NoValue)(value);
}
void EndProgress() {
    (handlers.endProgress ? handlers.endProgress : Nothing)();
}

int FileNamePrompt(const char* what, char* name, int nameSize, int mode, long kind) {
    return (handlers.fileNamePrompt ? handlers.fileNamePrompt : NoFileName)(what, name, nameSize, mode, kind);
}

void Beep() {
    (handlers.beep ? handlers.beep : Nothing)();
}
