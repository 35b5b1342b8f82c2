// The one application object: the event loop, command dispatch under the command
// error handling, the busy state, the cursor, the registered threads and the service
// handlers that the lower layers call. Held in theAppl from construction until exit.
// Its platform half is the installed application host, which it holds, not inherits.
#pragma once

#include "shell/EClipboard.h"
#include "shell/DialogAnswers.h"
#include "shell/ECommand.h"
#include "shell/EDocumentMaster.h"
#include "shell/EMenu.h"
#include "shell/EPrefers.h"
#include "base/Memory.h"
#include "shell/NoticeCodes.h"
#include "shell/PlatformHost.h"

class EDocument;
class EThread;
class ETempManager;

// The memory manager is the application's first base, so that it starts before any
// other part allocates and releases everything after every other part is gone.
class EApplication : private MemoryManagerScope,
                     public EDocumentMaster,
                     public EClipboard,
                     public EMenu,
                     public EPrefers,
                     public ECommand {
  public:
    EApplication(const char* name, int argc, char** argv);
    ~EApplication() override;
    EApplication(const EApplication&) = delete;
    EApplication& operator=(const EApplication&) = delete;

    // The platform half: run loop, frame and menu bar, posted events.
    ApplicationHost& Host() const { return *host; }

    virtual void SetUp();
    virtual void DoSuspendResume(LOGICAL) {}
    virtual void CommandLineParse(int argc, char** argv);
    virtual LOGICAL InitialCommands() { return FALSE; }
    virtual LOGICAL InitialOpen(const char* path, long kind, LOGICAL);
    virtual void CleanUp() {}
    virtual void InstallHandlers();
    virtual LOGICAL EventLoop();
    // The run protocol of the entry routine: the event loop inside a handler for
    // integer error codes; a code that escapes ends the busy state and the loop runs
    // again. After a quit, PrepareToExit; answers the exit status 0.
    int Run();
    virtual void EventLoopInit() {}
    virtual void PostQuit();
    // Ends the run loop; with raise, the entry routine then handles an escaped error.
    void PostLoopExit(LOGICAL raise);
    virtual LOGICAL ExitLoop() { return FALSE; }
    virtual void ApplLoopTask();
    virtual void PrepareToExit() {}
    virtual void YieldCheck(long) {}
    [[noreturn]] virtual void AbortThread(long code);
    virtual void CloseWorkerThreads() {}
    void AdjustMenus();
    virtual void DisableMenus() {}
    virtual void DoMenuCommand(long code);
    virtual void AdjustSpecialMenus() {}
    virtual LOGICAL NeedsMenuUpdate() { return FALSE; }
    virtual void CopyrightNotice() {}
    virtual const char* NewsURL() { return nullptr; }
    virtual const char* HelpFileName() { return nullptr; }
    void AdjustDocMenus(LOGICAL) override {}

    // The framework's menu handler: one chosen item in a command scope.
    void MenuRespond(long code);
    // The standard edit actions (undo, redo, cut, copy, paste, delete, select all and
    // the help item) when no text field has the focus: the active document's, as one
    // command. StandardActionEnabled answers the document's Can...
    void StandardAction(long code);
    LOGICAL StandardActionEnabled(long code);
    // Brings every menu up to date: the adjustment, the window list and the standard
    // items. Runs when a menu opens and before a shortcut is looked up, since shortcuts
    // fire without a menu being opened.
    void RefreshMenus();
    // After every command (the command scope calls it): any command may change what the
    // active window's items depend on (a click choosing a row among them), so its menus
    // are adjusted again.
    void MenusAfterCommand();
    virtual LOGICAL ControlledQuit();
    // The frame's close box: a quit made now as a command, or, while a command runs,
    // kept and made when it has ended, as Quit chosen from the menu is, so that it is
    // never lost. TRUE when the program is quitting.
    LOGICAL QuitRequested();
    // The quit kept while a command ran, chosen now that none runs (the command scope
    // calls it when the outermost command ends).
    void QuitIfAsked();
    // The termination signal arrived; called from the run loop, never from the handler.
    virtual void TerminationRequested();
    // An application-defined event for the document of a window.
    void CustomEvent(void* window, int subtype, long data1, long data2);
    LOGICAL DoSpecificMenuCommand(long code);

    // After an error ends a command or escapes the loop: the busy state and progress
    // end, and an undo operation left open is closed (the command scope calls it).
    void RecoverFromError();

    void StartWaiting();
    void EndWaiting();
    LOGICAL SuspendWaiting();
    void ResumeWaiting(LOGICAL resume);
    LOGICAL ShowWaiting() const { return busy && !busySuspended; }
    LOGICAL Busy() const { return busy; }

    void SetCursorType(CURSORTYPE type);
    CURSORTYPE CursorType() const { return cursorType; }
    void FixCursor() { SetCursorType(0); }
    void RefreshCursor() {}

    EThread* RegisterThread(void* thread);
    EThread* FindThread(void* thread) const;
    EThread* FindCurrentThread() const;
    ETempManager* WorkingTempMem() const;

    // Internal drag and drop between the program's own windows.
    LOGICAL CheckInternalDrag(long type, void* source);
    // The same for a known document under the mouse (none) and point in its coordinates.
    LOGICAL CheckInternalDragOver(long type, void* source, EDocument* document, EPOINT point);
    LOGICAL SendInternalDropInit(long type, void* source);
    void SendInternalDropMessage(long type, void* source, void* item);
    void SendInternalDropDone(long type, void* source, void* data);

    void GetContextualHelp(long id, const char* anchor);

    // The framework dialogs' remembered answers, for the run of this application.
    DIALOGANSWERS& DialogAnswersHeld() { return dialogAnswers; }

  protected:
    EDocumentMaster* Documents() override { return this; }
    void ClipboardChanged() override { SendSpecialMessage(NoticeClipboard, nullptr); }

  public:
    void GetGenericHelp();
    void MacintoshYield(int) {}

  private:
    // Keeps a quit asked for while a command runs; TRUE when it was kept.
    LOGICAL KeepQuit();

    ApplicationHost* host;
    EThread* threads = nullptr;
    CURSORTYPE cursorType = 0;
    LOGICAL busy = FALSE;
    LOGICAL busySuspended = FALSE;
    LOGICAL quitAsked = FALSE;
    EDocument* oldDragDoc = nullptr;
    EPOINT oldDragPt;
    DIALOGANSWERS dialogAnswers;
};

extern EApplication* theAppl;
extern LOGICAL quitting;
extern LOGICAL doThrow;
extern LOGICAL colorCapable;

// The file-name prompt of the lower layers: the platform file panel titled "File for
// what", restricted to the kind; the chosen path is copied into name (nameSize bytes).
int FileNameGetDialog(const char* what, char* name, int nameSize, int mode, long kind);

// Writes the current local date as "%02d/%02d/%04d" (month, day, year) and the time
// as "%02d:%02d"; date needs 11 bytes, time 6.
void DateAndTime(char* date, char* time);
