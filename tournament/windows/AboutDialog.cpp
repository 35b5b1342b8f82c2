// The About box.
#include "windows/AboutDialog.h"

namespace {
constexpr long VersionItem = 4;
}

const char* ProgramVersion() {
    return ZELVO_VERSION;
}

void AboutDialogClass::Initialize() {
    SetTextFormatted(VersionItem, "Version %s", ProgramVersion());
}
