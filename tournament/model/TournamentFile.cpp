// The tournament file: its reader, which trusts no count or link it finds, its writer
// through the checked save, the open and save commands, templates and the backup.
#include "model/Tournament.h"

#include "base/ByteOrder.h"
#include "base/CheckedSave.h"
#include "shell/EApplication.h"
#include "base/FileKinds.h"
#include "base/FilePanels.h"
#include "base/Files.h"
#include "base/Services.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Four little-endian 4-byte integers, at offsets 0, 4, 8 and 12: record count, record size,
// records that follow, and growth step. SaveBlock and GetBlock must agree on this layout.
constexpr long BlockHeaderSize = 16;
// Caps the record size a header may state before GetBlock multiplies it by a count.
constexpr long MaxRecordSize = 2000;
// Growth step for a store that starts empty because its records in the file had another size.
constexpr long EmptyStoreStep = 20;
constexpr const char* DamagedRostersText =
    "Some team rosters were linked to records that do not exist; those links have been removed.";
constexpr const char* BackupFailedText = "The backup copy of the tournament could not be written";

// The pointer leads into the store itself, so converting a record to this address overwrites the
// stored one.
RECORDIMAGE* Image(EMemoryHandle* store, long n) {
    return static_cast<RECORDIMAGE*>(store->Address(n));
}

// Records from a file pass through their conversions once, so that every image in a
// store is terminated where it should be and holds zero in its reserved bytes.
void CanonicalSections(EMemoryHandle* store) {
    for (long n = 0; n < store->Count(); ++n) {
        SECTION s;
        CnvSectionRecord(Image(store, n), &s);
        CnvSectionRecord(&s, Image(store, n));
    }
}

// Teams share this store with the players and are told apart by the kind bits of their type, so
// team records pass through here too.
void CanonicalPlayers(EMemoryHandle* store) {
    for (long n = 0; n < store->Count(); ++n) {
        INDIVIDUAL p;
        CnvIndividualRecord(Image(store, n), &p);
        CnvIndividualRecord(&p, Image(store, n));
    }
}

} // namespace

// ---------------------------------------------------------------- writing

void Tournament::SaveBlock(std::string& out, const EMemoryHandle* store, LOGICAL asTemplate) {
    // A template writes the true count but says that no records follow. With 120 players the
    // header holds 120, the record size, 0 and the step, and nothing comes after it; the reader
    // then reserves room for 120 and starts empty.
    long count = store->Count();
    unsigned char header[BlockHeaderSize];
    PackStruct4(header, PackLittle, static_cast<int>(count));
    PackStruct4(header + 4, PackLittle, static_cast<int>(store->ElementSize()));
    PackStruct4(header + 8, PackLittle, static_cast<int>(asTemplate ? 0 : count));
    PackStruct4(header + 12, PackLittle, static_cast<int>(store->Increment()));
    out.append(reinterpret_cast<const char*>(header), sizeof header);
    if (!asTemplate && count > 0)
        out.append(static_cast<const char*>(store->Data()),
                   static_cast<size_t>(count * store->ElementSize()));
}

std::string Tournament::FileImage(LOGICAL asTemplate) const {
    return FileImageOf(info, sections, players, games, memos, asTemplate);
}

// Works from the stores it is handed, not from a tournament's own. The order is base info,
// sections, players, games, memos; GetBlock finds the blocks by position alone, so the order here
// must match FileBlocks and OpenFromStream.
std::string Tournament::FileImageOf(const TOURNEYBASEINFO& info, const EMemoryHandle* sectionStore,
                                    const EMemoryHandle* playerStore, const EMemoryHandle* gameStore,
                                    const EMemoryHandle* memoStore, LOGICAL asTemplate) {
    // The magic is set in a copy, which leaves the caller's info as it was.
    TOURNEYBASEINFO header = info;
    SetTextField(header.magic, sizeof header.magic, TournamentFileMagic);
    RECORDIMAGE image[sizeof(TOURNEYBASEINFO)];
    CnvBaseInfoRecord(&header, image);
    std::string out(reinterpret_cast<const char*>(image), sizeof image);
    // Sections are written in full even for a template. GetBlock relies on this: it refuses a
    // first block whose two counts differ.
    SaveBlock(out, sectionStore, FALSE);
    SaveBlock(out, playerStore, asTemplate);
    SaveBlock(out, gameStore, asTemplate);
    SaveBlock(out, memoStore, asTemplate);
    return out;
}

// On failure the reason goes into the caller's string, which is cleared first so that a success
// leaves no old reason behind.
LOGICAL Tournament::WriteImage(const char* path, const std::string& image, std::string& failure) {
    failure.clear();
    CheckedSave save;
    if (!save.Open(path)) {
        failure = save.Reason();
        return FALSE;
    }
    // No result is looked at here; success is decided by Commit below.
    save.Write(image.data(), image.size());
    if (!save.Commit()) {
        failure = save.Reason();
        return FALSE;
    }
    return TRUE;
}

// The whole image is built in memory before the file is opened. The reason for a failure stays in
// saveFailure, where the commands pick it up for their message.
LOGICAL Tournament::SaveToPath(const char* path, LOGICAL asTemplate) {
    return WriteImage(path, FileImage(asTemplate), saveFailure);
}

// ---------------------------------------------------------------- reading

long Tournament::BytesLeft(FILE* file) {
    // Measures from the current position to the end and then goes back, so reading continues where
    // it was. A failure gives -1, which GetBasicInfo refuses as too short.
    long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
    long end = std::ftell(file);
    std::fseek(file, here, SEEK_SET);
    return end - here;
}

// The count in left is lowered by what was read, and GetBlock carries on from it, so each size can
// be checked against what the file still holds.
LOGICAL Tournament::GetBasicInfo(FILE* file, const char* path, long& left, TOURNEYBASEINFO* out) {
    RECORDIMAGE image[sizeof(TOURNEYBASEINFO)];
    if (left < static_cast<long>(sizeof image) || std::fread(image, 1, sizeof image, file) != sizeof image) {
        ShowFileFailure(NotTournamentText, path,
                        left == 0 ? "the file is empty" : "the file ends inside the tournament's header");
        return FALSE;
    }
    left -= static_cast<long>(sizeof image);
    CnvBaseInfoRecord(image, out);
    return TRUE;
}

// Returns a new store that the caller must delete, or null once the user has been told why. On
// success the file stands at the next block's header.
EMemoryHandle* Tournament::GetBlock(FILE* file, const char* path, long& left, int block) {
    const long recordSize = FileBlocks[block].recordSize;
    const std::string records = FileBlocks[block].records + std::string(" records");
    unsigned char header[BlockHeaderSize];
    // Every file written has all four blocks: one that ends before a block was cut short.
    if (left < BlockHeaderSize || std::fread(header, 1, sizeof header, file) != sizeof header) {
        ShowFileFailure(BlockHeaderText, path, "the file ends before its " + records);
        return nullptr;
    }
    left -= BlockHeaderSize;
    long reserve = UnpackStruct4(header, UnpackLittle);
    long size = UnpackStruct4(header + 4, UnpackLittle);
    long following = UnpackStruct4(header + 8, UnpackLittle);
    long step = UnpackStruct4(header + 12, UnpackLittle);
    // The records that follow are as many as the count says, or none in a template, which
    // keeps its sections only.
    LOGICAL countsAgree = following == reserve || (block > 0 && following == 0);
    // For example, a players block with count 120 may be followed by 120 records or by none; 60 is
    // refused. For block 0 only 120 would do. The limits also keep the product of count and size
    // below within bounds.
    if (size < 1 || size > MaxRecordSize || reserve < 0 || following < 0 || step < 1 ||
        reserve > MaxStoreRecords || following > MaxStoreRecords || !countsAgree) {
        ShowFileFailure(BlockHeaderText, path, "the header of its " + records + " is not valid");
        return nullptr;
    }
    const std::string cutShort = "the file ends inside its " + records;
    // Compared before any store is made: 120 records of 200 bytes need 24000 bytes, and a file
    // with fewer left is refused without allocating for them.
    if (following * size > left) {
        ShowFileFailure(ReadErrorText, path, cutShort);
        return nullptr;
    }
    left -= following * size;
    // The store always gets the program's own record size, because the conversions read its
    // records as that type. The seek brings the file to the next header, in step with left, which
    // has already been lowered.
    if (size != recordSize) {
        // Records of another size are passed over: the store starts empty.
        std::fseek(file, following * size, SEEK_CUR);
        return MakeStore(recordSize, EmptyStoreStep);
    }
    // The header check sets only a lower limit for the step, so the upper one is applied here.
    EMemoryHandle* store = MakeStore(recordSize, std::min(step, MaxStoreRecords));
    // Room is made for at least one record, even when both counts are zero.
    store->Reallocate(std::max({reserve, following, 1L}));
    store->Adjust(following);
    size_t bytes = static_cast<size_t>(following * size);
    // An empty block has nothing to read, so the read is skipped and not taken for a failure.
    if (bytes && std::fread(store->Data(), 1, bytes, file) != bytes) {
        delete store;
        ShowFileFailure(ReadErrorText, path, cutShort);
        return nullptr;
    }
    return store;
}

LOGICAL Tournament::SectionsSound(EMemoryHandle* sectionStore, const char* path) {
    for (long n = 0; n < sectionStore->Count(); ++n) {
        SECTION s;
        CnvSectionRecord(Image(sectionStore, n), &s);
        // Both limits are included. The message spells out the range in digits, so it has to
        // follow MaxRounds if that changes.
        if (s.roundsPaired < 0 || s.roundsPaired > MaxRounds || s.finalRound < 0 ||
            s.finalRound > MaxRounds) {
            ShowFileFailure(BlockHeaderText, path, "a section's rounds lie outside 0 to 12");
            return FALSE;
        }
    }
    return TRUE;
}

// Team roster chains: a link outside the memo store is cut with a warning; a chain that
// runs longer than the store has records loops, and the file is refused.
LOGICAL Tournament::RosterChainsSound(EMemoryHandle* playerStore, EMemoryHandle* memoStore,
                                      const char* path) {
    LOGICAL cut = FALSE;
    long memoCount = memoStore->Count();
    for (long n = 0; n < playerStore->Count(); ++n) {
        INDIVIDUAL team;
        CnvIndividualRecord(Image(playerStore, n), &team);
        // Only teams own a roster chain. NoRecord means no roster and must be passed over before
        // the range check, or it could be cut and reported as damage.
        if ((team.base.type & PlayerKindMask) != KindTeam || team.teamLink == NoRecord) continue;
        if (team.teamLink < 0 || team.teamLink >= memoCount) {
            team.teamLink = NoRecord;
            // The repair is made in the store in memory; the file keeps the bad link until the
            // tournament is saved.
            CnvIndividualRecord(&team, Image(playerStore, n));
            cut = TRUE;
            continue;
        }
        long link = team.teamLink;
        for (long steps = 0;; ++steps) {
            // With 3 memo records, a sound chain ends by the third pass, at steps 2. Reaching
            // steps 3 means that some record has come up twice.
            if (steps >= memoCount) {
                ShowFileFailure(BlockHeaderText, path, "its team rosters are linked in a loop");
                return FALSE;
            }
            TEAMROSTER roster;
            CnvTeamRosterRecord(Image(memoStore, link), &roster);
            if (roster.next == NoRecord) break;
            // Only the link is cut: the roster records reached so far stay in the chain.
            if (roster.next < 0 || roster.next >= memoCount) {
                roster.next = NoRecord;
                CnvTeamRosterRecord(&roster, Image(memoStore, link));
                cut = TRUE;
                break;
            }
            link = roster.next;
        }
    }
    // One warning covers all the links cut, however many there were.
    if (cut) ShowAlert(DamagedRostersText);
    return TRUE;
}

LOGICAL Tournament::OpenFromPTOFile(FILE* file) {
    // The document takes its name from the file last chosen or opened.
    return OpenFromStream(file, LastFileName, TRUE);
}

LOGICAL Tournament::OpenFromBackup(FILE* file) {
    // Saving the reopened backup asks for a file.
    return OpenFromStream(file, BackupPath().c_str(), FALSE);
}

// Takes over the open file and closes it on every path. The blocks are read into separate stores,
// and the current tournament is replaced only after all checks have passed, so a refused file
// leaves it as it was.
LOGICAL Tournament::OpenFromStream(FILE* file, const char* path, LOGICAL named) {
    long left = BytesLeft(file);
    TOURNEYBASEINFO header;
    if (!GetBasicInfo(file, path, left, &header)) {
        std::fclose(file);
        return FALSE;
    }
    // Starts as four nulls, so the cleanup below can delete all of them even if reading stopped at
    // the first block.
    EMemoryHandle* read[4] = {};
    LOGICAL ok = TRUE;
    for (int b = 0; b < 4 && ok; ++b)
        ok = (read[b] = GetBlock(file, path, left, b)) != nullptr;
    std::fclose(file);
    if (ok) {
        // The records are put in order before they are checked, and the chain check needs both
        // players and memos, so it has to wait until all four blocks are read.
        CanonicalSections(read[0]);
        CanonicalPlayers(read[1]);
        ok = SectionsSound(read[0], path) && RosterChainsSound(read[1], read[3], path);
    }
    if (!ok) {
        for (EMemoryHandle* store : read)
            delete store;
        return FALSE;
    }
    // Nothing below can refuse the file, so the old stores may go. The tournament now owns the new
    // ones.
    DestroyStores();
    sections = read[0];
    players = read[1];
    games = read[2];
    memos = read[3];
    info = header;
    // An unnamed tournament gets an empty file name, which sends DoSave to DoSaveAs.
    AfterRead(named ? path : "");
    return TRUE;
}

void Tournament::AfterRead(const char* path) {
    DeleteUndo();
    fileName = path ? path : "";
    // DoSave hands this stamp to MayReplaceChangedFile before it writes over the file.
    fileStamp = FileStampOf(fileName);
    Retitle(info.title, FALSE);
    // Identifiers are never reused: the next one lies above every stored one.
    long next = SectionCount();
    SECTION s;
    for (long n = 0; n < SectionCount(); ++n)
        if (GetSection(n, &s) && s.id >= next) next = s.id + 1L;
    // With 3 sections numbered 0, 1 and 7 the search starts at 3 and ends at 8.
    nextSectionId = next;
    // The next idle notice rebuilds the list, through HandleNotice.
    sectionListStale = TRUE;
    renumberPositions = FALSE;
    LOGICAL seenFirst = FALSE;
    for (long n = 0; n < SectionCount() && !renumberPositions; ++n) {
        GetSection(n, &s);
        if (s.id == DeletedSection) continue;
        // A position must lie inside the section count, and only one section may be first:
        // positions 0, 1, 0 ask for renumbering at the third. Deleted sections do not count.
        if (s.listPosition < 0 || s.listPosition >= SectionCount() || (s.listPosition == 0 && seenFirst))
            renumberPositions = TRUE;
        if (s.listPosition == 0) seenFirst = TRUE;
    }
    // A template arrives here with its sections complete and no games, so the paired rounds it was
    // saved with are cleared.
    if (GameCount() == 0) {
        // Nothing is paired yet: no section may claim paired rounds. Not recorded.
        UndoOperation quiet(*this, QuietSection);
        for (long n = 0; n < SectionCount(); ++n) {
            GetSection(n, &s);
            s.roundsPaired = 0;
            s.finalRound = 0;
            s.colorSwitcher = 0;
            PutSection(n, &s);
        }
    }
    OnOpen();
    // Comes after the section changes above, so that a tournament just opened does not count as
    // changed.
    SetModifiedFlag(FALSE);
    backupDue = FALSE;
}

void Tournament::OnOpen() {
    // A reopened backup has no name, so its folder is not registered.
    if (!fileName.empty() && theAppl) theAppl->MRURegisterFolderOf(fileName.c_str());
}

FILE* Tournament::OpenForReading(const char* path) {
    return FileOpen(path, FileModeBinary);
}

LOGICAL Tournament::OpenFromPath(const char* path) {
    FILE* file = OpenForReading(path);
    if (!file) {
        ShowAlert(FileErrorMsg);
        return FALSE;
    }
    return OpenFromStream(file, path, TRUE);
}

// ---------------------------------------------------------------- commands

void Tournament::ShowSaveFailure(const std::string& path, const std::string& reason) {
    ShowFileFailure(UnableToWriteText, path, reason);
}

// Adds the closing full stop itself, so a reason is passed without one, as in "the file is empty".
void Tournament::ShowFileFailure(const char* text, const std::string& path, const std::string& reason) {
    std::string shown = std::string(text) + "\n\"" + path + "\": " + reason + ".";
    ShowAlert(shown.c_str());
}

LOGICAL Tournament::AskPath(const char* prompt, int mode, std::string& path, long kind) {
    const long kinds[] = {kind, 0};
    FileTypeHandler types;
    types.SetupHandlerFor(kinds, kind);
    EFileDialog dialog(mode, fileName.c_str(), prompt, &types);
    dialog.DoFileDialog();
    // When the user cancels, path is left untouched and no message is shown.
    if (!dialog.IsAccepted()) return FALSE;
    path = dialog.Path();
    return TRUE;
}

void Tournament::RememberFile(const std::string& path) {
    char tagged[FilePathSize];
    CopyBounded(tagged, sizeof tagged, path.c_str());
    FileRegisterType(tagged, TournamentFileKind);
    if (theAppl) theAppl->MRURegister(path.c_str(), TournamentFileKind);
}

LOGICAL Tournament::DoOpen() {
    std::string path;
    if (!AskPath("Open Tournament", FileModeBinary, path)) return FALSE;
    // A file that was refused is not offered again among the recent files.
    if (!OpenFromPath(path.c_str())) return FALSE;
    if (theAppl) theAppl->MRURegister(path.c_str(), TournamentFileKind);
    return TRUE;
}

LOGICAL Tournament::DoSave() {
    if (fileName.empty()) return DoSaveAs();
    // Asked before anything is written; a refusal leaves the file, the stamp and the modified mark
    // alone.
    if (!MayReplaceChangedFile(fileName, fileStamp)) return FALSE;
    if (!SaveToPath(fileName.c_str(), FALSE)) {
        ShowSaveFailure(fileName, saveFailure);
        return FALSE;
    }
    // The stamp is taken again after writing, or the next save would meet its own change to the
    // file.
    fileStamp = FileStampOf(fileName);
    MarkSaved();
    return TRUE;
}

void Tournament::MarkSaved() {
    SetModifiedFlag(FALSE);
    backupDue = FALSE;
    // Once saved, this tournament no longer needs the backup, which is removed or passes to
    // another one with unsaved changes.
    ReleaseBackup();
}

LOGICAL Tournament::DoSaveAs() {
    std::string path;
    if (!AskPath("Save Tournament As", FileModeCreate | FileModeBinary, path)) return FALSE;
    if (!SaveToPath(path.c_str(), FALSE)) {
        ShowSaveFailure(path, saveFailure);
        return FALSE;
    }
    // An untitled tournament has nothing left unsaved once it has a file of its own: it is
    // saved as Save saves. A named one keeps its mark.
    LOGICAL firstFile = fileName.empty() ? TRUE : FALSE;
    // The name changes only after the write has succeeded, and after firstFile has looked at the
    // old one.
    fileName = path;
    fileStamp = FileStampOf(fileName);
    RememberFile(path);
    if (firstFile) MarkSaved();
    return TRUE;
}

void Tournament::NewTournament() {
    DeleteUndo();
    CreateStores();
    nextSectionId = 0;
    fileName.clear();
    Retitle(info.title, FALSE);
    // A new tournament counts as unsaved from the start and is due for a backup at an idle notice.
    SetModifiedFlag(TRUE);
    backupDue = TRUE;
}

// ---------------------------------------------------------------- backup

std::string Tournament::BackupPath() {
    // Without a default folder the backup goes to the program's data folder, never to
    // whatever folder the program was started in.
    char data[FilePathSize];
    std::string folder = DefaultPath[0] ? DefaultPath : DataFolder(data) ? data : "";
    if (folder.empty()) return BackupFileName;
    if (folder.back() != '/') folder += '/';
    return folder + BackupFileName;
}

LOGICAL Tournament::WriteBackup() {
    if (SaveToPath(BackupPath().c_str(), FALSE)) {
        // Cleared only on success, so after a failure RegularBackup still sees changes to write.
        changedSinceBackup = FALSE;
        return TRUE;
    }
    // Told once per run; the next due state tries again.
    static LOGICAL told = FALSE;
    // The flag is static and so shared by all tournaments: a failure in one silences the message
    // for the others too.
    if (!told) {
        told = TRUE;
        std::string text =
            std::string(BackupFailedText) + " to \"" + BackupPath() + "\" (" + saveFailure + ").";
        ShowAlert(text.c_str());
    }
    return FALSE;
}

void Tournament::RegularBackup() {
    if (changedSinceBackup) WriteBackup();
    // Cleared even if the write failed, so that it is not tried again at each idle notice but only
    // when a backup next falls due.
    backupDue = FALSE;
}

// The one backup file serves every open tournament: it is removed only when no other
// tournament has unsaved changes; otherwise the most recently changed one takes it over.
void Tournament::ReleaseBackup() {
    // The highest changeStamp wins: of two others with stamps 5 and 9, the second writes its
    // backup over the file.
    Tournament* heir = nullptr;
    for (Tournament* other : OpenTournaments())
        if (other != this && other->HasBeenModified() && (!heir || other->changeStamp > heir->changeStamp))
            heir = other;
    if (heir)
        heir->WriteBackup();
    else
        std::remove(BackupPath().c_str());
}

void Tournament::BackUpBeforeExit() {
    Tournament* latest = nullptr;
    for (Tournament* t : OpenTournaments())
        if (t->HasBeenModified() && (!latest || t->changeStamp > latest->changeStamp)) latest = t;
    // There is one backup file, so only the latest changed tournament is written; with none
    // changed, the file is left alone.
    if (latest) latest->WriteBackup();
}

void Tournament::ClearBackup() {
    ReleaseBackup();
}

// ---------------------------------------------------------------- notices

void Tournament::SendNotice(long code, void* data) {
    if (theAppl) {
        theAppl->SendSpecialMessage(code, data);
        return;
    }
    // The loop runs over its own copy of the list.
    std::vector<Tournament*> open = OpenTournaments();
    for (Tournament* t : open)
        t->HandleNotice(code, data);
}

void Tournament::DoSpecialFunction(long code, void* data) {
    HandleNotice(code, data);
    EUndoDocument::DoSpecialFunction(code, data);
}

void Tournament::HandleNotice(long code, void* data) {
    if (code == NoticePlayer && data && static_cast<TOURNEYNOTICE*>(data)->tournament == this)
        backupDue = TRUE;
    if (code != NoticeIdle) return;
    // One idle notice does one job: a list reset comes first, and a backup that is due waits for a
    // later notice.
    if (sectionListStale || positionsDue) {
        ResetSectionList();
        return;
    }
    if (backupDue) RegularBackup();
}
