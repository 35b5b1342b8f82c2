// The data window: a table read from a spreadsheet or delimited file, saved back in the
// kind it was read. It serves as the look-up table of values by code and score, as the
// prize list that prize distribution reads and as the mailing list, and it can gather
// the players of the current player list and add up their points over several events.
#pragma once

#include "windows/ApplCommandCodes.h"
#include "documents/ESpreadSheetDocument.h"
#include "base/FileStamp.h"
#include "base/Files.h"

class ZelvoData;

// The last active data window, and the windows holding each role; none when closed.
extern ZelvoData* CurrentData;
extern ZelvoData* CurrentLookup;
extern ZelvoData* CurrentPrize;
extern ZelvoData* CurrentEMails;

extern const TOOLBARITEM DataTools[];

// The update code's item in "UpdateDBDialog".
inline constexpr long UpdateDBCodeItem = 4;

inline constexpr const char* SamePersonQuestion = "Are %s and %s the same person?";

class ZelvoData : public ESpreadSheetDocument {
  public:
    ZelvoData();
    ~ZelvoData() override;

    LOGICAL DoNew() override;
    // The import with its file dialog; FALSE when nothing was read.
    LOGICAL DoOpen() override;
    // Reads the file as kind (a recent file); FALSE when it was not read.
    LOGICAL OpenFromFile(const char* path, long kind);
    // Asks before replacing a file that another program changed since it was read or saved.
    LOGICAL DoSave() override;
    // The window stays on its own file, whatever file the table is written to.
    LOGICAL DoSaveAs() override;
    LOGICAL DoExport() override { return Export("Export Data"); }
    void DoCopy() override { DoCopyToClip(); }
    LOGICAL IsCloseOK() override;
    void OnOpen() override;
    void OnClose() override;
    void OnActivation() override;
    void DoProperties() override;

    LOGICAL DoToolBar(long code) override;
    LOGICAL ToolbarSpecs(const TOOLBARITEM** items, const char** name) override;
    EPopupMenu* DoContextualMenu(EPOINT point) override;
    void AdjustSpecialMenus() override;
    void AdjustStandardMenus() override;
    LOGICAL HelpIDs(long& id, const char*& helpAnchor) override;

    void SetAsLookup() { CurrentLookup = this; }
    void SetAsPrizes() { CurrentPrize = this; }
    void SetAsEMail() { CurrentEMails = this; }
    // CmdAddPoints: each player of the current player list finds his row by name (a
    // new one when none is close enough) and adds his points to its "Pts".
    void UpdateFields();

    long FormatKind() const { return formatKind; }
    const char* FilePath() const { return filePath; }
    LOGICAL Changed() const { return modified; }

  private:
    // After a file was read: its kind and name, the first row as the headings, columns
    // sized, the file among the recent ones.
    void FinishOpen(long kind);
    // A new row for the player list's row; its number.
    long AddDataRecord(long row);
    // The roles that name this window name none.
    void ForgetRoles();

    LOGICAL modified = FALSE;
    long formatKind = 0;
    char filePath[FilePathSize] = {};
    FILESTAMP fileStamp; // the file as it was read or last saved
};

// The similarity of two names, from 0 (nothing alike) to 1 (the same).
double NameDiffFnc(void* a, void* b);

// Open Data File: a new data window over the file chosen; none when cancelled.
void OpenDataWindow();
// Whether a recent file of the kind opens as a data window, and opens it.
LOGICAL OpenDataFile(const char* path, long kind);
