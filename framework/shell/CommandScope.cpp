// The command scope: refusal while a command runs, the error output and mode, and the
// recovery after an error.
#include "shell/CommandScope.h"

#include "shell/EApplication.h"
#include "shell/EUndo.h"
#include "base/Services.h"

#include <new>
#include <string>

namespace {
int scopeDepth = 0;   // scopes open, of either kind
int commandDepth = 0; // command scopes open
} // namespace

CommandScope::CommandScope(EntryKind entryKind) : kind(entryKind) {
    if (kind == EntryKind::Command && (commandDepth > 0 || (theAppl && theAppl->Busy()))) {
        refused = TRUE;
        return;
    }
    // What stands open before the outermost scope's work begins is not the work's to close.
    if (++scopeDepth == 1) EUndo::MarkOpenOperations();
    if (kind == EntryKind::Command) ++commandDepth;
    oldFunction = errorSetFunction(ShowAlert);
    oldMode = ErrorHandling(1);
}

CommandScope::~CommandScope() {
    if (refused) return;
    if (kind == EntryKind::Command) AfterCommand();
    errorSetFunction(oldFunction);
    ErrorHandling(oldMode);
    if (kind == EntryKind::Command) --commandDepth;
    if (--scopeDepth == 0) EUndo::ForgetMarks();
    // A quit asked for while the command ran is made once no command runs.
    if (kind == EntryKind::Command && commandDepth == 0 && theAppl) theAppl->QuitIfAsked();
}

LOGICAL CommandScope::CommandRunning() {
    return commandDepth > 0 ? TRUE : FALSE;
}

void CommandScope::ShowException(const std::exception& e) {
    if (dynamic_cast<const std::bad_alloc*>(&e)) {
        ShowAlert("Out of Memory");
        return;
    }
    ShowAlert(("The command could not be completed: " + std::string(e.what())).c_str());
}

void CommandScope::AfterCommand() {
    if (!theAppl) return;
    // What the command changed is shown before the next one; an abandoned command has
    // shown its message instead.
    if (!failed) Run([] { theAppl->ApplLoopTask(); });
    Run([] { theAppl->MenusAfterCommand(); });
}

void CommandScope::Failed() {
    failed = TRUE;
    // A scope inside another leaves the recovery to the outermost one, which knows
    // whether the work it runs is over.
    if (scopeDepth == 1 && theAppl) theAppl->RecoverFromError();
}
