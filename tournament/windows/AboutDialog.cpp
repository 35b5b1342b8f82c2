// The About box.
#include "windows/AboutDialog.h"

#include "base/Product.h"

namespace {
// Fills the About box's version line from ProductVersion when it opens.
constexpr long VersionItem = 4;
}

void AboutDialogClass::Initialize() {
    SetTextFormatted(VersionItem, "Version %s", ProductVersion);
}
