// Team records: fields, columns, sort keys, the show filter and code matching.
#include "windows/TeamRecords.h"

#include "base/Utf8.h"
#include "model/PlayerSorters.h"
#include "base/Label.h"
#include "model/TourneyRecords.h"

#include <cstring>

namespace {

// Turns fixed-size team records into the texts, sort orders and match keys the windows use, and
// stores edited texts back. A field number picks a row of Columns, so the rows must stand in
// TEAMFIELD order, and it picks the member through TagField or TextField. No field is answered by
// both, which is why readers and writers try the tag first. AbbreviateTeam makes the short entries
// that CompareTeams and TeamSortsBefore put in order. Nothing is remembered between calls.
constexpr TEAMCOLUMN Columns[TeamFieldCount] = {
    {"Code", 6, 'M'},      {"Name", 32, 'o'},     {"City/State", 20, 'o'}, {"Contact", 30, 'o'},
    {"Address1", 30, 'o'}, {"Address2", 30, 'o'}, {"Phone", 15, 'o'},      {"e-mail", 30, 'o'},
    {"T1", 2, 'M'},        {"T2", 2, 'M'},        {"T3", 2, 'M'},          {"Class", 5, 'M'},
};

// A text field of the record and its size, for the fields that hold text.
struct TEXTFIELD {
    char* at;
    size_t size;
};

// Tag fields and unknown numbers give a null pointer with size zero, which a caller must test
// before use. The size counts the terminator's byte.
TEXTFIELD TextField(TEAMINFO& team, long field) {
    switch (field) {
    case TeamCode:
        return {team.code, sizeof team.code};
    case TeamName:
        return {team.name, sizeof team.name};
    case TeamPlace:
        return {team.place, sizeof team.place};
    case TeamContact:
        return {team.contact, sizeof team.contact};
    case TeamAddress1:
        return {team.address1, sizeof team.address1};
    case TeamAddress2:
        return {team.address2, sizeof team.address2};
    case TeamPhone:
        return {team.phone, sizeof team.phone};
    case TeamEMail:
        return {team.email, sizeof team.email};
    case TeamClass:
        return {team.teamClass, sizeof team.teamClass};
    default:
        return {nullptr, 0};
    }
}

char* TagField(TEAMINFO& team, long field) {
    switch (field) {
    case TeamTag1:
        return &team.tag1;
    case TeamTag2:
        return &team.tag2;
    case TeamTag3:
        return &team.tag3;
    default:
        return nullptr;
    }
}

// A terminated field read with its size as the bound, so a record read from a file
// whose field has no terminator is still read within the field.
std::string FieldString(const char* at, size_t size) {
    return std::string(at, strnlen(at, size));
}

// The 16-character blank-padded label of a field's text.
void LabelOf(char* label, const char* at, size_t size) {
    char text[LabelSize + 1];
    // The bound is the smaller of field and buffer: 7 for a code, 17 for a field longer than the
    // label.
    CopyBounded(text, size < sizeof text ? size : sizeof text, FieldString(at, size).c_str());
    LabelCopy(label, text);
}

int CompareLabels(const char* a, size_t aSize, const char* b, size_t bSize) {
    char la[LabelSize], lb[LabelSize];
    LabelOf(la, a, aSize);
    LabelOf(lb, b, bSize);
    // Both labels are padded to full length, so the comparison needs no terminator and "A1" equals
    // "A1" with trailing blanks.
    return std::memcmp(la, lb, LabelSize);
}

// Set tags by their character; blank or empty ones after all set ones.
int CompareTags(char a, char b) {
    bool setA = TeamTagSet(a), setB = TeamTagSet(b);
    if (setA != setB) return setA ? -1 : 1;
    // Zero and blank are different bytes but count as equal here, leaving the order to the next
    // key.
    if (!setA) return 0;
    // Compared unsigned, since a signed char would put bytes above 127 before the letters.
    return static_cast<unsigned char>(a) - static_cast<unsigned char>(b);
}

// Byte by byte and without padding, so unlike labels, a trailing blank or a different case makes
// two texts unequal.
int CompareTexts(const char* a, size_t aSize, const char* b, size_t bSize) {
    return FieldString(a, aSize).compare(FieldString(b, bSize));
}

} // namespace

const TEAMCOLUMN& TeamColumn(long field) {
    // A number outside the table gets the Code column, so the reference is good for whatever is
    // passed, including the -1 of TeamFieldLookup.
    return Columns[field >= 0 && field < TeamFieldCount ? field : TeamCode];
}

long TeamFieldLookup(const char* label) {
    for (long field = 0; field < TeamFieldCount; ++field)
        if (CaseIgnoreCompare(Columns[field].heading, label) == 0) return field;
    return -1;
}

int CompareTeams(const TEAMABBREV& a, const TEAMABBREV& b, long key) {
    switch (key) {
    case TeamByCode:
        return CompareLabels(a.code, sizeof a.code, b.code, sizeof b.code);
    case TeamByTag1:
        return CompareTags(a.tag1, b.tag1);
    case TeamByTag2:
        return CompareTags(a.tag2, b.tag2);
    case TeamByTag3:
        return CompareTags(a.tag3, b.tag3);
    case TeamByClass:
        return CompareLabels(a.teamClass, sizeof a.teamClass, b.teamClass, sizeof b.teamClass);
    case TeamByName:
        return CompareTexts(a.name, sizeof a.name, b.name, sizeof b.name);
    case TeamByPlace:
        return CompareTexts(a.place, sizeof a.place, b.place, sizeof b.place);
    default:
        return 0;
    }
}

bool TeamSortsBefore(const TEAMABBREV& a, const TEAMABBREV& b, long primary, long secondary) {
    // The first key that tells the teams apart decides. With name as primary and tag 1 as
    // secondary, two teams of one name go by tag 1, and by code if the tags are equal too.
    for (long key : {primary, secondary, static_cast<long>(TeamByCode)}) {
        int order = CompareTeams(a, b, key);
        if (order != 0) return order < 0;
    }
    // Equal under all three keys: false in both directions, as a sort's ordering requires.
    return false;
}

LOGICAL TeamTagSet(char tag) {
    return tag != 0 && tag != ' ' ? TRUE : FALSE;
}

LOGICAL TeamShown(const TEAMINFO& team, long show) {
    switch (show) {
    case 1:
        return TeamTagSet(team.tag1);
    case 2:
        return TeamTagSet(team.tag2);
    case 3:
        return TeamTagSet(team.tag3);
    default:
        return TRUE;
    }
}

void AbbreviateTeam(const TEAMINFO& team, TEAMABBREV& entry) {
    // Copies 7 + 33 + 21 = 61 bytes in one go, which holds only while both structs begin with the
    // same three arrays. Tags and class lie further back in the record and are copied one by one.
    std::memcpy(&entry, &team, offsetof(TEAMINFO, contact));
    entry.tag1 = team.tag1;
    entry.tag2 = team.tag2;
    entry.tag3 = team.tag3;
    std::memcpy(entry.teamClass, team.teamClass, sizeof entry.teamClass);
}

std::string TeamCodeKey(const char* code) {
    char text[LabelSize + 1];
    // Cut to the code's seven bytes before padding: "ab1" and "AB1 " both become "AB1" and 13
    // blanks.
    CopyBounded(text, sizeof TEAMINFO::code, FieldString(code, sizeof TEAMINFO::code).c_str());
    char label[LabelSize];
    LabelCopyUpper(label, text);
    // The length is given because the label has no terminator.
    return std::string(label, LabelSize);
}

LOGICAL TeamCodesMatch(const char* a, const char* b) {
    return TeamCodeKey(a) == TeamCodeKey(b) ? TRUE : FALSE;
}

std::string TeamFieldText(const TEAMINFO& team, long field) {
    // The field helpers take a changeable record; nothing is written through it here.
    auto& record = const_cast<TEAMINFO&>(team);
    if (const char* tag = TagField(record, field)) return *tag ? std::string(1, *tag) : std::string();
    TEXTFIELD text = TextField(record, field);
    return text.at ? FieldString(text.at, text.size) : std::string();
}

void SetTeamField(TEAMINFO& team, long field, const char* text) {
    // A null text clears a tag just as an empty one does.
    if (char* tag = TagField(team, field)) {
        *tag = text ? text[0] : 0;
        return;
    }
    TEXTFIELD to = TextField(team, field);
    // An unknown field leaves the record unchanged.
    if (!to.at) return;
    if (field == TeamName)
        SetNameField(to.at, to.size, text);
    else
        SetTextField(to.at, to.size, text);
}

void SetTeamHeader(char* record) {
    std::memset(record, 0, TeamRecordSize);
    std::memcpy(record, TeamSignature, sizeof TeamSignature);
}

LOGICAL IsTeamHeader(const char* record) {
    // Seven bytes are compared, terminator included, so a longer text that merely begins with the
    // signature does not match.
    return std::memcmp(record, TeamSignature, sizeof TeamSignature) == 0 ? TRUE : FALSE;
}

void SetTeamTrailer(char* record) {
    std::memset(record, 0, TeamRecordSize);
}
