// The recording tournament used by the model tests.
#include "tournament/model/TournamentFixture.h"

#include <cstddef>
#include <cstring>

// Logs the change notices a tournament sends and gives the model tests short ways to build
// records, compare states and look at the undo log. SendNotice notes a notice first and then hands
// it to the base class, so normal handling still runs. Snapshot flattens four stores into one
// string, and Records blanks fields in that string by offset, so the two must agree on the layout.
void RecordingTournament::SendNotice(long code, void* data) {
    if (code == NoticeUndoRedo)
        notices.push_back({code, 0, 0});
    else {
        auto* notice = static_cast<TOURNEYNOTICE*>(data);
        // A notice about another tournament is not logged but is still passed on below.
        if (notice->tournament == this)
            notices.push_back({code, notice->value, code == NoticePairings ? notice->round : 0});
    }
    Tournament::SendNotice(code, data);
}

long RecordingTournament::AddSection(const char* name, short type, int gamesPerMatch, char tag) {
    SECTION s{};
    SetTextField(s.title, sizeof s.title, name);
    s.SetAbbrev(name);
    s.sectionType = type;
    s.gamesPerMatch = static_cast<int8_t>(gamesPerMatch);
    s.maxBoards = 4;
    s.importTag = tag;
    s.equalizeLimit = 10000;
    s.alternateLimit = 10000;
    // The record number is known only after this call, so the list position needs a second write.
    long n = NewSectionRecord(&s);
    s.listPosition = static_cast<int16_t>(n);
    PutSection(n, &s);
    return n;
}

long RecordingTournament::AddPlayer(const char* name, short section, uint8_t kind) {
    INDIVIDUAL p{};
    InitializePlayerBase(&p.base);
    SetTextField(p.base.name, sizeof p.base.name, name);
    p.base.type = kind;
    p.section = section;
    return AddAPlayer(&p, TRUE);
}

std::string RecordingTournament::Snapshot() const {
    std::string out;
    for (const EMemoryHandle* store : {SectionStore(), PlayerStore(), GameStore(), MemoStore()}) {
        out += std::to_string(store->Count()) + ":";
        out.append(static_cast<const char*>(store->Data() ? store->Data() : ""),
                   static_cast<size_t>(store->Count() * store->ElementSize()));
    }
    return out;
}

std::string RecordingTournament::Records() const {
    std::string out = Snapshot();
    // "count:" and the section records, then "count:" and the player records.
    size_t playerBytes = std::to_string(SectionCount()).size() + 1 + SectionCount() * sizeof(SECTION) +
                         std::to_string(PlayerCount()).size() + 1;
    // With 3 sections and 2 players, the player records start at 2 + 3 * sizeof(SECTION) + 2, each
    // 2 being one digit and a colon.
    for (long n = 0; n < PlayerCount(); ++n) {
        size_t record = playerBytes + n * sizeof(INDIVIDUAL);
        for (size_t field : {offsetof(INDIVIDUAL, workPosition), offsetof(INDIVIDUAL, score)})
            out[record + field] = out[record + field + 1] = 0;
        out[record + offsetof(INDIVIDUAL, colorNeed)] = 0;
    }
    return out;
}

long RecordingTournament::LastUndoCode() {
    UndoWalkInit();
    unsigned char* record = nullptr;
    // The walk yields the latest record first, so one step is enough.
    if (!UndoWalkRecords(record)) return 0;
    long code, length;
    UndoRecordFrame(record, code, length);
    return code;
}

long RecordingTournament::UndoRecordCount() {
    UndoWalkInit();
    unsigned char* record = nullptr;
    long n = 0;
    while (UndoWalkRecords(record))
        ++n;
    return n;
}
