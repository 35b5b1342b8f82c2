// The section dialog ("NewSectionDialog") and the commands that add and edit sections.
#include "windows/SectionDialog.h"

#include "base/Services.h"
#include "model/Tournament.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace {

// Items.
enum : long {
    TitleField = 4,
    ShortTitleField = 6,
    ImportTagField = 8,
    FirstBoardField = 10,
    BoardSkipsField = 12,
    USCFBox = 13,
    FIDEBox = 14,
    TieBreaksBox = 15,
    // A radio group is addressed by its first tag, and button i has the tag first + i, so the
    // buttons of a group must keep consecutive tags. The section types take 17 to 21 and the
    // pairing styles 28 to 36.
    FirstTypeRadio = 17,
    ByRatingBox = 22,
    TeamSizeField = 23,
    TeamSizeLabel = 24,
    GamesField = 25,
    GamesLabel = 26,
    FirstStyleRadio = 28,
    AddedScoreBox = 37,
    RatingBreakBox = 38,
    FirstTeammateRadio = 40,
    AvoidClubBox = 43,
    AvoidStateBox = 44,
    ForceClubsBox = 45,
    FirstPriorityRadio = 47,
    FirstPrimaryRadio = 53,
    ScoreColorsBox = 57,
    EqualizeField = 59,
    AlternateField = 61,
};

// The section types and pairing styles in the order of their radios.
constexpr long TypeOfRadio[] = {SectionIndividual, SectionIndividualTeam, SectionPairs, SectionTeamVTeam,
                                SectionWeightedTeam};
// The position in the table is the radio's offset from FirstStyleRadio, so the order decides which
// style a click selects: tag 30 has offset 2 and gives StyleAccelerated.
constexpr long StyleOfRadio[] = {
    StyleSwiss,          StyleRoundRobin,       StyleAccelerated,  StyleAcceleratedThirds,
    StyleAcceleratedAll, StyleRoundRobinHybrid, StyleScheveningen, StyleDecelerated,
    StyleOneTwo};
// The first two counts bound the lookups into the tables above, so each must match the length of
// its table; a larger one would read past the end.
constexpr long TypeRadios = 5;
constexpr long StyleRadios = 9;
constexpr long TeammateRadios = 3;
constexpr long PriorityRadios = 5;
constexpr long PrimaryRadios = 3;

constexpr short TeammatesNever = 999;
constexpr short TeammatesAvoided = 4;
// Stored in the record when a colour limit field is left empty. Typing 10000 stores the same
// value, and the field then shows empty the next time.
constexpr long NoLimit = 10000;
// Section fields are 16-bit; games per match also numbers the games of a match in four bits.
constexpr double FieldMaximum = 32767;
constexpr double MostGamesPerMatch = 16;
constexpr long BoardStep = 100;
constexpr int16_t FirstSectionBoard = 101;

constexpr const char* NoTitleText = "Please provide title";
constexpr const char* NoShortTitleText = "Please provide short title";
constexpr const char* NoRoundRobinText = "Can't Switch to Round Robin/Scheveningen After Round One";
constexpr const char* GamesFixedText = "Can't Change Games Per Match";
constexpr const char* NoTeamMatchesText =
    "Can't Do Multiple Game Team Matches\nUse Multiple Trip Round Robin if Possible";

// Turns a stored value back into its radio offset by a linear search; -1 means that no radio
// stands for the value.
long RadioOf(const long* values, long n, long value) {
    for (long i = 0; i < n; ++i)
        if (values[i] == value) return i;
    return -1;
}

// Narrower than HasTeams: SectionIndividualTeam has a team size but fails this test, so it gets no
// rating order option and may have several games per match.
LOGICAL IsTeamType(long type) {
    return type == SectionTeamVTeam || type == SectionWeightedTeam;
}

LOGICAL HasTeams(long type) {
    return type != SectionIndividual && type != SectionPairs;
}

// Board skips outside what pairing uses start again at 1.
long UsableSkips(long skips) {
    // Skips of 2 and 10 stay as they are, while 0 and 11 both become 1.
    return skips >= 2 && skips <= 10 ? skips : 1;
}

// The new section of the run: every option byte, the titles left empty.
SECTION& NewSectionTemplate() {
    // Built on the first call and shared from then on. The reference returned is to this one
    // object, so what AddASection writes through it is where the next new section starts.
    static SECTION model = [] {
        SECTION s = DefaultSectionOptions();
        s.firstBoard = FirstSectionBoard;
        return s;
    }();
    return model;
}

// The record a new section starts from: the template's bytes 96 to 127 and nothing else.
SECTION NewSectionRecord() {
    // The record is zeroed first, so the fields before firstBoard start empty. The copy runs from
    // firstBoard to the end of the record, so moving a field across firstBoard in SECTION changes
    // whether it carries over to the next new section.
    SECTION s{};
    const SECTION& model = NewSectionTemplate();
    std::memcpy(reinterpret_cast<char*>(&s) + offsetof(SECTION, firstBoard),
                reinterpret_cast<const char*>(&model) + offsetof(SECTION, firstBoard),
                sizeof(SECTION) - offsetof(SECTION, firstBoard));
    // Set after the copy so that the template's value cannot replace it.
    s.listPosition = NewSectionPosition;
    return s;
}

// The proposed first board, moved on a hundred boards at a time past the first boards
// that the tournament's sections already use.
int16_t UnusedFirstBoard(Tournament& t, long proposed) {
    // Records that cannot be read are left out and so reserve no board.
    std::set<long> used;
    for (long record : t.SectionList()) {
        SECTION s;
        if (t.GetSection(record, &s)) used.insert(s.firstBoard);
    }
    // With 101 and 201 in use, a proposal of 101 ends at 301. The second test keeps the result
    // within 16 bits; when no further step fits, the last number reached is returned even if a
    // section uses it.
    while (used.count(proposed) && proposed + BoardStep <= static_cast<long>(FieldMaximum))
        proposed += BoardStep;
    return static_cast<int16_t>(proposed);
}

} // namespace

NewSectionDialogClass::NewSectionDialogClass(SECTION* s, LOGICAL edit)
    : EDialog("NewSectionDialog", 61), section(s), editing(edit) {
    roundsPaired = section->roundsPaired > 0 ? TRUE : FALSE;
    paired = editing && roundsPaired;
}

// Any stored value other than TeammatesNone and TeammatesNever selects the third radio.
long NewSectionDialogClass::TeammatesDecode(long preference) {
    return preference == TeammatesNone ? 0 : preference == TeammatesNever ? 1 : 2;
}

// The third radio is stored as 4, whatever number the preference held before.
long NewSectionDialogClass::TeammatesEncode(long choice) {
    return choice == 0 ? TeammatesNone : choice == 1 ? TeammatesNever : TeammatesAvoided;
}

void NewSectionDialogClass::Initialize() {
    if (editing) {
        SetText(TitleField, section->title);
        char abbrev[sizeof section->abbrev];
        SetText(ShortTitleField, section->GetAbbrev(abbrev));
    } else {
        SetText(TitleField, "");
        SetText(ShortTitleField, "");
    }
    char tag[2] = {section->importTag, 0};
    // A tag that is zero, a control character or a space shows as an empty field. The cast keeps
    // characters above 127 from counting as negative and being hidden too.
    SetText(ImportTagField, static_cast<unsigned char>(section->importTag) > 32 ? tag : "");
    // Single games show as an empty field, which ReadValues turns back into 1. A new section
    // starts empty whatever its template holds.
    if (editing && section->gamesPerMatch >= 2)
        SetTextFormatted(GamesField, "%d", static_cast<int>(section->gamesPerMatch));
    else
        SetText(GamesField, "");
    SetTextFormatted(FirstBoardField, "%d", static_cast<int>(section->firstBoard));
    section->boardSkips = static_cast<uint8_t>(UsableSkips(section->boardSkips));
    SetTextFormatted(BoardSkipsField, "%d", static_cast<int>(section->boardSkips));
    ButtonSet(USCFBox, section->IsUSCFRatable());
    ButtonSet(FIDEBox, section->IsFIDERatable());
    ButtonSet(TieBreaksBox, section->UsesTieBreaks());
    ButtonSet(ByRatingBox, section->TeamByRatingOrder());
    type = section->sectionType;
    ResetSectionType();
    SetTextFormatted(TeamSizeField, "%d", static_cast<int>(section->maxBoards));
    ButtonSet(AddedScoreBox, section->PairingAddedScoreAccelerated());
    ButtonSet(RatingBreakBox, section->PairingInputBreakAccelerated());
    // oldStyle keeps the style the dialog opened with, so that Verify can detect a refused change
    // and go back to it.
    style = oldStyle = section->pairingStyle;
    ResetPairingStyle();
    teammates = TeammatesDecode(section->teammatePrefs);
    RadioButtonSet(FirstTeammateRadio, TeammateRadios, teammates);
    ButtonSet(AvoidClubBox, section->avoidClubMates ? TRUE : FALSE);
    ButtonSet(AvoidStateBox, section->PairingAvoidState());
    ButtonSet(ForceClubsBox, section->PairingForceClubs());
    priority = section->ratingPriority;
    RadioButtonSet(FirstPriorityRadio, PriorityRadios, priority);
    // The USCF test comes first and wins if both hold; 2 means that neither is primary.
    primary = section->USCFIsPrimary() ? 0 : section->FIDEIsPrimary() ? 1 : 2;
    RadioButtonSet(FirstPrimaryRadio, PrimaryRadios, primary);
    ButtonSet(ScoreColorsBox, (section->pairingFlags & 0x04) ? TRUE : FALSE);
    for (auto [field, limit] : {std::pair{EqualizeField, section->equalizeLimit},
                                std::pair{AlternateField, section->alternateLimit}}) {
        if (limit == NoLimit)
            SetText(field, "");
        else
            SetTextFormatted(field, "%d", static_cast<int>(limit));
    }
    SetFocus(TitleField);
    // What follows restricts only the editing of a section that has paired rounds.
    if (!paired) return;
    // Offsets 3 and 4 are SectionTeamVTeam and SectionWeightedTeam, so a section paired without
    // teams cannot be turned into a team section here.
    if (!section->IsTeamSection()) {
        MakeEnabled(FirstTypeRadio + 3, FALSE);
        MakeEnabled(FirstTypeRadio + 4, FALSE);
    }
    MakeEnabled(GamesField, FALSE);
    MakeEnabled(GamesLabel, FALSE);
}

// Redraws the radios and the dependent fields from the member type, so type must be set before the
// call.
void NewSectionDialogClass::ResetSectionType() {
    RadioButtonSet(FirstTypeRadio, TypeRadios, RadioOf(TypeOfRadio, TypeRadios, type));
    MakeEnabled(TeamSizeField, HasTeams(type));
    MakeEnabled(TeamSizeLabel, HasTeams(type));
    MakeEnabled(ByRatingBox, IsTeamType(type));
}

// Works from the member style in the same way: the added score box serves two of the accelerated
// styles, the rating break box the accelerated and the decelerated one.
void NewSectionDialogClass::ResetPairingStyle() {
    RadioButtonSet(FirstStyleRadio, StyleRadios, RadioOf(StyleOfRadio, StyleRadios, style));
    MakeEnabled(AddedScoreBox, style == StyleAccelerated || style == StyleAcceleratedThirds);
    MakeEnabled(RatingBreakBox, style == StyleAccelerated || style == StyleDecelerated);
}

// Keeps each choice in a member and leaves the record alone until OnAcceptance. The tag ranges do
// not overlap, so the order of the tests does not matter; other tags change nothing here.
long NewSectionDialogClass::Command(long tag, long, long) {
    if (tag >= FirstStyleRadio && tag < FirstStyleRadio + StyleRadios) {
        style = StyleOfRadio[tag - FirstStyleRadio];
        ResetPairingStyle();
    } else if (tag >= FirstTypeRadio && tag < FirstTypeRadio + TypeRadios) {
        type = TypeOfRadio[tag - FirstTypeRadio];
        ResetSectionType();
    } else if (tag >= FirstPriorityRadio && tag < FirstPriorityRadio + PriorityRadios) {
        priority = tag - FirstPriorityRadio;
        RadioButtonSet(FirstPriorityRadio, PriorityRadios, priority);
    } else if (tag >= FirstTeammateRadio && tag < FirstTeammateRadio + TeammateRadios) {
        teammates = tag - FirstTeammateRadio;
        RadioButtonSet(FirstTeammateRadio, TeammateRadios, teammates);
    } else if (tag >= FirstPrimaryRadio && tag < FirstPrimaryRadio + PrimaryRadios) {
        primary = tag - FirstPrimaryRadio;
        RadioButtonSet(FirstPrimaryRadio, PrimaryRadios, primary);
    }
    return 1;
}

void NewSectionDialogClass::RefuseText(long tag, const char* message) {
    ShowAlert(message);
    SelectItemText(tag, 0, -1);
    SetFocus(tag);
}

// Runs twice, in Verify to check the fields and in OnAcceptance to fetch them again. On FALSE the
// options are only partly filled and must not be used.
LOGICAL NewSectionDialogClass::ReadValues(SECTIONOPTIONS* o) {
    double value = 0;
    if (FieldValue(FirstBoardField, &value, 1, FieldMaximum, TRUE) != 0) return FALSE;
    o->firstBoard = static_cast<long>(value);
    if (FieldValue(BoardSkipsField, &value, 1, 100, TRUE) != 0) return FALSE;
    o->boardSkips = static_cast<long>(value);
    // The record's own value stands in when the type has no teams, so a disabled team size field
    // cannot hold up the dialog.
    o->teamMaximum = section->maxBoards;
    if (HasTeams(type)) {
        if (FieldValue(TeamSizeField, &value, 2, FieldMaximum, TRUE) != 0) return FALSE;
        o->teamMaximum = static_cast<long>(value);
    }
    for (auto [field, out] :
         {std::pair{EqualizeField, &o->equalizeLimit}, std::pair{AlternateField, &o->alternateLimit}}) {
        // A negative result is a refusal and 1 an empty field, which is allowed for these limits.
        // The required fields above accept nothing but 0.
        int read = FieldValue(field, &value, 0, FieldMaximum, FALSE);
        if (read < 0) return FALSE;
        *out = read == 1 ? NoLimit : static_cast<long>(value);
    }
    int read = FieldValue(GamesField, &value, 0, MostGamesPerMatch, FALSE);
    if (read < 0) return FALSE;
    // Empty and 0 both mean one game. The empty case is tested first because value may still hold
    // the number of an earlier field.
    o->gamesPerMatch = read == 1 || value == 0 ? 1 : static_cast<long>(value);
    return TRUE;
}

LOGICAL NewSectionDialogClass::Verify() {
    if (IsEmpty(TitleField)) {
        RefuseText(TitleField, NoTitleText);
        return FALSE;
    }
    if (IsEmpty(ShortTitleField)) {
        RefuseText(ShortTitleField, NoShortTitleText);
        return FALSE;
    }
    // Only a change to one of these styles is refused; a section that already had the style can
    // still be edited. The radios go back to the old style, so the next OK does not meet the same
    // refusal.
    if (roundsPaired && style != oldStyle && (style == StyleRoundRobin || style == StyleScheveningen)) {
        ShowAlert(NoRoundRobinText);
        style = oldStyle;
        ResetPairingStyle();
        return FALSE;
    }
    SECTIONOPTIONS o;
    if (!ReadValues(&o)) return FALSE;
    // The sum lets a stored 0 pass against the 1 that an empty field gives: they differ, but 0 + 1
    // is below 2 and both mean single games. Going from 1 to 2 gives 3 and is refused, as is going
    // from 3 to 1.
    if (paired && o.gamesPerMatch != section->gamesPerMatch &&
        section->gamesPerMatch + o.gamesPerMatch >= 2) {
        ShowAlert(GamesFixedText);
        SetFocus(GamesField);
        return FALSE;
    }
    if (o.gamesPerMatch >= 2 && IsTeamType(type)) {
        ShowAlert(NoTeamMatchesText);
        SetFocus(GamesField);
        return FALSE;
    }
    return TRUE;
}

void NewSectionDialogClass::OnAcceptance() {
    char title[sizeof section->title];
    // Each length passed to GetText here is one less than its buffer, which leaves room for the
    // closing zero.
    GetText(TitleField, title, sizeof title - 1, TRUE);
    SetTextField(section->title, sizeof section->title, title);
    char abbrev[sizeof section->abbrev + 1];
    GetText(ShortTitleField, abbrev, sizeof section->abbrev, TRUE);
    section->SetAbbrev(abbrev);
    char tag[2];
    GetText(ImportTagField, tag, 1, TRUE);
    section->importTag = tag[0];
    SECTIONOPTIONS o;
    // The result can be ignored because Verify has already accepted the same fields.
    ReadValues(&o);
    section->firstBoard = static_cast<int16_t>(o.firstBoard);
    section->boardSkips = static_cast<uint8_t>(o.boardSkips);
    section->pairingStyle = static_cast<int16_t>(style);
    section->ratingPriority = static_cast<uint8_t>(priority);
    section->sectionType = static_cast<int16_t>(type);
    section->teammatePrefs = static_cast<int16_t>(TeammatesEncode(teammates));
    section->gamesPerMatch = static_cast<int8_t>(o.gamesPerMatch);
    if (HasTeams(type)) section->maxBoards = static_cast<int16_t>(o.teamMaximum);
    section->avoidClubMates = ButtonRead(AvoidClubBox) ? 1 : 0;
    // The flag fields from here on are rebuilt whole, not merged with the old bits, so a new flag
    // must be added here or an edit clears it. With the USCF box on, the FIDE box off and primary
    // 0, the value is 0x01 | 0x10 = 0x11.
    section->ratingFlags =
        static_cast<int16_t>((ButtonRead(USCFBox) ? 0x01 : 0) | (ButtonRead(FIDEBox) ? 0x02 : 0) |
                             (primary == 0 ? 0x10 : 0) | (primary == 1 ? 0x20 : 0));
    section->pairingPrefs =
        static_cast<uint8_t>((ButtonRead(AvoidStateBox) ? 0x01 : 0) | (ButtonRead(ForceClubsBox) ? 0x02 : 0));
    // The type is tested as well, since the rating order box may still be checked from before the
    // type was changed.
    section->sectionFlags = static_cast<uint8_t>((ButtonRead(TieBreaksBox) ? 0x01 : 0) |
                                                 (IsTeamType(type) && ButtonRead(ByRatingBox) ? 0x02 : 0));
    section->pairingFlags = static_cast<uint8_t>((ButtonRead(AddedScoreBox) ? 0x01 : 0) |
                                                 (ButtonRead(RatingBreakBox) ? 0x02 : 0) |
                                                 (ButtonRead(ScoreColorsBox) ? 0x04 : 0));
    section->equalizeLimit = static_cast<int16_t>(o.equalizeLimit);
    section->alternateLimit = static_cast<int16_t>(o.alternateLimit);
}

long NewSectionDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 1300;
    anchor = "dialogboxaddeditasection";
    return 1;
}

// ---------------------------------------------------------------- commands

LOGICAL AddASection(Tournament& t) {
    for (;;) {
        SECTION s = NewSectionRecord();
        // A tournament's first section starts at the first board, whatever sections an
        // earlier tournament of the run added; a later one takes a first board that no
        // section uses. The other options carry over.
        s.firstBoard = t.SectionCount() == 0 ? FirstSectionBoard : UnusedFirstBoard(t, s.firstBoard);
        NewSectionDialogClass dialog(&s, FALSE);
        // Cancelling is the only way out of the loop, and it drops the record of this pass without
        // touching the template.
        if (!dialog.Process()) break;
        {
            // The inner block closes the operation before the next dialog opens, so each added
            // section is undone on its own.
            UndoOperation operation(t, "Section Add");
            t.AppendSection(&s);
            t.ResetSectionList();
        }
        // The next new section starts from this one's options, 100 boards further on.
        s.firstBoard =
            static_cast<int16_t>(std::min<long>(s.firstBoard + BoardStep, static_cast<long>(FieldMaximum)));
        // The section is already appended, so moving s on affects the template alone: after a
        // section at 101 the template holds 201. The span copied back must be the one
        // NewSectionRecord reads.
        SECTION& model = NewSectionTemplate();
        std::memcpy(reinterpret_cast<char*>(&model) + offsetof(SECTION, firstBoard),
                    reinterpret_cast<const char*>(&s) + offsetof(SECTION, firstBoard),
                    sizeof(SECTION) - offsetof(SECTION, firstBoard));
    }
    // Reached also when the first dialog is cancelled, and the result is TRUE in that case too.
    t.MarkSectionListStale();
    return TRUE;
}

void EditSection(Tournament& t, long line) {
    EList& lines = t.SectionLines();
    if (line < 0 || line >= lines.Count()) return;
    // A line's position is not its record number; the list item carries the record that is read
    // here and written back below.
    long record = lines.GetItemInfo(line);
    SECTION s;
    if (!t.GetSection(record, &s)) return;
    NewSectionDialogClass dialog(&s, TRUE);
    if (!dialog.Process()) return;
    // Opened only after OK, so a cancelled dialog records no operation. The dialog worked on a
    // local copy, which reaches the tournament through PutSection.
    UndoOperation operation(t, "Section Edit");
    t.PutSection(record, &s);
}
