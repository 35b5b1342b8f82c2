// The team file window: the director's teams (schools, clubs) kept from event to event
// in a file of team records, listed in a grid whose columns, order and filter a layout
// sets. Teams are added, edited, changed together, imported and found here; the player
// dialogs pick team codes from it, and reports take long team names from it.
#pragma once

#include "base/ERandomAccess.h"
#include "documents/EMasterFileDocument.h"
#include "documents/ETwoDDisplayDocument.h"
#include "documents/SelectionProcess.h"
#include "model/PlayerNames.h"
#include "model/Settings.h"
#include "model/Tournament.h"
#include "windows/ColumnLayouts.h"
#include "windows/TeamImport.h"
#include "windows/TeamRecords.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

class TeamList;

inline constexpr long TeamDragKind = 515;
inline constexpr const char* NotFoundTeamText = "Not found";

// The team window that is current (the last one active), none when none is open.
TeamList* CurrentTeamWindow();
// A new team window started by start (New, Open, a file by name): shown and current when
// start answers TRUE; otherwise, or when start is cancelled, it goes and the current team
// window stays.
LOGICAL MakeTeamList(const std::function<LOGICAL(TeamList&)>& start);

class TeamList : public EHybridDocument,
                 public EMasterFileDocument,
                 public virtual EKeyBufferNavigator,
                 public TeamImportTarget {
  public:
    TeamList();
    ~TeamList() override;
    TeamList(const TeamList&) = delete;
    TeamList& operator=(const TeamList&) = delete;

    // ---- the file
    LOGICAL DoOpen() override;
    // Opens a team file; FALSE (after saying why) when it cannot be read or is no team file.
    LOGICAL OpenFromFile(const char* path);
    // The opened file's folder to the recent folders.
    void OnOpen() override;
    LOGICAL DoNew() override;
    LOGICAL DoSave() override;
    LOGICAL DoSaveAs() override;
    void DoProperties() override;
    const std::string& Path() const { return path; }

    // ---- the records
    void SetHeader(void* record) override { SetTeamHeader(static_cast<char*>(record)); }
    LOGICAL IsValidHeader(void* record) override { return IsTeamHeader(static_cast<char*>(record)); }
    LOGICAL SetTrailer(void* record) override;
    ERandomAccess* ItsScrapFile(LOGICAL fresh) override;
    void DiscardScrap() override;
    void AbbreviateRecord(void* record) override;
    LOGICAL MembersMatch(void* record, void* member) override;
    LOGICAL MatchKey(void* member, std::string& key) override;
    LOGICAL ListFilter(long master) override;
    void FormIndex() override;
    void ResetAfterUpdate() override;
    // The full record of a shown row.
    TEAMINFO RowTeam(long row);
    // The rows rebuilt from the masters and redrawn; the menus brought up to date.
    void CleanUp();

    // ---- commands
    // Teams added one after another in one operation until the dialog is cancelled;
    // TRUE when any was added.
    LOGICAL AddATeam();
    void DoDoubleClick(long row, long col) override;
    void DoCommonEdit() override;
    // Teams imported from a table file in one operation.
    void ImportData();
    EUndo& ImportHistory() override { return *this; }
    LOGICAL InsertTeam(const TEAMINFO& team) override;
    LOGICAL HoldsTeamOfCode(const char* code) override;
    void EndImport() override;
    // The pick list over the current team window: TRUE with the picked team's code in
    // code (size bytes).
    static LOGICAL QuickSelect(char* code, size_t size);

    // ---- dragging teams between team windows: one full record an item
    LOGICAL CanAcceptDropFrom(long kind, void* sourceView) override;
    LOGICAL TakeDropMessageInit(long kind) override;
    LOGICAL TakeDropMessage(long kind, EPOINT point, void* record) override;
    LOGICAL TakeDropMessageDone(long kind, void* data) override;
    LOGICAL GetDropMessageInit(long& kind, void*& data) override;
    LOGICAL GetDropMessage(long& kind, void*& data, void*& item) override;
    void GetDropMessageDone(long& kind, void*& data) override;

    // ---- find
    void DoFind() override;
    void DoFindNext() override;
    // The first row from start whose chosen field holds the find text, case ignored; the
    // focus goes there. -1 when none.
    long LocateString(long start);
    // The column showing a field; -1 when none does.
    long ColumnForCellType(long field) const;
    long NavigatorKeystroke(long key, unsigned long modifiers) override;
    long NavigatorSearch() override;

    // ---- the grid
    void ResetLayout(const long* layout, LOGICAL redraw);
    // With asStandard the layout becomes the standard team layout of every team window.
    void HandleNewFormat(const long* layout, LOGICAL asStandard);
    LOGICAL DoChangeLayout() override;
    const long* Layout() const { return layout; }
    void GetDimensions(long& rows, long& cols) override;
    CONTENTFLAG Content(long row, long col, char* text, CELLFORMAT& f) override;
    double HBorder(long col, char* text, JSTATE& j) override;
    double HColumnWidth(long col) override;

    // ---- export and printing
    LOGICAL DoExport() override { return Export("Export to File"); }
    long ExportCountFields(LOGICAL) override { return fieldCount; }
    long ExportCountRows(LOGICAL selectionOnly) override { return selectionOnly ? Selected() : Count(); }
    void ExportColumnHeader(long col, char* text, CELLFORMAT& f) override;
    void ExportCellContents(long row, long col, char* text, double& value, TEXPORTFIELD& kind,
                            CELLFORMAT& f) override;
    LOGICAL ExportIncludeHeader() override { return TRUE; }
    LOGICAL ExportIncludeColumn(LOGICAL, long) override { return TRUE; }
    LOGICAL GetPrinterText(long row, long col, char* text, CELLFORMAT& f) override;
    // Printed in the printer font and size, as the reports are.
    const char* GetPrinterFont() override { return PrinterFont; }
    long GetPrinterSize() override { return PrinterSize; }
    void GetPrintTitle(char* title) override;
    void GetPrintMessage(char* text) override;

    // ---- the document
    void FinalPrep() override;
    void OnActivation() override;
    void AdjustSpecialMenus() override;
    void AdjustStandardMenus() override;
    LOGICAL DoToolBar(long code) override;
    LOGICAL ToolbarSpecs(const TOOLBARITEM** items, const char** name) override;
    LOGICAL HelpIDs(long& id, const char*& anchor) override;
    void DoSpecialFunction(long code, void* data) override;
    // Change Common Info follows the selection.
    void NotifyOfSelectionStatus() override;
    // Copy and Cut: the chosen teams to the scrap, then to the clipboard; TRUE when the
    // scrap holds them all, else the director is told and nothing was copied.
    LOGICAL CopyTeams(LOGICAL cutting);
    void DoCopy() override;
    void DoCut() override;
    void DoPaste() override;
    void DoClear() override;
    void DoUndo() override;
    void DoRedo() override;
    LOGICAL CanUndo() override { return EMasterFileDocument::CanUndo(); }
    LOGICAL CanRedo() override { return EMasterFileDocument::CanRedo(); }
    LOGICAL GetUndoCode(char* name) override { return EMasterFileDocument::GetUndoCode(name); }
    LOGICAL GetRedoCode(char* name) override { return EMasterFileDocument::GetRedoCode(name); }
    LOGICAL CanCopy() override { return Selected() > 0 ? TRUE : FALSE; }
    LOGICAL CanCut() override { return Selected() > 0 ? TRUE : FALSE; }
    LOGICAL CanClear() override { return Selected() > 0 ? TRUE : FALSE; }
    LOGICAL CanPaste() override { return HaveScrap(); }
    LOGICAL HaveScrap() override { return EMasterFileDocument::HaveScrap(); }
    LOGICAL IsCloseOK() override { return EMasterFileDocument::IsCloseOK(); }
    LOGICAL HasBeenModified() override { return EMasterFileDocument::HasBeenModified(); }
    void SetModifiedFlag(LOGICAL flag) override { EMasterFileDocument::SetModifiedFlag(flag); }
    void NoticeFromUndo() override { EMasterFileDocument::NoticeFromUndo(); }

  private:
    void TakeFile(const char* path, LOGICAL created);
    // The changed record stored over its master in one operation of the name.
    void WriteBack(long master, TEAMINFO& team, const char* operation);
    long FieldOf(long col) const { return col >= 0 && col < fieldCount ? layout[col] : -1; }

    std::string path;
    long layout[LayoutWords] = {};
    long fieldCount = 0;
    long primaryKey = TeamByCode;
    long showFilter = 0;
    long secondaryKey = TeamByCode;
    double columnWidths[TeamFieldCount] = {};
    LOGICAL rebuildPending = FALSE;
    TEAMINFO dragged{}; // the record a drag hands over
    long dragRow = 0;   // the next row a drag looks at
    // The teams dropped on the window, one operation from the first to the last.
    std::optional<UndoOperation> dropOperation;
    long foundRow = -1; // the row of this window's last successful find, -1 none
};
