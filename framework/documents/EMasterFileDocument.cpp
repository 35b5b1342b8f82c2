// The master file document: opening, changing, undoing and saving record files.
#include "documents/EMasterFileDocument.h"

#include "base/CheckedSave.h"
#include "base/CountText.h"
#include "base/Files.h"
#include "base/Services.h"
#include "base/Units.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// What each member costs in memory besides its element while a file is opened: its
// master, its row, and a sort's key and row for it.
constexpr unsigned long long MemberOverhead = sizeof(MASTERELEMENT) + 2 * sizeof(long) + 4 * sizeof(long);

// The pages this process holds, as /proc/self/statm counts them: its whole address space
// (size) and its data; 0 where they cannot be read.
struct HELDPAGES {
    unsigned long long size = 0, data = 0;
};
HELDPAGES HeldPages() {
    HELDPAGES held;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return held;
    if (std::fscanf(statm, "%llu %*u %*u %*u %*u %llu", &held.size, &held.data) != 2) held = {};
    std::fclose(statm);
    return held;
}

// The bytes this process may still take: the computer's memory, or less where a limit is
// set on the process, less what the process holds of that limit already.
unsigned long long MemoryRoom() {
    long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    unsigned long long room = pages > 0 && pageSize > 0 ? static_cast<unsigned long long>(pages) *
                                                              static_cast<unsigned long long>(pageSize)
                                                        : ULLONG_MAX;
    HELDPAGES held = HeldPages();
    const unsigned long long page = pageSize > 0 ? static_cast<unsigned long long>(pageSize) : 4096;
    const struct {
        int resource;
        unsigned long long used;
    } limits[] = {{RLIMIT_AS, held.size * page}, {RLIMIT_DATA, held.data * page}};
    for (const auto& limit : limits) {
        rlimit set{};
        if (getrlimit(limit.resource, &set) != 0 || set.rlim_cur == RLIM_INFINITY) continue;
        auto most = static_cast<unsigned long long>(set.rlim_cur);
        room = std::min(room, most > limit.used ? most - limit.used : 0);
    }
    return room;
}

std::string NameOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ReadText(long members) {
    return CountText(members, "member") + (members == 1 ? " was read" : " were read");
}

// The data of an insertion or replacement undo record: index, element before, after.
Bytes ChangeRecord(long index, const void* before, const void* after, long elementSize) {
    Bytes data(sizeof(long) + 2 * static_cast<size_t>(elementSize));
    std::memcpy(data.data(), &index, sizeof(long));
    std::memcpy(data.data() + sizeof(long), before, static_cast<size_t>(elementSize));
    std::memcpy(data.data() + sizeof(long) + elementSize, after, static_cast<size_t>(elementSize));
    return data;
}

long RecordIndex(const void* data) {
    long index;
    std::memcpy(&index, data, sizeof(long));
    return index;
}

} // namespace

EMasterFileDocument::EMasterFileDocument(long full, long kept, long initialCount)
    : EUndoDocument(2000), EAdjustableSelect(&memberStore), fullSize(full), keptSize(kept),
      memberStore(kept + static_cast<long>(sizeof(MEMBERPLACE))) {
    if (initialCount > 0) memberStore.Reallocate(initialCount);
}

EMasterFileDocument::~EMasterFileDocument() = default;

MEMBERPLACE EMasterFileDocument::PlaceOf(long master) {
    MEMBERPLACE place;
    std::memcpy(&place, static_cast<char*>(GetMasterMember(master)) + keptSize, sizeof place);
    return place;
}

void EMasterFileDocument::SetPlace(void* element, MEMBERPLACE place) {
    std::memcpy(static_cast<char*>(element) + keptSize, &place, sizeof place);
}

void EMasterFileDocument::OpenWork() {
    if (!workFile) workFile = std::make_unique<ERandomAccessMemory>(fullSize);
}

long EMasterFileDocument::GetRecordFromMaster(long master, void* record) {
    MEMBERPLACE place = PlaceOf(master);
    if (!place.file || !place.file->GetRecord(place.number, record)) {
        std::memset(record, 0, static_cast<size_t>(fullSize));
        return -1;
    }
    return static_cast<long>(GetMasterTag(master));
}

LOGICAL EMasterFileDocument::GetRecordFromList(long row, void* record) {
    return GetRecordFromMaster(GetItemInfo(row), record) >= 0 ? TRUE : FALSE;
}

LOGICAL EMasterFileDocument::TestHeader(ERandomAccess* file) {
    Bytes header(static_cast<size_t>(fullSize));
    return file->GetRecord(0, header.data()) && IsValidHeader(header.data()) ? TRUE : FALSE;
}

LOGICAL EMasterFileDocument::Refuse(const char* path, const char* why) {
    return Refuse((std::string(path) + ": " + why).c_str());
}

LOGICAL EMasterFileDocument::Refuse(const char* why) {
    failure = why;
    return FALSE;
}

LOGICAL EMasterFileDocument::OpenFile(const char* path, const char* workingTitle) {
    notThisKind = FALSE;
    FILE* file = FileOpen(path, FileModeBinary);
    // The file layer's text says what is wrong with the file, naming it where it can.
    if (!file) return Refuse(FileErrorMsg);
    std::unique_ptr<FILE, int (*)(FILE*)> closing(file, std::fclose);
    Bytes header(static_cast<size_t>(fullSize));
    if (std::fread(header.data(), 1, header.size(), file) != header.size() || !IsValidHeader(header.data())) {
        notThisKind = TRUE;
        return Refuse(path, "the file does not start with the right header");
    }
    // Refused at once rather than after reading until the memory runs out.
    auto length = static_cast<unsigned long long>(std::max(FileLength(file), 0LL));
    unsigned long long records = length / static_cast<unsigned long long>(fullSize);
    if (length + records * (static_cast<unsigned long long>(ElementSize()) + MemberOverhead) > MemoryRoom())
        return Refuse(path, TooLargeText);
    FILESTAMP stamp = FileStampOf(path);
    Bytes tail(static_cast<size_t>(fullSize));
    {
        // A large file shows its progress from the first read; one read in a moment
        // shows no window. The window is gone before anything is told.
        std::optional<WorkingScope> working;
        if (length > QuietOpenBytes) working.emplace(workingTitle);
        // The records are read whole: another program writing to the file while it is
        // open then neither changes the members shown nor stops them from being saved.
        auto store = std::make_unique<ERandomAccessMemory>(fullSize);
        try {
            BeginProgress(0, static_cast<double>(length));
            if (!store->ReadFile(file)) return Refuse(path, "the file could not be read");
            tail.resize(std::fread(tail.data(), 1, tail.size(), file));
        } catch (const std::bad_alloc&) {
            return Refuse(path, TooLargeText);
        }
        Reinitialize();
        workFile.reset();
        ownFile = std::move(store);
        ownPath = path;
        if (!ReadOwnFile()) return Refuse(path, TooLargeText);
    }
    ownStamp = stamp;
    TellWhatWasRead(tail.size(),
                    std::all_of(tail.begin(), tail.end(), [](unsigned char c) { return c == 0; }));
    return TRUE;
}

LOGICAL EMasterFileDocument::ReadOwnFile() {
    try {
        {
            UndoOperation quiet(*this, QuietSection);
            Reserve(ownFile->RecordCount());
            InsertContents(ownFile.get(), TRUE);
        }
        // The rows' sort reports as a level of its own, which then spans the whole bar.
        BeginProgress(0, 1);
        DeleteUndo();
        historySaved = FALSE;
        SetModifiedFlag(FALSE);
        UpdateInfo();
        return TRUE;
    } catch (const std::bad_alloc&) {
        Forget();
        return FALSE;
    } catch (int) {
        // Cancelled while the members were read or sorted.
        Forget();
        throw;
    }
}

void EMasterFileDocument::Forget() {
    Reinitialize();
    workFile.reset();
    ownFile.reset();
    ownPath.clear();
    ownStamp = {};
    DeleteUndo();
    historySaved = FALSE;
    SetModifiedFlag(FALSE);
}

void EMasterFileDocument::TellWhatWasRead(size_t tail, bool zeroTail) {
    std::string text = NameOf(ownPath);
    if (reading.leftBehind > 0) {
        ShowAlert((text + " has " + CountText(reading.leftBehind, "record") + LeftBehindText +
                   (reading.leftBehind == 1 ? "it was" : "they were") + NotReadText)
                      .c_str());
        return;
    }
    long records = ownFile->RecordCount() - 1;
    if (reading.members == 0) {
        // A new file holds its header alone, an emptied one its header and trailer.
        if (tail == 0 && records == (reading.closed ? 1 : 0)) return;
        if (reading.closed || zeroTail) {
            ShowAlert((text + HoldsNoMembersText).c_str());
            return;
        }
    }
    if (reading.closed) return;
    bool cut = tail > 0;
    ShowAlert(
        (text + (cut ? CutInsideText : EndedEarlyText) + ReadText(reading.members) + (cut ? RestCutText : ""))
            .c_str());
}

long EMasterFileDocument::LeftBehind(ERandomAccess* file, long closing) {
    Bytes record(static_cast<size_t>(fullSize));
    long found = 0;
    for (long number = closing + 1; number < file->RecordCount(); ++number)
        if (file->GetRecord(number, record.data()) &&
            std::any_of(record.begin(), record.end(), [](unsigned char c) { return c != 0; }))
            ++found;
    return found;
}

LOGICAL EMasterFileDocument::InsertContents(ERandomAccess* file, LOGICAL withHeader) {
    reading = {};
    if (!file) return FALSE;
    if (withHeader && !TestHeader(file)) return FALSE;
    Bytes record(static_cast<size_t>(fullSize));
    Bytes element(static_cast<size_t>(ElementSize()));
    const bool own = file == ownFile.get();
    const long first = withHeader ? 1 : 0;
    BeginProgress(static_cast<double>(first), static_cast<double>(file->RecordCount()));
    long number = first;
    for (; file->GetRecord(number, record.data()); ++number) {
        AlterProgress(static_cast<double>(number));
        if (EOFRecord(record.data())) {
            reading.closed = TRUE;
            break;
        }
        ++reading.members;
        MEMBERPLACE place{file, number};
        if (!own) {
            OpenWork();
            place = {workFile.get(), workFile->OpenRecord()};
            workFile->PutRecord(place.number, record.data());
        }
        AbbreviateRecord(record.data());
        std::memcpy(element.data(), record.data(), static_cast<size_t>(keptSize));
        SetPlace(element.data(), place);
        // The own file's records are its members as they stand, duplicates included:
        // matching them on opening would drop one of two and lose it at the next save.
        InsertItem(element.data(), own ? CreateNewItem() : -1);
    }
    // A file saved in place keeps its older records behind the closing record: members
    // deleted since, or copies of members that moved up. They are no members.
    if (reading.closed && withHeader) reading.leftBehind = LeftBehind(file, number);
    return TRUE;
}

long EMasterFileDocument::InsertRecord(void* record, long index) {
    // Written, it would end the members there: the next opening would lose it and every
    // member after it.
    if (EOFRecord(record)) return -1;
    Bytes copy(static_cast<const unsigned char*>(record),
               static_cast<const unsigned char*>(record) + fullSize);
    OpenWork();
    long number = workFile->OpenRecord();
    Bytes element(static_cast<size_t>(ElementSize()));
    if (index == -1) {
        Bytes probe = copy;
        AbbreviateRecord(probe.data());
        std::memcpy(element.data(), probe.data(), static_cast<size_t>(keptSize));
        index = FindMember(element.data(), TRUE);
        if (index >= 0) MergeMembers(index, copy.data());
    }
    workFile->PutRecord(number, copy.data());
    AbbreviateRecord(copy.data());
    std::memcpy(element.data(), copy.data(), static_cast<size_t>(keptSize));
    SetPlace(element.data(), {workFile.get(), number});
    index = InsertItem(element.data(), index);
    EDocument::SetModifiedFlag(TRUE);
    return index;
}

void EMasterFileDocument::NoticeOfChange(LOGICAL added, long index, void* before, void* after) {
    if (IsIdle()) return; // nothing is recorded: opening a file, a quiet bracket
    Bytes data = ChangeRecord(index, before, after, ElementSize());
    RegisterUndo(added ? MasterUndoInserted : MasterUndoReplaced, data.data(),
                 static_cast<long>(data.size()));
}

void EMasterFileDocument::StoreElement(long index, const void* element) {
    std::memcpy(GetMasterMember(index), element, static_cast<size_t>(ElementSize()));
    ForgetMatchIndex();
    EMasterRecords::modified = TRUE;
}

int EMasterFileDocument::ProcessUndo(long code, void* data, long size) {
    if (size < static_cast<long>(sizeof(long))) return 0;
    long index = RecordIndex(data);
    const unsigned char* before = static_cast<unsigned char*>(data) + sizeof(long);
    switch (code) {
    case MasterUndoDeleted:
        GetMasterElement(index)->tag = MasterNormal;
        break;
    case MasterUndoAdded:
        GetMasterElement(index)->tag = MasterDeleted;
        break;
    case MasterUndoInserted:
        ResetSize(index);
        break;
    case MasterUndoReplaced:
        StoreElement(index, before);
        break;
    default:
        return 0;
    }
    EMasterRecords::modified = TRUE;
    return 1;
}

int EMasterFileDocument::ProcessRedo(long code, void* data, long size) {
    if (size < static_cast<long>(sizeof(long))) return 0;
    long index = RecordIndex(data);
    const unsigned char* after = static_cast<unsigned char*>(data) + sizeof(long) + ElementSize();
    switch (code) {
    case MasterUndoDeleted:
        GetMasterElement(index)->tag = MasterDeleted;
        break;
    case MasterUndoAdded:
        GetMasterElement(index)->tag = MasterAdded;
        break;
    case MasterUndoInserted:
        ResetSize(index + 1);
        *GetMasterElement(index) = {index, MasterNormal};
        StoreElement(index, after);
        break;
    case MasterUndoReplaced:
        StoreElement(index, after);
        break;
    default:
        return 0;
    }
    EMasterRecords::modified = TRUE;
    return 1;
}

void EMasterFileDocument::DoUndo() {
    EUndoDocument::DoUndo();
    UpdateInfo();
    EDocument::SetModifiedFlag(TRUE);
}

void EMasterFileDocument::DoRedo() {
    EUndoDocument::DoRedo();
    UpdateInfo();
    EDocument::SetModifiedFlag(TRUE);
}

LOGICAL EMasterFileDocument::IsCloseOK() {
    return IsCloseOKTest(IsModified());
}

void EMasterFileDocument::DoClear() {
    if (Selected() == 0) return;
    UndoOperation deletion(*this, "Deletion");
    for (long row = 0; row < Count(); ++row) {
        if (!IsSelected(row)) continue;
        long master = GetItemInfo(row);
        GetMasterElement(master)->tag = MasterDeleted;
        RegisterUndo(MasterUndoDeleted, &master, sizeof master);
    }
    EMasterRecords::modified = TRUE;
    UpdateInfo();
    EDocument::SetModifiedFlag(TRUE);
}

LOGICAL EMasterFileDocument::CopyToScrap(std::string& why) {
    why.clear();
    // A scrap file that could not be made fails at its first write; its cause is this.
    errno = 0;
    ERandomAccess* scrap = ItsScrapFile(TRUE);
    if (!scrap) return FALSE;
    Bytes record(static_cast<size_t>(fullSize));
    for (long row = 0; row < Count(); ++row) {
        if (!IsSelected(row)) continue;
        if (!GetRecordFromList(row, record.data()))
            why = "a member's record could not be read";
        else if (!scrap->PutRecord(scrap->OpenRecord(), record.data()))
            why = errno ? std::strerror(errno) : "the file could not be written";
        if (why.empty()) continue;
        DiscardScrap();
        return FALSE;
    }
    return TRUE;
}

void EMasterFileDocument::ShowScrapFailure(const std::string& why, LOGICAL cutting) {
    if (why.empty()) return;
    std::string text =
        std::string(ScrapNotWrittenText) + " (" + why + ")" + (cutting ? NothingCutText : NothingCopiedText);
    ShowAlert(text.c_str());
}

void EMasterFileDocument::DoCopy() {
    std::string why;
    if (!CopyToScrap(why)) ShowScrapFailure(why, FALSE);
}

// Members leave the list only when the scrap holds them all.
void EMasterFileDocument::DoCut() {
    std::string why;
    if (!CopyToScrap(why)) {
        ShowScrapFailure(why, TRUE);
        return;
    }
    DoClear();
}

void EMasterFileDocument::DoPaste() {
    ERandomAccess* scrap = ItsScrapFile(FALSE);
    if (!scrap) return;
    {
        UndoOperation paste(*this, "Paste");
        InsertContents(scrap, FALSE);
    }
    UpdateInfo();
    EDocument::SetModifiedFlag(IsModified());
}

LOGICAL EMasterFileDocument::WriteRecords(const char* path, const std::vector<long>& chosen,
                                          const void* header, ERandomAccess* copy) {
    // The reason alone: the owner's alert names the file.
    CheckedSave save;
    if (!save.Open(path)) return Refuse(save.Reason().c_str());
    Bytes record(static_cast<size_t>(fullSize));
    auto write = [&](const void* bytes) {
        if (copy) copy->PutRecord(copy->OpenRecord(), const_cast<void*>(bytes));
        return save.Write(bytes, static_cast<size_t>(fullSize));
    };
    LOGICAL written = write(header);
    for (long master : chosen) {
        if (GetRecordFromMaster(master, record.data()) < 0) {
            save.Abandon();
            return Refuse("a member's record could not be read");
        }
        written = write(record.data()) && written;
    }
    std::memset(record.data(), 0, record.size());
    if (SetTrailer(record.data())) written = write(record.data()) && written;
    if (!written || !save.Commit()) return Refuse(save.Reason().c_str());
    return TRUE;
}

LOGICAL EMasterFileDocument::MakeNewFile(const char* path) {
    Bytes header(static_cast<size_t>(fullSize));
    SetHeader(header.data());
    CheckedSave save;
    if (!save.Open(path)) return Refuse(save.Reason().c_str());
    if (!save.Write(header.data(), header.size()) || !save.Commit()) return Refuse(save.Reason().c_str());
    Reinitialize();
    workFile.reset();
    ownFile = std::make_unique<ERandomAccessMemory>(fullSize);
    ownFile->PutRecord(ownFile->OpenRecord(), header.data());
    ownPath = path;
    ownStamp = FileStampOf(ownPath);
    DeleteUndo();
    historySaved = FALSE;
    SetModifiedFlag(FALSE);
    UpdateInfo();
    return TRUE;
}

LOGICAL EMasterFileDocument::SaveAll(const char* path) {
    Bytes header(static_cast<size_t>(fullSize));
    // The own header is kept byte for byte; a document without a file writes a new one.
    if (!ownFile || !ownFile->GetRecord(0, header.data())) SetHeader(header.data());
    std::vector<long> survivors;
    for (long master = 0; master < NumberOfMasters(); ++master)
        if (GetMasterTag(master) != MasterDeleted) survivors.push_back(master);
    // What is written is kept as the saved file's records, as opening it would read them.
    auto saved = std::make_unique<ERandomAccessMemory>(fullSize);
    if (!WriteRecords(path, survivors, header.data(), saved.get())) return FALSE;
    // The document now stands as if the saved file had just been opened: the deleted
    // members are gone and every member lies in the new file at its new number.
    Bytes elements(survivors.size() * static_cast<size_t>(ElementSize()));
    for (size_t k = 0; k < survivors.size(); ++k) {
        unsigned char* element = elements.data() + k * static_cast<size_t>(ElementSize());
        std::memcpy(element, GetMasterMember(survivors[k]), static_cast<size_t>(ElementSize()));
        SetPlace(element, {saved.get(), static_cast<long>(k) + 1});
    }
    ResetSize(static_cast<long>(survivors.size()));
    for (size_t k = 0; k < survivors.size(); ++k) {
        long index = static_cast<long>(k);
        *GetMasterElement(index) = {index, MasterNormal};
        StoreElement(index, elements.data() + k * static_cast<size_t>(ElementSize()));
    }
    ownFile = std::move(saved);
    ownPath = std::string(path); // path may be ownPath itself
    ownStamp = FileStampOf(ownPath);
    workFile.reset();
    historySaved = HaveUndo() || HaveRedo() ? TRUE : FALSE;
    DeleteUndo();
    SetModifiedFlag(FALSE);
    UpdateInfo();
    return TRUE;
}

LOGICAL EMasterFileDocument::DoSave() {
    if (ownPath.empty()) {
        failure = "the document has no file";
        return FALSE;
    }
    return SaveAll(ownPath.c_str());
}

LOGICAL EMasterFileDocument::SaveCurrent(const char* path) {
    LOGICAL onlySelected = Selected() > 0 ? YesNoBox("Selection Only?", TRUE) : FALSE;
    std::vector<long> chosen;
    for (long row = 0; row < Count(); ++row)
        if (!onlySelected || IsSelected(row)) chosen.push_back(GetItemInfo(row));
    Bytes header(static_cast<size_t>(fullSize));
    SetHeader(header.data());
    if (!WriteRecords(path, chosen, header.data(), nullptr)) return FALSE;
    // Written over the own file, it is the program's own change, not another's.
    if (SameFile(path, ownPath)) ownStamp = FileStampOf(ownPath);
    return TRUE;
}

void EMasterFileDocument::SetModifiedFlag(LOGICAL flag) {
    EMasterRecords::modified = flag;
    EDocument::SetModifiedFlag(flag);
}
