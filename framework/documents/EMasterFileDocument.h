// The undoable document over a file of fixed-size records: a header, one record per
// member (a player, a team), then an optional trailer. The file's records are read into
// memory when it is opened; each member element holds an abbreviated copy with the place
// of its full record; changed and new records wait in a work store until a save writes a
// whole new file through the checked save.
#pragma once

#include "base/ERandomAccess.h"
#include "base/FileStamp.h"
#include "documents/MasterRecords.h"
#include "shell/EUndoDocument.h"

#include <memory>
#include <string>

// Undo record codes of a master file document.
inline constexpr long MasterUndoDeleted = 1;  // master index: tagged deleted
inline constexpr long MasterUndoAdded = 2;    // master index: tagged added
inline constexpr long MasterUndoInserted = 3; // index, element before, element after
inline constexpr long MasterUndoReplaced = 4; // as MasterUndoInserted
// The Undo item after a save took the history with it.
inline constexpr const char* SavedUndoTitle = "Undo (History Cleared by Saving)";

// Told after the file's name when it ends before its trailer, and before the count of
// members read.
inline constexpr const char* EndedEarlyText = " ended early, before its closing record: ";
// The same for a file that ends inside a record; the count is followed by RestCutText.
inline constexpr const char* CutInsideText = " ended early, inside a record: ";
inline constexpr const char* RestCutText = " and the rest of the last record was cut";
// Told after the name of a file whose records after the header are all empty.
inline constexpr const char* HoldsNoMembersText = " holds no members";
// Told of a file with records after its closing record: its name, " has ", the count of
// records, LeftBehindText, "it was" or "they were", then NotReadText.
inline constexpr const char* LeftBehindText = " after its closing record; ";
inline constexpr const char* NotReadText = " not read. Save keeps only the members listed.";
// Told when the chosen members could not all be written to the scrap: this text, the
// cause in brackets, then NothingCopiedText after a copy or NothingCutText after a cut.
inline constexpr const char* ScrapNotWrittenText =
    "The copied members could not be written to the scrap file";
inline constexpr const char* NothingCopiedText = ". Nothing was copied.";
inline constexpr const char* NothingCutText = ". Nothing was cut: the members stay in the list.";
// A file up to this size is read in a moment: opening it shows no progress window.
inline constexpr unsigned long long QuietOpenBytes = 4 << 20;
// Why a file whose members would not fit in memory is refused.
inline constexpr const char* TooLargeText = "the file is too large to be read into this computer's memory";

// Where a member's full record lies: which store and which record number. It follows
// the abbreviated record inside each member element.
struct MEMBERPLACE {
    ERandomAccess* file;
    long number;
};

class EMasterFileDocument : public EUndoDocument, public EAdjustableSelect {
  public:
    EMasterFileDocument(long fullSize, long keptSize, long initialCount);
    ~EMasterFileDocument() override;

    // Owner hooks.
    // TRUE when record 0 of a file to open is this document's header.
    virtual LOGICAL IsValidHeader(void* /*record*/) { return FALSE; }
    virtual void SetHeader(void* /*record*/) {}
    // Fills a trailer and answers TRUE, or FALSE for none.
    virtual LOGICAL SetTrailer(void* /*record*/) { return FALSE; }
    // TRUE for the record that ends the members.
    virtual LOGICAL EOFRecord(void* record) { return *static_cast<unsigned char*>(record) == 0; }
    // With fresh, a new empty scrap store (the old one discarded); else the current one.
    virtual ERandomAccess* ItsScrapFile(LOGICAL /*fresh*/) { return nullptr; }
    // Discards the scrap store, so that there is nothing to paste.
    virtual void DiscardScrap() {}
    // Rearranges a full record in place so that its first kept bytes are the abbreviation.
    virtual void AbbreviateRecord(void* /*record*/) {}
    // Before record replaces the matching master's member, keeps what it should of it.
    virtual void MergeMembers(long /*master*/, void* /*record*/) {}

    void NoticeOfChange(LOGICAL added, long index, void* before, void* after) override;
    int ProcessUndo(long code, void* data, long size) override;
    int ProcessRedo(long code, void* data, long size) override;
    void DoUndo() override;
    void DoRedo() override;
    LOGICAL IsCloseOK() override;
    void DoClear() override;
    void DoCopy() override;
    void DoPaste() override;
    void DoCut() override;
    LOGICAL HaveScrap() override { return ItsScrapFile(FALSE) ? TRUE : FALSE; }
    // Writes the full records of the selected rows, in list order, to a fresh scrap; TRUE
    // when every one was written. When one was not, the scrap is discarded, so that Paste
    // never gives back part of a copy as if it were whole, and why says what failed.
    // Without a scrap store nothing is copied: FALSE, why empty.
    LOGICAL CopyToScrap(std::string& why);
    // Tells the director that the chosen members were not copied, and after a cut that
    // none was removed; nothing when why is empty.
    static void ShowScrapFailure(const std::string& why, LOGICAL cutting);
    // The document is modified exactly when its master table is.
    LOGICAL HasBeenModified() override { return IsModified(); }
    void SetModifiedFlag(LOGICAL flag) override;
    // After a save that took an undo history with it, the Edit menu says so.
    const char* ClearedUndoTitle() override { return historySaved ? SavedUndoTitle : nullptr; }

    // Opens path as the own file, its records read whole: refused (FALSE, nothing
    // inserted, the reason in Failure()) unless it is a file to read whose record 0 is a
    // valid header and whose members fit in memory. The undo history and the modified
    // flag are cleared. A file that ends before its trailer or inside a record opens
    // with its whole records, and records after the trailer are not members; the
    // director is told of each. A cancel while the members are read or sorted leaves
    // the document empty and is raised again. A file larger than QuietOpenBytes is read
    // behind the progress window, with workingTitle, which is closed before anything is
    // told.
    LOGICAL OpenFile(const char* path, const char* workingTitle = "");
    // Reads members from file: from record 1 after a valid header, or from record 0, up
    // to the first record that EOFRecord calls empty (the trailer), or to the end when
    // there is none.
    LOGICAL InsertContents(ERandomAccess* file, LOGICAL withHeader);
    // Adds a member, or with index -1 replaces the one it matches after merging; answers
    // its master index. A record that EOFRecord says ends the members is never stored:
    // -1 and nothing changes.
    long InsertRecord(void* record, long index);
    // Creates path holding only a header and makes it the own file.
    LOGICAL MakeNewFile(const char* path);
    // Writes the own header, every member not deleted and the trailer as a new file at
    // path; after it is in place the own file is that file and the undo history is gone
    // (its records name places that the save reuses). On failure nothing in memory
    // changes.
    LOGICAL SaveAll(const char* path);
    // Writes a new header, the listed rows (or only the selected ones, if the user says
    // so) and the trailer to path; the document stays on its own file.
    LOGICAL SaveCurrent(const char* path);
    // Full records; GetRecordFromMaster answers the master's tag, -1 when unreadable.
    long GetRecordFromMaster(long master, void* record);
    LOGICAL GetRecordFromList(long row, void* record);
    // Header check of record 0 of a store.
    LOGICAL TestHeader(ERandomAccess* file);
    void OpenWork();

    long FullSize() const { return fullSize; }
    long KeptSize() const { return keptSize; }
    long ElementSize() const { return keptSize + static_cast<long>(sizeof(MEMBERPLACE)); }
    MEMBERPLACE PlaceOf(long master);
    ERandomAccess* OwnFile() const { return ownFile.get(); }
    // Save: every member to the own file's path; FALSE (the reason in Failure()) when
    // there is none or the save failed.
    LOGICAL DoSave() override;
    // The own file's path; empty before one was opened or made.
    const std::string& FilePath() const { return ownPath; }
    // Before Save: TRUE unless another program changed the own file since it was opened,
    // made or saved and the user answers that it is to stay.
    LOGICAL MayReplaceOwnFile() const { return MayReplaceChangedFile(ownPath, ownStamp); }
    // Why the last open or save failed.
    const std::string& Failure() const { return failure; }
    // Whether the last open was refused because the file does not start with this
    // document's header: a file of another kind, not a damaged one of this kind.
    LOGICAL NotThisKind() const { return notThisKind; }

  private:
    // What the last InsertContents met.
    struct READING {
        long members = 0;       // inserted
        LOGICAL closed = FALSE; // a trailer ends the members
        long leftBehind = 0;    // records after the trailer that are not all zero
    };

    void SetPlace(void* element, MEMBERPLACE place);
    // The header, the masters' records and the trailer as a new file at path; each
    // record written is put in copy as well, when one is given.
    LOGICAL WriteRecords(const char* path, const std::vector<long>& masters, const void* header,
                         ERandomAccess* copy);
    // The own file's members read and listed; FALSE, the document empty, when memory
    // ran out.
    LOGICAL ReadOwnFile();
    // Empty, without a file, as before anything was opened.
    void Forget();
    // The records after the trailer at closing that hold anything but zeros.
    long LeftBehind(ERandomAccess* file, long closing);
    // Tells what was left out of the file just opened: records after its trailer, the
    // end of a file cut before its trailer (inside a record when bytes of one are left),
    // or that it holds no member at all. tail: the bytes after the last whole record,
    // zeroTail when they are all zero.
    void TellWhatWasRead(size_t tail, bool zeroTail);
    LOGICAL Refuse(const char* path, const char* why);
    LOGICAL Refuse(const char* why);
    // Stores an element at a master after an undo or a redo.
    void StoreElement(long index, const void* element);

    long fullSize;
    long keptSize;
    ELockedHandle memberStore;
    std::unique_ptr<ERandomAccess> ownFile;
    std::string ownPath;
    FILESTAMP ownStamp; // the own file as it was opened, made or saved
    std::unique_ptr<ERandomAccessMemory> workFile;
    READING reading;
    std::string failure;
    LOGICAL notThisKind = FALSE;
    LOGICAL historySaved = FALSE; // the last save cleared an undo history
};
