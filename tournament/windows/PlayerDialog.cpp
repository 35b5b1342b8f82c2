// The player dialog, the add-players loop and the completion of a typed name from the
// rating supplement's.
#include "windows/PlayerDialog.h"

#include "windows/ByeRequests.h"
#include "windows/LastAnswers.h"
#include "windows/MasterPlayerList.h"
#include "windows/PlayerList.h"
#include "base/CharString.h"
#include "model/PlayerIdentity.h"
#include "model/PlayerNames.h"
#include "model/SectionOperations.h"
#include "windows/SectionSelectList.h"
#include "base/Services.h"
#include "windows/TeamList.h"
#include "windows/TeamMembersDialog.h"
#include "model/Tournament.h"
#include "reports/DBFSupplement.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

namespace {

// Some tags head a run whose other members have no name of their own: the type buttons take 30 to
// 35, the address fields 47 to 59 by twos, and the two sort pairs 62 with 63 and 68 with 69. A new
// item must stay clear of these.
enum : long {
    NameField = 4,
    IDField = 6,
    ExpiryField = 8,
    StateField = 10,
    RatingField = 12,
    GroupField = 14,
    TitleLabel = 15,
    TitleField = 16,
    LocalField = 18,
    DeviationField = 20,
    TeamField = 22,
    TeamPickButton = 23,
    ClubField = 25,
    SpecialField = 27,
    LookUpButton = 28,
    SupplementTyped = 60,
    SupplementList = 61,
    ByNameButton = 62,
    CloseNamesButton = 64,
    TeamPickList = 65,
    AddTeamButton = 66,
    MasterList = 67,
    MasterByNameButton = 68,
    MembersButton = 29,
    FirstTypeButton = 30,
    AvoidComputersBox = 36,
    FolderItem = 37,
    SectionLabel = 38,
    SectionList = 39,
    ByesButton = 40,
    RestrictedBox = 41,
    PaidBox = 42,
    ActiveBox = 43,
    BoardField = 45,
    FirstAddressField = 47,
};

// The type of each type button, from button 30 on.
constexpr short TypeMap[] = {KindTeam, KindMale, KindFemale, 5, KindUnstated, KindComputer};
// This must equal the number of entries in TypeMap, since it bounds both the button range in
// Command and the search in TypePosition.
constexpr long TypeCount = 6;
// The same value stands as a literal in TypeMap. Like a team, this kind is not treated as an
// individual, so it gets no title and no look-up button.
constexpr short PairKind = 5;

// These values index folderItems and FolderTitles and are what LastAnswers keeps as liveFolder, so
// their order must follow the titles below.
enum : long {
    TournamentFolder = 0,
    AddressFolder = 1,
    SupplementFolder = 2,
    TeamFolder = 3,
    MasterFolder = 4
};
constexpr const char* FolderTitles[PlayerFolderCount] = {"Tournament Info", "Address", "USCF Database",
                                                         "Team List", "Master File"};

// The address fields of a master record, items 47 to 59 by twos.
struct ADDRESSFIELD {
    size_t offset;
    size_t width;
};
// The position in this table gives the item: entry i belongs to tag FirstAddressField + 2 * i. The
// state, entry 3, is therefore item 53, and the birth date, entry 6, is item 59. Reordering the
// entries would put texts into the wrong fields.
constexpr ADDRESSFIELD AddressFields[] = {
    {offsetof(PLAYERFILEINFO, address1), sizeof(PLAYERFILEINFO::address1)},
    {offsetof(PLAYERFILEINFO, address2), sizeof(PLAYERFILEINFO::address2)},
    {offsetof(PLAYERFILEINFO, city), sizeof(PLAYERFILEINFO::city)},
    {offsetof(PLAYERFILEINFO, state), sizeof(PLAYERFILEINFO::state)},
    {offsetof(PLAYERFILEINFO, postal), sizeof(PLAYERFILEINFO::postal)},
    {offsetof(PLAYERFILEINFO, phone), sizeof(PLAYERFILEINFO::phone)},
    {offsetof(PLAYERFILEINFO, birth), sizeof(PLAYERFILEINFO::birth)},
};

// The text fields and the bytes their record keeps of them (a terminated field keeps
// one less than its size, a packed one its size); the title, three characters, stands
// behind the name's terminator in the name's 30 bytes.
struct TEXTFIELD {
    long tag;
    const char* label;
    // The most characters that Verify lets through for this field.
    size_t room;
};
constexpr size_t TitleRoom = 3;
// Two of the name's bytes are not available for text. With 30 bytes, name and title share 28
// characters, so a three-character title leaves 25 for the name.
constexpr size_t NameAndTitleRoom = sizeof(PLAYERBASEINFO::name) - 2;
constexpr TEXTFIELD TextFields[] = {
    {NameField, "Name", sizeof(PLAYERBASEINFO::name) - 1},
    {IDField, "ID", sizeof(PLAYERBASEINFO::memberId) - 1},
    {StateField, "State", sizeof(PLAYERBASEINFO::state)},
    {GroupField, "Group", sizeof(PLAYERBASEINFO::prizeGroup)},
    {TitleField, "Title", TitleRoom},
    {TeamField, "Team", sizeof(PLAYERBASEINFO::team) - 1},
    {ClubField, "Club", sizeof(PLAYERBASEINFO::club) - 1},
    {SpecialField, "Special code", sizeof(PLAYERBASEINFO::userCode)},
    {FirstAddressField, "Address", sizeof(PLAYERFILEINFO::address1) - 1},
    {FirstAddressField + 2, "Address line 2", sizeof(PLAYERFILEINFO::address2) - 1},
    {FirstAddressField + 4, "City", sizeof(PLAYERFILEINFO::city) - 1},
    {FirstAddressField + 6, "State of the address", sizeof(PLAYERFILEINFO::state)},
    {FirstAddressField + 8, "Zip", sizeof(PLAYERFILEINFO::postal) - 1},
    {FirstAddressField + 10, "Phone", sizeof(PLAYERFILEINFO::phone) - 1},
    {FirstAddressField + 12, "Birth date", sizeof(PLAYERFILEINFO::birth) - 1},
};

constexpr const char* NameNeededText = "Please provide a name";
constexpr const char* ExpiryText = "Expiration Data must be MMYY. Use 9999 for Life";
constexpr const char* NamesDifferText = "Double-check entry. Names don't match";
// The supplement's names are read this far.
constexpr long SupplementNameChars = 17;

// Ratings and the deviation are 16-bit fields.
constexpr double LowestValue = SHRT_MIN + 1;
// With the lower bound this gives -32767 to 32767, so a value accepted within the range survives
// the cast to short in SetRating.
constexpr double HighestValue = SHRT_MAX;

// A master record keeps its title as a tournament player does, behind the name.
std::string TitleOf(const PLAYERBASEINFO& base) {
    // The title is read through INDIVIDUAL, so the base is copied into a blank one first. The same
    // detour lets master records and tournament players share this code.
    INDIVIDUAL titled{};
    titled.base = base;
    char title[sizeof base.name] = "";
    titled.Title(title);
    return title;
}

// The title is added on a copy and the whole base is copied back. The name must already be in the
// base, because the title is placed behind the name's terminator.
void AddTitle(PLAYERBASEINFO& base, const char* title) {
    INDIVIDUAL titled{};
    titled.base = base;
    TitleAddField(&titled, title);
    base = titled.base;
}

long TypePosition(short type) {
    for (long i = 0; i < TypeCount; ++i)
        if (TypeMap[i] == type) return i;
    // A type that is not in the map selects position 1, the KindMale button.
    return 1;
}

// The value is cut to 16 bits here without a check, so callers must pass Unrated or a number
// already held to the limits above.
void SetRating(long value, uint8_t* field) {
    RatingCodeIn(static_cast<short>(value), field);
}

// An unrated value becomes an empty text rather than a number, so that the field shows blank.
std::string Rated(const uint8_t* field) {
    short value = RatingCodeOut(field);
    return value == Unrated ? std::string() : std::to_string(value);
}

} // namespace

// The dialog keeps the pointers it is given, and acceptance writes straight into the record, so
// record, section list and tournament must outlive it. Without sections or tournament, Setup hides
// the section list.
PlayerDialogClass::PlayerDialogClass(NPDLGTYPE m, INDIVIDUAL* r, DialogSelectList* s, Tournament* t,
                                     LOGICAL rapid)
    : EDialog("NewPlayerDialog", 69), mode(m), record(r), sections(s), tournament(t), rapidEntry(rapid),
      folders(folderItems, PlayerFolderCount) {
    for (long i = 0; i < PlayerFolderCount; ++i)
        folderItems[i] = FOLDERITEM{{}, nullptr};
    for (long i = 0; i < PlayerFolderCount; ++i)
        CopyBounded(folderItems[i].title, sizeof folderItems[i].title, FolderTitles[i]);
}

// The form for master records: record, sections and tournament stay null and master is set
// instead. Code that uses record must therefore test it or run only when master is null.
PlayerDialogClass::PlayerDialogClass(NPDLGTYPE m, PLAYERFILEINFO* r, LOGICAL rapid)
    : PlayerDialogClass(m, static_cast<INDIVIDUAL*>(nullptr), nullptr, nullptr, rapid) {
    master = r;
}

// The master record comes first when there is one; otherwise record is used without a test, so one
// of the two must be set before this is called.
PLAYERBASEINFO& PlayerDialogClass::Base() {
    return master ? master->base : record->base;
}

// The size counts the terminator, so at most size - 1 characters are read, and never more than
// 255. For a packed field without a terminator callers pass its size plus one. The limit applies
// before trimming, so leading blanks use up part of it.
void PlayerDialogClass::ReadText(long tag, char* out, size_t size) {
    char text[256];
    GetText(tag, text, static_cast<long>(std::min(size, sizeof text) - 1), TRUE);
    CharStringTrimBoth(out, size, text, static_cast<long>(std::strlen(text)));
}

LOGICAL PlayerDialogClass::HasTeamSection() {
    auto* list = dynamic_cast<SectionSelectList*>(sections);
    return list && list->ClassifySections() != 0 ? TRUE : FALSE;
}

// DeletedSection stands for no section: it is the answer when there is no list or tournament, when
// no row is selected, or when the section can't be read.
short PlayerDialogClass::ChosenSection() {
    SECTION s;
    if (!sections || !tournament || sections->List()->Selected() == 0) return DeletedSection;
    return tournament->GetSection(sections->List()->ReadChoiceInfo(), &s) ? s.id : DeletedSection;
}

// A player being edited starts at his own section. Otherwise the section selected in the
// tournament is taken, but only when exactly one is selected; with none or several the id stays
// DeletedSection.
void PlayerDialogClass::InitializeSectionList(NPDLGTYPE m) {
    auto* list = dynamic_cast<SectionSelectList*>(sections);
    if (!list || !tournament) return;
    short id = DeletedSection;
    SECTION s;
    if (m == EditTournamentPlayer && record) {
        id = record->section;
    } else if (tournament->SectionLines().Selected() == 1 && tournament->SelectedSection(&s)) {
        id = s.id;
    }
    list->ChooseSection(id);
    // The section is read back from the list instead of being taken from id, so this is the choice
    // really in force. Verify returns the list to it when a move is refused.
    setupSection = ChosenSection();
}

// The comparisons of mode rest on the order of NPDLGTYPE: the tournament modes come first, then
// the two for master records, then the team member. A mode inserted elsewhere would change which
// pages and buttons appear.
void PlayerDialogClass::Setup() {
    setUp = TRUE;
    LOGICAL tournamentMode = mode <= EditMasterRecord && sections && tournament;
    if (tournamentMode) {
        ListBoxSetup(SectionList, sections);
        ListBoxInit(SectionList);
        InitializeSectionList(mode);
        auto* list = dynamic_cast<SectionSelectList*>(sections);
        // The result decides about teams: 0 takes away the choice of type, any other value allows
        // teams, and exactly 1 makes a new entry start as a team.
        long kinds = list ? list->ClassifySections() : 0;
        if (kinds == 0) MakeVisible(FirstTypeButton, FALSE);
        teamButtonShown = kinds != 0 ? TRUE : FALSE;
        startAsTeam = kinds == 1 ? TRUE : FALSE;
    } else {
        MakeVisible(SectionLabel, FALSE);
        MakeVisible(SectionList, FALSE);
    }
    // This is the page preferred for the mode. A team member starts from the supplement; when that
    // can't be read, first becomes -1 and the master page, then the team page, is tried.
    long first = mode <= EditTournamentPlayer ? TournamentFolder
                 : mode <= EditMasterRecord   ? AddressFolder
                                              : SupplementFolder;
    if (mode >= AddMasterRecord) folders.ItemEnable(TournamentFolder, FALSE);
    if (mode != AddMasterRecord && mode != EditMasterRecord) folders.ItemEnable(AddressFolder, FALSE);
    SetupSupplement();
    // The test must follow SetupSupplement, which creates the list or disables its page. The
    // master and team steps below follow the same pattern.
    if (first == SupplementFolder && !supplementList) first = -1;
    SetupMaster();
    if (first < 0 && masterList) first = MasterFolder;
    SetupTeams();
    if (first < 0 && teamList) first = TeamFolder;
    FoldersSetup(FolderItem, &folders);
    // The page used last wins over the mode's own first page, provided it is enabled in this mode.
    // If the address page was last and a tournament player is now added, that page is disabled and
    // the tournament page shows.
    const long last = LastAnswers().liveFolder;
    long shown = last >= 0 && folders.IsEnabled(last) ? last : first;
    if (shown < 0 || !folders.IsEnabled(shown)) {
        // A member has none of the pages.
        MakeVisible(FolderItem, FALSE);
        return;
    }
    // The page is stored before the switch, so the next dialog starts from the page really shown
    // and not from one that this mode disabled.
    LastAnswers().liveFolder = shown;
    FolderSwitch(FolderItem, shown);
}

// Fills the items for one run. Setup is done once per dialog, so running the same dialog again, as
// AddPlayers does, refills the fields without building the lists anew.
void PlayerDialogClass::Initialize() {
    if (!setUp) Setup();
    InitializeExtraFields(&working);
    // The working copy takes the byes and members edited during the run. For a master record there
    // is nothing to copy, and it keeps the values just initialized.
    if (record) working = *record;
    PLAYERBASEINFO& base = Base();
    LOGICAL adding = mode == AddTournamentPlayer || mode == AddMasterRecord || mode == AddTeamMember;
    if (adding) {
        // A new entry repeats the kind accepted last, or is a team when the sections call for it.
        // The next line overrides this when teams can't be chosen or the mode is not a tournament
        // one.
        isTeam = mode == AddTeamMember ? FALSE : LastAnswers().lastIsTeam || startAsTeam;
        if (!teamButtonShown || mode >= AddMasterRecord) isTeam = FALSE;
        for (long tag : {NameField, IDField, ExpiryField, RatingField, GroupField, TitleField, LocalField,
                         DeviationField, SpecialField})
            SetText(tag, "");
        // These are filled for a team member only and read below under the same condition; in the
        // other modes they hold no value and must not be used.
        char team[sizeof base.team], state[sizeof base.state + 1], club[sizeof base.club];
        if (mode == AddTeamMember) {
            base.GetTeam(team);
            base.GetState(state);
            base.GetClub(club);
        }
        // A member starts with the team, state and club of the record passed in, while other new
        // entries start with those accepted last, so a run of players from one place needs less
        // typing.
        SetText(TeamField, mode == AddTeamMember ? team : LastAnswers().prevTeam);
        SetText(StateField, mode == AddTeamMember ? state : LastAnswers().prevState);
        SetText(ClubField, mode == AddTeamMember ? club : LastAnswers().prevClub);
        ButtonSet(AvoidComputersBox, FALSE);
        ButtonSet(RestrictedBox, FALSE);
        playerType = isTeam ? KindTeam : KindMale;
        working.section = DeletedSection;
    } else {
        // The mask drops the other bits of the type byte, such as the title flag, which
        // OnAcceptance sets again from the title field.
        playerType = static_cast<short>(base.type & PlayerKindMask);
        char text[PlayerNameSize];
        base.GetName(text);
        SetText(NameField, text);
        base.GetID(text);
        SetText(IDField, text);
        // The expiry keeps its last byte for a terminator, hence one less than its size; the prize
        // group below uses its full width and needs a buffer one larger.
        GetPackedField(text, base.expiry, sizeof base.expiry - 1);
        SetText(ExpiryField, text);
        base.GetState(text);
        SetText(StateField, text);
        base.GetTeam(text);
        SetText(TeamField, text);
        base.GetClub(text);
        SetText(ClubField, text);
        char group[sizeof base.prizeGroup + 1];
        GetPackedField(group, base.prizeGroup, sizeof base.prizeGroup);
        SetText(GroupField, group);
        char code[2] = {base.userCode == 0 ? ' ' : base.userCode, 0};
        SetText(SpecialField, base.userCode ? code : "");
        SetText(TitleField, TitleOf(base).c_str());
        SetText(RatingField, Rated(base.mainRating).c_str());
        SetText(LocalField, Rated(base.localRating).c_str());
        SetText(DeviationField, Rated(base.deviation).c_str());
        // Bit 0x01 belongs to the box for avoiding computers and bit 0x02 to the restricted box.
        // OnAcceptance writes them back with the same values.
        ButtonSet(AvoidComputersBox, base.pairingFlags & 0x01 ? TRUE : FALSE);
        ButtonSet(RestrictedBox, base.pairingFlags & 0x02 ? TRUE : FALSE);
    }
    if (mode == EditMasterRecord && master)
        for (size_t i = 0; i < std::size(AddressFields); ++i) {
            // The buffer must stay larger than the widest entry of AddressFields; OnAcceptance
            // uses one of the same size for the way back.
            char text[64];
            GetPackedField(text, reinterpret_cast<const char*>(master) + AddressFields[i].offset,
                           AddressFields[i].width);
            SetText(FirstAddressField + 2 * static_cast<long>(i), text);
        }
    // This follows both branches because each sets playerType, from which the buttons and the
    // visible items are derived.
    ChangePlayerType();
    if (mode <= EditTournamentPlayer && record) {
        // Both boxes show the opposite of what the record holds: Paid is set when no money is
        // owed, and Active when the status is 0.
        ButtonSet(PaidBox, record->OwesMoney() ? FALSE : TRUE);
        ButtonSet(ActiveBox, record->status == 0 ? TRUE : FALSE);
        if (record->board > 0)
            SetTextFormatted(BoardField, "%d", record->board);
        else
            SetText(BoardField, "");
    }
    if (mode >= AddTeamMember)
        for (long tag : {AvoidComputersBox, ByesButton, RestrictedBox, PaidBox})
            MakeVisible(tag, FALSE);
    MakeEnabled(ByesButton, tournament ? TRUE : FALSE);
    // The row is found from the text in the team field, so this must come after that field has
    // been filled.
    PositionTeams();
    SetFocus(NameField);
    // In rapid entry the look-up opens at once, as if its button had been pressed, and the user
    // picks a player without typing first.
    if (rapidEntry) Command(LookUpButton, 0, 0);
    // The flags are cleared for each run, so a change made for one player is not reported for the
    // next.
    byesChanged = FALSE;
    sectionChanged = FALSE;
}

// Brings the radio buttons, isTeam and the visible items into line with playerType. Whoever sets
// playerType must call this afterwards.
void PlayerDialogClass::ChangePlayerType() {
    RadioButtonSet(FirstTypeButton, TypeCount, TypePosition(playerType));
    isTeam = playerType == KindTeam ? TRUE : FALSE;
    LOGICAL individual = playerType != KindTeam && playerType != PairKind ? TRUE : FALSE;
    // Members can be edited for a team alone, and only with a tournament to look them up in; the
    // master record modes don't offer it.
    MakeVisible(MembersButton, isTeam && mode != AddMasterRecord && mode != EditMasterRecord && tournament);
    MakeVisible(LookUpButton, individual);
    MakeVisible(AvoidComputersBox, individual && mode < AddTeamMember ? TRUE : FALSE);
    MakeVisible(TitleLabel, individual);
    MakeVisible(TitleField, individual);
    if (mode >= AddTeamMember) MakeVisible(FirstTypeButton, FALSE);
}

void PlayerDialogClass::ChoosePlayerType(long position) {
    if (position < 0 || position >= TypeCount) return;
    // The button's position is turned into the stored type through the map. Button 33 arrives as
    // position 3 and gives type 5, the pair kind.
    playerType = TypeMap[position];
    ChangePlayerType();
}

long PlayerDialogClass::Command(long tag, long, long) {
    if (tag >= FirstTypeButton && tag < FirstTypeButton + TypeCount) {
        ChoosePlayerType(tag - FirstTypeButton);
        return 1;
    }
    switch (tag) {
    case TeamPickButton: {
        char team[sizeof LASTANSWERS::prevTeam];
        ReadText(TeamField, team, sizeof team);
        // The buffer carries the typed code in and the picked code out; the field is left alone
        // when nothing was picked.
        if (TeamList::QuickSelect(team, sizeof team)) SetText(TeamField, team);
        break;
    }
    case MembersButton: {
        char team[sizeof LASTANSWERS::prevTeam];
        ReadText(TeamField, team, sizeof team);
        CopyBounded(LastAnswers().prevTeam, sizeof LASTANSWERS::prevTeam, team);
        // The members dialog works from the working copy, so the typed team, state and club and
        // the chosen section must be in it before the call.
        ReadTeamAddress();
        working.section = ChosenSection();
        if (!tournament) break;
        // Held until the dialog ends, so that Cancel takes back the members accepted here.
        if (!membersChange) membersChange.emplace(*tournament, "Team Members");
        // The link goes into the record here because OnAcceptance copies only the games from the
        // working copy.
        if (EditTeamMembers(*tournament, &working) && record) record->teamLink = working.teamLink;
        break;
    }
    case ByesButton: {
        if (!tournament) break;
        // Byes are entered on a copy carrying the name and rating as typed. When the byes dialog
        // is not accepted, the copy is dropped and the working record keeps its former games.
        INDIVIDUAL copy = working;
        char name[sizeof copy.base.name];
        ReadText(NameField, name, sizeof name);
        copy.base.SetName(name);
        double rating = 0;
        char text[FieldValueChars + 1];
        GetText(RatingField, text, FieldValueChars, TRUE);
        // A text that gives no number within the limits counts as Unrated here instead of stopping
        // the user; Verify refuses bad ratings later.
        SetRating(returnValue(text, &rating, LowestValue, HighestValue, FALSE) == 0
                      ? static_cast<long>(rating)
                      : Unrated,
                  copy.base.mainRating);
        if (EnterByes(*tournament, &copy)) {
            working = copy;
            // This makes GetPlayerInfo add PutsGames to its answer; the games themselves reach the
            // record in OnAcceptance.
            byesChanged = TRUE;
        }
        break;
    }
    case FolderItem:
        LastAnswers().liveFolder = folders.Current();
        break;
    case LookUpButton:
        LookUpInSupplement();
        break;
    case SupplementTyped:
        if (supplementList) SetText(SupplementTyped, supplementList->NavigatorText());
        break;
    case SupplementList: {
        SetFocus(SupplementList);
        PLAYERBASEINFO found;
        // A single click only moves the selection. The fields are replaced on a double click, and
        // only when the row's player could be read.
        if (supplementList && supplementList->DoubleClicked() && supplementList->GetPlayerInfo(&found))
            ResetFromSupplement(found);
        break;
    }
    case ByNameButton:
    case ByNameButton + 1:
        // The offset within the pair, 0 or 1, is used directly as the supplement's order, so the
        // two buttons must stand in the order of those values.
        supplementOrder = tag - ByNameButton;
        RadioButtonSet(ByNameButton, 2, supplementOrder);
        if (supplementList) supplementList->SwitchIndex(supplementOrder);
        SetFocus(SupplementList);
        break;
    case CloseNamesButton: {
        char typed[sizeof(PLAYERBASEINFO::name)], name[sizeof typed], state[sizeof typed];
        ReadText(NameField, typed, sizeof typed);
        // The typed buffer is used again for the state, so the name must be copied out before the
        // next read.
        CharStringCopyUpper(name, sizeof name, typed);
        ReadText(StateField, typed, sizeof(PLAYERBASEINFO::state) + 1);
        CharStringCopyUpper(state, sizeof state, typed);
        if (supplementList) supplementList->ShowProximity(name, state);
        SetFocus(SupplementList);
        break;
    }
    case TeamPickList: {
        SetFocus(TeamPickList);
        if (!teamList || !teamList->DoubleClicked()) break;
        char code[sizeof LASTANSWERS::prevTeam];
        teamList->SelectedTeam(code, sizeof code);
        SetText(TeamField, code);
        break;
    }
    case AddTeamButton:
        AddTeamToFile();
        break;
    case MasterList: {
        SetFocus(MasterList);
        PLAYERBASEINFO found;
        if (masterList && masterList->DoubleClicked() && masterList->GetMasterData(&found))
            ResetFromMaster(found);
        break;
    }
    case MasterByNameButton:
    case MasterByNameButton + 1:
        // The offset 0 or 1 is passed on as a sort value; ResetMasterSorter compares it with
        // SortByTeam and treats anything else as by name.
        ResetMasterSorter(tag - MasterByNameButton);
        break;
    default:
        break;
    }
    return 1;
}

// Checks the items without writing to the record. The first failure returns FALSE, so OnAcceptance
// can rely on the lengths and limits tested here.
LOGICAL PlayerDialogClass::Verify() {
    char name[sizeof(PLAYERBASEINFO::name)];
    ReadText(NameField, name, sizeof name);
    if (!name[0]) {
        ShowAlert(NameNeededText);
        SetFocus(NameField);
        return FALSE;
    }
    // No text is cut to fit its field without a word.
    for (const TEXTFIELD& field : TextFields)
        if (!TextFitsField(field.tag, field.label, field.room)) return FALSE;
    char title[TitleRoom + 1];
    ReadText(TitleField, title, sizeof title);
    LOGICAL individual = playerType != KindTeam && playerType != PairKind;
    // The name has passed its own limit by now, but the title shares its bytes. With 30 bytes and
    // a two-character title, the name may have 26 characters.
    if (individual && title[0] &&
        !TextFitsField(NameField, "Name beside the title", NameAndTitleRoom - std::strlen(title)))
        return FALSE;
    char expiry[sizeof(PLAYERBASEINFO::expiry)];
    ReadText(ExpiryField, expiry, sizeof expiry);
    char typed[FieldValueChars + 1];
    // ReadText cuts the entry to the field's size, so the text is read again with more room.
    // Otherwise a longer entry whose beginning happens to be a valid date would pass.
    GetText(ExpiryField, typed, FieldValueChars, TRUE);
    if (std::strlen(typed) >= sizeof expiry || !CheckExpiry(expiry)) {
        ShowAlert(ExpiryText);
        SetFocus(ExpiryField);
        SelectItemText(ExpiryField, 0, 32767);
        return FALSE;
    }
    double value = 0;
    // Only a negative result refuses the entry. A positive one passes, and OnAcceptance then
    // stores Unrated, or 0 for the board.
    if (FieldValue(RatingField, &value, LowestValue, HighestValue, FALSE) < 0) return FALSE;
    if (FieldValue(LocalField, &value, LowestValue, HighestValue, FALSE) < 0) return FALSE;
    if (FieldValue(DeviationField, &value, 0, HighestValue, FALSE) < 0) return FALSE;
    if (mode <= EditTournamentPlayer && FieldValue(BoardField, &value, 1, HighestValue, FALSE) < 0)
        return FALSE;
    if (!sections || !tournament || !record || mode > EditMasterRecord) return TRUE;
    short section = ChosenSection();
    // A player who stays in his section needs no check for a move, even if his type was changed.
    if (section == record->section) return TRUE;
    INDIVIDUAL moved = *record;
    // The check must see the type now chosen, not the stored one. The mask replaces the kind and
    // keeps the other bits of the byte, and the record itself stays untouched.
    moved.base.type = static_cast<uint8_t>((moved.base.type & ~PlayerKindMask) | playerType);
    LOGICAL warned = FALSE;
    if (PlayerCanReassign(*tournament, &moved, section, warned)) return TRUE;
    // After a refusal the list goes back to the section it showed at set-up, so pressing OK again
    // does not repeat the refused move.
    if (auto* list = dynamic_cast<SectionSelectList*>(sections)) list->ChooseSection(setupSection);
    return FALSE;
}

// Moves the items into the record after Verify has passed them, and remembers team, club, state
// and kind for the next new entry.
void PlayerDialogClass::OnAcceptance() {
    PLAYERBASEINFO& base = Base();
    // One buffer, sized for the name, serves the other text fields too; each read passes its own
    // field's size as the limit.
    char text[sizeof base.name];
    ReadText(NameField, text, sizeof text);
    char title[sizeof base.name];
    ReadText(TitleField, title, sizeof title);
    base.SetName(text);
    ReadText(IDField, text, sizeof base.memberId);
    base.SetID(text);
    ReadText(ExpiryField, text, sizeof base.expiry);
    SetTextField(base.expiry, sizeof base.expiry, text);
    ReadText(TeamField, text, sizeof base.team);
    base.SetTeam(text);
    CopyBounded(LastAnswers().prevTeam, sizeof LASTANSWERS::prevTeam, text);
    ReadText(ClubField, text, sizeof base.club);
    base.SetClub(text);
    CopyBounded(LastAnswers().prevClub, sizeof LASTANSWERS::prevClub, text);
    char code[2];
    GetText(SpecialField, code, 1, TRUE);
    // An empty field leaves the terminator in code[0], so the record gets 0, which Initialize
    // shows as an empty field again.
    base.userCode = code[0];
    LOGICAL individual = playerType != KindTeam && playerType != PairKind;
    // The assignment clears the former title flag, so a player whose title was erased, or who
    // became a team, ends without it. The flag is set again below only when a title is present.
    base.type = static_cast<uint8_t>(playerType);
    if (individual && title[0]) {
        base.type |= PlayerHasTitle;
        // SetName above must have run already, since the title goes behind the new name's
        // terminator.
        AddTitle(base, title);
    }
    LastAnswers().lastIsTeam = playerType == KindTeam ? TRUE : FALSE;
    ReadText(GroupField, text, sizeof base.prizeGroup + 1);
    SetPackedField(base.prizeGroup, sizeof base.prizeGroup, text);
    ReadText(StateField, text, sizeof base.state + 1);
    base.SetState(text);
    CopyBounded(LastAnswers().prevState, sizeof LASTANSWERS::prevState, text);
    base.pairingFlags = static_cast<uint8_t>((ButtonRead(AvoidComputersBox) ? 0x01 : 0) |
                                             (ButtonRead(RestrictedBox) ? 0x02 : 0));
    // The old ratings are read before the loop overwrites them; the comparison that clears the
    // pairing number needs them.
    short oldMain = RatingCodeOut(base.mainRating), oldLocal = RatingCodeOut(base.localRating);
    double value = 0;
    // The pairs hold pointers to the rating arrays, not copies, so SetRating writes into the
    // record itself.
    for (auto [tag, field] : {std::pair{RatingField, base.mainRating},
                              {LocalField, base.localRating},
                              {DeviationField, base.deviation}})
        SetRating(FieldValue(tag, &value, LowestValue, HighestValue, FALSE) == 0 ? static_cast<long>(value)
                                                                                 : Unrated,
                  field);
    // For a master record the work ends in this block, because what follows uses record, which is
    // null then.
    if (master) {
        if (mode == AddMasterRecord || mode == EditMasterRecord)
            for (size_t i = 0; i < std::size(AddressFields); ++i) {
                char line[64];
                ReadText(FirstAddressField + 2 * static_cast<long>(i), line, AddressFields[i].width + 1);
                char* field = reinterpret_cast<char*>(master) + AddressFields[i].offset;
                // The state fills its whole width without a terminator and goes through the packed
                // writer; the other address lines are written as terminated text.
                if (AddressFields[i].offset == offsetof(PLAYERFILEINFO, state))
                    SetPackedField(field, AddressFields[i].width, line);
                else
                    SetTextField(field, AddressFields[i].width, line);
            }
        LastAnswers().liveFolder = folders.Current();
        return;
    }
    // The old section must be kept before ChosenSection overwrites it, or sectionChanged could not
    // be determined.
    short oldSection = record->section;
    // The board is stored as 0 when the field holds no valid number or the mode has no board;
    // Initialize shows 0 as an empty field.
    record->board = static_cast<int16_t>(
        mode <= EditTournamentPlayer && FieldValue(BoardField, &value, 1, HighestValue, FALSE) == 0 ? value
                                                                                                    : 0);
    if (sections && tournament && mode <= EditMasterRecord) record->section = ChosenSection();
    sectionChanged = record->section != oldSection ? TRUE : FALSE;
    if (mode <= EditTournamentPlayer) {
        record->feeNotPaid = ButtonRead(PaidBox) ? 0 : 1;
        record->status = ButtonRead(ActiveBox) ? 0 : 1;
        // The byes entered during the run sit in the working copy and reach the record only here,
        // so cancelling the dialog drops them.
        std::memcpy(record->games, working.games, sizeof record->games);
    }
    // A number already given is withdrawn when a rating or the section changes on an edit.
    // Changing 1500 to 1520 sets it to 0, while a new club or name keeps it.
    if (mode == EditTournamentPlayer && record->pairingNumber > 0 &&
        (oldMain != RatingCodeOut(base.mainRating) || oldLocal != RatingCodeOut(base.localRating) ||
         sectionChanged))
        record->pairingNumber = 0;
    // With no current page the one remembered before is kept.
    if (folders.Current() >= 0) LastAnswers().liveFolder = folders.Current();
}

long PlayerDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 1290;
    anchor = "dialogboxaddeditaplayer";
    return 1;
}

// ---------------------------------------------------------------- running it

long PlayerDialogClass::Run() {
    long answer = Process();
    if (membersChange && !answer) membersChange->TakeBack();
    membersChange.reset();
    return answer;
}

// Answers 0 when cancelled, otherwise a set of Puts flags naming what to store. An edit that
// changes section and byes gives all three flags; a plain change of name gives PutsInformation
// alone.
long GetPlayerInfo(INDIVIDUAL* record, DialogSelectList* sections, NPDLGTYPE mode, Tournament* tournament,
                   LOGICAL plain) {
    PlayerDialogClass dialog(mode, record, sections, tournament, plain ? FALSE : LastAnswers().rapidEntry);
    if (!dialog.Run()) return 0;
    // Rapid entry is remembered after an acceptance only; a cancelled dialog leaves the former
    // setting in place.
    LastAnswers().rapidEntry = dialog.RapidEntry();
    long puts = dialog.SectionChanged() ? PutsInformation | PutsSection : PutsInformation;
    return dialog.ByesChanged() ? puts | PutsGames : puts;
}

long GetPlayerInfo(PLAYERFILEINFO* record, NPDLGTYPE mode, LOGICAL plain) {
    PlayerDialogClass dialog(mode, record, plain ? FALSE : LastAnswers().rapidEntry);
    // Process is enough here: this form has no tournament, so Command never opens a members change
    // that Run would have to take back.
    if (!dialog.Process()) return 0;
    LastAnswers().rapidEntry = dialog.RapidEntry();
    return PutsInformation;
}

void AddPlayers(Tournament& t) {
    SectionSelectList sections(&t, FALSE);
    INDIVIDUAL record{};
    InitializePlayerBase(&record.base);
    t.InitializeExtraFields(&record);
    // The dialog keeps the address of record for the whole loop, so the record is blanked in place
    // after each player and must not be replaced by another object. The loop ends at the first
    // cancel.
    PlayerDialogClass dialog(AddTournamentPlayer, &record, &sections, &t, FALSE);
    UndoOperation operation(t, "Add Players");
    while (dialog.Run()) {
        t.AddAPlayer(&record, FALSE);
        // The backup follows every entry, so that a crash during registration loses none.
        t.RegularBackup();
        record = INDIVIDUAL{};
        InitializePlayerBase(&record.base);
        t.InitializeExtraFields(&record);
    }
}

// ---------------------------------------------------------------- names from the supplement

// The supplement's page shows only when the supplement can be read now.
void PlayerDialogClass::SetupSupplement() {
    // The cast gives null when there is no supplement or it is of another class; both cases, and a
    // failed Setup, disable the page.
    auto* supplement = dynamic_cast<DBFSupplement*>(theSupplement);
    if (!supplement || !supplement->Setup(FALSE)) {
        folders.ItemEnable(SupplementFolder, FALSE);
        return;
    }
    supplementList = std::make_unique<SupplementSelectList>(*supplement, "", "", SupplementTyped);
    ListBoxSetup(SupplementList, supplementList.get());
    // The last-used order has no button of its own, so the list falls back to the order by name
    // before the pair is set.
    if (supplementOrder == RateSuppLastOrder) supplementOrder = RateSuppByName;
    RadioButtonSet(ByNameButton, 2, supplementOrder);
    supplementList->SwitchIndex(supplementOrder);
}

// The quick pick, positioned at the typed name (as the supplement writes names), else at
// the typed ID, else in the order last used.
void PlayerDialogClass::LookUpInSupplement() {
    char name[sizeof(PLAYERBASEINFO::name)], id[sizeof(PLAYERBASEINFO::memberId)];
    ReadText(NameField, name, sizeof name);
    ReadText(IDField, id, sizeof id);
    std::string key = SupplementNameKey(name);
    // A typed name decides over a typed ID. With "smith, j" the key is "SMITH,J" and the order is
    // by name; the ID order is used only when the name is empty.
    RATESUPPSORT order = key.empty() ? (id[0] ? RateSuppByID : RateSuppLastOrder) : RateSuppByName;
    PLAYERBASEINFO found;
    std::memset(&found, 0, sizeof found);
    LOGICAL picked = QuickRateSuppSelect(&found, order, key.c_str(), id);
    // Rapid entry lasts while players are picked with nothing typed. Leaving the pick without a
    // player, or typing a name or ID first, ends it, so the next Initialize doesn't open the
    // look-up.
    rapidEntry = picked && key.empty() && !id[0] ? TRUE : FALSE;
    if (!picked) return;
    ResetFromSupplement(found);
    SetFocus(OKID());
}

// Copies a supplement player into the items, leaving the record alone until acceptance. ID, state
// and expiry are replaced outright, while an unrated entry leaves the typed rating as it stands.
void PlayerDialogClass::ResetFromSupplement(const PLAYERBASEINFO& found) {
    char name[sizeof(PLAYERBASEINFO::name)], merged[sizeof(PLAYERBASEINFO::name)];
    ReadText(NameField, name, sizeof name);
    // The result is not needed here: MergeName has shown its alert when the names differ, and the
    // merged name is used in either case.
    MergeName(name, found.name, merged);
    SetText(NameField, merged);
    SetText(IDField, found.memberId);
    char state[sizeof(PLAYERBASEINFO::state) + 1];
    found.GetState(state);
    SetText(StateField, state);
    if (RatingCodeOut(found.mainRating) != Unrated) SetText(RatingField, Rated(found.mainRating).c_str());
    char deviation[FieldValueChars + 1];
    GetText(DeviationField, deviation, FieldValueChars, TRUE);
    // Unlike the rating, a deviation already in the field is kept; the supplement's fills only an
    // empty one.
    if (!deviation[0] && RatingCodeOut(found.deviation) != Unrated)
        SetText(DeviationField, Rated(found.deviation).c_str());
    SetText(ExpiryField, found.expiry);
}

// Capitals throughout, and no blank directly after a comma: "Smith, John" becomes "SMITH,JOHN".
// Just one blank is dropped, since a second follows a blank and not the comma. The key is cut to
// what the name field can hold.
std::string SupplementNameKey(const char* typed) {
    std::string key;
    for (const char* c = typed; *c && key.size() < sizeof(PLAYERBASEINFO::name) - 1; ++c) {
        if (*c == ' ' && c > typed && c[-1] == ',') continue;
        key += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    }
    return key;
}

// Keeps the typed letters as far as they agree and completes them from the supplement in mixed
// case. "smi" with "SMITH,JOHN" gives "smith, John". Answers FALSE when the names differ, yet
// still fills out. If the supplement's text ends first, the typed name stays whole.
LOGICAL MergeName(const char* typed, const char* supplement, char* out) {
    std::string name = typed;
    size_t at = 0; // where the typed name is walked and the copy is written
    size_t from = 0;
    LOGICAL capitalize = TRUE;
    LOGICAL copying = FALSE;
    LOGICAL agreed = TRUE;
    size_t limit = std::min(std::strlen(supplement), static_cast<size_t>(SupplementNameChars));
    std::string copied;
    for (; from < limit; ++from) {
        char s = supplement[from];
        if (!copying) {
            if (at >= name.size()) {
                copying = TRUE;
            } else if (std::toupper(static_cast<unsigned char>(name[at])) ==
                       std::toupper(static_cast<unsigned char>(s))) {
                // When copying starts right after a matched comma, the first copied letter is a
                // capital; after any other matched character it is small.
                capitalize = s == ',' ? TRUE : FALSE;
                ++at;
                continue;
            } else if (s == ' ') {
                continue;
            } else if (name[at] == ' ') {
                ++at;
                // Steps over a blank that only the typed name has and stays at the same supplement
                // character, because the loop's increment undoes this step. At 0 the unsigned
                // value wraps and the increment brings it back to 0.
                --from;
                continue;
            } else {
                ShowAlert(NamesDifferText);
                agreed = FALSE;
                copying = TRUE;
            }
            // From here the supplement supplies the rest, so the typed text after the last
            // agreeing character goes. "Smyth" with "SMITH,JOHN" is cut to "Sm" and grows to
            // "Smith, John".
            name.resize(at);
        }
        unsigned char c = static_cast<unsigned char>(s);
        name += static_cast<char>(capitalize ? std::toupper(c) : std::tolower(c));
        if (s == ',') name += ' ';
        capitalize = s == ' ' || s == '-' || s == ',' ? TRUE : FALSE;
    }
    // Blanks, commas and the copy can make the name longer than its field: it is cut at
    // a character.
    char trimmed[256];
    CharStringTrimBoth(trimmed, sizeof trimmed, name.c_str(), static_cast<long>(name.size()));
    CopyBounded(out, sizeof(PLAYERBASEINFO::name), trimmed);
    return agreed;
}

// ---------------------------------------------------------------- the master file

// The master file's page shows only while a master window is open; its rows start in
// that window's order.
void PlayerDialogClass::SetupMaster() {
    if (!CurrentMasterList) {
        folders.ItemEnable(MasterFolder, FALSE);
        return;
    }
    masterList = std::make_unique<MasterSelectList>();
    ListBoxSetup(MasterList, masterList.get());
    // These defaults stand for whatever GetSortScheme leaves unchanged.
    long primary = SortByName, secondary = SortByTeam;
    masterList->GetSortScheme(primary, secondary);
    // The list must exist by now, as ResetMasterSorter returns at once without it.
    ResetMasterSorter(primary);
}

// Sets the chosen order with the other one as second key: by team sorts names within a team, and
// by name uses the team to order equal names.
void PlayerDialogClass::ResetMasterSorter(long sort) {
    if (!masterList) return;
    LOGICAL byTeam = sort == SortByTeam ? TRUE : FALSE;
    RadioButtonSet(MasterByNameButton, 2, byTeam ? 1 : 0);
    // The typed values must be in the working copy before the sort scheme is set, because the new
    // position is looked up from working.base.
    TestRead();
    masterList->SetSortScheme(byTeam ? SortByTeam : SortByName, byTeam ? SortByName : SortByTeam,
                              working.base);
    SetFocus(MasterList);
}

// The team's code, state and club as typed, which the members added to it start with.
void PlayerDialogClass::ReadTeamAddress() {
    char text[sizeof working.base.name];
    ReadText(TeamField, text, sizeof working.base.team);
    working.base.SetTeam(text);
    ReadText(StateField, text, sizeof working.base.state + 1);
    working.base.SetState(text);
    ReadText(ClubField, text, sizeof working.base.club);
    working.base.SetClub(text);
}

// What is typed so far, for the master rows to be positioned at.
void PlayerDialogClass::TestRead() {
    // Only the working copy is changed, so positioning the rows leaves the caller's record as it
    // was.
    char text[sizeof working.base.name];
    ReadText(NameField, text, sizeof text);
    working.base.SetName(text);
    ReadText(IDField, text, sizeof working.base.memberId);
    working.base.SetID(text);
    ReadText(ExpiryField, text, sizeof working.base.expiry);
    SetTextField(working.base.expiry, sizeof working.base.expiry, text);
    ReadText(TeamField, text, sizeof working.base.team);
    working.base.SetTeam(text);
}

void PlayerDialogClass::ResetFromMaster(const PLAYERBASEINFO& found) {
    char text[sizeof found.name];
    found.GetName(text);
    SetText(NameField, text);
    found.GetID(text);
    SetText(IDField, text);
    found.GetState(text);
    SetText(StateField, text);
    // A value the master record does not have leaves the field as typed instead of clearing it.
    for (auto [tag, field] : {std::pair{RatingField, found.mainRating},
                              {LocalField, found.localRating},
                              {DeviationField, found.deviation}})
        if (RatingCodeOut(field) != Unrated) SetText(tag, Rated(field).c_str());
    GetPackedField(text, found.expiry, sizeof found.expiry - 1);
    SetText(ExpiryField, text);
    // A team's member takes the team's code, whatever team the master file names.
    if (mode < AddTeamMember) {
        found.GetTeam(text);
        SetText(TeamField, text);
    }
    GetPackedField(text, found.prizeGroup, sizeof found.prizeGroup);
    SetText(GroupField, text);
    found.GetClub(text);
    SetText(ClubField, text);
    // The member's type and title come with him, as when he is added to a section.
    SetText(TitleField, TitleOf(found).c_str());
    playerType = static_cast<short>(found.type & PlayerKindMask);
    // Title and look-up items depend on the type, so they are shown or hidden anew for the player
    // just taken over.
    ChangePlayerType();
}

// ---------------------------------------------------------------- the team file

// The team file's page shows only while a team window is open, and the pick button with
// it.
void PlayerDialogClass::SetupTeams() {
    TeamList* teams = CurrentTeamWindow();
    MakeVisible(TeamPickButton, teams ? TRUE : FALSE);
    if (!teams) {
        folders.ItemEnable(TeamFolder, FALSE);
        return;
    }
    teamList = std::make_unique<TeamSelectList>(teams);
    ListBoxSetup(TeamPickList, teamList.get());
    // The rows are positioned later, by PositionTeams in Initialize, when the team field has its
    // text.
    ListBoxInit(TeamPickList);
}

void PlayerDialogClass::PositionTeams() {
    if (!teamList) return;
    char code[sizeof LASTANSWERS::prevTeam];
    ReadText(TeamField, code, sizeof code);
    // The row follows the code as typed, trimmed of blanks at both ends.
    teamList->Reposition(code);
}

void PlayerDialogClass::AddTeamToFile() {
    TeamList* teams = CurrentTeamWindow();
    // Nothing is read again unless a team was really added.
    if (!teams || !teamList || !teams->AddATeam()) return;
    // The rows are read before the list is rebuilt from them, and the position is set last, at the
    // code in the team field.
    teamList->ReadRows();
    teamList->Reinitialize();
    PositionTeams();
}
