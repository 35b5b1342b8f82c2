// The application object. The run protocol: EventLoop runs the platform loop; an int
// that escapes a handler ends the loop, and the entry routine ends the busy state and
// enters the loop again.
#include "EApplication.h"

#include "Alerts.h"
#include "Clock.h"
#include "EThread.h"
#include "Errors.h"
#include "Memory.h"
#include "Resources.h"
#include "Services.h"
#include "Utf8.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

EApplication* theAppl = nullptr;
LOGICAL quitting = FALSE;
LOGICAL doThrow = FALSE;
LOGICAL colorCapable = FALSE;

namespace {

constexpr const char* ApplMenuName = "ZelvoMenu";

ETempManager* ApplicationArena() {
    return theAppl ? theAppl->WorkingTempMem() : nullptr;
}

[[noreturn]] void ApplicationAbort(long code) {
    if (theAppl) theAppl->AbortThread(code);
    throw static_cast<int>(code);
}

} // namespace

EApplication::EApplication(const char*, int argc, char** argv)
    : SpecificApplication(ApplMenuName, argc, argv) {
    colorCapable = TRUE;
    CommandArgumentClear();
    theAppl = this;
    SetTempMemProvider(ApplicationArena);
    SetAbortFunction(ApplicationAbort);
    busy = FALSE;
    RegisterThread(nullptr);
}

EApplication::~EApplication() {
    while (threads) {
        EThread* next = threads->Next();
        delete threads;
        threads = next;
    }
    SetAbortFunction(nullptr);
    SetTempMemProvider(nullptr);
    if (theAppl == this) theAppl = nullptr;
    MemTerminate();
}

void EApplication::SetUp() {
    InstallHandlers();
    AdjustDocMenus(FALSE);
    ShowFrame();
}

void EApplication::CommandLineParse(int argc, char** argv) {
    CommandLineArguments(argc, argv);
}

LOGICAL EApplication::InitialOpen(const char*, long, LOGICAL) {
    return FALSE;
}

void EApplication::InstallHandlers() {
    InstallPlatformAlerts();
}

LOGICAL EApplication::EventLoop() {
    doThrow = FALSE;
    AdjustMenus();
    RunLoop();
    if (doThrow) AbortThread(1);
    return quitting ? FALSE : TRUE;
}

int EApplication::Run() {
    for (;;) {
        try {
            EventLoop();
            PrepareToExit();
            return 0;
        } catch (int) {
            EndWaiting();
        }
    }
}

void EApplication::PostQuit() {
    quitting = TRUE;
    StopLoop();
}

void EApplication::PostLoopExit(LOGICAL raise) {
    quitting = FALSE;
    doThrow = raise;
    StopLoop();
}

void EApplication::ApplLoopTask() {
    SendSpecialMessage(1027, nullptr);
}

void EApplication::AbortThread(long code) {
    throw static_cast<int>(code);
}

void EApplication::AdjustMenus() {
    if (DocumentListChanged()) {
        SetDocumentListChanged(FALSE);
        AdjustDocMenus(AnyDocuments());
        UpdateMenuBar();
    }
}

void EApplication::DoMenuCommand(long code) {
    if (DoSpecificMenuCommand(code)) return;
    switch (code) {
    case 10000:
        CopyrightNotice();
        break;
    case 10013:
        ControlledQuit();
        break;
    default:
        break;
    }
}

LOGICAL EApplication::DoSpecificMenuCommand(long code) {
    if (code == 10011) return TRUE;
    return code >= 20001 && code <= 25000 ? TRUE : FALSE;
}

void EApplication::MenuRespond(long code) {
    ErrorFunction oldFunction = errorSetFunction(ShowAlert);
    ERRORHANDLING oldMode = ErrorHandling(1);
    try {
        DoMenuCommand(code);
        ApplLoopTask();
    } catch (int) {
        // The command is abandoned; error() has shown its message.
        EndWaiting();
    }
    errorSetFunction(oldFunction);
    ErrorHandling(oldMode);
}

LOGICAL EApplication::ControlledQuit() {
    CloseWorkerThreads();
    if (!CloseDescendants(nullptr, FALSE)) return FALSE;
    PrepareToExit();
    PostQuit();
    return TRUE;
}

void EApplication::TerminationRequested() {
    delete this;
    std::exit(1);
}

void EApplication::StartWaiting() {
    if (busy) return;
    busy = TRUE;
    busySuspended = FALSE;
}

void EApplication::EndWaiting() {
    busy = FALSE;
}

LOGICAL EApplication::SuspendWaiting() {
    if (!busy || busySuspended) return FALSE;
    busySuspended = TRUE;
    return TRUE;
}

void EApplication::ResumeWaiting(LOGICAL resume) {
    if (resume) busySuspended = FALSE;
}

void EApplication::SetCursorType(CURSORTYPE type) {
    cursorType = type;
    SetPlatformCursor(type);
}

EThread* EApplication::RegisterThread(void* thread) {
    auto* record = new EThread(thread ? thread : MainThread());
    if (!threads) {
        threads = record;
    } else {
        EThread* last = threads;
        while (last->Next())
            last = last->Next();
        last->LinkTo(record);
    }
    return record;
}

EThread* EApplication::FindThread(void* thread) const {
    if (!thread) return threads;
    for (EThread* t = threads; t; t = t->Next())
        if (t->PlatformThread() == thread) return t;
    return nullptr;
}

EThread* EApplication::FindCurrentThread() const {
    return FindThread(CurrentPlatformThread());
}

ETempManager* EApplication::WorkingTempMem() const {
    EThread* thread = FindCurrentThread();
    return thread ? &thread->Arena() : nullptr;
}

void EApplication::GetContextualHelp(long, const char* anchor) {
    char page[ResourcePathSize];
    if (GetDOSResource("index.html", page, sizeof page)) OpenHelpPage(page, anchor);
}

void EApplication::GetGenericHelp() {
    GetContextualHelp(0, nullptr);
}

void DateAndTime(char* date, char* time) {
    std::time_t now = CurrentTime();
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
    CopyBounded(date, 11, text);
    std::snprintf(text, sizeof text, "%02d:%02d", local.tm_hour, local.tm_min);
    CopyBounded(time, 6, text);
}
