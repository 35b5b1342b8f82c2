// The master player file window: its file, columns, sorts, type-ahead and find, menus,
// toolbar, drags, printing and export, and the generation of local IDs.
#include "windows/MasterPlayerList.h"

#include "windows/LastAnswers.h"
#include "base/BoundedText.h"
#include "base/CountText.h"
#include "base/FileKinds.h"
#include "base/FilePanels.h"
#include "base/Files.h"
#include "base/Services.h"
#include "model/PlayerFields.h"
#include "model/NameOrder.h"
#include "model/PlayerIdentity.h"
#include "model/PlayerSorters.h"
#include "model/Tournament.h"
#include "shell/CommandCodes.h"
#include "shell/EApplication.h"
#include "shell/EPopupMenu.h"
#include "shell/InputKeys.h"
#include "shell/MenuItems.h"
#include "windows/ApplCommandCodes.h"
#include "windows/FindDialog.h"
#include "windows/LayoutDialog.h"
#include "windows/PairingsAppl.h"
#include "windows/RecordFileWindow.h"
#include "windows/PlayerDialog.h"
#include "windows/PlayerDrops.h"
#include "windows/PlayerList.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <strings.h>
#include <vector>

// Shows the master player file as a sorted list and carries out its commands. Each master has an
// index, with the start of its record kept in memory, and the list rows hold just that index, so
// sorting and searching read no file; RowRecord reads a whole record and PutMasterRecord stores
// one, with index -1 for an incoming member. Stores are grouped in an UndoOperation, and Rebuild
// brings the list up to date after members were added. CurrentMasterList is the window last
// activated or last asked for its menus, which other windows use; its destructor clears it.
MasterPlayerList* CurrentMasterList = nullptr;

namespace {

// The third number is the code that DoToolBar switches on, so the two must change together; the
// entry with -1 ends the table, which ToolbarSpecs hands over without a count.
const TOOLBARITEM MasterTools[] = {
    {"SelectAll", nullptr, 1, ToolbarActive},
    {"Print", nullptr, 2, ToolbarActive},
    {nullptr, nullptr, 0, 0},
    {"SortByName", nullptr, 3, ToolbarActive},
    {"SortByTeam", nullptr, 4, ToolbarActive},
    {"ChangeLayout", nullptr, 5, ToolbarActive},
    {nullptr, nullptr, -1, 0},
};

// One line of the context menu. With needsSelection set, DoContextualMenu turns it off while no
// row is chosen; entries with a null text divide the groups.
struct CONTEXTITEM {
    const char* text;
    long code;
    bool needsSelection;
};
constexpr CONTEXTITEM ContextItems[] = {
    {"Add a Player", CmdAddMasterPlayer, false},
    {nullptr, 0, false},
    {"Update from USCF Supplement", CmdUpdateFromSupplement, true},
    {"Update from USCF Web Site", CmdUpdateFromWebSite, true},
    {nullptr, 0, false},
    {"Select All", CmdSelectAll, false},
    {"Cut", CmdCut, true},
    {"Copy", CmdCopy, true},
    {"Delete", CmdClear, true},
    {nullptr, 0, false},
    {"Export", CmdExport, true},
};

std::string NameOf(const std::string& file) {
    size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

// An ID that is empty or begins with a letter is no member ID.
LOGICAL HasMemberID(const PLAYERBASEINFO& base) {
    return base.IDIsTemporary() ? FALSE : TRUE;
}

// A master's kept record as the player orders compare it. It is made for the pair being
// compared, not kept for every master: a large file has millions.
INDIVIDUAL SortRecord(MasterPlayerList& master, long index) {
    // Just the base part is filled and the rest stays zero, so an order that looks at other
    // INDIVIDUAL fields would find all masters equal there.
    INDIVIDUAL p{};
    std::memcpy(&p.base, master.GetMasterMember(index), sizeof p.base);
    return p;
}

// The order of two masters: by the primary key, the secondary key, the name, and at last
// by master index, so that no two rows are equal and any sort gives the same rows.
int MasterOrder(MasterPlayerList& master, long primary, long secondary, long a, long b) {
    const INDIVIDUAL x = SortRecord(master, a), y = SortRecord(master, b);
    int order = PlayerList::SortOrder(primary, x, y, FALSE, nullptr);
    if (order == 0) order = PlayerList::SortOrder(secondary, x, y, FALSE, nullptr);
    if (order == 0) order = PlayerList::SortOrder(SortByName, x, y, FALSE, nullptr);
    return order != 0 ? order : (a < b ? -1 : a > b ? 1 : 0);
}

// A sort of many rows behind a progress dialog reports how far it is, which also serves
// Cancel: a file of millions of members takes seconds to sort.
class SortProgress {
  public:
    // At 1000 rows or fewer, or without a progress box, nothing is shown and comparisons are not
    // even counted.
    explicit SortProgress(long rows) : shown(HaveProgressBox && rows > ReportedRows) {
        if (!shown) return;
        BeginWorking("");
        // The end of the scale is the usual number of comparisons, n times log2 n: 1,048,576 rows
        // make about 21 million.
        BeginProgress(0, static_cast<double>(rows) * std::log2(static_cast<double>(rows)));
    }
    ~SortProgress() {
        if (shown) EndWorking();
    }
    SortProgress(const SortProgress&) = delete;
    SortProgress& operator=(const SortProgress&) = delete;
    void Compared() {
        if (shown && ++compared % ComparedStep == 0) AlterProgress(static_cast<double>(compared));
    }

  private:
    static constexpr long ReportedRows = 1000;
    static constexpr long ComparedStep = 1 << 14;
    bool shown;
    long compared = 0;
};

// A master with the start of its name, which orders most pairs by name without reading
// the members at random places.
struct NAMEDMASTER {
    NAMEPREFIX prefix;
    long master;
};

// The master window's sort keys: the codes it offers; any other sorts by name.
long MasterSortKey(long key) {
    // SortByName comes out of the default as itself, so passing a key through twice, as
    // ResetLayout and SortMasterRows do, changes nothing.
    switch (key) {
    case SortByTeam:
    case SortByGroup:
    case SortByRating:
    case SortByLocalRating:
    case SortByLocalOnly:
    case SortBySpecial:
    case SortByID:
    case SortByState:
    case SortByType:
    case SortByTitle:
    case SortByExpiration:
    case SortBySigma:
    case SortByClub:
        return key;
    default:
        return SortByName;
    }
}

} // namespace

MasterPlayerList::MasterPlayerList() : EMasterFileDocument(MasterRecordSize, MasterKeptSize, 500) {
    ResetLayout(MLStandardLayout, FALSE);
    SetDragType(DropMasterRecord);
}

MasterPlayerList::~MasterPlayerList() {
    ETableEdit::DetachView();
    // If another master window has become the current one, its entry must stay.
    if (CurrentMasterList == this) CurrentMasterList = nullptr;
}

// ---------------------------------------------------------------- files

LOGICAL MasterPlayerList::AskPath(const char* prompt, int mode, std::string& chosen) {
    const long kinds[] = {MasterFileKind, 0};
    FileTypeHandler types;
    types.SetupHandlerFor(kinds, MasterFileKind);
    EFileDialog dialog(mode, FilePath().c_str(), prompt, &types);
    dialog.DoFileDialog();
    if (!dialog.IsAccepted()) return FALSE;
    chosen = dialog.Path();
    return TRUE;
}

void MasterPlayerList::TakeFile(const std::string& file) {
    SetTitle(NameOf(file).c_str(), FALSE);
    char tagged[FilePathSize];
    CopyBounded(tagged, sizeof tagged, file.c_str());
    FileRegisterType(tagged, MasterFileKind);
    if (theAppl) theAppl->MRURegister(file.c_str(), MasterFileKind);
}

LOGICAL MasterPlayerList::DoOpen() {
    std::string chosen;
    if (!AskPath("Open Player Master", FileModeBinary, chosen)) return FALSE;
    return OpenFromFile(chosen.c_str());
}

LOGICAL MasterPlayerList::OpenFromFile(const char* file) {
    if (!OpenFile(file, "Reading Master File")) {
        // A file of another kind is told so; any other refusal says its own cause.
        ShowAlert(NotThisKind() ? NotMasterFileText : Failure().c_str());
        return FALSE;
    }
    TakeFile(file);
    OnOpen();
    // Cleared last, so that the steps of opening do not leave the file marked as changed.
    SetModifiedFlag(FALSE);
    return TRUE;
}

LOGICAL MasterPlayerList::DoNew() {
    std::string chosen;
    if (!AskPath("New Master File", FileModeCreate | FileModeBinary, chosen)) return FALSE;
    if (!MakeNewFile(chosen.c_str())) {
        Tournament::ShowSaveFailure(chosen, Failure());
        return FALSE;
    }
    TakeFile(chosen);
    return TRUE;
}

LOGICAL MasterPlayerList::DoSave() {
    // Asked before the busy state begins; the inner block then ends that state before a failure is
    // shown.
    if (!MayReplaceOwnFile()) return FALSE;
    LOGICAL saved;
    {
        WorkingScope busy("Saving Master File");
        saved = EMasterFileDocument::DoSave();
    }
    if (!saved) Tournament::ShowSaveFailure(FilePath(), Failure());
    return saved;
}

LOGICAL MasterPlayerList::DoSaveAs() {
    std::string chosen;
    if (!AskPath("Save As", FileModeCreate | FileModeBinary, chosen)) return FALSE;
    if (!SaveCurrent(chosen.c_str())) {
        Tournament::ShowSaveFailure(chosen, Failure());
        return FALSE;
    }
    return TRUE;
}

void MasterPlayerList::OnOpen() {
    // The file opened, whichever way it came: a recent file or the command line chooses
    // no file in a panel.
    if (theAppl) theAppl->MRURegisterFolderOf(FilePath().c_str());
}

void MasterPlayerList::DoProperties() {
    ShowProperties(NameOf(FilePath()).c_str(), "Master Player File", FilePath().c_str());
}

// ---------------------------------------------------------------- the record file

void MasterPlayerList::SetHeader(void* record) {
    std::memcpy(record, MasterSignature, sizeof MasterSignature);
}

LOGICAL MasterPlayerList::IsValidHeader(void* record) {
    // Compared up to its terminator, which must lie within the record.
    const char* text = static_cast<const char*>(record);
    return strnlen(text, MasterRecordSize) < MasterRecordSize && std::strcmp(text, MasterSignature) == 0
               ? TRUE
               : FALSE;
}

LOGICAL MasterPlayerList::SetTrailer(void* record) {
    std::memset(record, 0, MasterRecordSize);
    return TRUE;
}

ERandomAccess* MasterPlayerList::ItsScrapFile(LOGICAL fresh) {
    // The scrap belongs to the application, not to the window, so members copied in one master
    // window can be pasted in another and outlive the window they came from. Without fresh the
    // last scrap is returned, or null when there is none.
    if (!theAppl) return nullptr;
    std::unique_ptr<ERandomAccessFile>& scrap = static_cast<PairingsAppl*>(theAppl)->MasterScrap();
    // An anonymous temporary file: private to the user and gone when closed.
    if (fresh) scrap = std::make_unique<ERandomAccessFile>(MasterRecordSize, nullptr);
    return scrap.get();
}

void MasterPlayerList::DiscardScrap() {
    if (theAppl) static_cast<PairingsAppl*>(theAppl)->MasterScrap().reset();
}

// Two records are one member when the names agree byte for byte and no two real IDs contradict
// that. A record without a member ID matches one of the same name that has one; two of the same
// name with different member IDs stay apart.
LOGICAL MasterPlayerList::MembersMatch(void* a, void* b) {
    auto* x = static_cast<PLAYERBASEINFO*>(a);
    auto* y = static_cast<PLAYERBASEINFO*>(b);
    if (std::strncmp(x->name, y->name, sizeof x->name) != 0) return FALSE;
    if (!HasMemberID(*x) || !HasMemberID(*y)) return TRUE;
    return std::strncmp(x->memberId, y->memberId, sizeof x->memberId) == 0 ? TRUE : FALSE;
}

// Prepares the incoming record to replace the stored one by carrying over the better ID. An
// incoming member ID wins; an incoming local ID or none gives way to a stored member ID; between
// two local IDs the incoming one stays.
void MasterPlayerList::MergeMembers(long master, void* record) {
    auto* incoming = static_cast<PLAYERFILEINFO*>(record);
    if (HasMemberID(incoming->base)) return;
    PLAYERFILEINFO stored;
    if (GetRecordFromMaster(master, &stored) < 0) return;
    // A record with no ID at all keeps a stored local ID too: replacing it with nothing
    // would lose the number that ID generation gave the member.
    bool keep = HasMemberID(stored.base) || (incoming->base.IDIsEmpty() && !stored.base.IDIsEmpty());
    if (!keep) return;
    std::memcpy(incoming->base.memberId, stored.base.memberId, sizeof stored.base.memberId);
}

// Likeness of two players, higher being closer. A name likeness of 0.8 becomes 0.86 when the
// member IDs agree (0.7 x 0.8 + 0.3), falls to 0.4 when they differ, and stays 0.8 when either has
// no member ID.
double MemberCompare(const PLAYERBASEINFO& a, const PLAYERBASEINFO& b) {
    double d = PlayerNameDiff(&a, &b);
    if (!HasMemberID(a) || !HasMemberID(b)) return d;
    if (std::strncmp(a.memberId, b.memberId, sizeof a.memberId) == 0) return 0.7 * d + 0.3;
    return 0.5 * d;
}

long MasterPlayerList::ClosestMatch(const PLAYERBASEINFO& player, double& score) {
    long best = -1;
    score = 0;
    for (long i = 0; i < NumberOfMasters(); ++i) {
        // A deleted master keeps its index, so it has to be passed over here.
        if (GetMasterTag(i) == MasterDeleted) continue;
        double likeness = MemberCompare(player, *static_cast<PLAYERBASEINFO*>(GetMasterMember(i)));
        // The first of several equal masters wins, and a likeness of 0 is no match: if none is
        // higher, the answer is -1 with score 0.
        if (likeness <= score) continue;
        best = i;
        score = likeness;
    }
    return best;
}

// ClosestMatch gives the best master however weak; this one also asks for a score that
// IsCloseMatch accepts.
long MasterPlayerList::LookForCloseMatch(const PLAYERBASEINFO& player) {
    double score = 0;
    long best = ClosestMatch(player, score);
    return IsCloseMatch(score) ? best : -1;
}

LOGICAL MasterPlayerList::MatchKey(void* member, std::string& key) {
    const char* name = static_cast<PLAYERBASEINFO*>(member)->name;
    // The key is the name alone, since MembersMatch needs equal names in every case: members that
    // match share a key. The length is bounded because a name may fill its field without a
    // terminator.
    key.assign(name, strnlen(name, sizeof PLAYERBASEINFO::name));
    return TRUE;
}

// Reads a row's whole record into a raw image and converts it; GetItemData and GetMasterMember
// give just the part kept in memory. FALSE comes back for a row out of range or a record that
// cannot be read.
LOGICAL MasterPlayerList::RowRecord(long row, PLAYERFILEINFO* record) {
    if (row < 0 || row >= Count()) return FALSE;
    RECORDIMAGE image[MasterRecordSize];
    if (!GetRecordFromList(row, image)) return FALSE;
    CnvPlayerFileRecord(image, record);
    return TRUE;
}

void MasterPlayerList::AbbreviateRecord(void* record) {
    // The file keeps its bytes; what is listed, sorted and matched has every text ended.
    PLAYERBASEINFO read;
    // Converted into a separate record and copied back, as source and target are the same memory.
    CnvPlayerBaseRecord(static_cast<RECORDIMAGE*>(record), &read);
    std::memcpy(record, &read, sizeof read);
}

// ---------------------------------------------------------------- layout and the grid

void MasterPlayerList::ResetLayout(const long* newLayout, LOGICAL refresh) {
    // A layout is its field codes, then -1, then three words, of which the first and third are the
    // sort keys: five fields put -1 at index 5 and the keys at 6 and 8. Fields beyond LayoutFields
    // are dropped.
    fieldCount = std::min<long>(StyleFieldsCount(newLayout), LayoutFields);
    // The old layout is wiped before the new one is copied, so newLayout must not point at layout
    // itself.
    std::fill(layout, layout + LayoutWords, 0);
    std::copy(newLayout, newLayout + fieldCount, layout);
    layout[fieldCount] = -1;
    // Counted afresh, without the limit, because the three words stand behind the end of the given
    // layout, not of the shortened one.
    long n = StyleFieldsCount(newLayout);
    for (long s = 0; s < 3; ++s)
        layout[fieldCount + 1 + s] = newLayout[n + 1 + s];
    // A width of 0 means not yet measured; HBorder measures it when it is next asked for.
    std::fill(std::begin(columnWidths), std::end(columnWidths), 0.0);
    primarySort = MasterSortKey(layout[fieldCount + 1]);
    secondarySort = MasterSortKey(layout[fieldCount + 3]);
    if (!refresh) return;
    Rebuild();
    if (ScrollView()) InvalidateAll();
}

LOGICAL MasterPlayerList::DoChangeLayout() {
    long edited[LayoutWords];
    // The dialog edits a copy, so cancelling leaves the layout in use.
    std::copy(layout, layout + LayoutWords, edited);
    InfoLayoutDialogClass dialog(edited, MasterStyleWork, "Master Window Layout");
    if (!dialog.Process()) return FALSE;
    HandleNewFormat(edited, dialog.MakeStandard());
    return TRUE;
}

void MasterPlayerList::HandleNewFormat(const long* newLayout, LOGICAL makeStandard) {
    if (!makeStandard) {
        ResetLayout(newLayout, TRUE);
        return;
    }
    long n = StyleFieldsCount(newLayout);
    std::fill(MLStandardLayout, MLStandardLayout + LayoutWords, 0);
    std::copy(newLayout, newLayout + n + 4, MLStandardLayout);
    // Master windows take the new standard in DoSpecialFunction when the message arrives; without
    // an application to send it, this window resets itself.
    if (theAppl)
        theAppl->SendSpecialMessage(NoticeMasterStandardLayout, nullptr);
    else
        ResetLayout(MLStandardLayout, TRUE);
}

void MasterPlayerList::GetDimensions(long& rows, long& cols) {
    rows = Count();
    cols = fieldCount;
}

void MasterPlayerList::CellOf(long row, long col, char* text, double& number, JSTATE& j, TEXPORTFIELD& kind) {
    // The outputs are set before the tests, so an unreadable row or a column out of range shows an
    // empty, left-justified cell.
    text[0] = 0;
    number = 0;
    j = JustifyLeft;
    kind = ExportText;
    PLAYERFILEINFO record;
    if (col < 0 || col >= fieldCount || !RowRecord(row, &record)) return;
    PlayerFieldSpecifics(layout[col], row, text, number, j, kind, &record);
}

CONTENTFLAG MasterPlayerList::Content(long row, long col, char* text, CELLFORMAT& f) {
    f.spanEnd = SpanOwnColumn;
    f.selected = IsSelected(row);
    double number = 0;
    JSTATE j = JustifyLeft;
    TEXPORTFIELD kind = ExportText;
    CellOf(row, col, text, number, j, kind);
    f.justification = j;
    return CellData;
}

double MasterPlayerList::HBorder(long col, char* text, JSTATE& j) {
    j = JustifyCentre;
    if (col < 0 || col >= fieldCount) return 0.0;
    long width = 0;
    char letter = 0;
    char header[32];
    PlayerFieldInfo(layout[col], 0, header, width, letter);
    CopyBounded(text, TableTextSize, header);
    // Measured once the line height is known, as the wider of the field and its heading, and then
    // kept until the layout is reset.
    if (columnWidths[col] == 0 && LineHeight() > 0)
        columnWidths[col] = std::max(ComputeFieldWidth(width, letter),
                                     ComputeFieldWidth(static_cast<long>(std::strlen(header)), 'n'));
    return columnWidths[col];
}

double MasterPlayerList::HColumnWidth(long col) {
    if (col < 0 || col >= fieldCount) return 0.0;
    if (columnWidths[col] == 0 && LineHeight() > 0) {
        char text[TableTextSize];
        JSTATE j;
        HBorder(col, text, j);
    }
    return columnWidths[col];
}

void MasterPlayerList::FormIndex() {
    // The window is passed twice, as the store of masters and as the list of rows; the two differ
    // when another list of masters is sorted.
    SortMasterRows(*this, *this, primarySort, secondarySort);
}

void MasterPlayerList::Rebuild() {
    UpdateInfo();
}

void MasterPlayerList::ResetAfterUpdate() {
    if (!ScrollView()) return;
    ResetScrollBars();
    InvalidateAll();
    CorrectFocus();
}

long MasterPlayerList::NavigatorKeystroke(long key, unsigned long held) {
    // Halving finds a name or a team code only in rows sorted by it.
    if (primarySort != SortByName && primarySort != SortByTeam) return 2;
    if (!IsTypingKey(key, held)) return 2;
    long upper = key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
    return NavigatorAddKey(upper) ? 0 : 1;
}

long MasterPlayerList::SearchRows(const char* text) {
    return SearchMasterRows(*this, *this, primarySort, text);
}

// The row found is chosen alone, so that the commands act on the row shown framed.
long MasterPlayerList::NavigatorSearch() {
    const char* buffered = NavigatorText();
    // Without rows or typed text there is nothing to look for, and the focus stays.
    if (Count() == 0 || !buffered[0]) return FocusRow();
    long row = SearchRows(buffered);
    ShowFoundRow(row, FocusColumn());
    return row;
}

// ---------------------------------------------------------------- find

void MasterPlayerList::DoFind() {
    FINDANSWER& last = LastAnswers().masterFind;
    InfoFindDialogClass dialog("Name", last.choice, last.text.c_str());
    if (!dialog.Process()) return;
    // Stored before the search, because LocateString reads the answer from LastAnswers and not
    // from the dialog.
    last = FINDANSWER{dialog.SearchText(), dialog.FieldChoice()};
    foundRow = LocateString(0);
    if (foundRow < 0) ShowAlert(NotFoundText);
    SetMenusChanged(TRUE);
}

void MasterPlayerList::DoFindNext() {
    // Goes on behind the last hit without wrapping round. When nothing more is found, foundRow
    // becomes -1 and CanFindNext turns the command off.
    foundRow = LocateString(foundRow + 1);
    SetMenusChanged(TRUE);
}

LOGICAL MasterPlayerList::CanFindNext() const {
    return foundRow >= 0 ? TRUE : FALSE;
}

long MasterPlayerList::LocateString(long from) {
    const FINDANSWER& last = LastAnswers().masterFind;
    if (last.text.empty() || last.choice != 0) return -1;
    std::string wanted = last.text;
    for (char& c : wanted)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (long row = std::max(from, 0L); row < Count(); ++row) {
        char name[sizeof PLAYERBASEINFO::name + 1] = "";
        static_cast<PLAYERBASEINFO*>(GetItemData(row))->GetName(name);
        for (char* c = name; *c; ++c)
            *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
        // A match anywhere in the name counts, whatever its case: "mit" finds "Smith".
        if (!std::strstr(name, wanted.c_str())) continue;
        ShowFoundRow(row, 0);
        return row;
    }
    return -1;
}

// ---------------------------------------------------------------- commands

void MasterPlayerList::FinalPrep() {
    GenericPlayerList::FinalPrep();
    // The rows of a file opened or made before the window was shown are built: the view
    // is fitted to them, for sorting a large file again would take a while for nothing.
    if (OwnFile())
        ResetAfterUpdate();
    else
        rebuildPending = TRUE;
}

void MasterPlayerList::OnActivation() {
    // Set before the base class runs, so that whatever activation sets off finds this window as
    // the current one.
    CurrentMasterList = this;
    GenericPlayerList::OnActivation();
}

void MasterPlayerList::NotifyOfSelectionStatus() {
    GenericPlayerList::NotifyOfSelectionStatus();
    SetMenusChanged(TRUE);
}

void MasterPlayerList::AdjustStandardMenus() {
    ESelectDocument::AdjustStandardMenus();
    SetMenuItemEnabled(CmdPaste, CanPaste());
    SetMenuItemTitle(CmdExport, "Export...");
    for (long code : {CmdProperties, CmdPrint, CmdSaveAs, CmdSave, CmdExport, CmdChangeLayout, CmdFind})
        SetMenuItemEnabled(code, TRUE);
    SetMenuItemEnabled(CmdFindNext, CanFindNext());
    SetMenuItemEnabled(CmdReplace, FALSE);
}

void MasterPlayerList::AdjustSpecialMenus() {
    CurrentMasterList = this;
    EDocument::AdjustSpecialMenus();
    LOGICAL any = SelectionCount() > 0 ? TRUE : FALSE;
    SECTION section{};
    LOGICAL sectionChosen = CurrentTourney && CurrentTourney->SelectedSection(&section) ? TRUE : FALSE;
    PairingsAppl::Offer(CmdCommonEdit, any);
    PairingsAppl::Offer(CmdChangeCase, any);
    PairingsAppl::Offer(CmdFind, TRUE);
    PairingsAppl::Offer(CmdFindNext, FALSE);
    PairingsAppl::Offer(CmdReplace, FALSE);
    for (long code : {CmdUpdateFromSupplement, CmdScanForIDs, CmdUpdateFromWebSite, CmdAddMasterPlayer,
                      CmdGenerateIDs, CmdImportSwisSysClub, CmdImportMasterRecords})
        PairingsAppl::Offer(code, TRUE);
    PairingsAppl::Offer(CmdAddToSection, sectionChosen);
    PairingsAppl::Offer(CmdUpdateMasterRatings, CurrentTourney ? TRUE : FALSE);
    PairingsAppl::Offer(CmdUpdateGrades, any);
    SetMenuItemTitle(CmdSave, "Save Master File");
    SetMenuItemTitle(CmdSaveAs, "Save Master File As...");
    if (!sectionChosen) return;
    char abbreviation[sizeof section.abbrev + 1];
    SetMenuItemTitle(CmdAddToSection, (std::string("Add to ") + section.GetAbbrev(abbreviation)).c_str());
}

void MasterPlayerList::DoSpecialFunction(long code, void* data) {
    GenericPlayerList::DoSpecialFunction(code, data);
    switch (code) {
    case NoticeIdle:
        if (!rebuildPending) return;
        // Cleared before the work, so that an idle notice arriving meanwhile does not start a
        // second rebuild. FinalPrep and ImportData set it.
        rebuildPending = FALSE;
        Rebuild();
        return;
    case NoticeMasterStandardLayout:
        ResetLayout(MLStandardLayout, TRUE);
        return;
    case NoticePlayer: {
        // A master record changed: its row is drawn again.
        auto* notice = static_cast<TOURNEYNOTICE*>(data);
        // A notice with a tournament carries a player of that tournament, whose number could equal
        // a master index by chance.
        if (!notice || notice->tournament || !ScrollView()) return;
        for (long row = 0; row < Count(); ++row)
            if (GetItemInfo(row) == notice->value) InvalidateAll();
        return;
    }
    default:
        return;
    }
}

LOGICAL MasterPlayerList::ToolbarSpecs(const TOOLBARITEM** table, const char** name) {
    *table = MasterTools;
    *name = "ZLVMasterPlayerDoc";
    return TRUE;
}

LOGICAL MasterPlayerList::DoToolBar(long code) {
    switch (code) {
    case 1:
        DoSelectAll();
        break;
    case 2:
        DoPrint();
        break;
    case 3:
    case 4: {
        // Changed in a copy, because ResetLayout wipes layout before it reads the new one.
        long sorted[LayoutWords];
        std::copy(layout, layout + LayoutWords, sorted);
        AlterSortType(sorted, code == 3 ? SortByName : SortByTeam);
        ResetLayout(sorted, TRUE);
        break;
    }
    case 5:
        DoChangeLayout();
        break;
    default:
        break;
    }
    return TRUE;
}

EPopupMenu* MasterPlayerList::DoContextualMenu(EPOINT) {
    auto* menu = new EPopupMenu;
    LOGICAL any = SelectionCount() > 0 ? TRUE : FALSE;
    for (const CONTEXTITEM& item : ContextItems) {
        LOGICAL on = (!item.needsSelection || any) && PairingsAppl::CommandBuilt(item.code) ? TRUE : FALSE;
        menu->AddItem(item.text, item.code, on);
    }
    return menu;
}

LOGICAL MasterPlayerList::HelpIDs(long& id, const char*& anchor) {
    id = 100;
    anchor = "masterplayerwindows";
    return TRUE;
}

// ---------------------------------------------------------------- the edit menu

LOGICAL MasterPlayerList::CopyMembers(LOGICAL cutting) {
    std::string why;
    LOGICAL whole;
    {
        WorkingScope busy("Copying");
        whole = CopyToScrap(why);
    }
    // Told once the busy state is over, so that no progress window stands over the alert.
    if (!whole) {
        ShowScrapFailure(why, cutting);
        return FALSE;
    }
    // Reached only with a complete scrap, so a failed copy does not go on to the clipboard.
    DoCopyToClip();
    return TRUE;
}

void MasterPlayerList::DoCopy() {
    CopyMembers(FALSE);
}

// Members leave the list only when the scrap holds them all.
void MasterPlayerList::DoCut() {
    if (CopyMembers(TRUE)) DoClear();
}

void MasterPlayerList::DoClear() {
    EMasterFileDocument::DoClear();
    SetMenusChanged(TRUE);
}

void MasterPlayerList::DoPaste() {
    EMasterFileDocument::DoPaste();
    SetMenusChanged(TRUE);
}

// ---------------------------------------------------------------- printing and export

void MasterPlayerList::GetPrintTitle(char* out) {
    char windowTitle[WindowTitleSize];
    GetTitle(windowTitle);
    CopyBounded(out, ExportTextSize, (std::string("Master File ") + windowTitle).c_str());
}

void MasterPlayerList::GetPrintMessage(char* out) {
    CopyBounded(out, ExportTextSize, "Master List");
}

LOGICAL MasterPlayerList::GetPrinterText(long row, long col, char* text, CELLFORMAT& f) {
    if (col >= fieldCount) return FALSE;
    // Called for the width it sets in f; the heading it writes to text is replaced by the cell
    // below.
    ExportColumnHeader(col, text, f);
    char cell[TableTextSize];
    Content(row, col, cell, f);
    CopyBounded(text, ExportTextSize, cell);
    return TRUE;
}

long MasterPlayerList::ExportCountFields(LOGICAL) {
    return fieldCount;
}

void MasterPlayerList::ExportColumnHeader(long col, char* text, CELLFORMAT& f) {
    long width = 0;
    char letter = 0;
    char header[32];
    // The column is brought into range: column 9 of a list with 5 reads the last one, and with no
    // columns index 0 is read rather than -1.
    PlayerFieldInfo(layout[std::clamp(col, 0L, std::max(fieldCount - 1, 0L))], 0, header, width, letter);
    CopyBounded(text, ExportTextSize, header);
    f.width = width;
    f.widthChar = letter;
}

void MasterPlayerList::ExportCellContents(long row, long col, char* text, double& number, TEXPORTFIELD& kind,
                                          CELLFORMAT& f) {
    char header[ExportTextSize];
    ExportColumnHeader(col, header, f);
    char cell[PlayerCellSize];
    JSTATE j = JustifyLeft;
    // CellOf is used rather than Content because the export also needs the number and the kind of
    // field.
    CellOf(row, col, cell, number, j, kind);
    f.justification = j;
    CopyBounded(text, ExportTextSize, cell);
}

LOGICAL MasterPlayerList::DoExport() {
    WorkingScope busy("Exporting");
    return Export("Export Master List");
}

// ---------------------------------------------------------------- drags

LOGICAL MasterPlayerList::CanAcceptDropFrom(long kind, void* sourceView) {
    if (kind == DropPlayer) return TRUE;
    // Records dragged within one window are refused: they are already in its file.
    return kind == DropMasterRecord && sourceView != ScrollView() ? TRUE : FALSE;
}

LOGICAL MasterPlayerList::TakeDropMessageInit(long kind) {
    namelessDrops = 0;
    // One operation spans the whole drop, from here until TakeDropMessageDone closes it, so that
    // all members dropped together are undone together.
    if (kind == DropMasterRecord || kind == DropPlayer || kind == DropTeamMember)
        dropOperation.emplace(*this, "Additions");
    return TRUE;
}

LOGICAL MasterPlayerList::TakeDropMessage(long kind, EPOINT, void* payload) {
    PLAYERFILEINFO record{};
    if (kind == DropMasterRecord) {
        std::memcpy(&record, payload, sizeof record);
    } else if (kind == DropPlayer || kind == DropTeamMember) {
        // A tournament player brings its identity; the address stays empty.
        if (!ReadDroppedBase(payload, &record.base)) return TRUE;
    } else {
        return TRUE;
    }
    // A member that cannot be stored is counted and the drop goes on; the alert comes once at the
    // end.
    if (PutMasterRecord(-1, &record) < 0) ++namelessDrops;
    return TRUE;
}

LOGICAL MasterPlayerList::TakeDropMessageDone(long, void*) {
    // The operation is closed before the list is rebuilt and before an alert can wait for an
    // answer.
    dropOperation.reset();
    Rebuild();
    if (namelessDrops > 0) {
        std::string text = namelessDrops == 1
                               ? std::string("1 player has no name and was")
                               : std::to_string(namelessDrops) + " players have no name and were";
        ShowAlert((text + " not added to the master file").c_str());
    }
    return TRUE;
}

LOGICAL MasterPlayerList::GetDropMessageInit(long& kind, void*& data) {
    dragRow = 0;
    kind = DropMasterRecord;
    data = &dragRow;
    return TRUE;
}

LOGICAL MasterPlayerList::GetDropMessage(long& kind, void*& data, void*& item) {
    kind = DropMasterRecord;
    data = &dragRow;
    item = &dragRecord;
    for (; dragRow < Count(); ++dragRow) {
        if (!IsSelected(dragRow)) continue;
        // The row is stepped past before returning, so the next call goes on behind it. dragRecord
        // is reused, so the receiver must take its contents before asking for another; an
        // unreadable record ends the drag.
        if (!RowRecord(dragRow++, &dragRecord)) return FALSE;
        return TRUE;
    }
    return FALSE;
}

void SortMasterRows(MasterPlayerList& master, EList& rows, long primary, long secondary) {
    long n = rows.Count();
    if (n < 2) return;
    // The kept records are in memory: sorting reads no file. The order is total, so the
    // library's sort gives the rows the list's own sort would, in a fraction of its time.
    primary = MasterSortKey(primary);
    secondary = MasterSortKey(secondary);
    SortProgress progress(n);
    auto before = [&](long a, long b) {
        progress.Compared();
        return MasterOrder(master, primary, secondary, a, b) < 0;
    };
    std::vector<long> sorted(static_cast<size_t>(n));
    if (primary == SortByName) {
        std::vector<NAMEDMASTER> named(static_cast<size_t>(n));
        for (long row = 0; row < n; ++row) {
            long index = rows.GetItemInfo(row);
            named[static_cast<size_t>(row)] = {
                NameOrderPrefix(static_cast<PLAYERBASEINFO*>(master.GetMasterMember(index))->name), index};
        }
        std::sort(named.begin(), named.end(), [&](const NAMEDMASTER& a, const NAMEDMASTER& b) {
            // Masters with equal prefixes go through the full order. NameOrderPrefix must order
            // names as SortByName does, or the two tests would contradict each other and std::sort
            // would have no valid order.
            if (a.prefix == b.prefix) return before(a.master, b.master);
            progress.Compared();
            return a.prefix < b.prefix;
        });
        for (long row = 0; row < n; ++row)
            sorted[static_cast<size_t>(row)] = named[static_cast<size_t>(row)].master;
    } else {
        for (long row = 0; row < n; ++row)
            sorted[static_cast<size_t>(row)] = rows.GetItemInfo(row);
        std::sort(sorted.begin(), sorted.end(), before);
    }
    // The rows were just built, or the caller chooses among them afresh: none stays chosen.
    rows.SelectAll(FALSE);
    for (long row = 0; row < n; ++row)
        rows.SetItemInfo(row, sorted[static_cast<size_t>(row)]);
}

// Halves the rows down to the first whose opening letters are not below the text, ignoring case.
// Take rows ADAMS, BAKER, BROWN, CLARK and the text BR: BROWN at 2 is not below it, so high
// becomes 2; BAKER at 1 is, so low becomes 2, the answer. The rows must already be sorted by the
// key that primary names.
long SearchMasterRows(MasterPlayerList& master, EList& rows, long primary, const char* text) {
    size_t n = std::strlen(text);
    long low = 0, high = rows.Count();
    while (low < high) {
        long middle = low + (high - low) / 2;
        auto* base = static_cast<PLAYERBASEINFO*>(master.GetMasterMember(rows.GetItemInfo(middle)));
        char key[PlayerCellSize] = "";
        if (primary == SortByTeam)
            base->GetTeam(key);
        else
            base->GetName(key);
        if (strncasecmp(key, text, n) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    // A text behind all rows leads to the last one; an empty list gives 0, so the caller has to
    // check Count first.
    return std::max(std::min(low, rows.Count() - 1), 0L);
}

LOGICAL MakeMasterList(const std::function<LOGICAL(MasterPlayerList&)>& start) {
    return MakeRecordFileWindow(CurrentMasterList, start);
}

// ---------------------------------------------------------------- local IDs

void ProposeLocalIDs(MasterPlayerList& window, char& prefix, long& next) {
    // Looks at all masters without passing over deleted ones, so their numbers count too. A0000012
    // followed by B0000040 gives prefix B and next 41; with no local ID the prefix stays 0 and
    // next is 1.
    prefix = 0;
    long highest = 0;
    for (long i = 0; i < window.NumberOfMasters(); ++i) {
        const char* id = static_cast<PLAYERBASEINFO*>(window.GetMasterMember(i))->memberId;
        if (!std::isalpha(static_cast<unsigned char>(id[0]))) continue;
        prefix = static_cast<char>(std::toupper(static_cast<unsigned char>(id[0])));
        long number = 0;
        // Digits count up to the first other character, so A12X is read as 12.
        for (size_t k = 1;
             k < sizeof PLAYERBASEINFO::memberId && std::isdigit(static_cast<unsigned char>(id[k])); ++k)
            number = number * 10 + (id[k] - '0');
        highest = std::max(highest, number);
    }
    next = highest + 1;
}

void MasterPlayerList::GenerateIDs() {
    char prefix = 0;
    long next = 0;
    ProposeLocalIDs(*this, prefix, next);
    // Counted beforehand so that the dialog can refuse a first number that leaves too few for all
    // blanks.
    long blanks = 0;
    for (long row = 0; row < Count(); ++row)
        if (static_cast<PLAYERBASEINFO*>(GetItemData(row))->IDIsEmpty()) ++blanks;
    IDGenerateDialogClass dialog(prefix, next, blanks);
    if (!dialog.Process()) return;
    prefix = dialog.Prefix();
    next = dialog.Next();
    std::string first, last;
    long given = 0;
    {
        UndoOperation generation(*this, "ID Generation");
        // Numbers follow the rows in their present sort. The list is not rebuilt while IDs are
        // given, which could move rows under the loop; afterwards it is just redrawn.
        for (long row = 0; row < Count(); ++row) {
            PLAYERFILEINFO record;
            if (!RowRecord(row, &record) || !record.base.IDIsEmpty()) continue;
            char id[32];
            // Prefix A and number 42 make A0000042; the number advances only for members that get
            // one.
            std::snprintf(id, sizeof id, "%c%07ld", prefix, next++);
            record.base.SetID(id);
            // Stored under the master's index, not the row number, which depends on the sort.
            PutMasterRecord(GetItemInfo(row), &record);
            last = record.base.memberId;
            if (given++ == 0) first = last;
        }
    }
    if (ScrollView()) InvalidateAll();
    SetMenusChanged(TRUE);
    std::string done = CountText(given, "player") + " given a local ID";
    if (given == 1) done += ": " + first;
    if (given > 1) done += ": " + first + " to " + last;
    done += ".";
    ShowAlert(done.c_str());
}

void MasterPlayerList::AddAPlayer() {
    PLAYERFILEINFO record{};
    InitializeMasterRecord(&record);
    PlayerDialogClass dialog(AddMasterRecord, &record, FALSE);
    {
        UndoOperation adding(*this, "Add Players");
        // The dialog works on this one record and is shown again after each player until it is
        // cancelled, all within one operation. The list is rebuilt once, after the last.
        while (dialog.Process()) {
            PutMasterRecord(-1, &record);
            InitializeMasterAddress(&record);
            SetMenusChanged(TRUE);
        }
    }
    Rebuild();
}

void MasterPlayerList::DoDoubleClick(long row, long) {
    NavigatorClear();
    // A double-click outside the rows adds players instead.
    if (row < 0 || row >= Count()) {
        AddAPlayer();
        return;
    }
    PLAYERFILEINFO record;
    if (!RowRecord(row, &record)) return;
    if (!GetPlayerInfo(&record, EditMasterRecord, TRUE)) return;
    {
        UndoOperation edit(*this, "Edit");
        PutMasterRecord(GetItemInfo(row), &record);
    }
    // The list is redrawn here, not sorted again.
    if (ScrollView()) InvalidateAll();
    SetMenusChanged(TRUE);
}

void MasterPlayerList::AddPlayersToSection() {
    SECTION section{};
    if (SelectionCount() == 0 || !CurrentTourney || !CurrentTourney->SelectedSection(&section)) return;
    Tournament& t = *CurrentTourney;
    // The operation belongs to the tournament, since that is what changes; the master file is
    // merely read.
    UndoOperation adding(t, "Add Players");
    for (long row = 0; row < Count(); ++row) {
        PLAYERFILEINFO member;
        if (!IsSelected(row) || !RowRecord(row, &member)) continue;
        INDIVIDUAL player{};
        // The base part is all a tournament player takes over; a member's address stays behind in
        // the master file.
        player.base = member.base;
        player.section = section.id;
        player.feeNotPaid = 0;
        t.AddAPlayer(&player, TRUE);
    }
}

namespace {
constexpr long PrefixItem = 4;
constexpr long NumberItem = 6;
} // namespace

IDGenerateDialogClass::IDGenerateDialogClass(char first, long number, long blanks)
    : EDialog("GenerateIDDialog", 6), prefix(first), next(number), needed(blanks) {}

void IDGenerateDialogClass::Initialize() {
    // With prefix 0 this is an empty text, and the focus goes to the prefix for the user to type
    // one; otherwise the proposed number is selected whole, ready to be typed over.
    char text[2] = {prefix, 0};
    SetText(PrefixItem, text);
    SetTextFormatted(NumberItem, "%ld", next);
    if (!prefix) {
        SetFocus(PrefixItem);
        return;
    }
    SetFocus(NumberItem);
    SelectItemText(NumberItem, 0, 32767);
}

LOGICAL IDGenerateDialogClass::Verify() {
    double value = 0;
    // Every ID made has seven digits: an eighth would be cut off and repeat the IDs.
    if (FieldValue(NumberItem, &value, 0, static_cast<double>(LocalIDLimit), TRUE) != 0) return FALSE;
    // The last ID made is the first number plus the count less one: starting at 101 with 5 blanks
    // ends at 105. With no blanks the test passes.
    if (static_cast<long>(value) + needed - 1 > LocalIDLimit) {
        ShowAlert(LocalIDsTooHighText);
        SetFocus(NumberItem);
        SelectItemText(NumberItem, 0, 32767);
        return FALSE;
    }
    std::string typed = ItemText(PrefixItem);
    if (typed.empty()) {
        ShowAlert("Need to choose prefix");
        SetFocus(PrefixItem);
        return FALSE;
    }
    // Just the first character is tested and later used; anything typed behind it is ignored.
    if (!std::isalpha(static_cast<unsigned char>(typed[0]))) {
        ShowAlert("Prefix needs to be alphabetic character");
        SetFocus(PrefixItem);
        SelectItemText(PrefixItem, 0, 32767);
        return FALSE;
    }
    return TRUE;
}

void IDGenerateDialogClass::OnAcceptance() {
    double value = 0;
    // The number is read again without a test, and the prefix indexed directly, because Verify has
    // already refused a bad number and an empty prefix.
    FieldValue(NumberItem, &value, 0, static_cast<double>(LocalIDLimit), TRUE);
    next = static_cast<long>(value);
    prefix = ItemText(PrefixItem)[0];
}

long IDGenerateDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 2210;
    anchor = "howtomanageamasterfile#idgeneration";
    return 1;
}
