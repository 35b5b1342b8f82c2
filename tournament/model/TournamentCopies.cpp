// The tournament written to another file of the user's choice, as a template or as a
// copy, through the checked save; the tournament keeps its own file name and mark.
#include "model/TournamentCopies.h"

#include "base/Files.h"

#include <string>

namespace {

LOGICAL SaveCopy(Tournament& t, const char* prompt, LOGICAL asTemplate) {
    std::string path;
    if (!t.AskPath(prompt, FileModeCreate | FileModeBinary, path)) return FALSE;
    if (!t.SaveToPath(path.c_str(), asTemplate)) {
        Tournament::ShowSaveFailure(path, t.SaveFailure());
        return FALSE;
    }
    Tournament::RememberFile(path);
    return TRUE;
}

} // namespace

LOGICAL SaveTemplate(Tournament& t) {
    return SaveCopy(t, "Save as Template", TRUE);
}

LOGICAL DoCopyTourney(Tournament& t) {
    return SaveCopy(t, "Copy Tournament To", FALSE);
}
