// The scripted file panels behind the file-panel handlers and the file-name prompt.
#include "support/ScriptedFilePanels.h"

#include "base/FilePanels.h"
#include "base/Services.h"
#include "base/Utf8.h"

#include <gtest/gtest.h>

// Stands in for the open, save and folder panels and the file-name prompt while an instance lives.
// The static handlers have no object of their own, so they reach the queue through current; each
// turns its arguments into a Request for Take, which records it and pops the next answer.
// Instances nest and must end in the reverse order of their construction, as each destructor
// restores what its constructor found.
ScriptedFilePanels* ScriptedFilePanels::current = nullptr;

ScriptedFilePanels::ScriptedFilePanels()
    : outer(current), panelsBefore(FilePanels()), promptBefore(Services().fileNamePrompt) {
    current = this;
    FilePanels().filePanel = FilePanel;
    FilePanels().folderPanel = FolderPanel;
    Services().fileNamePrompt = Prompt;
}

ScriptedFilePanels::~ScriptedFilePanels() {
    EXPECT_TRUE(answers.empty()) << answers.size() << " queued panel answer(s) were never asked for";
    FilePanels() = panelsBefore;
    Services().fileNamePrompt = promptBefore;
    current = outer;
}

bool ScriptedFilePanels::Take(Request request, Answer& answer) {
    // Copied out first, because the request is moved from before the failure message needs its
    // kind.
    std::string what = request.kind;
    requests.push_back(std::move(request));
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected " << what << " panel";
        answer = {false, {}, 0};
        return false;
    }
    answer = answers.front();
    answers.pop_front();
    // The answer is already off the queue, so an action that opens another panel gets the one
    // after it.
    if (answer.whileOpen) answer.whileOpen();
    return true;
}

int ScriptedFilePanels::FilePanel(const FILEPANELREQUEST& request, char* path, size_t size, int* chosenType) {
    Request seen;
    seen.kind = request.save ? "save" : "open";
    seen.prompt = request.prompt;
    seen.name = request.name;
    seen.folder = request.folder;
    for (int i = 0; i < request.typeCount; ++i)
        seen.types.emplace_back(request.types[i].description);
    seen.shown = request.shown;
    Answer answer;
    if (!current->Take(seen, answer) || !answer.accepted) return FALSE;
    CopyBounded(path, size, answer.path.c_str());
    *chosenType = answer.value;
    // A kind overrides the index: with listed kinds 5, 7 and 9, kind 7 gives row 1. An unlisted
    // kind leaves row 0.
    for (int i = 0; answer.kind && i < request.typeCount; ++i)
        if (request.types[i].kind == answer.kind) *chosenType = i;
    return TRUE;
}

int ScriptedFilePanels::FolderPanel(const char* prompt, const char* folder, char* chosen, size_t size) {
    Request seen;
    seen.kind = "folder";
    seen.prompt = prompt;
    seen.folder = folder ? folder : "";
    Answer answer;
    if (!current->Take(seen, answer) || !answer.accepted) return FALSE;
    CopyBounded(chosen, size, answer.path.c_str());
    return TRUE;
}

int ScriptedFilePanels::Prompt(const char* what, char* name, int nameSize, int mode, long kind) {
    Request seen;
    seen.kind = "prompt";
    seen.name = what;
    seen.mode = mode;
    seen.fileKind = kind;
    Answer answer;
    if (!current->Take(seen, answer)) return 0;
    // A result of 0 or -1 leaves the caller's name untouched.
    if (answer.value > 0) CopyBounded(name, static_cast<size_t>(nameSize), answer.path.c_str());
    return answer.value;
}
