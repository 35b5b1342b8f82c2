// The master file document over small record files in a temporary folder: files that
// are refused, the members read, deleted, pasted and inserted, undone and redone byte
// for byte, and the files written by Save and Save As.
#include "documents/EMasterFileDocument.h"
#include "documents/EMasterListDocument.h"
#include "support/ScriptedAlerts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A member: name and ID are kept in memory, the note lives only in the file.
struct Member {
    // The order of the fields matters: the 24 bytes kept in memory are the head of the record,
    // name and ID, and the note has to come after them.
    char name[16];
    char id[8];
    char note[8];
};
constexpr long RecordSize = sizeof(Member);
// 16 bytes of name and 8 of ID. The full record has 32, so a note can only be shown by reading the
// record from its file, which proves that the place kept for a member is right.
constexpr long MemberSize = 24;
constexpr char Signature[] = "TESTXX";

// The fields are all char arrays, so the struct has no padding and its bytes can be compared with
// a file directly.
std::string RecordBytes(const Member& m) {
    return std::string(reinterpret_cast<const char*>(&m), sizeof m);
}

// The record starts as zeros and each copy leaves at least one zero at the end of its field, so
// every field is terminated and equal members have equal bytes. A name is cut after 15 characters.
Member Make(const char* name, const char* id = "", const char* note = "") {
    Member m{};
    std::strncpy(m.name, name, sizeof m.name - 1);
    std::strncpy(m.id, id, sizeof m.id - 1);
    std::strncpy(m.note, note, sizeof m.note - 1);
    return m;
}

// The signature is copied with its terminating zero, 7 bytes in all, and the other 25 bytes of the
// record stay zero.
std::string Header() {
    std::string header(RecordSize, '\0');
    std::memcpy(header.data(), Signature, sizeof Signature);
    return header;
}
// A record of zeros ends the members because its first byte, where a name would begin, is zero.
std::string Trailer() {
    return std::string(RecordSize, '\0');
}

// Header, members, closing record: the five members of Five make 7 records, or 224 bytes. Without
// the trailer the result looks like a file that was cut at the end of a record.
std::string FileOf(const std::vector<Member>& members, bool trailer = true) {
    std::string bytes = Header();
    for (const Member& m : members)
        bytes += RecordBytes(m);
    if (trailer) bytes += Trailer();
    return bytes;
}

// The scrap shared by every document of the kind, as the windows share theirs.
std::unique_ptr<ERandomAccess> scrap;

class MemberFile : public EMasterFileDocument {
  public:
    MemberFile() : EMasterFileDocument(RecordSize, MemberSize, 10) {}

    // The comparison runs to the terminating zero, so the signature must be the whole text at the
    // start of the record: "TESTXXY" is refused although it begins the same way.
    LOGICAL IsValidHeader(void* record) override {
        return std::strcmp(static_cast<char*>(record), Signature) == 0 ? TRUE : FALSE;
    }
    void SetHeader(void* record) override { std::memcpy(record, Signature, sizeof Signature); }
    // The record is left as it was handed over; the files compared below expect a closing record
    // of zeros.
    LOGICAL SetTrailer(void*) override { return TRUE; }
    // A fresh scrap replaces the shared one, and pointers to the earlier file are dead from then
    // on. Until a first fresh call the answer is null. The file stays owned by the global, so
    // callers must not delete it.
    ERandomAccess* ItsScrapFile(LOGICAL fresh) override {
        if (fresh) scrap = std::make_unique<ERandomAccessFile>(RecordSize, nullptr);
        return scrap.get();
    }
    // Names must be equal, and the IDs may differ only when one of them is empty. Bo without an ID
    // matches Bo 22, while Ana 12 does not match Ana 11.
    LOGICAL MembersMatch(void* a, void* b) override {
        auto* x = static_cast<Member*>(a);
        auto* y = static_cast<Member*>(b);
        bool conflict = x->id[0] && y->id[0] && std::strncmp(x->id, y->id, sizeof x->id) != 0;
        return std::strncmp(x->name, y->name, sizeof x->name) == 0 && !conflict ? TRUE : FALSE;
    }
    // Changes the incoming record in place: it takes over the stored ID when it has none, while
    // its own name and note win. The stored record is read from its file first, as the master in
    // memory holds only the head.
    void MergeMembers(long master, void* record) override {
        merges.push_back(master);
        auto* incoming = static_cast<Member*>(record);
        Member stored{};
        GetRecordFromMaster(master, &stored);
        if (!incoming->id[0]) std::memcpy(incoming->id, stored.id, sizeof stored.id);
    }

    // Goes through the listed rows, so deleted members do not appear, and reads each full record,
    // so the note comes from the file: "Ana/11/a".
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (long row = 0; row < Count(); ++row) {
            Member m{};
            GetRecordFromList(row, &m);
            rows.push_back(std::string(m.name) + "/" + m.id + "/" + m.note);
        }
        return rows;
    }
    // Every element as it lies in memory, places included.
    std::string Elements() {
        // Goes through the masters and not the rows, so deleted ones are included. Each adds its
        // raw element and one byte for its tag, which makes two snapshots equal only if contents,
        // places and deletion marks all agree.
        std::string bytes;
        for (long i = 0; i < NumberOfMasters(); ++i)
            bytes += std::string(static_cast<char*>(GetMasterMember(i)), static_cast<size_t>(ElementSize())) +
                     static_cast<char>(GetMasterTag(i));
        return bytes;
    }
    void SelectRows(std::initializer_list<long> rows) {
        for (long row : rows)
            SelectItem(row, TRUE);
    }
    // The member's full record can no longer be read: its place names a record past the
    // end of the own file.
    void LoseRecord(long master) {
        // The place lies behind the kept bytes of the element, at offset KeptSize. Only the place
        // is changed, so name and ID in memory still look right and the loss shows only when the
        // full record is read.
        MEMBERPLACE lost{OwnFile(), OwnFile()->RecordCount() + 5};
        std::memcpy(static_cast<char*>(GetMasterMember(master)) + KeptSize(), &lost, sizeof lost);
    }

    // The masters that were merged, in order. An empty list shows that an operation never called
    // MergeMembers.
    std::vector<long> merges;
};

using Rows = std::vector<std::string>;

// Cy has no ID on purpose: a record with the same name then matches it whatever ID it brings.
const std::vector<Member> Five = {Make("Ana", "11", "a"), Make("Bo", "22", "b"), Make("Cy", "", "c"),
                                  Make("Di", "44", "d"), Make("Ed", "55", "e")};

class MasterFileDocumentTest : public ::testing::Test {
  protected:
    // The scrap is global and would outlive the document, so it is dropped here and the next test
    // starts without one.
    void TearDown() override { scrap.reset(); }
    TempFolder folder;
};

} // namespace

TEST_F(MasterFileDocumentTest, FilesWithoutTheHeaderAreRefusedAndChangeNothing) {
    std::string good = folder.Write("good.tst", FileOf({Make("Ana", "11")}));
    struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"wrong signature", "PLAYERXX" + std::string(RecordSize - 8, '\0') + RecordBytes(Make("Bo"))},
        {"signature with more text", "TESTXXY" + std::string(RecordSize - 7, '\0')},
        {"shorter than a header", Header().substr(0, 10)},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemberFile document;
        // A good file is opened first, so that there is a document the refused file could damage.
        // Without it the checks on the rows would prove nothing.
        ASSERT_TRUE(document.OpenFile(good.c_str()));
        std::string path = folder.Write("bad.tst", c.bytes);
        EXPECT_FALSE(document.OpenFile(path.c_str()));
        EXPECT_NE(document.Failure().find("bad.tst"), std::string::npos) << document.Failure();
        EXPECT_EQ(document.Rows(), Rows({"Ana/11/"})) << "the open document stays as it was";
        EXPECT_EQ(document.OwnFile()->RecordCount() > 0, true);
    }
    MemberFile fresh;
    // A document that never opened a file has no contents to insert: the call answers FALSE and no
    // masters appear.
    EXPECT_FALSE(fresh.InsertContents(fresh.OwnFile(), TRUE));
    EXPECT_EQ(fresh.NumberOfMasters(), 0);
    EXPECT_FALSE(fresh.DoSave()) << "a document without a file is not saved by answering yes";
    EXPECT_FALSE(fresh.Failure().empty());
}

// The members end at the first record whose first byte is zero, the trailer; records
// after it are no members, and when any of them holds more than zeros the director is
// told that Save keeps only the members listed. A file that stops before its trailer, at
// a record or inside one, was cut: what it holds whole is listed. A new file (its header
// alone) and an emptied one (header and trailer) are whole.
TEST_F(MasterFileDocumentTest, MembersEndAtTheFirstEmptyRecordOrAtTheEndOfTheFile) {
    const std::string ana = RecordBytes(Make("Ana")), bo = RecordBytes(Make("Bo")),
                      cy = RecordBytes(Make("Cy"));
    // This record has an ID and a note, but the first byte of its name is zero, so it closes the
    // list just as a record of zeros does.
    const std::string nameless = RecordBytes(Make("", "66", "x"));
    const std::string zeros = Trailer();
    const std::string notRead = " not read. Save keeps only the members listed.";
    // The number in an alert counts the records behind the closing one that hold more than zeros.
    // With Bo, two empty records, Cy, an empty one and Cy again behind it, the count is 3. With
    // the nameless record as the closing one, Bo and Cy give 2, and the zeros after them are not
    // counted.
    struct {
        const char* name;
        std::string bytes;
        Rows rows;
        std::vector<std::string> alerts;
    } cases[] = {
        {"a record left after the trailer",
         Header() + ana + bo + zeros + cy,
         {"Ana//", "Bo//"},
         {"m.tst has 1 record after its closing record; it was" + notRead}},
        {"zero records after the trailer",
         Header() + ana + bo + zeros + zeros + zeros,
         {"Ana//", "Bo//"},
         {}},
        {"an empty record among the members",
         Header() + ana + bo + zeros + cy + zeros,
         {"Ana//", "Bo//"},
         {"m.tst has 1 record after its closing record; it was" + notRead}},
        {"a nameless record among them",
         Header() + ana + nameless + bo + cy + zeros,
         {"Ana//"},
         {"m.tst has 2 records after its closing record; they were" + notRead}},
        {"three empty records",
         Header() + ana + zeros + bo + zeros + zeros + cy + zeros + cy,
         {"Ana//"},
         {"m.tst has 3 records after its closing record; they were" + notRead}},
        {"records after a trailer at the start",
         Header() + zeros + ana + bo + zeros,
         {},
         {"m.tst has 2 records after its closing record; they were" + notRead}},
        {"a cut record after the trailer", Header() + ana + zeros + cy.substr(0, 5), {"Ana//"}, {}},
        {"no trailer",
         Header() + ana + bo,
         {"Ana//", "Bo//"},
         {"m.tst ended early, before its closing record: 2 members were read"}},
        {"one member, no trailer",
         Header() + ana,
         {"Ana//"},
         {"m.tst ended early, before its closing record: 1 member was read"}},
        {"cut inside a member",
         Header() + ana + bo + cy.substr(0, 5),
         {"Ana//", "Bo//"},
         {"m.tst ended early, inside a record: 2 members were read and the rest of the last record was cut"}},
        {"cut inside the trailer",
         Header() + ana + zeros.substr(0, 9),
         {"Ana//"},
         {"m.tst ended early, inside a record: 1 member was read and the rest of the last record was cut"}},
        {"cut inside the first member",
         Header() + ana.substr(0, 3),
         {},
         {"m.tst ended early, inside a record: 0 members were read and the rest of the last record was cut"}},
        {"only the header", Header(), {}, {}},
        {"the header and the trailer", Header() + zeros, {}, {}},
        {"zero records after the header", Header() + zeros + zeros + zeros, {}, {"m.tst holds no members"}},
        {"zero bytes after the header",
         Header() + std::string(RecordSize * 4 + 9, '\0'),
         {},
         {"m.tst holds no members"}},
        {"a few zero bytes", Header() + std::string(9, '\0'), {}, {"m.tst holds no members"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemberFile document;
        std::string path = folder.Write("m.tst", c.bytes);
        ScriptedAlerts alerts;
        // One answer is prepared for each expected alert before the file is opened, because the
        // alerts come up during OpenFile.
        for (size_t i = 0; i < c.alerts.size(); ++i)
            alerts.ExpectAlert();
        ASSERT_TRUE(document.OpenFile(path.c_str())) << document.Failure();
        EXPECT_EQ(alerts.Texts(), c.alerts);
        EXPECT_EQ(document.Rows(), c.rows);
        // Leaving records unread is no edit: the document counts as unmodified, and there is
        // nothing to undo.
        EXPECT_FALSE(document.HasBeenModified());
        EXPECT_FALSE(document.CanUndo());
    }
}

namespace {

// A record file of either size the windows use: a name and an ID at the head of each
// member, and the rest of the record filled with a byte of its own, so that a save that
// loses or mixes records' tails shows.
class SizedMemberFile : public EMasterFileDocument {
  public:
    // Takes both sizes from the test, so that the same cases run with two record layouts.
    SizedMemberFile(long full, long kept) : EMasterFileDocument(full, kept, 10) {}

    LOGICAL IsValidHeader(void* record) override {
        return std::strcmp(static_cast<char*>(record), Signature) == 0 ? TRUE : FALSE;
    }
    void SetHeader(void* record) override { std::memcpy(record, Signature, sizeof Signature); }
    LOGICAL SetTrailer(void*) override { return TRUE; }
    // Compares at most the first 24 bytes, the part that SizedRecord sets aside for the name; the
    // fill behind it plays no part.
    LOGICAL MembersMatch(void* a, void* b) override {
        return std::strncmp(static_cast<char*>(a), static_cast<char*>(b), 24) == 0 ? TRUE : FALSE;
    }
    // Reads each name from the master in memory up to its terminating zero, without going to the
    // file.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (long master = 0; master < NumberOfMasters(); ++master)
            names.emplace_back(static_cast<char*>(GetMasterMember(master)));
        return names;
    }
};

// The tail is filled with the length of the name plus its last character: "Member 12" has 9
// characters and ends in '2', code 50, so the fill is 59. The first 24 bytes are then cleared, so
// a name under 24 bytes is terminated. The name must not be empty, since its last character is
// used.
std::string SizedRecord(long size, const std::string& name) {
    std::string record(static_cast<size_t>(size), static_cast<char>(name.size() + name.back()));
    std::memset(record.data(), 0, 24);
    std::memcpy(record.data(), name.data(), name.size());
    return record;
}

// Builds what a complete save has to produce: the signature record, one record for each name and a
// closing record of zeros. It serves both as the starting file and as the expected result.
std::string SizedFile(long size, const std::vector<std::string>& names) {
    std::string bytes(static_cast<size_t>(size), '\0');
    std::memcpy(bytes.data(), Signature, sizeof Signature);
    for (const std::string& name : names)
        bytes += SizedRecord(size, name);
    return bytes + std::string(static_cast<size_t>(size), '\0');
}

// How the earlier program saved a member file: the members and the closing record
// written over the file from record 1 on, and the file never shortened.
void SaveInPlace(std::string& file, long size, const std::vector<std::string>& names) {
    // Cuts off the header record, leaving the members and the closing record that are to be
    // written from record 1 on.
    std::string records = SizedFile(size, names).substr(static_cast<size_t>(size));
    // The file grows when the new records need more room and is otherwise left at its length,
    // which is how old members remain behind the new closing record.
    if (file.size() < records.size() + static_cast<size_t>(size)) file.resize(records.size() + size);
    // As many bytes are replaced as are written, so nothing behind them moves. Saving 298 of 300
    // members puts the closing record in place 299 and leaves Member 300 in place 300, with the
    // old closing record after it.
    file.replace(static_cast<size_t>(size), records.size(), records);
}

// Both ends are included: Numbered(1, 300) gives 300 names, from "Member 1" to "Member 300".
std::vector<std::string> Numbered(int from, int to) {
    std::vector<std::string> names;
    for (int i = from; i <= to; ++i)
        names.push_back("Member " + std::to_string(i));
    return names;
}

// Removes places from to to, counted from 1 with both ends included. These are places in the list
// and not member numbers, though the two agree while nothing before them has been removed.
std::vector<std::string> Without(std::vector<std::string> names, int from, int to) {
    names.erase(names.begin() + from - 1, names.begin() + to);
    return names;
}

} // namespace

// Files that the earlier program saved in place after deleting members open with
// exactly the members of their last save, the records behind its closing record left
// unread and told of; Save then writes each member once and the file opens without a
// word.
TEST_F(MasterFileDocumentTest, FilesSavedInPlaceOpenWithTheMembersOfTheirLastSaveOnly) {
    const std::vector<std::string> all = Numbered(1, 300);
    const std::vector<std::string> fewer = Without(all, 291, 300);
    const std::vector<std::string> fewest = Without(fewer, 1, 3);
    // 287 members are left after both deletions, and two new ones make 289. The last save then
    // closes in record 290, record 291 still holds the zeros of the first save, and records 292 to
    // 300 are old members: the 9 that the alert names.
    std::vector<std::string> grown = fewest;
    grown.push_back("Member 401");
    grown.push_back("Member 402");
    const std::string notRead = " not read. Save keeps only the members listed.";
    struct {
        const char* name;
        std::vector<std::vector<std::string>> saves;
        std::string said;
    } cases[] = {
        {"the last two deleted",
         {Without(all, 299, 300)},
         "club.ppl has 1 record after its closing record; it was" + notRead},
        {"the last three deleted",
         {Without(all, 298, 300)},
         "club.ppl has 2 records after its closing record; they were" + notRead},
        {"five in the middle deleted",
         {Without(all, 101, 105)},
         "club.ppl has 4 records after its closing record; they were" + notRead},
        {"every member deleted",
         {{}},
         "club.ppl has 299 records after its closing record; they were" + notRead},
        {"three saves in a row",
         {fewer, fewest, grown},
         "club.ppl has 9 records after its closing record; they were" + notRead},
        {"one deletion", {Without(all, 1, 1)}, ""},
    };
    for (long size : {256L, 234L}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " in records of " + std::to_string(size));
            std::string bytes = SizedFile(size, all);
            for (const auto& save : c.saves)
                SaveInPlace(bytes, size, save);
            // Only the last save counts; the members that earlier saves left behind must not come
            // back.
            const std::vector<std::string>& listed = c.saves.back();
            std::string path = folder.Write("club.ppl", bytes);
            SizedMemberFile document(size, size == 256 ? 76 : 70);
            {
                // The script has a block of its own, so it ends before the save and before the one
                // made for the second opening.
                ScriptedAlerts alerts;
                if (!c.said.empty()) alerts.ExpectAlert();
                ASSERT_TRUE(document.OpenFile(path.c_str())) << document.Failure();
                EXPECT_EQ(alerts.Texts(), c.said.empty() ? Rows{} : Rows{c.said});
            }
            EXPECT_EQ(document.Names(), listed);
            ASSERT_TRUE(document.DoSave()) << document.Failure();
            // Comparing whole files checks three things at once: the old records at the end are
            // gone, no member is written twice, and each tail stayed with its own name.
            EXPECT_EQ(TempFolder::Read(path), SizedFile(size, listed));
            SizedMemberFile reopened(size, size == 256 ? 76 : 70);
            // No alert is prepared here, because the saved file has nothing behind its closing
            // record and should open quietly.
            ScriptedAlerts none;
            ASSERT_TRUE(reopened.OpenFile(path.c_str()));
            EXPECT_EQ(reopened.Names(), listed);
        }
    }
}

// A file whose records could not all be held in memory is refused before any is read,
// with the reason, and the open document stays as it was. The file here is sparse: it
// takes no room on the disk, only its length is larger than the computer's memory.
TEST_F(MasterFileDocumentTest, AFileTooLargeForMemoryIsRefusedBeforeItIsRead) {
    MemberFile document;
    ASSERT_TRUE(document.OpenFile(folder.Write("good.tst", FileOf(Five)).c_str()));
    // The size of the physical memory in bytes, from the number of pages and the size of a page,
    // both widened before they are multiplied.
    unsigned long long memory = static_cast<unsigned long long>(sysconf(_SC_PHYS_PAGES)) *
                                static_cast<unsigned long long>(sysconf(_SC_PAGESIZE));
    std::string path = folder.Write("huge.tst", Header());
    // The length is a whole number of records, at least one of them beyond the size of the memory,
    // so the refusal cannot come from a file cut inside a record.
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(memory / RecordSize + 2) * RecordSize), 0);
    EXPECT_FALSE(document.OpenFile(path.c_str()));
    EXPECT_EQ(document.Failure(), path + ": " + TooLargeText);
    // The header is valid, so the refusal must not be reported as a file of another kind.
    EXPECT_FALSE(document.NotThisKind());
    EXPECT_EQ(document.Rows(), Rows({"Ana/11/a", "Bo/22/b", "Cy//c", "Di/44/d", "Ed/55/e"}));
}

namespace {

// Another program writes the file again: the same length, a later modification time.
void RewriteSameLength(const std::string& path) {
    // Opened for update, which neither empties nor shortens the file. The byte written is the
    // first of record 1, the start of the first member's name.
    FILE* file = std::fopen(path.c_str(), "r+b");
    // A failed assertion in a helper leaves only the helper; the test that called it goes on.
    ASSERT_NE(file, nullptr);
    std::fseek(file, RecordSize, SEEK_SET);
    std::fputc('Z', file);
    std::fclose(file);
    struct stat info {};
    stat(path.c_str(), &info);
    timespec times[2] = {info.st_atim, info.st_mtim};
    // The time is moved on by 10 seconds because a rewrite right after opening could carry the
    // same time as before. It is set after the file is closed, since closing writes out the
    // buffered byte and would change the time again.
    times[1].tv_sec += 10;
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

} // namespace

// Before Save the document asks when another program changed or replaced its file since
// it was opened or saved, and answers what the user said; the program's own saves, Save
// As over its own file among them, are no such change, nor is a file that is gone.
TEST_F(MasterFileDocumentTest, SaveAsksFirstWhenAnotherProgramChangedTheFile) {
    struct {
        const char* what;
        std::function<void(MemberFile&, const std::string&)> change;
        bool asked;
    } cases[] = {
        {"nothing changed", [](MemberFile&, const std::string&) {}, false},
        {"written again, the same length",
         [](MemberFile&, const std::string& path) { RewriteSameLength(path); }, true},
        {"replaced by another file",
         [this](MemberFile&, const std::string& path) {
             // Renaming puts a different file under the same path, so the change is a replacement
             // and not a rewrite of the file that was opened.
             std::string other = folder.Write("other.tst", FileOf({Five[0]}));
             std::rename(other.c_str(), path.c_str());
         },
         true},
        {"removed", [](MemberFile&, const std::string& path) { std::remove(path.c_str()); }, false},
        {"saved by the document",
         [](MemberFile& document, const std::string& path) {
             // The file is changed from outside first and then saved by the document. The save has
             // to take the new state as its own, or the next Save would ask about it.
             RewriteSameLength(path);
             document.SaveAll(path.c_str());
         },
         false},
        {"saved as over its own file",
         [](MemberFile& document, const std::string& path) {
             RewriteSameLength(path);
             document.SaveCurrent(path.c_str());
         },
         false},
    };
    for (const auto& c : cases) {
        // Both answers are tried in every case. Where no question is due none is prepared, and the
        // result has to be 1 in both passes.
        for (int answer : {0, 1}) {
            SCOPED_TRACE(std::string(c.what) + (answer ? ", Yes" : ", No"));
            // Written anew for every pass, because the change under test may have removed or
            // replaced the file.
            std::string path = folder.Write("own.tst", FileOf(Five));
            MemberFile document;
            ASSERT_TRUE(document.OpenFile(path.c_str()));
            c.change(document, path);
            ScriptedAlerts alerts;
            if (c.asked) alerts.Answer(answer);
            // Without a question the save may go ahead, so the answer is 1; otherwise it is
            // exactly what the user chose.
            EXPECT_EQ(document.MayReplaceOwnFile(), c.asked ? answer : 1);
            ASSERT_EQ(alerts.Texts().size(), c.asked ? 1u : 0u);
            if (c.asked) {
                EXPECT_EQ(alerts.Last(), "\"" + path + "\"" + ChangedOutsideText);
            }
        }
    }
}

// A record that would end the members where it is written (its first byte zero) is
// never stored: the document, its undo and its file stay as they were, and every member
// is there when the file is opened again.
TEST_F(MasterFileDocumentTest, ARecordThatWouldEndTheMembersIsNeverStored) {
    std::string bytes = FileOf(Five);
    std::string path = folder.Write("end.tst", bytes);
    MemberFile document;
    ASSERT_TRUE(document.OpenFile(path.c_str()));
    std::string opened = document.Elements();
    Member nameless = Make("", "66", "f");
    Member after = Make("Fay", "77", "g");
    {
        // Both refused records and the accepted one fall into a single operation, which ends with
        // this block, so one undo has to bring back the state as opened.
        UndoOperation edit(document, "Additions");
        // The answer -1 means that nothing was stored. As the position, -1 leaves the place to the
        // document, while 2 in the next call names an existing member.
        EXPECT_EQ(document.InsertRecord(&nameless, -1), -1);
        EXPECT_EQ(document.InsertRecord(&nameless, 2), -1) << "nor over a member";
        // Five members take 0 to 4, so the answer 5 also shows that the refused records used up no
        // place.
        EXPECT_EQ(document.InsertRecord(&after, -1), 5);
    }
    document.UpdateInfo();
    EXPECT_EQ(document.Rows(), Rows({"Ana/11/a", "Bo/22/b", "Cy//c", "Di/44/d", "Ed/55/e", "Fay/77/g"}));
    document.DoUndo();
    EXPECT_EQ(document.Elements(), opened);
    // Redone before the save, so that the file is written with Fay in it.
    document.DoRedo();
    ASSERT_TRUE(document.SaveAll(path.c_str())) << document.Failure();
    std::vector<Member> saved = Five;
    saved.push_back(after);
    EXPECT_EQ(TempFolder::Read(path), FileOf(saved));
    MemberFile reopened;
    ASSERT_TRUE(reopened.OpenFile(path.c_str()));
    EXPECT_EQ(reopened.NumberOfMasters(), 6);
}

// Another program rewrote the open file in place: cut short, emptied, or holding other
// members. The document still holds the members it read, and both Save As and Save
// write them.
TEST_F(MasterFileDocumentTest, AFileChangedOnDiskWhileOpenIsStillSavedWithTheDocumentsMembers) {
    struct {
        const char* name;
        std::string written;
    } cases[] = {
        {"cut short", FileOf({Five[0], Five[1]}, false)},
        {"emptied", ""},
        {"other members, the same length",
         FileOf({Make("Q1"), Make("Q2"), Make("Q3"), Make("Q4"), Make("Q5")})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = folder.Write("own.tst", FileOf(Five));
        MemberFile document;
        ASSERT_TRUE(document.OpenFile(path.c_str()));
        // Deleting Bo gives the document a change of its own, so the expected file is neither the
        // one that was opened nor the one written from outside.
        document.SelectRows({1});
        document.DoClear();
        document.UpdateInfo();
        {
            // Written over the same file, as an editor that saves in place does.
            FILE* other = std::fopen(path.c_str(), "r+b");
            ASSERT_NE(other, nullptr);
            // The file is emptied and refilled under the same identity, not replaced by a new one,
            // so a handle that is still open on it would see the changed contents.
            ASSERT_EQ(ftruncate(fileno(other), 0), 0);
            std::fwrite(c.written.data(), 1, c.written.size(), other);
            std::fclose(other);
        }
        std::vector<Member> kept = {Five[0], Five[2], Five[3], Five[4]};
        std::string copy = folder.File("copy.tst");
        // Save As to another path comes first, while the own file still holds what was written
        // from outside; Save then has to replace that.
        ASSERT_TRUE(document.SaveCurrent(copy.c_str())) << document.Failure();
        EXPECT_EQ(TempFolder::Read(copy), FileOf(kept));
        ASSERT_TRUE(document.SaveAll(path.c_str())) << document.Failure();
        EXPECT_EQ(TempFolder::Read(path), FileOf(kept));
        // The notes are part of these rows, so the records must still be readable after the save.
        EXPECT_EQ(document.Rows(), Rows({"Ana/11/a", "Cy//c", "Di/44/d", "Ed/55/e"}));
    }
}

TEST_F(MasterFileDocumentTest, OpeningAndSavingGivesBackTheFileByteForByteDuplicatesIncluded) {
    std::vector<Member> members = Five;
    members.push_back(Make("Bo", "22", "twin")); // a second record that matches the first
    std::string bytes = FileOf(members);
    std::string path = folder.Write("round.tst", bytes);
    MemberFile document;
    ASSERT_TRUE(document.OpenFile(path.c_str()));
    // Opening matches nothing: the second Bo stays a member of its own, although pasting or
    // inserting the same record would find the first one.
    EXPECT_EQ(document.NumberOfMasters(), 6);
    ASSERT_TRUE(document.SaveAll(path.c_str())) << document.Failure();
    EXPECT_EQ(TempFolder::Read(path), bytes);
}

TEST_F(MasterFileDocumentTest, DeletingThenSavingRenumbersTheMembersWithoutGaps) {
    // The record Old lies behind the closing record, so it is no member, and the save must leave
    // it out of the file.
    std::string path = folder.Write("del.tst", FileOf(Five) + RecordBytes(Make("Old", "99")));
    MemberFile document;
    ASSERT_TRUE(document.OpenFile(path.c_str()));
    // Rows 1 and 3 are Bo and Di, two separate gaps, so closing them up takes more than cutting
    // off the end.
    document.SelectRows({1, 3});
    document.DoClear();
    EXPECT_EQ(document.Rows(), Rows({"Ana/11/a", "Cy//c", "Ed/55/e"}));
    EXPECT_TRUE(document.HasBeenModified());
    char name[UndoNameSize];
    ASSERT_TRUE(document.GetUndoCode(name));
    EXPECT_STREQ(name, "Deletion");

    ASSERT_TRUE(document.SaveAll(path.c_str())) << document.Failure();
    EXPECT_EQ(TempFolder::Read(path), FileOf({Five[0], Five[2], Five[4]}))
        << "records 1..3, the trailer as record 4, and nothing after it";
    EXPECT_FALSE(document.HasBeenModified());
    // After the save the deleted members are gone from the masters as well, so the deletion can no
    // longer be undone; the count of 3 below shows the same.
    EXPECT_FALSE(document.CanUndo());
    EXPECT_EQ(document.NumberOfMasters(), 3);
    for (long master = 0; master < 3; ++master) {
        EXPECT_EQ(document.PlaceOf(master).file, document.OwnFile());
        // Record 0 is the header, so master 0 lies in record 1, master 1 in record 2 and so on.
        // Places left from before the deletion would name 1, 3 and 5.
        EXPECT_EQ(document.PlaceOf(master).number, master + 1);
    }
    EXPECT_EQ(document.Rows(), Rows({"Ana/11/a", "Cy//c", "Ed/55/e"}));
}

TEST_F(MasterFileDocumentTest, AFailedSaveLeavesTheFileAndTheDocumentAsTheyWere) {
    std::string bytes = FileOf(Five);
    std::string path = folder.Write("keep.tst", bytes);
    MemberFile document;
    ASSERT_TRUE(document.OpenFile(path.c_str()));
    document.SelectRows({0});
    document.DoClear();
    std::string before = document.Elements();
    // The folder in this path does not exist, so the new file cannot be created there.
    std::string nowhere = folder.File("missing/keep.tst");
    EXPECT_FALSE(document.SaveAll(nowhere.c_str()));
    EXPECT_FALSE(document.Failure().empty());
    // Taken after the deletion, the snapshot includes the deleted member and its mark, so the
    // failed save may neither drop it nor renumber the others.
    EXPECT_EQ(document.Elements(), before);
    EXPECT_TRUE(document.HasBeenModified());
    EXPECT_TRUE(document.CanUndo());
    EXPECT_EQ(TempFolder::Read(path), bytes);
}

// A member whose full record cannot be read back stops Save and Save As before anything
// replaces the file: the file stays as it was, the reason is given, nothing is left
// beside it, and the document keeps its members as they were.
TEST_F(MasterFileDocumentTest, AMemberRecordThatCannotBeReadStopsTheSaveAndKeepsTheFile) {
    const std::string bytes = FileOf(Five);
    const std::string earlier = FileOf({Five[0]});
    for (bool saveAs : {false, true}) {
        SCOPED_TRACE(saveAs ? "Save As" : "Save");
        // A folder for each pass, so that the count of its entries sees only the files of that
        // pass.
        TempFolder files;
        std::string path = files.Write("lost.tst", bytes);
        // Save As aims at a file that already has contents, which shows that a failed save leaves
        // an existing target alone too.
        std::string target = saveAs ? files.Write("copy.tst", earlier) : path;
        MemberFile document;
        ASSERT_TRUE(document.OpenFile(path.c_str()));
        Member added = Make("Fay", "66", "f");
        document.InsertRecord(&added, -1);
        // Master 2 stands behind two members that can be read, so the failure comes after the
        // first records and not at the start.
        document.LoseRecord(2);
        std::string before = document.Elements();
        EXPECT_FALSE(saveAs ? document.SaveCurrent(target.c_str()) : document.SaveAll(target.c_str()));
        EXPECT_EQ(document.Failure(), "a member's record could not be read");
        EXPECT_EQ(TempFolder::Read(target), saveAs ? earlier : bytes);
        EXPECT_EQ(TempFolder::Read(path), bytes);
        EXPECT_EQ(document.Elements(), before);
        EXPECT_TRUE(document.HasBeenModified());
        DIR* dir = opendir(files.Path().c_str());
        int entries = 0;
        // Names that begin with a dot are skipped, the entries for the folder itself and its
        // parent among them.
        while (dirent* entry = readdir(dir))
            entries += entry->d_name[0] != '.';
        closedir(dir);
        // Save As leaves lost.tst and copy.tst, Save only lost.tst; one more entry would be a file
        // that the failed save did not remove.
        EXPECT_EQ(entries, saveAs ? 2 : 1) << "a temporary file was left";
    }
}

TEST_F(MasterFileDocumentTest, SaveAsWritesTheListedRowsOrTheSelectionAndStaysOnItsFile) {
    std::string bytes = FileOf(Five);
    std::string path = folder.Write("own.tst", bytes);
    struct {
        const char* name;
        int answer; // to "Selection Only?"; -1: not asked
        Rows expected;
    } cases[] = {
        {"selection, answer No", 0, {"Ana", "Cy", "Di", "Ed"}},
        {"selection, answer Yes", 1, {"Cy", "Ed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemberFile document;
        ASSERT_TRUE(document.OpenFile(path.c_str()));
        document.SelectRows({1});
        document.DoClear(); // Bo is deleted: never written
        // With Bo deleted the rows are Ana, Cy, Di and Ed, so rows 1 and 3 are now Cy and Ed.
        document.SelectRows({1, 3});
        ScriptedAlerts alerts;
        alerts.Answer(c.answer);
        std::string copy = folder.File("copy.tst");
        ASSERT_TRUE(document.SaveCurrent(copy.c_str())) << document.Failure();
        EXPECT_EQ(alerts.Texts(), std::vector<std::string>({"Selection Only?"}));
        // The expected names are turned back into the full members of Five, so that the copy is
        // compared with its IDs and notes.
        std::vector<Member> written;
        for (const std::string& name : c.expected)
            for (const Member& m : Five)
                if (name == m.name) written.push_back(m);
        EXPECT_EQ(TempFolder::Read(copy), FileOf(written));
        EXPECT_EQ(TempFolder::Read(path), bytes) << "the own file is untouched";
        EXPECT_TRUE(document.HasBeenModified()) << "the document keeps its state";
        // The members still point into the own file; writing a copy must not move their places
        // over to it.
        EXPECT_EQ(document.PlaceOf(0).file, document.OwnFile());
    }
}

TEST_F(MasterFileDocumentTest, PastingAMatchReplacesItAndOneUndoAndRedoRestoreItByteForByte) {
    std::string path = folder.Write("paste.tst", FileOf(Five));
    MemberFile source;
    ASSERT_TRUE(source.OpenFile(
        folder.Write("src.tst", FileOf({Make("Bo", "", "new"), Make("Zed", "77", "z")})).c_str()));
    // The source is a separate document, and its copy reaches the other one through the shared
    // scrap file.
    source.SelectAll(TRUE);
    source.DoCopy();
    ASSERT_TRUE(source.HaveScrap());

    MemberFile document;
    ASSERT_TRUE(document.OpenFile(path.c_str()));
    // Snapshots as opened and as pasted are what undo and redo are measured against, tags and
    // places included.
    std::string opened = document.Elements();
    document.DoPaste();
    // The incoming Bo has no ID and so matches Bo 22. The stored ID is lost with the replacement,
    // whereas InsertRecord would have kept it by merging. Zed matches nobody and goes to the end.
    EXPECT_EQ(document.Rows(), Rows({"Ana/11/a", "Bo//new", "Cy//c", "Di/44/d", "Ed/55/e", "Zed/77/z"}))
        << "the pasted Bo replaces the stored one as it comes: paste merges nothing";
    EXPECT_TRUE(document.merges.empty());
    std::string pasted = document.Elements();

    char name[UndoNameSize];
    ASSERT_TRUE(document.GetUndoCode(name));
    EXPECT_STREQ(name, "Paste");
    document.DoUndo();
    EXPECT_EQ(document.Elements(), opened);
    document.DoRedo();
    EXPECT_EQ(document.Elements(), pasted);
    // The bytes of the element hold only the head and the place. Reading the note as well shows
    // that the place still leads to the pasted record after undo and redo.
    EXPECT_EQ(document.Rows()[1], "Bo//new");
}

TEST_F(MasterFileDocumentTest, InsertingMergesAMatchAndAddsANewMemberAtTheEnd) {
    std::string path = folder.Write("ins.tst", FileOf(Five));
    MemberFile document;
    ASSERT_TRUE(document.OpenFile(path.c_str()));
    std::string opened = document.Elements();
    Member incoming = Make("Cy", "", "merged");
    Member newcomer = Make("Fay", "66", "f");
    {
        UndoOperation edit(document, "Additions");
        // The answer is the master that was matched and merged, 2 for Cy; a member without a match
        // is added and its new number comes back, here 5.
        EXPECT_EQ(document.InsertRecord(&incoming, -1), 2);
        EXPECT_EQ(document.InsertRecord(&newcomer, -1), 5);
    }
    EXPECT_EQ(document.merges, std::vector<long>({2}));
    // The rows are rebuilt from the masters here, so this has to come before Rows is read.
    document.UpdateInfo();
    EXPECT_EQ(document.Rows(), Rows({"Ana/11/a", "Bo/22/b", "Cy//merged", "Di/44/d", "Ed/55/e", "Fay/66/f"}));
    EXPECT_TRUE(document.HasBeenModified());
    std::string inserted = document.Elements();

    document.DoUndo();
    EXPECT_EQ(document.NumberOfMasters(), 5) << "the new member goes from the end";
    EXPECT_EQ(document.Elements(), opened);
    document.DoRedo();
    EXPECT_EQ(document.Elements(), inserted);

    // Ana is stored with ID 11, so ID 12 makes no match. Masters 0 to 5 are in use after the redo,
    // which makes this one 6.
    Member conflicting = Make("Ana", "12", "other");
    EXPECT_EQ(document.InsertRecord(&conflicting, -1), 6) << "a conflicting ID is another member";
}

TEST_F(MasterFileDocumentTest, CutThenPasteBringsTheMembersBackIntoTheList) {
    std::string path = folder.Write("cut.tst", FileOf(Five));
    MemberFile document;
    ASSERT_TRUE(document.OpenFile(path.c_str()));
    document.SelectRows({0, 4});
    document.DoCut();
    EXPECT_EQ(document.Rows(), Rows({"Bo/22/b", "Cy//c", "Di/44/d"}));
    document.DoPaste();
    // The pasted members go to the end in their copied order. The cut ones do not return to their
    // old places, and the saved file has the same order as the list.
    EXPECT_EQ(document.Rows(), Rows({"Bo/22/b", "Cy//c", "Di/44/d", "Ana/11/a", "Ed/55/e"}));
    ASSERT_TRUE(document.SaveAll(path.c_str()));
    EXPECT_EQ(TempFolder::Read(path), FileOf({Five[1], Five[2], Five[3], Five[0], Five[4]}));
}

TEST_F(MasterFileDocumentTest, ANewFileHoldsOnlyTheHeaderAndTakesMembersOnSave) {
    std::string path = folder.File("new.tst");
    MemberFile document;
    ASSERT_TRUE(document.MakeNewFile(path.c_str())) << document.Failure();
    // A new file has no closing record yet; the first save writes one after its members.
    EXPECT_EQ(TempFolder::Read(path), Header());
    Member m = Make("Ana", "11", "a");
    document.InsertRecord(&m, -1);
    ASSERT_TRUE(document.SaveAll(path.c_str()));
    EXPECT_EQ(TempFolder::Read(path), FileOf({m}));
}

namespace {

class MemberLines : public MasterFileDocument {
  public:
    MemberLines() : MasterFileDocument(RecordSize, MemberSize, 0, 0) {}
    LOGICAL IsValidHeader(void* record) override {
        return std::strcmp(static_cast<char*>(record), Signature) == 0 ? TRUE : FALSE;
    }
    // Uses only the name and the ID, which both lie in the bytes kept in memory.
    void SetOutputText(char* line, void* member) override {
        auto* m = static_cast<Member*>(member);
        std::snprintf(line, ListLineSize, "%s\t%s", m->name, m->id);
    }
    // The limit of 32 is the size of the cell buffer in the test below. Column 0 is the name, and
    // every other column gives the ID.
    LOGICAL SetPrinterText(char* text, void* member, long column, CELLFORMAT&) override {
        auto* m = static_cast<Member*>(member);
        std::snprintf(text, 32, "%s", column == 0 ? m->name : m->id);
        return TRUE;
    }
};

} // namespace

namespace {

// Members held by the test, shown through a master selection.
class SelectionLines : public EMasterListDocument {
  public:
    SelectionLines() : EMasterListDocument(0) {}
    // The key is an index into members, and the answer points into that vector, so the vector must
    // not grow or shrink while a line is being built.
    void* GetMember(long key) override { return &members[static_cast<size_t>(key)]; }
    void SetOutputText(char* line, void* member) override {
        std::snprintf(line, ListLineSize, "%s", static_cast<Member*>(member)->name);
    }
    std::vector<Member> members = {Make("Ana"), Make("Bo"), Make("Cy")};
};

} // namespace

TEST_F(MasterFileDocumentTest, ASelectionListShowsTheListedMastersAsLines) {
    SelectionLines document;
    for (long i = 0; i < 3; ++i)
        document.CreateNewMember(i);
    // The tag is set directly and the rows are rebuilt by UpdateInfo. Masters 0 and 2 stay listed,
    // so row 1 now shows Cy.
    document.GetMasterElement(1)->tag = MasterDeleted;
    document.UpdateInfo();
    char line[ListLineSize] = "";
    // Starts as TRUE, so the FALSE expected below must have been written by GetText.
    LOGICAL on = TRUE;
    ASSERT_TRUE(document.GetText(1, line, on));
    EXPECT_STREQ(line, "Cy");
    EXPECT_FALSE(on);
    // A marker text: if it is still there after the refused row, the buffer was not written to.
    std::strcpy(line, "untouched");
    EXPECT_FALSE(document.GetText(2, line, on)) << "the deleted master is not a line";
    EXPECT_STREQ(line, "untouched");
    CELLFORMAT format{};
    EXPECT_FALSE(document.GetPrinterText(0, 0, line, format)) << "no printed cells unless supplied";
}

TEST_F(MasterFileDocumentTest, AListDocumentShowsEachListedMemberAsALine) {
    MemberLines document;
    ASSERT_TRUE(document.OpenFile(folder.Write("lines.tst", FileOf(Five)).c_str()));
    document.SelectItem(1, TRUE);
    char line[ListLineSize] = "untouched";
    // Starts as FALSE, so only GetText can have set it for the selected row.
    LOGICAL on = FALSE;
    ASSERT_TRUE(document.GetText(1, line, on));
    EXPECT_STREQ(line, "Bo\t22");
    EXPECT_TRUE(on);
    std::strcpy(line, "untouched");
    // Count() is the first row past the end, 5 in this list, and must be refused without touching
    // the line.
    EXPECT_FALSE(document.GetText(document.Count(), line, on));
    EXPECT_STREQ(line, "untouched");
    CELLFORMAT format{};
    char cell[32] = "";
    // Row 3 is Di, and column 1 holds the ID, 44.
    ASSERT_TRUE(document.GetPrinterText(3, 1, cell, format));
    EXPECT_STREQ(cell, "44");
}
