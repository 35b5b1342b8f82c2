// The application object. The run protocol: EventLoop runs the platform loop; an int
// that escapes a handler ends the loop, and the entry routine ends the busy state and
// enters the loop again.
#include "shell/EApplication.h"

#include "base/Clock.h"
#include "shell/CommandCodes.h"
#include "shell/CommandScope.h"
#include "shell/EDocument.h"
#include "base/EThread.h"
#include "shell/EToolBar.h"
#include "shell/EUndo.h"
#include "base/Errors.h"
#include "base/FilePanels.h"
#include "base/Files.h"
#include "shell/NoticeCodes.h"
#include "base/Precision.h"
#include "shell/Progress.h"
#include "base/Resources.h"
#include "base/Services.h"
#include "base/Utf8.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Holds the running application and steers control between the platform's loop and the documents.
// Run enters EventLoop, and an int thrown out of it leads through RecoverFromError back into the
// loop. Menu choices go from MenuRespond to DoMenuCommand, which tries the application's own codes
// before it turns to the active document. The quitting and doThrow flags are set before the loop
// is stopped and read by EventLoop once it has returned. The constructor publishes theAppl and
// installs the arena and abort functions that depend on it, and the destructor withdraws them.
EApplication* theAppl = nullptr;
LOGICAL quitting = FALSE;
// Asks EventLoop to throw after the platform loop has returned, so the exception does not have to
// pass through that loop.
LOGICAL doThrow = FALSE;
LOGICAL colorCapable = FALSE;

namespace {

constexpr const char* ApplMenuName = "ZelvoMenu";
constexpr unsigned long ApplPageSize = 32768;

// Looks up the calling thread's arena at each call, so the one installed function serves every
// registered thread.
ETempManager* ApplicationArena() {
    return theAppl ? theAppl->WorkingTempMem() : nullptr;
}

// Throws an int because that is the type Run catches; with no application the throw is made here,
// so the function does not return in either case.
[[noreturn]] void ApplicationAbort(long code) {
    if (theAppl) theAppl->AbortThread(code);
    throw static_cast<int>(code);
}

} // namespace

EApplication::EApplication(const char*, int, char**)
    : MemoryManagerScope(ApplPageSize), host(&TheApplicationHost()) {
    colorCapable = TRUE;
    quitting = FALSE;
    doThrow = FALSE;
    CommandArgumentClear();
    // Set before the two functions below are installed, since both find the application through
    // it.
    theAppl = this;
    SetTempMemProvider(ApplicationArena);
    SetAbortFunction(ApplicationAbort);
    calcPrecision();
    busy = FALSE;
    // Records the main thread first, which makes it the head of the list that FindThread(nullptr)
    // answers.
    RegisterThread(nullptr);
    host->Attach(this, ApplMenuName);
    MenuSetup();
}

EApplication::~EApplication() {
    ProgressClearWorking();
    ApplToolBar.reset();
    host->Detach();
    while (threads) {
        // The link is read before the record that holds it is deleted.
        EThread* next = threads->Next();
        delete threads;
        threads = next;
    }
    SetAbortFunction(nullptr);
    SetTempMemProvider(nullptr);
    // Leaves the pointer alone if another application has taken it over.
    if (theAppl == this) theAppl = nullptr;
}

void EApplication::SetUp() {
    InstallHandlers();
    AdjustDocMenus(FALSE);
    ApplToolBar = std::make_unique<EToolBar>();
    // Shown last, when the menus and the tool bar are in place.
    host->ShowFrame();
}

void EApplication::CommandLineParse(int argc, char** argv) {
    CommandLineArguments(argc, argv);
}

LOGICAL EApplication::InitialOpen(const char*, long, LOGICAL) {
    return FALSE;
}

// The platform's own handlers (alerts, panels, stores, the progress dialog) are
// installed with the platform at start-up; these are the shell's.
void EApplication::InstallHandlers() {
    InstallProgressHandlers();
    Services().fileNamePrompt = FileNameGetDialog;
}

// Gives -1 for a cancelled create dialog or a path that does not fit, 3 for an accepted name in
// create mode, and otherwise the result of FDialogFileName. The name buffer supplies the starting
// name and receives the chosen one, and it is left untouched by the early returns here.
int FileNameGetDialog(const char* what, char* name, int nameSize, int mode, long kind) {
    std::string prompt = std::string("File for ") + (what ? what : "");
    long kinds[] = {kind, 0};
    std::string chosen;
    int result = 3;
    if (mode & FileModeCreate) {
        // Only the name is asked for a file to write: an existing one stays as it is
        // until the checked save replaces it whole.
        FileTypeHandler types;
        types.SetupHandlerFor(kinds, kind);
        EFileDialog dialog(mode, name, prompt.c_str(), &types);
        dialog.DoFileDialog();
        if (!dialog.IsAccepted()) return -1;
        chosen = dialog.Path();
        // LastFileName may cut the path, so chosen keeps the whole of it for the length test
        // below.
        CopyBounded(LastFileName, sizeof LastFileName, chosen.c_str());
    } else {
        FILE* file = nullptr;
        result = FDialogFileName(&file, name, prompt.c_str(), kinds, kind, mode);
        if (result < 1) return result;
        // Only the name is wanted, so a file that the dialog opened is closed at once.
        if (file) std::fclose(file);
        chosen = LastFileName;
    }
    // A chosen path that does not fit the caller's buffer is refused, never cut.
    if (chosen.size() >= static_cast<size_t>(nameSize)) return -1;
    // The extra byte is the terminator; with a nameSize of 256 the longest path that gets here has
    // 255 bytes.
    std::memcpy(name, chosen.c_str(), chosen.size() + 1);
    return result;
}

LOGICAL EApplication::EventLoop() {
    // Clears a request left from an earlier run of the loop, which would otherwise throw again
    // after this one.
    doThrow = FALSE;
    AdjustMenus();
    host->RunLoop();
    if (doThrow) AbortThread(1);
    return quitting ? FALSE : TRUE;
}

// A normal return of the loop ends the program with 0, whatever EventLoop answered. PrepareToExit
// is inside the try, so an int thrown there enters the loop again; after ControlledQuit it runs a
// second time. Exceptions of other types are not caught here.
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
    host->StopLoop();
}

// Clears quitting so that EventLoop answers TRUE; with raise it throws 1 instead, which brings Run
// to its recovery.
void EApplication::PostLoopExit(LOGICAL raise) {
    quitting = FALSE;
    doThrow = raise;
    host->StopLoop();
}

void EApplication::ApplLoopTask() {
    SendSpecialMessage(NoticeIdle, nullptr);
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
            host->UpdateMenuBar();
            return;
        }
        // A changed document list also counts as a change for the front document, so its menus are
        // set anew below.
        front->SetMenusChanged(TRUE);
        changed = true;
    }
    EDocument* front = GetActiveDoc();
    if (front && front->AdjustMenus()) changed = true;
    if (changed) host->UpdateMenuBar();
}

// The order matters: DoSpecificMenuCommand may take a code first, then come the recent files and
// folders, then the commands that work with no document open. What is left goes to the active
// document.
void EApplication::DoMenuCommand(long code) {
    if (DoSpecificMenuCommand(code)) return;
    if (code >= CmdFirstRecentFile && code <= CmdLastRecentFile) {
        // The position in the list counts from 0, so CmdFirstRecentFile + 2 selects entry 2.
        MRUSelect(code - CmdFirstRecentFile);
        return;
    }
    if (code >= CmdFirstRecentFolder && code <= CmdLastRecentFolder) {
        MRUDirectorySelect(code - CmdFirstRecentFolder);
        return;
    }
    switch (code) {
    case CmdAbout:
        CopyrightNotice();
        return;
    case CmdChooseFolder:
        GetDirectory();
        return;
    case CmdQuit:
        ControlledQuit();
        return;
    case CmdTileColumns:
        Tile(TRUE);
        return;
    case CmdTileRows:
        Tile(FALSE);
        return;
    case CmdCascade:
        Cascade();
        return;
    case CmdNextWindow:
        SelectNextDoc();
        return;
    case CmdCloseAll:
        CloseDescendants(nullptr, TRUE);
        return;
    case CmdCloseOthers:
        CloseAllBut(GetActiveDoc());
        return;
    case CmdMinimizeAll:
        MinimizeAll();
        return;
    case CmdHelp:
        if (GetActiveDoc())
            GetActiveDoc()->GetHelp();
        else
            GetGenericHelp();
        return;
    default:
        break;
    }
    EDocument* front = GetActiveDoc();
    // From here on every command needs a document; without one the code is dropped.
    if (!front) return;
    // Tested before the switch, so a code in this range does not reach the cases below.
    if (code >= CmdFirstMiscellaneous && code <= CmdLastMiscellaneous) {
        front->DoMiscellaneous(code);
        return;
    }
    switch (code) {
    case CmdClose:
        front->DoClose();
        break;
    case CmdSave:
        front->DoSave();
        break;
    case CmdSaveAs:
        front->DoSaveAs();
        break;
    case CmdExport:
        front->DoExport();
        break;
    case CmdImport:
        front->DoImport();
        break;
    case CmdPrint:
        front->DoPrint();
        break;
    case CmdProperties:
        front->DoProperties();
        break;
    case CmdUndo:
        front->DoUndo();
        break;
    case CmdRedo:
        front->DoRedo();
        break;
    case CmdCut:
        front->DoCut();
        break;
    case CmdCopy:
        front->DoCopy();
        break;
    case CmdCopySpecial:
        front->DoCopySpecial();
        break;
    case CmdPaste:
        front->DoPaste();
        break;
    case CmdClear:
        front->DoClear();
        break;
    case CmdSelectAll:
        front->DoSelectAll();
        break;
    case CmdFind:
        front->DoFind();
        break;
    case CmdFindNext:
        front->DoFindNext();
        break;
    case CmdReplace:
        front->DoReplace();
        break;
    case CmdEdit:
        front->DoEdit();
        break;
    case CmdCommonEdit:
        front->DoCommonEdit();
        break;
    case CmdChangeCase:
        front->DoChangeCase();
        break;
    case CmdChangeLayout:
        front->DoChangeLayout();
        break;
    case CmdGrow:
        front->DoGrow();
        break;
    case CmdZoom:
        front->DoZoom(TRUE);
        break;
    case CmdKeepOpen:
        front->DoToggleKeepOpen();
        break;
    case CmdMinimize:
        front->DoMinimize();
        break;

    default:
        break;
    }
}

// TRUE tells DoMenuCommand that the code is dealt with. Window codes select a document by its
// offset: CmdFirstWindow + 1 gives SelectDoc(1).
LOGICAL EApplication::DoSpecificMenuCommand(long code) {
    if (code == CmdPageSetup) return TRUE;
    if (code < CmdFirstWindow || code > CmdLastWindow) return FALSE;
    SelectDoc(code - CmdFirstWindow);
    return TRUE;
}

void EApplication::MenuRespond(long code) {
    // A quit that comes while a command runs is only noted, and QuitIfAsked sends it again later.
    if (code == CmdQuit && KeepQuit()) return;
    RunEntry(EntryKind::Command, [&] { DoMenuCommand(code); });
}

// Serves a smaller set of codes than DoMenuCommand and goes straight to the active document; help
// alone has an answer when there is none.
void EApplication::StandardAction(long code) {
    RunEntry(EntryKind::Command, [&] {
        EDocument* front = GetActiveDoc();
        if (!front) {
            if (code == CmdHelpItem) GetGenericHelp();
            return;
        }
        switch (code) {
        case CmdUndo:
            front->DoUndo();
            break;
        case CmdRedo:
            front->DoRedo();
            break;
        case CmdCut:
            front->DoCut();
            break;
        case CmdCopy:
            front->DoCopy();
            break;
        case CmdPaste:
            front->DoPaste();
            break;
        case CmdClear:
            front->DoClear();
            break;
        case CmdSelectAll:
            front->DoSelectAll();
            break;
        case CmdHelpItem:
            front->GetHelp();
            break;
        default:
            break;
        }
    });
}

LOGICAL EApplication::StandardActionEnabled(long code) {
    if (code == CmdHelpItem) return TRUE;
    EDocument* front = GetActiveDoc();
    if (!front) return FALSE;
    // Filled in by the lambda through its reference; a code with no case leaves it FALSE.
    LOGICAL on = FALSE;
    RunEntry(EntryKind::Callback, [&] {
        switch (code) {
        case CmdUndo:
            on = front->CanUndo();
            break;
        case CmdRedo:
            on = front->CanRedo();
            break;
        case CmdCut:
            on = front->CanCut();
            break;
        case CmdCopy:
            on = front->CanCopy();
            break;
        case CmdPaste:
            on = front->CanPaste();
            break;
        case CmdClear:
            on = front->CanClear();
            break;
        case CmdSelectAll:
            on = front->CanSelectAll();
            break;
        default:
            break;
        }
    });
    return on;
}

void EApplication::RefreshMenus() {
    RunEntry(EntryKind::Callback, [this] {
        AdjustMenus();
        AddDocsToMenu();
    });
    // Comes after the menus and the document list have been brought up to date.
    host->ValidateStandardItems();
}

void EApplication::MenusAfterCommand() {
    // A command may have altered what the document can do next, so its menus are marked before
    // RefreshMenus looks at them.
    if (EDocument* front = GetActiveDoc()) front->SetMenusChanged(TRUE);
    RefreshMenus();
}

void EApplication::RecoverFromError() {
    // A busy state left on by the abandoned command would make the next StartWaiting return
    // without effect.
    EndWaiting();
    ClearWorking();
    // The undo operations that the abandoned command opened are closed with what they
    // hold, in every document it wrote into.
    EUndo::CloseOpenOperations();
}

// The loop is stopped only after CloseDescendants has succeeded. When it answers FALSE the
// application goes on, but the worker threads have already been closed.
LOGICAL EApplication::ControlledQuit() {
    CloseWorkerThreads();
    if (!CloseDescendants(nullptr, FALSE)) return FALSE;
    PrepareToExit();
    PostQuit();
    return TRUE;
}

LOGICAL EApplication::KeepQuit() {
    if (!CommandScope::CommandRunning()) return FALSE;
    quitAsked = TRUE;
    return TRUE;
}

// FALSE means either that the quit was put off until the running command ends or that
// ControlledQuit did not go through.
LOGICAL EApplication::QuitRequested() {
    if (KeepQuit()) return FALSE;
    LOGICAL quit = FALSE;
    RunEntry(EntryKind::Command, [&] { quit = ControlledQuit(); });
    return quit;
}

void EApplication::QuitIfAsked() {
    if (!quitAsked) return;
    // Cleared before the command is sent, because MenuRespond may set it again through KeepQuit;
    // clearing it afterwards would lose that request.
    quitAsked = FALSE;
    MenuRespond(CmdQuit);
}

void EApplication::CustomEvent(void* window, int subtype, long data1, long data2) {
    if (EDocument* document = DocumentFromWindow(window)) document->CustomMessage(subtype, data1, data2);
}

void EApplication::TerminationRequested() {
    // The object must have been made with new, and no member may be used after this line.
    delete this;
    // The signal is taken inside the platform's event dispatch, perhaps under a dialog's
    // loop: the exit routines would take the platform down from within it. Nothing is
    // left to save once the application is gone.
    std::fflush(nullptr);
    // _Exit runs no exit routines and need not flush open streams, which is why fflush comes
    // first.
    std::_Exit(1);
}

// The busy state is not counted: a second call changes nothing, and the first EndWaiting ends it.
void EApplication::StartWaiting() {
    if (busy) return;
    busy = TRUE;
    busySuspended = FALSE;
}

void EApplication::EndWaiting() {
    busy = FALSE;
}

// TRUE goes only to the call that really suspended. Handing that answer to ResumeWaiting keeps a
// nested pair from resuming the outer suspension too early.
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
    host->SetCursor(type);
}

// The new record goes to the end, so the main thread stays at the head. The list owns its records
// until the destructor deletes them.
EThread* EApplication::RegisterThread(void* thread) {
    auto* record = new EThread(thread ? thread : host->MainThread());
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

// Null stands for the main thread's record; a thread that was not registered gives nullptr.
EThread* EApplication::FindThread(void* thread) const {
    if (!thread) return threads;
    for (EThread* t = threads; t; t = t->Next())
        if (t->PlatformThread() == thread) return t;
    return nullptr;
}

EThread* EApplication::FindCurrentThread() const {
    return FindThread(host->CurrentThread());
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

// Remembers in oldDragDoc and oldDragPt where a drop target was last shown, so it can be taken
// away later. The answer is TRUE when the document takes this type of drag, even if the point
// itself is not a valid place to drop.
LOGICAL EApplication::CheckInternalDragOver(long type, void* source, EDocument* document, EPOINT point) {
    // The remembered document may have closed during the drag, so it must be found registered
    // before it is called.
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
        // Passes the old point along with the new one so the document can replace its mark; on the
        // first valid point there is no old one.
        document->ShowDragTarget(&point, oldDragDoc ? &oldDragPt : nullptr);
        document->SetViewCursor(3);
        oldDragDoc = document;
        oldDragPt = point;
        return TRUE;
    }
    // The pointer has moved to an invalid point: the mark goes, and forgetting the document keeps
    // a drop here from reaching the earlier point.
    if (oldDragDoc) {
        oldDragDoc->ShowDragTarget(nullptr, &oldDragPt);
        oldDragDoc = nullptr;
    }
    document->CheckMouseScroll(point);
    document->SetViewCursor(2);
    SetCursorType(2);
    return TRUE;
}

// The three drop calls go to the document of the last valid point, not to the one now under the
// mouse, and without such a document nothing is delivered.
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
    // Reset even when no document took the drop, so the next drag starts with no old target.
    oldDragDoc = nullptr;
    ApplLoopTask();
}

void EApplication::GetContextualHelp(long, const char* anchor) {
    char page[ResourcePathSize];
    // No page is opened when the resource cannot be found.
    if (GetDOSResource("index.html", page, sizeof page)) host->OpenHelpPage(page, anchor);
}

void EApplication::GetGenericHelp() {
    GetContextualHelp(0, nullptr);
}

// The caller's buffers must hold 11 and 6 bytes: "03/07/2024" and "09:05" with their terminators.
// Months count from 0 and years from 1900 in std::tm, so 2 and 124 print as 03 and 2024.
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
