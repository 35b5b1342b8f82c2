// The player dialog: adds and edits tournament players and teams, members of a team and
// master-file records, every field checked, with tab pages of tournament details, a
// master record's address and look-ups. It offers again the last team, state and club,
// whether the last entry was a team and the page last shown (the application's
// LASTANSWERS), so that a director can enter a series of players quickly; the
// add-players loop keeps it open entry after entry.
#pragma once

#include "documents/DialogSelectList.h"
#include "shell/EDialog.h"
#include "shell/EFolders.h"
#include "shell/EUndo.h"
#include "model/TourneyRecords.h"
#include "windows/SupplementPickList.h"
#include "windows/MasterSelectList.h"
#include "windows/TeamDialogs.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

class Tournament;

// What the dialog is for.
enum NPDLGTYPE {
    AddTournamentPlayer = 0,
    EditTournamentPlayer = 1,
    AddMasterRecord = 2,
    EditMasterRecord = 3,
    AddTeamMember = 4,
    EditTeamMember = 5,
};

inline constexpr long PlayerFolderCount = 5;

class PlayerDialogClass : public EDialog {
  public:
    // A tournament player or team, or a member (record: the caller's record; sections:
    // the section pick list, or none).
    PlayerDialogClass(NPDLGTYPE mode, INDIVIDUAL* record, DialogSelectList* sections, Tournament* tournament,
                      LOGICAL rapidEntry);
    // A master-file record (modes 2 and 3).
    PlayerDialogClass(NPDLGTYPE mode, PLAYERFILEINFO* record, LOGICAL rapidEntry);

    void Initialize() override;
    long Command(long tag, long, long) override;
    LOGICAL Verify() override;
    void OnAcceptance() override;
    long HelpIDs(long& id, const char*& anchor) override;
    // Process, after which a Cancel takes back the team members accepted meanwhile: the
    // team they were meant for is not stored, and they would stay without it.
    long Run();

    void Setup();
    void ChangePlayerType();
    void ChoosePlayerType(long position);
    void InitializeSectionList(NPDLGTYPE mode);

    NPDLGTYPE Mode() const { return mode; }
    LOGICAL ByesChanged() const { return byesChanged; }
    LOGICAL RapidEntry() const { return rapidEntry; }
    // TRUE when the accepted section differs from the record's section before the run.
    LOGICAL SectionChanged() const { return sectionChanged; }
    EFolders& Folders() { return folders; }

  private:
    PLAYERBASEINFO& Base();
    short ChosenSection();
    LOGICAL HasTeamSection();
    void ReadText(long tag, char* out, size_t size);
    // The supplement's folder and look-ups (items 28 and 60 to 64).
    void SetupSupplement();
    void LookUpInSupplement();
    void ResetFromSupplement(const PLAYERBASEINFO& found);
    // The master file's page (items 67 to 69): rows in name order (sort 0) or team
    // order (sort 1), positioned at what the fields hold.
    void SetupMaster();
    void ResetMasterSorter(long sort);
    void TestRead();
    void ResetFromMaster(const PLAYERBASEINFO& found);
    // The team file's page (items 65 and 66): its teams by code, positioned at the
    // team code of item 22; teams added to the file from it.
    void SetupTeams();
    void PositionTeams();
    void AddTeamToFile();
    // The team's code, state and club from the fields into the working copy, for Team
    // Members.
    void ReadTeamAddress();

    NPDLGTYPE mode;
    INDIVIDUAL* record = nullptr;
    PLAYERFILEINFO* master = nullptr;
    INDIVIDUAL working{};
    DialogSelectList* sections;
    Tournament* tournament;
    short playerType = 0;
    LOGICAL isTeam = FALSE;
    LOGICAL startAsTeam = FALSE;
    LOGICAL teamButtonShown = TRUE;
    LOGICAL rapidEntry;
    LOGICAL byesChanged = FALSE;
    LOGICAL sectionChanged = FALSE;
    LOGICAL setUp = FALSE;
    short setupSection = -1; // the section Setup chose
    FOLDERITEM folderItems[PlayerFolderCount];
    EFolders folders;
    std::unique_ptr<SupplementSelectList> supplementList; // when the supplement is set up
    RATESUPPSORT supplementOrder = RateSuppByName;
    std::unique_ptr<MasterSelectList> masterList; // when a master window is open
    std::unique_ptr<TeamSelectList> teamList;     // when a team window is open
    // From the first Team Members of a run to its end.
    std::optional<UndoOperation> membersChange;
};

// Runs the dialog on a tournament record in a mode; plain TRUE starts with rapid entry
// off, FALSE with the rapid-entry flag kept from the last accepted run. 0 when
// cancelled; else the puts the record needs: 16, or 20 when its section changed, plus 2
// when its byes changed.
long GetPlayerInfo(INDIVIDUAL* record, DialogSelectList* sections, NPDLGTYPE mode, Tournament* tournament,
                   LOGICAL plain);
// The same for a master-file record (modes 2 and 3); 16 when accepted.
long GetPlayerInfo(PLAYERFILEINFO* record, NPDLGTYPE mode, LOGICAL plain);
// The add-players command: one dialog after another until Cancel, as one operation.
void AddPlayers(Tournament& t);

// The typed name completed from a name of the rating supplement, of which the first 17
// characters are read: what was typed stays, the rest is copied with names' capitals.
// out holds sizeof(PLAYERBASEINFO::name) bytes; the result is cut to the name field.
// FALSE when the two disagreed (the caller is told so).
LOGICAL MergeName(const char* typed, const char* supplement, char* out);
// A typed name as the supplement writes names: upper case, no blank after a comma, at
// most 29 characters.
std::string SupplementNameKey(const char* typed);
