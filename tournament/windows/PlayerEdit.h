// The player results table: one row per player of a tournament with a column per
// round holding the game result, over an edit line. No command opens it yet; it is a
// child window of its tournament, whose undo and saving it uses.
#pragma once

#include "documents/ETwoDDisplayDocument.h"
#include "documents/MasterRecords.h"
#include "documents/SelectionProcess.h"
#include "model/TourneyRecords.h"
#include "windows/ColumnLayouts.h"

class Tournament;
class PlayerEdit;

// The results table last activated; none once it closed.
extern PlayerEdit* CurrentPlayerEdit;
// Number, name, ID, expiry, state, rating, points; by pairing number.
extern long PEStandardLayout[LayoutWords];

class PlayerEdit : public EHybridDocument, public EMasterSelect, public virtual EKeyBufferNavigator {
  public:
    explicit PlayerEdit(Tournament* tournament);
    ~PlayerEdit() override;
    PlayerEdit(const PlayerEdit&) = delete;
    PlayerEdit& operator=(const PlayerEdit&) = delete;

    // One master per player record of the tournament, then the rows.
    void Fill();
    void ResetLayout(const long* layout);

    void* GetMember(long key) override;
    void FormIndex() override;
    void GetDimensions(long& rows, long& cols) override;
    CONTENTFLAG Content(long row, long col, char* text, CELLFORMAT& f) override;
    double HBorder(long col, char* text, JSTATE& j) override;
    double HColumnWidth(long col) override;
    void DoDoubleClick(long row, long col) override;

    void OnActivation() override;
    void AdjustStandardMenus() override;
    LOGICAL DoSave() override;
    LOGICAL DoSaveAs() override;
    void DoUndo() override;
    void DoRedo() override;
    LOGICAL GetUndoCode(char* name) override;
    LOGICAL GetRedoCode(char* name) override;

    void GetPrintMessage(char* out) override;
    LOGICAL ExportIncludeHeader() override { return TRUE; }
    long ExportCountFields(LOGICAL selectedOnly) override;
    void ExportColumnHeader(long col, char* text, CELLFORMAT& f) override;
    void ExportCellContents(long row, long col, char* text, double& number, TEXPORTFIELD& kind,
                            CELLFORMAT& f) override;
    LOGICAL DoExport() override;

  private:
    long FieldOfColumn(long col) const;
    void CellOf(long row, long col, char* text, JSTATE& j);

    Tournament* tournament;
    long layout[LayoutWords] = {};
    double columnWidths[LayoutWords] = {};
    long fieldCount = 0;
    long roundColumn = -1; // -1: no round columns
    long key = 0;          // GetMember's answer
};
