// The supplement's application commands and the player update dialog.
#include "windows/SupplementCommands.h"
#include "base/FilePanels.h"
#include "base/FilePaths.h"
#include "base/Files.h"
#include "base/Services.h"
#include "base/Clock.h"
#include "base/CountText.h"
#include "base/Utf8.h"
#include "reports/DBFSupplement.h"
#include "reports/SupplementDownload.h"
#include "windows/ApplPreferences.h"
#include "windows/LastAnswers.h"
#include "windows/PairingsAppl.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

namespace {
// Keeps the rating choices for player updates, creates the supplement and changes its folder, and
// downloads a month's rating data. The application owns the supplement, and theSupplement is a
// bare pointer to it that MakeSupplement sets. For a download, GDList works out the months from
// today's date, GDSelectorDialog turns the chosen one into a file root, and USCFGDDownload gets
// that root with the folder in RateSuppPrefix.
constexpr long RegularButton = 3;
constexpr long FirstFallBack = 5;
constexpr long LastFallBack = 7;

constexpr long QuickArchiveButton = 4;
constexpr long MonthList = 6;
constexpr int MonthsOffered = 12;
constexpr int FirstMonthCount = 159; // 12 y + m - 159 months reach back to May 2013
} // namespace

PlayerUpdateDialogClass::PlayerUpdateDialogClass() : EDialog("PlayerUpdateDialog", 7) {}

void PlayerUpdateDialogClass::ShowQuickChoices() {
    // The fall-back boxes, tags 5 to 7, matter only for quick ratings and are hidden for regular
    // ones.
    for (long tag = FirstFallBack; tag <= LastFallBack; ++tag)
        MakeVisible(tag, quick ? TRUE : FALSE);
}

void PlayerUpdateDialogClass::Initialize() {
    const RATINGCHOICE& last = LastAnswers().ratingChoice;
    quick = last.quick ? 1 : 0;
    RadioButtonSet(RegularButton, 2, quick);
    ButtonSet(FirstFallBack, last.regularIfNoQuick);
    ButtonSet(FirstFallBack + 1, last.regularIfProvisional);
    ButtonSet(LastFallBack, last.regularIfBigger);
    ShowQuickChoices();
}

long PlayerUpdateDialogClass::Command(long tag, long, long) {
    if (tag == RegularButton || tag == RegularButton + 1) {
        // Tag 3 gives 0 for regular ratings and tag 4 gives 1 for quick ones.
        quick = tag - RegularButton;
        RadioButtonSet(RegularButton, 2, quick);
        ShowQuickChoices();
    }
    return 1;
}

void PlayerUpdateDialogClass::OnAcceptance() {
    RATINGCHOICE& kept = LastAnswers().ratingChoice;
    kept.quick = quick ? TRUE : FALSE;
    // The boxes are read even while hidden, so their ticks are kept when regular ratings are
    // chosen.
    kept.regularIfNoQuick = ButtonRead(FirstFallBack) ? TRUE : FALSE;
    kept.regularIfProvisional = ButtonRead(FirstFallBack + 1) ? TRUE : FALSE;
    kept.regularIfBigger = ButtonRead(LastFallBack) ? TRUE : FALSE;
}

long PlayerUpdateDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 2280;
    anchor = "dialogboxuscfdatabaseupdate";
    return 1;
}

std::string SupplementUpdatedText(long updated) {
    return CountText(updated, "player") + " updated from the rating supplement";
}

void MakeSupplement() {
    // Taken by reference, so the new object goes to the application itself. A second call keeps
    // the existing one and only sets theSupplement again.
    std::unique_ptr<DBFSupplement>& owned = static_cast<PairingsAppl*>(theAppl)->Supplement();
    if (!owned) owned = std::make_unique<DBFSupplement>(RateSuppPrefix);
    theSupplement = owned.get();
}

void ChooseSupplementFolder() {
    char folder[FilePathSize];
    std::strncpy(folder, RateSuppPrefix, sizeof folder - 1);
    // strncpy writes no terminator when the source fills the space it is given.
    folder[sizeof folder - 1] = 0;
    if (!FDialogDirectory(folder)) return;
    // A length equal to the buffer's size is already too long, since the terminator needs a byte;
    // the strcpy below relies on this test.
    if (std::strlen(folder) >= sizeof RateSuppPrefix) {
        ShowAlert(FileNameTooLongText);
        return;
    }
    if (std::strcmp(folder, RateSuppPrefix) == 0) return;
    std::strcpy(RateSuppPrefix, folder);
    // The lists read from the old folder would otherwise answer every look-up.
    if (theSupplement) theSupplement->ClearIndexes();
}

GDList::GDList(int year, int month) {
    // The list starts with the month after the given one and runs backwards. For June 2013 the
    // count is 12 * 13 + 6 - 159 = 3, giving 1307, 1306 and 1305. For December, the first entry is
    // January of the next year. An early date makes the count zero or negative and leaves the list
    // empty.
    int offered = std::min(MonthsOffered, 12 * year + month - FirstMonthCount);
    int y = month == 12 ? year + 1 : year;
    int m = month == 12 ? 1 : month + 1;
    for (int n = 0; n < offered; ++n) {
        Push(100L * y + m);
        if (--m == 0) {
            m = 12;
            --y;
        }
    }
}

GDSelectList::GDSelectList(GDList* months) : DialogSelectList(DragReportsDoubleClick, months) {
    AddStop('n', 10, JustifyLeft);
}

GDSelectList::~GDSelectList() {
    DetachView();
}

LOGICAL GDSelectList::GetTextLine(long value, char* text) {
    // Undoes the 100 * year + month packing of GDList: 2501 becomes "2025-01".
    std::snprintf(text, ListLineSize, "%ld-%02ld", value / 100 + 2000, value % 100);
    return TRUE;
}

GDSelectorDialog::GDSelectorDialog(GDList* months) : EDialog("RateDataDownloadDialog", 6), list(months) {}

void GDSelectorDialog::Initialize() {
    kind = LastAnswers().downloadKind;
    RadioButtonSet(QuickArchiveButton, 2, kind);
    ListBoxSetup(MonthList, &list);
    ListBoxInit(MonthList);
    SetFocus(MonthList);
}

long GDSelectorDialog::Command(long tag, long, long) {
    if (tag == QuickArchiveButton || tag == QuickArchiveButton + 1) {
        kind = tag - QuickArchiveButton;
        RadioButtonSet(QuickArchiveButton, 2, kind);
    }
    // A double click on a month is passed on as the OK command.
    if (tag == MonthList && list.DoubleClicked()) Action().Command(OKID());
    return 1;
}

void GDSelectorDialog::OnAcceptance() {
    LastAnswers().downloadKind = static_cast<short>(kind);
    // Kind 0 with a list value of 2501 gives "GDQ2501"; kind 1 gives "GDB2501".
    root = (kind ? "GDB" : "GDQ") + std::to_string(ListBoxRead(MonthList));
}

long GDSelectorDialog::HelpIDs(long& id, const char*& anchor) {
    id = 2380;
    anchor = "dialogboxgoldendatabasedownload";
    return 1;
}

void GDSelectorDialog::GetRoot(char* text, size_t size) const {
    CopyBounded(text, size, root.c_str());
}

void DownloadUSCFDatabase() {
    std::time_t now = CurrentTime();
    std::tm today{};
    localtime_r(&now, &today);
    // tm_year counts from 1900, so 2024 is 124 and the remainder is 24; tm_mon counts from 0.
    GDList months(today.tm_year % 100, today.tm_mon + 1);
    // The newest month is chosen until another is.
    if (months.Count() > 0) months.SelectItem(0, TRUE);
    GDSelectorDialog dialog(&months);
    if (!dialog.Process()) return;
    char root[16];
    dialog.GetRoot(root, sizeof root);
    if (!USCFGDDownload(root, RateSuppPrefix)) return;
    // The download installs a dBase member file, which the supplement has just read.
    auto* installed = dynamic_cast<DBFSupplement*>(theSupplement);
    char done[160];
    std::snprintf(done, sizeof done, InstalledText, root, installed ? installed->LiveRecords() : 0L);
    ShowAlert(done);
}
