// The rating report's dialogs and its answers in the application.
#include "windows/USCFReportDialogs.h"

#include "base/Clock.h"
#include "base/FilePanels.h"
#include "base/Services.h"
#include "base/Utf8.h"
#include "documents/ETextDocument.h"
#include "model/PlayerIdentity.h"
#include "model/Settings.h"
#include "model/Tournament.h"
#include "windows/SupplementPickList.h"
#include "windows/ApplPreferences.h"
#include "windows/LastAnswers.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// Collects the answers the rating report needs and writes them into the report's own structures
// when a dialog is accepted. The event dialog starts from the answers remembered from last time,
// and its dates then give each section dialog its starting dates. Both dialogs hold dates as day
// entries relative to today in a DateHandlers, turning them into text for display and into eight
// digits for storage. A spin changes the entries and marks them, and ShowDates then rewrites the
// marked fields. RunUSCFReport ties this to the export by passing a DialogReportAnswers, whose
// methods open the dialogs and the summary window.
constexpr long WholeText = 32767;
constexpr const char* WeekDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                    "Thursday", "Friday", "Saturday"};
constexpr const char* CityNeeded = "Please Provide City";
constexpr const char* StateNeeded = "Please Provide Two Character State Code";
constexpr const char* AffiliateForm = "Should be A,G,H,P or T followed by 7 digits";
constexpr const char* ChiefNeeded = "Chief TD ID is needed";
constexpr const char* IDForm = "USCF ID Must be 8 Digits";
constexpr const char* TimeControlNeeded =
    "Time Control Needed. Examples are\nG/5;d0 for 5 minute with no delay\n40/90,SD/30;d5 for 40/90 primary, "
    "SD/30 secondary, 5 second delay\nG/90+30 for G/90 with 30 second increment";
// The stored level and rating system are the choice numbers of these lists, so changing the order
// of the lines changes what a stored number means.
constexpr const char* LevelChoices = "Scholastic\nNon-Scholastic, Not GP\nGrand Prix";
constexpr const char* SystemChoices =
    "Regular (TC 65-up)\nDual (TC 30-65)\nQuick (TC 11-29)\nBlitz (TC 5-10)";

// The calendar day of an entry (1 today, 0 yesterday), at noon so that a change of
// summer time never moves it to another day.
std::tm DayOf(long entry) {
    std::time_t now = CurrentTime();
    std::tm day{};
    localtime_r(&now, &day);
    // The day may fall to zero or below; mktime carries it into the month before. On 1 March 2023
    // entry -1 gives day -1, which becomes 27 February.
    day.tm_mday += static_cast<int>(entry - 1);
    day.tm_hour = 12;
    day.tm_min = day.tm_sec = 0;
    // A negative value leaves it to mktime to find out whether summer time applies on the new day.
    day.tm_isdst = -1;
    // Called for its effect on day: it also fills in tm_wday, from which DateField takes the
    // weekday's name.
    std::mktime(&day);
    return day;
}

// Copies text into a fixed field of the report's data, cut to fit.
template <size_t N> void Keep(char (&field)[N], const std::string& text) {
    // snprintf ends the field with a zero even when the text is cut, so at most N - 1 bytes of it
    // are kept.
    std::snprintf(field, N, "%s", text.c_str());
}

// Points out the item at fault with a message; FALSE for Verify.
LOGICAL Fault(EDialog& dialog, long tag, const char* message) {
    ShowAlert(message);
    dialog.SelectItemText(tag, 0, WholeText);
    dialog.SetFocus(tag);
    return FALSE;
}

// Puts the ID of a member chosen from the supplement, at the ID typed, into the item.
void PickMember(EDialog& dialog, long tag) {
    std::string typed = dialog.ItemText(tag);
    PLAYERBASEINFO member{};
    // When no member is chosen, the ID already typed stays as it is.
    if (!QuickRateSuppSelect(&member, RateSuppByID, "", typed.c_str())) return;
    // Room for the eight digits of an ID and the closing zero.
    char id[9];
    member.GetID(id);
    dialog.SetText(tag, id);
}

LOGICAL IsUSCFIDText(const std::string& id) {
    return CheckUSCFID(id.c_str());
}

} // namespace

// ---------------------------------------------------------------- dates

std::string DateHandlers::DateField(long entry) const {
    std::tm day = DayOf(entry);
    char text[32];
    // The month comes first, as in 01/05/2023 (Thursday).
    std::snprintf(text, sizeof text, "%02d/%02d/%04d (%s)", day.tm_mon + 1, day.tm_mday, day.tm_year + 1900,
                  WeekDays[day.tm_wday % 7]);
    return text;
}

std::string DateHandlers::DateOutput(long entry) const {
    std::tm day = DayOf(entry);
    char text[40];
    // With the year first and every part padded with zeros, comparing two of these texts as
    // strings compares their dates, which EntryOf relies on.
    std::snprintf(text, sizeof text, "%04d%02d%02d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
    return text;
}

// If today is 20230105, the digits 20230103 match at the third step, entry -1.
long DateHandlers::EntryOf(const char* digits) const {
    // Counted back from today: a stored date is at most a few years old.
    constexpr long Reach = 3660;
    for (long entry = 1; entry > 1 - Reach; --entry) {
        if (DateOutput(entry) == digits) return entry;
        // Days only get earlier from here, so once one is below the digits no match can follow. A
        // date after today stops at the first step and gives today.
        if (DateOutput(entry) < digits) break;
    }
    return 1;
}

// Must be called before the arrows are used: SpinDate tells the two dates apart by these item
// numbers and ignores a spin from any other item.
void DateHandlers::SetDateFields(long endItem, long beginItem) {
    endArrow = endItem;
    beginArrow = beginItem;
}

// The date being moved wins and pulls the other along when they would cross. With the end at 0 and
// the beginning at -1, moving the end by -2 puts both at -2 and marks both for redrawing.
void DateHandlers::SpinDate(long item, long direction) {
    if (direction == 0) return;
    if (item == endArrow) {
        // Entry 1 is today, so the minimum stops a date there however far the arrow asks to go.
        endEntry = std::min(1L, endEntry + direction);
        endChanged = TRUE;
        if (beginEntry > endEntry) {
            beginEntry = endEntry;
            beginChanged = TRUE;
        }
    } else if (item == beginArrow) {
        beginEntry = std::min(1L, beginEntry + direction);
        beginChanged = TRUE;
        if (beginEntry > endEntry) {
            endEntry = beginEntry;
            endChanged = TRUE;
        }
    }
}

// Reading the mark also clears it, so a change is reported once; a second call returns FALSE until
// the next spin.
LOGICAL DateHandlers::UpdateEnd() {
    LOGICAL changed = endChanged;
    endChanged = FALSE;
    return changed;
}

LOGICAL DateHandlers::UpdateStart() {
    LOGICAL changed = beginChanged;
    beginChanged = FALSE;
    return changed;
}

// ---------------------------------------------------------------- header dialog

void THExportDialogClass::Initialize() {
    SetText(TitleItem, tournamentTitle.c_str());
    SetText(CityItem, lastCity);
    SetText(StateItem, lastState);
    SetText(ZipItem, lastZip);
    SetText(CountryItem, lastCountry);
    SetText(AffiliateItem, lastAffiliate);
    SetText(ChiefItem, lastTDID);
    dates.SetDateFields(EndArrows, BeginArrows);
    SpinButtonSetup(EndArrows);
    SpinButtonSetup(BeginArrows);
    GroupBoxSetup(CrossGroup);
    RadioButtonSet(CrossFirst, 3, 0);
    SetText(FolderItem, RateSuppPrefix);
    SetText(EndText, dates.DateField(dates.endEntry).c_str());
    SetText(BeginText, dates.DateField(dates.beginEntry).c_str());
    SetFocus(EndText);
}

void THExportDialogClass::ShowDates() {
    if (dates.UpdateEnd()) SetText(EndText, dates.DateField(dates.endEntry).c_str());
    if (dates.UpdateStart()) SetText(BeginText, dates.DateField(dates.beginEntry).c_str());
}

long THExportDialogClass::Command(long tag, long, long) {
    if (tag >= CrossFirst && tag < CrossFirst + 3) {
        // The three buttons have consecutive numbers, so the choice is the distance from the
        // first: item 29 gives 1.
        crosstable = tag - CrossFirst;
        RadioButtonSet(CrossFirst, 3, crosstable);
    } else if (tag == EndArrows || tag == BeginArrows) {
        dates.SpinDate(tag, SpinButtonRead(tag));
    } else if (tag == ChiefPick || tag == AssistantPick) {
        // Each pick button is numbered one above its ID field: 15 fills item 14, and 18 fills item
        // 17.
        PickMember(*this, tag - 1);
    } else if (tag == FolderButton) {
        char folder[FilePathSize];
        GetText(FolderItem, folder, sizeof folder, TRUE);
        // The field changes only when the folder dialog reports a choice.
        if (FDialogDirectory(folder)) SetText(FolderItem, folder);
    }
    // Run after every command; it does nothing unless a spin has marked a date.
    ShowDates();
    return 1;
}

LOGICAL THExportDialogClass::CheckTDFields() {
    std::string chief = ItemText(ChiefItem), assistant = ItemText(AssistantItem);
    if (chief.empty()) ShowAlert(ChiefNeeded);
    if (!IsUSCFIDText(chief)) return Fault(*this, ChiefItem, IDForm);
    // The assistant is optional, so a blank passes and only text that is present is checked.
    if (!assistant.empty() && !IsUSCFIDText(assistant)) return Fault(*this, AssistantItem, IDForm);
    return TRUE;
}

// Stops at the first field at fault, so the user gets the focus on one field at a time; the TD
// fields come last.
LOGICAL THExportDialogClass::Verify() {
    std::string city = ItemText(CityItem), state = ItemText(StateItem);
    if (!Utf8BeginsWithLetter(city.c_str())) return Fault(*this, CityItem, CityNeeded);
    // The length is tested first so that both characters exist when they are read. The casts are
    // needed because isalpha is undefined for a negative char.
    if (state.size() < 2 || !std::isalpha(static_cast<unsigned char>(state[0])) ||
        !std::isalpha(static_cast<unsigned char>(state[1])))
        return Fault(*this, StateItem, StateNeeded);
    if (!CheckAffiliateID(ItemText(AffiliateItem).c_str())) return Fault(*this, AffiliateItem, AffiliateForm);
    return CheckTDFields();
}

// Turns the day entries into the digits the report stores, first pulling the beginning back to the
// end if it lies after it.
void THExportDialogClass::CheckDates() {
    if (dates.beginEntry > dates.endEntry) dates.beginEntry = dates.endEntry;
    Keep(hinfo->endDate, dates.DateOutput(dates.endEntry));
    Keep(hinfo->beginDate, dates.DateOutput(dates.beginEntry));
}

void THExportDialogClass::OnAcceptance() {
    CheckDates();
    // One row per field that is both reported and remembered: the item it is read from, then the
    // two buffers with their sizes. A new remembered field needs only a row here and a line in
    // Initialize.
    struct KEPT {
        long tag;
        char* field;
        size_t size;
        char* remembered;
        size_t rememberedSize;
    };
    const KEPT kept[] = {
        {CityItem, hinfo->city, sizeof hinfo->city, lastCity, sizeof lastCity},
        {StateItem, hinfo->state, sizeof hinfo->state, lastState, sizeof lastState},
        {ZipItem, hinfo->zip, sizeof hinfo->zip, lastZip, sizeof lastZip},
        {CountryItem, hinfo->country, sizeof hinfo->country, lastCountry, sizeof lastCountry},
        {AffiliateItem, hinfo->affiliate, sizeof hinfo->affiliate, lastAffiliate, sizeof lastAffiliate},
        {ChiefItem, hinfo->chiefTD, sizeof hinfo->chiefTD, lastTDID, sizeof lastTDID}};
    for (const KEPT& k : kept) {
        std::string text = ItemText(k.tag);
        // The two buffers may differ in size, so the text is cut to fit each on its own.
        std::snprintf(k.field, k.size, "%s", text.c_str());
        std::snprintf(k.remembered, k.rememberedSize, "%s", text.c_str());
    }
    Keep(hinfo->assistantTD, ItemText(AssistantItem));
    hinfo->folder = ItemText(FolderItem);
    hinfo->crosstable = crosstable;
}

long THExportDialogClass::HelpIDs(long& number, const char*& anchor) {
    number = THExportDialogHelp;
    anchor = THExportDialogAnchor;
    return 1;
}

// ---------------------------------------------------------------- section dialog

void TSExportDialogClass::Initialize() {
    SetText(TitleItem, sectionTitle.c_str());
    SetText(ChiefItem, sinfo->chiefTD);
    SetText(AssistantItem, sinfo->assistantTD);
    SetText(TimeControlItem, sinfo->timeControl);
    PopupBoxSetup(LevelItem);
    PopupBoxAddStrings(LevelItem, LevelChoices);
    PopupBoxSet(LevelItem, sinfo->level);
    PopupBoxSetup(SystemItem);
    PopupBoxAddStrings(SystemItem, SystemChoices);
    PopupBoxSet(SystemItem, sinfo->ratingSystem);
    // A section starts from the dates of the whole event, not from dates left in sinfo by an
    // earlier section.
    dates.endEntry = dates.EntryOf(overall.endDate);
    // The end must be set first, as it limits the beginning. If the end is entry -1 and the
    // beginning cannot be matched, EntryOf gives 1 and the minimum brings it back to -1.
    dates.beginEntry = std::min(dates.endEntry, dates.EntryOf(overall.beginDate));
    dates.SetDateFields(EndArrows, BeginArrows);
    SpinButtonSetup(BeginArrows);
    SpinButtonSetup(EndArrows);
    SetText(BeginText, dates.DateField(dates.beginEntry).c_str());
    SetText(EndText, dates.DateField(dates.endEntry).c_str());
    SetFocus(TimeControlItem);
}

void TSExportDialogClass::ShowDates() {
    if (dates.UpdateEnd()) SetText(EndText, dates.DateField(dates.endEntry).c_str());
    if (dates.UpdateStart()) SetText(BeginText, dates.DateField(dates.beginEntry).c_str());
}

long TSExportDialogClass::Command(long tag, long, long) {
    if (tag == EndArrows || tag == BeginArrows)
        dates.SpinDate(tag, SpinButtonRead(tag));
    else if (tag == ChiefPick)
        PickMember(*this, ChiefItem);
    ShowDates();
    return 1;
}

LOGICAL TSExportDialogClass::CheckTDFields() {
    std::string chief = ItemText(ChiefItem), assistant = ItemText(AssistantItem);
    // A blank ID is accepted for the chief and for the assistant; only text that fails the check
    // counts as bad.
    bool chiefBad = !chief.empty() && !IsUSCFIDText(chief);
    bool assistantBad = !assistant.empty() && !IsUSCFIDText(assistant);
    if (!chiefBad && !assistantBad) return TRUE;
    return Fault(*this, IsUSCFIDText(chief) ? AssistantItem : ChiefItem, IDForm);
}

LOGICAL TSExportDialogClass::Verify() {
    if (!CheckTDFields()) return FALSE;
    // Only a missing entry is refused here; the form of the time control is not checked.
    if (IsEmpty(TimeControlItem)) return Fault(*this, TimeControlItem, TimeControlNeeded);
    return TRUE;
}

void TSExportDialogClass::OnAcceptance() {
    // The minimum keeps the stored beginning from falling after the end.
    Keep(sinfo->beginDate, dates.DateOutput(std::min(dates.beginEntry, dates.endEntry)));
    Keep(sinfo->endDate, dates.DateOutput(dates.endEntry));
    Keep(sinfo->chiefTD, ItemText(ChiefItem));
    Keep(sinfo->assistantTD, ItemText(AssistantItem));
    Keep(sinfo->timeControl, ItemText(TimeControlItem));
    sinfo->level = PopupBoxRead(LevelItem);
    sinfo->ratingSystem = PopupBoxRead(SystemItem);
}

long TSExportDialogClass::HelpIDs(long& number, const char*& anchor) {
    number = TSExportDialogHelp;
    anchor = TSExportDialogAnchor;
    return 1;
}

// ---------------------------------------------------------------- in the application

LOGICAL DialogReportAnswers::AskEvent(const Tournament& t, THExportInfo& info) {
    THExportDialogClass dialog(&info, t.BaseInfo().title);
    return dialog.Process() ? TRUE : FALSE;
}

LOGICAL DialogReportAnswers::AskSection(const SECTION& section, const THExportInfo& event,
                                        TSExportInfo& info) {
    char title[sizeof section.title + 1];
    // The dialog copies the title but keeps only a reference to the event, which must outlive it.
    TSExportDialogClass dialog(&info, section.GetLongTitle(title), event);
    return dialog.Process() ? TRUE : FALSE;
}

void DialogReportAnswers::ShowSummary(const std::string& text) {
    auto* summary = new ETextDocument;
    if (!summary->DoNew()) return;
    summary->InsertText(text.c_str());
    summary->ShowOutput(TRUE);
    summary->Select();
}

void RunUSCFReport(Tournament& t) {
    DialogReportAnswers answers;
    // A reference to the application's shared record, not a copy, so the export works on the
    // remembered answers themselves.
    LASTANSWERS& last = LastAnswers();
    ExportUSCFReport(t, answers, last.uscfEvent, last.uscfSection);
}
