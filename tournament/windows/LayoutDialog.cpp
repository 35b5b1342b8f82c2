// The layout dialog, its lists, the style-naming dialog and the descriptions of what
// each window kind offers.
#include "windows/LayoutDialog.h"

#include "model/PlayerFields.h"
#include "base/Services.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Edits the layout of a list window, a flat run of longs: the field ids, -1, then the first sort,
// the show filter and the second sort. The tables name the codes and say which of them a window
// kind offers, and a STYLEWORK ties them to the kind's stored styles. InfoLayoutDialogClass fills
// its list boxes from such a run, lets the buttons change those lists, and writes them back to the
// caller's layout on acceptance. WindowStyleDefineClass stores a run under a name among the same
// styles that the dialog lists and applies.
const char* const PlayerFieldNames[] = {
    "Name",         "ID",         "Expiration", "State",     "Prize Group",  "Team",        "Rating",
    "Local Rating", "Number",     "Status",     "Payment",   "Points",       "Section",     "Rounds",
    "Local Sigma",  "Club",       "Type (Sex)", "Special",   "Color Needs",  "Standing",    "Address 1",
    "Address 2",    "City/State", "Phone",      "Birthdate", "Post Rate",    "Perf Rate",   "Tie Brk 1",
    "Tie Brk 2",    "Tie Brk 3",  "Tie Brk 4",  "Title",     "Board Points", "Pair Number", "City",
    "Zip",          "Pre Rate",   "Board",      "Opponent"};
// Names are looked up by field code, so a field added without its name stops the build here
// instead of letting a look-up run past the table.
static_assert(std::size(PlayerFieldNames) == PlayerFieldCount);

const char* const PlayerSortNames[] = {"By Name",        "By Team",      "By Pairing",      "By Points",
                                       "By Group/Grade", "By Rating",    "By Local/Rating", "By Special Code",
                                       "By Standings",   "By Section",   "By ID",           "By State",
                                       "By Type(Sex)",   "By Title",     "By Expiration",   "By Local Sigma",
                                       "By Club",        "By Local Only"};
const char* const PlayerShowNames[] = {"All",      "Active",  "Inactive", "Non-Member",
                                       "Not Paid", "Problem", "Special"};

namespace {

const char* const TeamFieldNames[] = {"Code",  "Name",   "City/State", "Contact", "Address1", "Address2",
                                      "Phone", "e-mail", "Tag 1",      "Tag 2",   "Tag 3",    "Class"};
const char* const TeamSortNames[] = {"Code", "Tag 1", "Tag 2", "Tag 3", "Class", "Name", "City/State"};
const char* const TeamShowNames[] = {"All", "Tag 1", "Tag 2", "Tag 3"};

// The values are codes into PlayerFieldNames in the order the dialog lists them: 8, 0, 1 shows
// Number, Name, ID. The closing -1 is needed, as OfferCount and Offered scan until they meet it.
constexpr long PlayerFieldOffer[] = {8,  0,  1,  2,  3,  4,  5,  33, 6,  19, 7,  14, 11, 13, 9,  10, 12,
                                     15, 16, 17, 37, 38, 18, 36, 25, 26, 27, 28, 29, 30, 31, 32, -1};
// Sort and show offers have no closing -1; their lengths stand in the STYLEWORK below (18 here)
// and must change with them.
constexpr long PlayerSortOffer[] = {0, 1, 4, 2, 3, 8, 9, 5, 6, 17, 7, 10, 11, 12, 13, 14, 15, 16};
// Row i must offer code i, because ReadCurrentSettings stores the chosen row of the show list
// itself and not the code behind it.
constexpr long PlayerShowOffer[] = {0, 1, 2, 3, 4, 5, 6};
constexpr long MasterFieldOffer[] = {0,  1,  2,  3,  4,  5,  6,  7,  14, 15, 16,
                                     17, 20, 21, 22, 34, 35, 23, 24, 31, -1};
constexpr long MasterSortOffer[] = {0, 1, 4, 5, 6, 17, 7, 10, 11, 12, 13, 14, 15, 16};
constexpr long TeamFieldOffer[] = {0, 1, 2, 3, 4, 5, 6, 7, 11, 8, 9, 10, -1};
constexpr long TeamSortOffer[] = {0, 5, 6, 1, 2, 3, 4};
constexpr long TeamShowOffer[] = {0, 1, 2, 3};

enum : long {
    StylesList = 4,
    DefineButton = 5,
    FirstSortList = 7,
    SecondSortList = 9,
    ShowLabel = 10,
    ShowList = 11,
    AvailableList = 13,
    LayoutList = 15,
    AddButton = 16,
    RemoveButton = 17,
    UpButton = 18,
    DownButton = 19,
    StandardBox = 20,
};
enum : long { StyleNameField = 3, StyleNamesList = 4 };

constexpr const char* RoundsLastText = "Moving Rounds field to end";
constexpr const char* StyleNameText = "Please provide name for style";
constexpr const char* StyleQuoteText = "A style name cannot hold a double quote";
constexpr const char* ReplaceStyleText = "Replace existing style?";
constexpr long StyleNameChars = 16;
constexpr long RoundsField = PlayerFieldRoundShort;

long OfferCount(const long* values) {
    long n = 0;
    while (values[n] != -1)
        ++n;
    return n;
}

LOGICAL Offered(const long* values, long field) {
    for (long i = 0; values[i] != -1; ++i)
        if (values[i] == field) return TRUE;
    return FALSE;
}

} // namespace

const STYLEWORK PlayerStyleWork{PlayerFieldOffer,
                                PlayerSortOffer,
                                PlayerShowOffer,
                                PlayerFieldNames,
                                PlayerSortNames,
                                PlayerShowNames,
                                18,
                                7,
                                &PlayerStyles};
// Master windows have no show filter, so the dialog hides that list. They share PlayerStyles with
// the player windows, so a stored style may hold fields or sorts not offered here: SetFieldsFrom
// drops such fields, and InvertChoice falls back to the first sort.
const STYLEWORK MasterStyleWork{MasterFieldOffer, MasterSortOffer, nullptr, PlayerFieldNames,
                                PlayerSortNames,  nullptr,         14,      0,
                                &PlayerStyles};
const STYLEWORK TeamStyleWork{
    TeamFieldOffer, TeamSortOffer, TeamShowOffer, TeamFieldNames, TeamSortNames, TeamShowNames, 7, 4,
    &TeamStyles};

// ---------------------------------------------------------------- the lists

IndirectList::IndirectList(const char* const* n, const long* values, long count)
    : DialogSelectList(0, &rows), names(n) {
    for (long i = 0; i < count; ++i)
        rows.Push(values[i]);
    AddStop('n', 18, JustifyLeft);
}

IndirectList::~IndirectList() {
    // Members are destroyed before the base class, so the view must let go of rows while the list
    // still exists.
    DetachView();
}

LOGICAL IndirectList::GetTextLine(long value, char* text) {
    CopyBounded(text, ListLineSize, names[value]);
    return TRUE;
}

void IndirectList::ChooseRow(long position) {
    if (rows.Count() == 0) return;
    // A position out of range, such as one from an outdated code, falls back to the first row, so
    // a list with rows ends up with a choice.
    if (position < 0 || position >= rows.Count()) position = 0;
    BeginSelectionProcess();
    SetFocusItem(position, NoScrolling);
    rows.SetChoice(position);
    EndSelectionProcess();
    PutInView(position);
    Reinitialize();
}

long IndirectList::ChosenRow() {
    return rows.Selected() > 0 ? rows.FindFirstSelected() : -1;
}

StyleSelectList::StyleSelectList(WindowStyleStruct* s) : DialogSelectList(0, &rows), styles(s) {
    ResetAfterAddition();
    AddStop('n', 16, JustifyLeft);
}

StyleSelectList::~StyleSelectList() {
    DetachView();
}

LOGICAL StyleSelectList::GetTextLine(long index, char* text) {
    if (index < 0 || index >= static_cast<long>(styles->styles.size())) return FALSE;
    CopyBounded(text, ListLineSize, styles->styles[static_cast<size_t>(index)].name.c_str());
    return TRUE;
}

void StyleSelectList::ResetAfterAddition() {
    long n = static_cast<long>(styles->styles.size());
    rows.ResizeList(n, TRUE);
    for (long i = 0; i < n; ++i)
        rows.SetItemInfo(i, i);
    // The constructor calls this too, before the list has been set up in a dialog, so the redraw
    // depends on there being a view.
    if (ScrollView()) Reinitialize();
}

void StyleSelectList::GetFormat(long* layout, long i) {
    // An index out of range leaves the buffer as it was, so a caller must make sure that a style
    // is chosen before it uses the result.
    if (i < 0 || i >= static_cast<long>(styles->styles.size())) return;
    CopyStyleLayout(styles->styles[static_cast<size_t>(i)].layout, layout);
}

FieldsSelectList::FieldsSelectList(const char* const* n, const long* layout)
    : DialogSelectList(DragSelects | DragReportsDoubleClick, &fields), names(n) {
    if (layout) ResetInfo(layout, nullptr);
    AddStop('n', 18, JustifyLeft);
}

FieldsSelectList::~FieldsSelectList() {
    DetachView();
}

LOGICAL FieldsSelectList::GetTextLine(long field, char* text) {
    CopyBounded(text, ListLineSize, field >= 0 ? names[field] : "");
    return TRUE;
}

// Replaces the items without redrawing; the caller does that. Reading stops at -1 or after
// LayoutWords entries, so a run without its end mark cannot lead past the buffer.
void FieldsSelectList::ResetInfo(const long* layout, const long* allowed) {
    fields.ResizeList(0, FALSE);
    for (long i = 0; i < LayoutWords && layout[i] != -1; ++i)
        if (!allowed || Offered(allowed, layout[i])) fields.Push(layout[i]);
}

long FieldsSelectList::ReadSelections(long* layout) {
    // Fields beyond LayoutFields are left out. Three fields 0, 1, 6 give 0, 1, 6, -1 and the
    // answer 4, from which ReadCurrentSettings takes 1 to get the field count.
    long n = std::min(fields.Count(), static_cast<long>(LayoutFields));
    for (long i = 0; i < n; ++i)
        layout[i] = fields.GetItemInfo(i);
    layout[n] = -1;
    return n + 1;
}

// ---------------------------------------------------------------- naming a style

WindowStyleDefineClass::WindowStyleDefineClass(const long* l, WindowStyleStruct* s)
    : EDialog("PlayerStyleDefineDialog", 4), layout(l), styles(s), list(s) {}

void WindowStyleDefineClass::Initialize() {
    ListBoxSetup(StyleNamesList, &list);
    ListBoxInit(StyleNamesList);
    SetFocus(StyleNameField);
}

long WindowStyleDefineClass::Command(long tag, long, long) {
    // Choosing a stored style copies its name into the name field, a quick way to replace that
    // style; Verify still asks first.
    if (tag != StyleNamesList || list.List()->Selected() == 0) return 1;
    long index = list.List()->ReadChoiceInfo();
    if (index >= 0 && index < static_cast<long>(styles->styles.size()))
        SetText(StyleNameField, styles->styles[static_cast<size_t>(index)].name.c_str());
    return 1;
}

LOGICAL WindowStyleDefineClass::ReadName(std::string& name) {
    // A UTF-8 character takes up to four bytes, so 16 characters need at most 64 and the closing
    // null.
    char text[StyleNameChars * 4 + 1];
    GetText(StyleNameField, text, StyleNameChars * 4, TRUE);
    // At most 16 characters of the name.
    std::string typed = text;
    size_t at = 0;
    for (long chars = 0; at < typed.size(); ++at) {
        // Bytes of the form 10xxxxxx continue a character and are not counted. The loop stops at
        // the byte that starts the 17th character, so the cut never splits one: 15 plain letters,
        // a two-byte letter and an x keep 17 bytes and lose the x.
        bool starts = (static_cast<unsigned char>(typed[at]) & 0xC0) != 0x80;
        if (starts && chars++ == StyleNameChars) break;
    }
    typed.resize(at);
    size_t first = typed.find_first_not_of(' '), last = typed.find_last_not_of(' ');
    // Spaces are trimmed after the cut, and a name of spaces alone counts as empty.
    name = first == std::string::npos ? std::string() : typed.substr(first, last - first + 1);
    return !name.empty();
}

LOGICAL WindowStyleDefineClass::Verify() {
    std::string name;
    if (!ReadName(name)) {
        ShowAlert(StyleNameText);
        SetFocus(StyleNameField);
        SelectItemText(StyleNameField, 0, 32767);
        return FALSE;
    }
    // A quote would end the name early when the preference line is read back.
    if (name.find('"') != std::string::npos) {
        ShowAlert(StyleQuoteText);
        SetFocus(StyleNameField);
        SelectItemText(StyleNameField, 0, 32767);
        return FALSE;
    }
    for (const WindowStyleStruct::STYLE& style : styles->styles)
        if (style.name == name) return OKCancelBox(ReplaceStyleText);
    return TRUE;
}

void WindowStyleDefineClass::OnAcceptance() {
    std::string name;
    if (ReadName(name)) DefineStyle(*styles, name.c_str(), layout);
}

long WindowStyleDefineClass::HelpIDs(long& id, const char*& anchor) {
    id = 9999;
    anchor = nullptr;
    return 0;
}

// ---------------------------------------------------------------- the layout dialog

InfoLayoutDialogClass::InfoLayoutDialogClass(long* l, const STYLEWORK& k, const char* t)
    : EDialog("PlayerListDialog", 20), layout(l), kind(k), title(t ? t : ""), styles(k.styles),
      firstSort(k.sortNames, k.sortValues, k.sortCount), secondSort(k.sortNames, k.sortValues, k.sortCount),
      shows(k.showNames, k.showValues ? k.showValues : k.sortValues, k.showValues ? k.showCount : 0),
      available(k.fieldNames, k.fieldValues), chosen(k.fieldNames, nullptr) {
    fieldCount = OfferCount(k.fieldValues);
}

InfoLayoutDialogClass::~InfoLayoutDialogClass() = default;

// Turns a stored code into its row in an offer. In PlayerSortOffer code 4 is row 2; in
// MasterSortOffer code 2 is not offered and gives row 0, By Name.
long InfoLayoutDialogClass::InvertChoice(const long* values, long count, long value) {
    for (long i = 0; i < count; ++i)
        if (values[i] == value) return i;
    return 0;
}

void InfoLayoutDialogClass::Initialize() {
    if (!title.empty()) SetTitle(title.c_str());
    ListBoxSetup(StylesList, &styles);
    ListBoxInit(StylesList);
    ListBoxSetup(FirstSortList, &firstSort);
    ListBoxInit(FirstSortList);
    ListBoxSetup(SecondSortList, &secondSort);
    ListBoxInit(SecondSortList);
    if (kind.showValues) {
        ListBoxSetup(ShowList, &shows);
        ListBoxInit(ShowList);
    } else {
        MakeVisible(ShowLabel, FALSE);
        MakeVisible(ShowList, FALSE);
    }
    ListBoxSetup(AvailableList, &available);
    ListBoxInit(AvailableList);
    SetFieldsFrom(layout);
    ListBoxSetup(LayoutList, &chosen);
    ListBoxInit(LayoutList);
    // Comes after the lists are set up, since ChooseRow scrolls and redraws them.
    SetShowAndSortFrom(layout);
    ButtonSet(StandardBox, FALSE);
    // The styles list starts with nothing chosen, so that a click on any style applies it.
    styles.List()->SelectAll(FALSE);
    styles.Reinitialize();
    SetFocus(LayoutList);
}

void InfoLayoutDialogClass::SetShowAndSortFrom(const long* from) {
    // The settings follow the -1 that ends the fields. In 0, 1, 6, -1, 4, 0, 5 there are three
    // fields, so the first sort is at 4 (By Group/Grade), the show filter at 5 (All) and the
    // second sort at 6 (By Rating).
    long n = StyleFieldsCount(from);
    firstSort.ChooseRow(InvertChoice(kind.sortValues, kind.sortCount, from[n + 1]));
    secondSort.ChooseRow(InvertChoice(kind.sortValues, kind.sortCount, from[n + 3]));
    if (kind.showValues) shows.ChooseRow(InvertChoice(kind.showValues, kind.showCount, from[n + 2]));
}

void InfoLayoutDialogClass::SetFieldsFrom(const long* from) {
    chosen.ResetInfo(from, kind.fieldValues);
}

void InfoLayoutDialogClass::ReadCurrentSettings(long* out) {
    // Clears the words behind the settings, so that a shorter layout leaves nothing of a longer
    // one in the buffer.
    std::fill(out, out + LayoutWords, 0);
    long n = chosen.ReadSelections(out) - 1;
    long first = firstSort.ChosenRow(), second = secondSort.ChosenRow();
    // Sorts are stored by code, not by row, and a list without a choice gives the first sort
    // offered.
    out[n + 1] = kind.sortValues[first < 0 ? 0 : first];
    out[n + 2] = kind.showValues ? shows.ChosenRow() : -1;
    out[n + 3] = kind.sortValues[second < 0 ? 0 : second];
}

LOGICAL InfoLayoutDialogClass::MoveRoundsLast(long* scratch) {
    long n = StyleFieldsCount(scratch);
    long at = std::find(scratch, scratch + n, RoundsField) - scratch;
    // Without a Rounds field find answers n, so this one test covers a missing field, one already
    // last and an empty layout.
    if (at >= n - 1) return FALSE;
    ShowAlert(RoundsLastText);
    // Closes the gap and keeps the order of the others: 0, Rounds, 6, 7 becomes 0, 6, 7, Rounds.
    // The range ends before the -1, so the sorts and the filter stay in place.
    std::rotate(scratch + at, scratch + at + 1, scratch + n);
    chosen.ResetInfo(scratch, nullptr);
    return TRUE;
}

void InfoLayoutDialogClass::Redraw(FieldsSelectList& list, LOGICAL keepChoice) {
    // Up and Down keep the choice, so that pressing again moves the same fields further.
    if (!keepChoice) list.List()->SelectAll(FALSE);
    list.Reinitialize();
}

void InfoLayoutDialogClass::DefineNewStyle() {
    long scratch[LayoutWords];
    // The style is taken from the lists as they stand, not from the caller's layout, which stays
    // unchanged. If Rounds had to move, it stays moved in the list even when the naming dialog is
    // cancelled.
    ReadCurrentSettings(scratch);
    MoveRoundsLast(scratch);
    WindowStyleDefineClass dialog(scratch, kind.styles);
    if (dialog.Process()) styles.ResetAfterAddition();
}

LOGICAL AddOfferedFields(EList& offered, EList& fields, long limit) {
    LOGICAL added = FALSE;
    for (long i = 0; i < offered.Count() && fields.Count() < limit; ++i) {
        long field = offered.GetItemInfo(i);
        // Fields already in the layout are passed over, so none appears twice. New ones go to the
        // end in offer order, whatever the order they were chosen in.
        if (!offered.IsSelected(i) || fields.FindOne(field) >= 0) continue;
        fields.Push(field);
        added = TRUE;
    }
    return added;
}

long InfoLayoutDialogClass::Command(long tag, long, long) {
    EList& fields = chosen.Fields();
    switch (tag) {
    case AvailableList:
        // A single click only chooses; a double click goes on to do what the Add button does.
        if (!available.DoubleClicked()) return 1;
        [[fallthrough]];
    case AddButton: {
        if (AddOfferedFields(available.Fields(), fields, LayoutFields)) Redraw(chosen, FALSE);
        return 1;
    }
    case StylesList: {
        // Without a choice GetFormat would leave style unfilled.
        if (styles.List()->Selected() == 0) return 1;
        long style[LayoutWords];
        styles.GetFormat(style, styles.List()->ReadChoiceInfo());
        SetFieldsFrom(style);
        SetShowAndSortFrom(style);
        Redraw(chosen, FALSE);
        return 1;
    }
    case DefineButton:
        DefineNewStyle();
        Redraw(chosen, FALSE);
        return 1;
    case RemoveButton:
        fields.RemoveSelection();
        Redraw(chosen, FALSE);
        return 1;
    case UpButton:
    case DownButton:
        if (tag == UpButton ? fields.ShiftUp() : fields.ShiftDown()) Redraw(chosen, TRUE);
        return 1;
    default:
        return 1;
    }
}

void InfoLayoutDialogClass::CorrectStyleDef() {
    // Writes over the caller's layout, so it belongs to acceptance; until then the changes live in
    // the list boxes.
    ReadCurrentSettings(layout);
    MoveRoundsLast(layout);
}

void InfoLayoutDialogClass::OnAcceptance() {
    makeStandard = ButtonRead(StandardBox) ? TRUE : FALSE;
    CorrectStyleDef();
}

long InfoLayoutDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 1380;
    anchor = "dialogboxchangelayout";
    return 1;
}

LOGICAL PlayerStyleSheets() {
    // The dialog works on the standard layout itself, so acceptance changes it directly and the
    // standard box need not be asked.
    InfoLayoutDialogClass dialog(PLStandardLayout, PlayerStyleWork, "Player Window Styles");
    return dialog.Process() ? TRUE : FALSE;
}

LOGICAL TeamStyleSheets() {
    InfoLayoutDialogClass dialog(TLStandardLayout, TeamStyleWork, "Team Window Styles");
    return dialog.Process() ? TRUE : FALSE;
}
