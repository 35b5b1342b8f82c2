#include "GameListDialogs.h"

#include "DialogValues.h"

#include <cstdio>

namespace {

enum : long { SectionItem = 3, RoundItem = 5, OneWindowItem = 6 };

} // namespace

RoundToListDialogClass::RoundToListDialogClass(const SECTION& s)
    : EDialog("RoundToListDialog", 6), section(s) {}

void RoundToListDialogClass::Initialize() {
    char title[sizeof section.title];
    char text[sizeof section.title + 16];
    std::snprintf(text, sizeof text, "Section %s", section.GetLongTitle(title));
    SetText(SectionItem, text);
    SetTextFormatted(RoundItem, "%d", section.roundsPaired);
    ButtonSet(OneWindowItem, FALSE);
    FocusWholeText(*this, RoundItem);
}

LOGICAL RoundToListDialogClass::Verify() {
    double value = 0;
    if (FieldValue(RoundItem, &value, 1, MaxRounds, FALSE) < 0) return FALSE;
    round = IsEmpty(RoundItem) ? 0 : static_cast<long>(value);
    oneWindow = ButtonRead(OneWindowItem) ? TRUE : FALSE;
    return TRUE;
}

long RoundToListDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 2260;
    anchor = "dialogboxroundtolist";
    return 1;
}

LOGICAL PreListDialog(const SECTION& section, long& round, LOGICAL& separate) {
    RoundToListDialogClass dialog(section);
    if (!dialog.Process()) return FALSE;
    round = dialog.Round();
    separate = dialog.OneWindow() ? FALSE : TRUE;
    return TRUE;
}
