// The layout dialog of the player, master file and team windows and of their standard
// layouts: the fields offered and the fields of the layout, moved in and out, up and
// down; the two sorts and the show filter; a stored style applied; a new style named;
// and the result made the standard layout. Also the dialog lists it is built from and
// the dialog that names a style, which the game list's layout dialog uses too.
#pragma once

#include "windows/ColumnLayouts.h"
#include "documents/DialogSelectList.h"
#include "shell/EDialog.h"
#include "documents/EList.h"

// What a window kind offers a layout: the fields in offer order (ending with -1), the
// sorts and show filters in offer order, the names of each by code, and its styles.
struct STYLEWORK {
    const long* fieldValues;
    const long* sortValues;
    const long* showValues; // none when the kind has no show filter
    const char* const* fieldNames;
    const char* const* sortNames;
    const char* const* showNames;
    long sortCount;
    long showCount;
    WindowStyleStruct* styles;
};

extern const STYLEWORK PlayerStyleWork;
extern const STYLEWORK MasterStyleWork;
extern const STYLEWORK TeamStyleWork;

// The names the layout dialog gives the player fields, the sorts and the show filters.
extern const char* const PlayerFieldNames[];
extern const char* const PlayerSortNames[];
extern const char* const PlayerShowNames[];

// A list box whose row i shows names[values[i]] and stands for values[i].
class IndirectList : public DialogSelectList {
  public:
    IndirectList(const char* const* names, const long* values, long count);
    ~IndirectList() override;
    LOGICAL GetTextLine(long value, char* text) override;
    // Chooses the row at position (the first when out of range) and shows it.
    void ChooseRow(long position);
    // The chosen row's position; -1 without a choice.
    long ChosenRow();

  private:
    const char* const* names;
    EList rows;
};

// The names of a kind's styles, in store order.
class StyleSelectList : public DialogSelectList {
  public:
    explicit StyleSelectList(WindowStyleStruct* styles);
    ~StyleSelectList() override;
    LOGICAL GetTextLine(long index, char* text) override;
    // After a style was added: one row per style again, redrawn.
    void ResetAfterAddition();
    // Style i's layout into a buffer of LayoutWords.
    void GetFormat(long* layout, long i);

  private:
    WindowStyleStruct* styles;
    EList rows;
};

// A list box of field ids, several chosen at once, by their names.
class FieldsSelectList : public DialogSelectList {
  public:
    FieldsSelectList(const char* const* names, const long* layout);
    ~FieldsSelectList() override;
    LOGICAL GetTextLine(long field, char* text) override;
    // The items become the layout's field ids in order, without those missing from
    // allowed (a list ending with -1) when it is given.
    void ResetInfo(const long* layout, const long* allowed);
    // Writes every item's id and then -1; answers the count plus one.
    long ReadSelections(long* layout);
    EList& Fields() { return fields; }

  private:
    const char* const* names;
    EList fields;
};

// "PlayerStyleDefineDialog": 3 the style's name, 4 the kind's styles.
// Adds the fields chosen in the offered list that the layout lacks, up to limit fields;
// TRUE when one was added.
LOGICAL AddOfferedFields(EList& offered, EList& fields, long limit);

class WindowStyleDefineClass : public EDialog {
  public:
    WindowStyleDefineClass(const long* layout, WindowStyleStruct* styles);

    void Initialize() override;
    long Command(long tag, long, long) override;
    LOGICAL Verify() override;
    void OnAcceptance() override;
    long HelpIDs(long& id, const char*& anchor) override;

  private:
    LOGICAL ReadName(std::string& name);

    const long* layout;
    WindowStyleStruct* styles;
    StyleSelectList list;
};

// "PlayerListDialog".
class InfoLayoutDialogClass : public EDialog {
  public:
    // layout: the caller's, changed only on OK.
    InfoLayoutDialogClass(long* layout, const STYLEWORK& kind, const char* title);
    ~InfoLayoutDialogClass() override;

    void Initialize() override;
    long Command(long tag, long, long) override;
    LOGICAL Verify() override { return TRUE; }
    void OnAcceptance() override;
    long HelpIDs(long& id, const char*& anchor) override;

    void SetShowAndSortFrom(const long* layout);
    void SetFieldsFrom(const long* layout);
    void ReadCurrentSettings(long* out);
    void CorrectStyleDef();
    void DefineNewStyle();
    static long InvertChoice(const long* values, long count, long value);

    LOGICAL MakeStandard() const { return makeStandard; }

  private:
    // Rounds moved behind the other fields, with the word; TRUE when they moved.
    LOGICAL MoveRoundsLast(long* scratch);
    void Redraw(FieldsSelectList& list, LOGICAL keepChoice);

    long* layout;
    const STYLEWORK& kind;
    std::string title;
    LOGICAL makeStandard = FALSE;
    long fieldCount = 0;
    StyleSelectList styles;
    IndirectList firstSort;
    IndirectList secondSort;
    IndirectList shows;
    FieldsSelectList available;
    FieldsSelectList chosen;
};

// The player and team standard layouts and styles edited; TRUE when accepted.
LOGICAL PlayerStyleSheets();
LOGICAL TeamStyleSheets();
