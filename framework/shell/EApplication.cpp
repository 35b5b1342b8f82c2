// The application object. The run protocol: EventLoop runs the platform loop; an int
// that escapes a handler ends the loop, and the entry routine ends the busy state and
// enters the loop again.
#include "EApplication.h"

#include "Alerts.h"
#include "Clock.h"
#include "FileDialogs.h"
#include "FilePanels.h"
#include "Files.h"
#include "EDocument.h"
#include "EUndo.h"
#include "EThread.h"
#include "Errors.h"
#include "Memory.h"
#include "PreferenceStores.h"
#include "Precision.h"
#include "Progress.h"
#include "ProgressDialog.h"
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
    quitting = FALSE;
    doThrow = FALSE;
    CommandArgumentClear();
    theAppl = this;
    SetTempMemProvider(ApplicationArena);
    SetAbortFunction(ApplicationAbort);
    calcPrecision();
    busy = FALSE;
    RegisterThread(nullptr);
}

EApplication::~EApplication() {
    // The dialog goes with the platform application that shows it.
    ProgressClearWorking();
    PlatformProgressView()->Close();
    SetProgressView(nullptr);
    SetPreferenceStore(nullptr);
    SetCredentialStore(nullptr);
    while (threads) {
        EThread* next = threads->Next();
        delete threads;
        threads = next;
    }
    SetAbortFunction(nullptr);
    SetTempMemProvider(nullptr);
    if (theAppl == this) theAppl = nullptr;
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
    InstallProgressHandlers();
    SetProgressView(PlatformProgressView());
    InstallPlatformAlerts();
    InstallPlatformFileDialogs();
    InstallPlatformPreferenceStores();
    Services().fileNamePrompt = FileNameGetDialog;
}

int FileNameGetDialog(const char* what, char* name, int nameSize, int mode, long kind) {
    std::string prompt = std::string("File for ") + (what ? what : "");
    long kinds[] = {kind, 0};
    FILE* file = nullptr;
    int result = FDialogFileName(&file, name, prompt.c_str(), kinds, kind, mode);
    if (result < 1) return result;
    if (file) std::fclose(file);
    // A chosen path that does not fit the caller's buffer is refused, never cut.
    if (std::strlen(LastFileName) >= static_cast<size_t>(nameSize)) return -1;
    std::memcpy(name, LastFileName, std::strlen(LastFileName) + 1);
    return result;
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
            RecoverFromError();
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
    bool changed = false;
    if (DocumentListChanged()) {
        SetDocumentListChanged(FALSE);
        AdjustDocMenus(AnyDocuments());
        EDocument* front = GetActiveDoc();
        if (!front) {
            UpdateMenuBar();
            return;
        }
        front->SetMenusChanged(TRUE);
        changed = true;
    }
    EDocument* front = GetActiveDoc();
    if (front && front->AdjustMenus()) changed = true;
    if (changed) UpdateMenuBar();
}

void EApplication::DoMenuCommand(long code) {
    if (DoSpecificMenuCommand(code)) return;
    if (code >= 25001 && code <= 25100) {
        MRUSelect(code - 25001);
        return;
    }
    if (code >= 26001 && code <= 26100) {
        MRUDirectorySelect(code - 26001);
        return;
    }
    switch (code) {
    case 10000:
        CopyrightNotice();
        return;
    case 10001:
        GetDirectory();
        return;
    case 10013:
        ControlledQuit();
        return;
    case 10063:
        Tile(TRUE);
        return;
    case 10064:
        Tile(FALSE);
        return;
    case 10065:
        Cascade();
        return;
    case 10066:
        SelectNextDoc();
        return;
    case 10067:
        CloseDescendants(nullptr, TRUE);
        return;
    case 10071:
        MinimizeAll();
        return;
    case 10083:
        if (GetActiveDoc())
            GetActiveDoc()->GetHelp();
        else
            GetGenericHelp();
        return;
    default:
        break;
    }
    EDocument* front = GetActiveDoc();
    if (!front) return;
    switch (code) {
    case 10005:
        front->DoClose();
        break;
    case 10006:
        front->DoSave();
        break;
    case 10007:
        front->DoSaveAs();
        break;
    case 10008:
        front->DoExport();
        break;
    case 10009:
        front->DoImport();
        break;
    case 10010:
        front->DoPrint();
        break;
    case 10016:
        front->DoProperties();
        break;
    case 10021:
        front->DoUndo();
        break;
    case 10022:
        front->DoRedo();
        break;
    case 10023:
        front->DoCut();
        break;
    case 10024:
        front->DoCopy();
        break;
    case 10025:
        front->DoCopySpecial();
        break;
    case 10026:
        front->DoPaste();
        break;
    case 10027:
        front->DoClear();
        break;
    case 10028:
        front->DoSelectAll();
        break;
    case 10031:
        front->DoFind();
        break;
    case 10032:
        front->DoFindNext();
        break;
    case 10033:
        front->DoReplace();
        break;
    case 10034:
        front->DoEdit();
        break;
    case 10035:
        front->DoCommonEdit();
        break;
    case 10040:
        front->DoChangeCase();
        break;
    case 10041:
        front->DoChangeLayout();
        break;
    case 10061:
        front->DoGrow();
        break;
    case 10062:
        front->DoZoom(TRUE);
        break;
    case 10068:
        front->DoToggleKeepOpen();
        break;
    case 10070:
        front->DoMinimize();
        break;

    default:
        break;
    }
}

LOGICAL EApplication::DoSpecificMenuCommand(long code) {
    if (code == 10011) return TRUE;
    if (code < 20001 || code > 25000) return FALSE;
    SelectDoc(code - 20001);
    return TRUE;
}

void EApplication::MenuRespond(long code) {
    ErrorFunction oldFunction = errorSetFunction(ShowAlert);
    ERRORHANDLING oldMode = ErrorHandling(1);
    try {
        DoMenuCommand(code);
        ApplLoopTask();
    } catch (int) {
        // The command is abandoned; error() has shown its message.
        RecoverFromError();
    }
    errorSetFunction(oldFunction);
    ErrorHandling(oldMode);
}

void EApplication::RecoverFromError() {
    EndWaiting();
    ClearWorking();
    // An undo operation that the abandoned command opened is closed with what it holds.
    if (auto* undo = dynamic_cast<EUndo*>(GetActiveDoc()); undo && !undo->IsIdle()) undo->FinishUndo();
}

LOGICAL EApplication::ControlledQuit() {
    CloseWorkerThreads();
    if (!CloseDescendants(nullptr, FALSE)) return FALSE;
    PrepareToExit();
    PostQuit();
    return TRUE;
}

void EApplication::CustomEvent(void* window, int subtype, long data1, long data2) {
    if (EDocument* document = DocumentFromWindow(window)) document->CustomMessage(subtype, data1, data2);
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

LOGICAL EApplication::CheckInternalDrag(long type, void* source) {
    EPOINT point;
    EDocument* document = DocumentUnderMouse(&point);
    return CheckInternalDragOver(type, source, document, point);
}

LOGICAL EApplication::CheckInternalDragOver(long type, void* source, EDocument* document, EPOINT point) {
    if (oldDragDoc && (oldDragDoc != document || !IsRegistered(oldDragDoc))) {
        if (IsRegistered(oldDragDoc)) oldDragDoc->ShowDragTarget(nullptr, &oldDragPt);
        oldDragDoc = nullptr;
    }
    if (!document) {
        SetCursorType(2);
        return FALSE;
    }
    if (!document->CanAcceptDropFrom(type, source)) {
        document->CheckMouseScroll(point);
        document->SetViewCursor(2);
        SetCursorType(2);
        return FALSE;
    }
    if (document->IsValidDrop(type, source, point)) {
        document->ShowDragTarget(&point, oldDragDoc ? &oldDragPt : nullptr);
        document->SetViewCursor(3);
        oldDragDoc = document;
        oldDragPt = point;
        return TRUE;
    }
    if (oldDragDoc) {
        oldDragDoc->ShowDragTarget(nullptr, &oldDragPt);
        oldDragDoc = nullptr;
    }
    document->CheckMouseScroll(point);
    document->SetViewCursor(2);
    SetCursorType(2);
    return TRUE;
}

LOGICAL EApplication::SendInternalDropInit(long type, void*) {
    return oldDragDoc ? oldDragDoc->TakeDropMessageInit(type) : FALSE;
}

void EApplication::SendInternalDropMessage(long type, void*, void* item) {
    if (oldDragDoc) oldDragDoc->TakeDropMessage(type, oldDragPt, item);
}

void EApplication::SendInternalDropDone(long type, void*, void* data) {
    if (oldDragDoc) {
        oldDragDoc->ShowDragTarget(nullptr, &oldDragPt);
        oldDragDoc->TakeDropMessageDone(type, data);
    }
    oldDragDoc = nullptr;
    ApplLoopTask();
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
