// The framework dialogs' remembered answers: the find and replace histories, and the
// way to the running application's answers.
#include "shell/DialogAnswers.h"

#include "shell/EApplication.h"
#include "base/Utf8.h"

#include <algorithm>

void FindReplaceStrings::AddString(const char* text) {
    char kept[EntrySize];
    CopyBounded(kept, sizeof kept, text ? text : "");
    if (std::find(entries.begin(), entries.end(), kept) != entries.end()) return;
    entries.emplace_back(kept);
}

LOGICAL FindReplaceStrings::RetrieveString(int index, char* text) const {
    if (index < 0 || index >= Count()) return FALSE;
    CopyBounded(text, EntrySize, entries[static_cast<size_t>(index)].c_str());
    return TRUE;
}

LOGICAL FindReplaceListFnc(long index, void* history, char* text) {
    return static_cast<FindReplaceStrings*>(history)->RetrieveString(static_cast<int>(index), text);
}

DIALOGANSWERS& DialogAnswers() {
    return theAppl->DialogAnswersHeld();
}
