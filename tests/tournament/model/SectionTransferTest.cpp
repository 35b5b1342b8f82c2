// Sections between tournament files: extraction renumbers every record from 0 and cuts
// what stays behind, import appends another file's sections (asking about unpaired
// ones) and undoes exactly, a damaged source changes nothing it should not, results
// merge only into empty games of the same pairing, and what Open refuses import and
// merge refuse too.
#include "support/ScriptedAlerts.h"
#include "support/ScriptedFilePanels.h"
#include "model/SectionTransfer.h"
#include "support/TempFolder.h"
#include "tournament/model/TournamentFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

void SelectLines(Tournament& t, std::vector<long> lines) {
    t.SectionLines().SelectAll(FALSE);
    for (long line : lines)
        t.SectionLines().SelectItem(line, TRUE);
}

INDIVIDUAL Player(Tournament& t, long n) {
    INDIVIDUAL p{};
    EXPECT_TRUE(t.GetIndividual(n, &p)) << n;
    return p;
}

GAME StoredGame(Tournament& t, long n) {
    GAME g{};
    EXPECT_TRUE(t.GetGame(static_cast<short>(n), &g)) << n;
    return g;
}

// A plain game of round 1, stored in both players' slots.
long PairInRoundOne(RecordingTournament& t, long a, long b, short result) {
    GAME g{};
    g.player1 = static_cast<int16_t>(a);
    g.player2 = static_cast<int16_t>(b);
    g.round1 = g.round2 = 1;
    g.board = 1;
    g.white = 1;
    g.result = result;
    long n = t.NewGameRecord();
    t.PutGame(static_cast<short>(n), &g, GamePutNew);
    for (long p : {a, b}) {
        INDIVIDUAL player;
        if (!t.GetIndividual(p, &player)) continue;
        player.games[0] = static_cast<int16_t>(n);
        t.PutIndividual(p, &player, PutsGames);
    }
    return n;
}

void SetRounds(RecordingTournament& t, long record, short rounds) {
    SECTION s;
    t.GetSection(record, &s);
    s.roundsPaired = rounds;
    t.PutSection(record, &s);
}

// Three sections: "Open" with a game against a player of "Multi"; "Multi" (two games a
// match) with a match and a re-entry of an Open player; "Teams" with two rosters.
struct TransferSample {
    RecordingTournament t;
    long open1, open2, multi1, multi2, team, member1, member2, otherTeam, member3;
    long crossGame, match;

    TransferSample() {
        TOURNEYBASEINFO h{};
        SetTextField(h.title, sizeof h.title, "County Open");
        t.SetBaseInfo(h);
        t.AddSection("Open");
        t.AddSection("Multi", SectionIndividual, 2);
        t.AddSection("Teams", SectionTeamVTeam);
        open1 = t.AddPlayer("Ames, Al", 0);
        open2 = t.AddPlayer("Bell, Bo", 0);
        multi1 = t.AddPlayer("Cole, Cy", 1);
        multi2 = t.AddPlayer("Dunn, Di", 1);
        team = t.AddPlayer("Rooks", 2, KindTeam);
        member1 = t.AddPlayer("Eck, Ed", RosterOnlyMember);
        member2 = t.AddPlayer("Fox, Flo", RosterOnlyMember);
        otherTeam = t.AddPlayer("Pawns", 2, KindTeam);
        member3 = t.AddPlayer("Gale, Gus", RosterOnlyMember);
        Roster(team, {member1, member2});
        Roster(otherTeam, {member3});
        crossGame = PairInRoundOne(t, open1, multi1, ResultWin);
        INDIVIDUAL p = Player(t, multi2);
        p.reentry = static_cast<int16_t>(open2);
        t.PutIndividual(multi2, &p, PutsInformation);
        // The match of the multi-game section, round 2: match game, one match record,
        // two games.
        SECTION multi;
        t.GetSection(1, &multi);
        GAME g{};
        g.player1 = static_cast<int16_t>(multi1);
        g.player2 = static_cast<int16_t>(multi2);
        g.round1 = g.round2 = 2;
        g.white = 1;
        g.result = ResultNone;
        match = t.AddGameRecord(&g, &multi, TRUE);
        for (long player : {multi1, multi2}) {
            INDIVIDUAL q = Player(t, player);
            q.games[1] = static_cast<int16_t>(match);
            t.PutIndividual(player, &q, PutsGames);
        }
        SetRounds(t, 0, 1);
        SetRounds(t, 1, 2);
        t.ResetSectionList();
    }
    void Roster(long teamRecord, std::vector<long> members) {
        INDIVIDUAL teamPlayer = Player(t, teamRecord);
        std::vector<BOARDORDER> order;
        for (long m : members) {
            order.push_back(BOARDORDER{static_cast<short>(m), static_cast<long>(order.size())});
            INDIVIDUAL member = Player(t, m);
            member.teamLink = static_cast<int16_t>(teamRecord);
            t.PutIndividual(m, &member, PutsInformation);
        }
        t.RosterPut(&teamPlayer, order.data(), static_cast<long>(order.size()));
        t.PutIndividual(teamRecord, &teamPlayer, PutsInformation);
    }
};

class SectionTransfer : public testing::Test {
  protected:
    // Extracts the lines into a file and opens it.
    void Extract(std::vector<long> lines, RecordingTournament& into) {
        SelectLines(sample.t, lines);
        std::string path = folder.File("extract.pto");
        panels.Choose(path);
        std::string before = sample.t.Snapshot();
        ExtractSections(sample.t);
        EXPECT_EQ(sample.t.Snapshot(), before) << "extracting changes nothing here";
        ASSERT_TRUE(into.OpenFromPath(path.c_str()));
    }

    TransferSample sample;
    TempFolder folder;
    ScriptedFilePanels panels;
    ScriptedAlerts alerts;
};

TEST_F(SectionTransfer, AnExtractedSectionIsRenumberedFromZeroAndLosesWhatStaysBehind) {
    RecordingTournament out;
    Extract({1}, out);
    ASSERT_EQ(out.SectionCount(), 1);
    SECTION s;
    out.GetSection(0, &s);
    EXPECT_STREQ(s.title, "Multi");
    EXPECT_EQ(s.id, 0);
    EXPECT_EQ(s.listPosition, 0);
    EXPECT_EQ(s.roundsPaired, 2);
    ASSERT_EQ(out.PlayerCount(), 2);
    INDIVIDUAL cole = Player(out, 0), dunn = Player(out, 1);
    EXPECT_STREQ(cole.base.name, "Cole, Cy");
    EXPECT_EQ(cole.recordNumber, 0);
    EXPECT_EQ(dunn.recordNumber, 1);
    EXPECT_EQ(cole.section, 0);
    EXPECT_EQ(dunn.reentry, NoRecord) << "a re-entry of a player left behind";
    // Cole's round-1 game was against a player of Open: kept, the opponent cut.
    GAME cross = StoredGame(out, cole.games[0]);
    EXPECT_EQ(cross.player1, NoRecord);
    EXPECT_EQ(cross.player2, 0);
    EXPECT_EQ(cross.result, ResultWin);
    // The match follows with its match record and its two games, all renumbered.
    GAME match = StoredGame(out, cole.games[1]);
    EXPECT_EQ(cole.games[1], dunn.games[1]);
    EXPECT_EQ(match.player1, 0);
    EXPECT_EQ(match.player2, 1);
    MATCH m;
    ASSERT_TRUE(out.GetMatchRecord(static_cast<short>(cole.games[1] + 1), &m));
    EXPECT_EQ(m.games, 2);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(m.game[k], cole.games[1] + 2 + k);
        EXPECT_EQ(StoredGame(out, m.game[k]).player1, 0);
    }
    EXPECT_EQ(m.game[2], NoRecord);
    EXPECT_EQ(out.GameCount(), 5);
}

TEST_F(SectionTransfer, ExtractedTeamsAreFollowedByTheirMembers) {
    RecordingTournament out;
    Extract({2}, out);
    ASSERT_EQ(out.PlayerCount(), 5);
    std::vector<std::string> names;
    for (long n = 0; n < 5; ++n)
        names.push_back(Player(out, n).base.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Rooks", "Eck, Ed", "Fox, Flo", "Pawns", "Gale, Gus"}));
    INDIVIDUAL rooks = Player(out, 0);
    EXPECT_EQ(out.RosterCount(&rooks), 2);
    EXPECT_EQ(out.TeamMemberRecord(&rooks, 0), 1);
    EXPECT_EQ(out.TeamMemberRecord(&rooks, 1), 2);
    EXPECT_EQ(Player(out, 1).teamLink, 0) << "a member's team link follows its team";
    EXPECT_EQ(Player(out, 1).section, RosterOnlyMember);
    INDIVIDUAL pawns = Player(out, 3);
    EXPECT_EQ(out.TeamMemberRecord(&pawns, 0), 4);
}

TEST_F(SectionTransfer, AnImportAppendsSectionsAndUndoesAndRedoesExactly) {
    SelectLines(sample.t, {1, 2});
    std::string path = folder.File("two.pto");
    panels.Choose(path);
    ExtractSections(sample.t);

    RecordingTournament target;
    target.AddSection("Local");
    target.AddPlayer("Host, Hal", 0);
    target.AssignPairingNumbers(0);
    target.ResetSectionList();
    target.HandleNotice(NoticeIdle, nullptr);
    std::string before = target.Snapshot();
    alerts.Answer(1); // Yes: the unpaired team section comes too
    panels.Choose(path);
    ImportSections(target);
    target.HandleNotice(NoticeIdle, nullptr);
    std::string after = target.Snapshot();

    EXPECT_EQ(target.SectionList().size(), 3u);
    SECTION multi;
    ASSERT_TRUE(target.GetSectionByID(1, &multi));
    EXPECT_STREQ(multi.title, "Multi");
    EXPECT_EQ(multi.listPosition, 1);
    INDIVIDUAL cole = Player(target, 1);
    EXPECT_STREQ(cole.base.name, "Cole, Cy");
    EXPECT_EQ(cole.recordNumber, 1);
    EXPECT_EQ(cole.section, 1);
    GAME match = StoredGame(target, cole.games[1]);
    EXPECT_EQ(match.player1, 1);
    MATCH m;
    target.GetMatchRecord(static_cast<short>(cole.games[1] + 1), &m);
    EXPECT_EQ(StoredGame(target, m.game[1]).player2, 2);
    INDIVIDUAL rooks = Player(target, 3);
    EXPECT_STREQ(rooks.base.name, "Rooks");
    EXPECT_EQ(target.RosterCount(&rooks), 2);
    EXPECT_EQ(target.TeamMemberRecord(&rooks, 1), 5);
    EXPECT_EQ(target.SelectedSectionRecords().size(), 0u);

    // The file's insertion belongs to the command's operation: one Undo takes it back.
    char name[UndoNameSize];
    target.GetUndoOperation(name);
    EXPECT_STREQ(name, "Import Sections");
    target.HandleUndo();
    target.HandleNotice(NoticeIdle, nullptr);
    EXPECT_EQ(target.Snapshot(), before);
    EXPECT_FALSE(target.HaveUndo()) << "an empty operation was left behind";
    target.HandleRedo();
    target.HandleNotice(NoticeIdle, nullptr);
    EXPECT_EQ(target.Snapshot(), after);
}

TEST_F(SectionTransfer, UnpairedSectionsAreAskedAboutUntilTheFirstNo) {
    // Open paired, Multi paired, Teams unpaired, plus two more unpaired sections.
    sample.t.AddSection("Juniors");
    sample.t.AddSection("Seniors");
    std::string path = folder.File("whole.pto");
    ASSERT_TRUE(sample.t.SaveToPath(path.c_str(), FALSE));

    RecordingTournament target;
    alerts.Answer(0); // No at Teams: Juniors and Seniors are not asked about
    panels.Choose(path);
    ImportSections(target);
    EXPECT_EQ(alerts.Texts(), (std::vector<std::string>{"Include sections with no rounds paired?"}));
    EXPECT_EQ(target.SectionList().size(), 2u);

    // From a list, unpaired sections are always left out and nothing is asked.
    std::string list =
        folder.Write("list.txt", path + "\n\n" + folder.File("missing.pto") + "\r\n" + path + "\n");
    RecordingTournament fromList;
    panels.Choose(list);
    alerts.ExpectAlert();
    ImportSectionsFromList(fromList);
    EXPECT_EQ(alerts.Texts().size(), 2u) << "only the missing file is told";
    EXPECT_EQ(fromList.SectionList().size(), 4u) << "two paired sections from each listed file";
}

// The files of a list come in as one action: one Undo takes every file's sections back,
// one Redo brings them all again.
TEST_F(SectionTransfer, AListOfFilesIsImportedAsOneUndoStep) {
    std::string path = folder.File("whole.pto");
    ASSERT_TRUE(sample.t.SaveToPath(path.c_str(), FALSE));
    std::string list =
        folder.Write("list.txt", path + "\n" + folder.File("missing.pto") + "\n" + path + "\n");
    RecordingTournament target;
    target.AddSection("Local");
    target.ResetSectionList();
    target.HandleNotice(NoticeIdle, nullptr);
    std::string before = target.Snapshot();
    panels.Choose(list);
    alerts.ExpectAlert(); // the missing file
    ImportSectionsFromList(target);
    target.HandleNotice(NoticeIdle, nullptr);
    std::string after = target.Snapshot();
    ASSERT_EQ(target.SectionList().size(), 5u) << "two paired sections from each listed file";

    EXPECT_EQ(target.OperationCount(), 1);
    char name[UndoNameSize];
    target.GetUndoOperation(name);
    EXPECT_STREQ(name, "Import Sections");
    target.HandleUndo();
    target.HandleNotice(NoticeIdle, nullptr);
    EXPECT_EQ(target.Snapshot(), before);
    EXPECT_FALSE(target.HaveUndo());
    target.HandleRedo();
    target.HandleNotice(NoticeIdle, nullptr);
    EXPECT_EQ(target.Snapshot(), after);
}

// Each listed file that cannot be opened is named with the reason once the others are
// imported: a folder, a pipe, a missing file, a missing folder, and an unreadable file
// where the tests run as an ordinary user. A list of only such lines imports nothing and
// says why.
TEST_F(SectionTransfer, ListedFilesThatCannotBeOpenedAreNamedWithTheReason) {
    std::string path = folder.File("whole.pto");
    ASSERT_TRUE(sample.t.SaveToPath(path.c_str(), FALSE));
    std::string sub = folder.File("a folder.pto"), pipe = folder.File("pipe.pto");
    ASSERT_EQ(mkdir(sub.c_str(), 0700), 0);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::vector<std::pair<std::string, std::string>> refused = {
        {sub, "\"" + sub + "\" is a folder, not a file"},
        {pipe, "\"" + pipe + "\" is not a regular file (a pipe or a device) and is not read"},
        {folder.File("missing.pto"), "\"" + folder.File("missing.pto") + "\" was not found"},
        {folder.File("nowhere/x.pto"),
         "\"" + folder.File("nowhere/x.pto") + "\": Directory/Folder doesn't exist"},
    };
    if (geteuid() != 0) {
        std::string locked = folder.Write("locked.pto", "");
        ASSERT_EQ(chmod(locked.c_str(), 0), 0);
        refused.emplace_back(locked, "You do not have permission to read \"" + locked + "\"");
    }
    std::string lines, said = "These files of the list could not be opened:";
    for (const auto& [listed, why] : refused) {
        lines += listed + "\n";
        said += "\n" + why;
    }
    for (bool withAFile : {true, false}) {
        SCOPED_TRACE(withAFile ? "beside a file that opens" : "alone");
        RecordingTournament target;
        panels.Choose(folder.Write("list.txt", (withAFile ? path + "\n" : "") + lines));
        alerts.ExpectAlert();
        ImportSectionsFromList(target);
        EXPECT_EQ(alerts.Last(), said);
        EXPECT_EQ(target.SectionList().size(), withAFile ? 2u : 0u);
    }
}

TEST_F(SectionTransfer, ADamagedSourceImportsWithItsBrokenLinksCut) {
    RecordingTournament damaged;
    damaged.AddSection("Open");
    long p = damaged.AddPlayer("Ames, Al", 0);
    SetRounds(damaged, 0, 1);
    INDIVIDUAL a = Player(damaged, p);
    a.reentry = 999;
    a.teamLink = 77;
    a.games[0] = 500;
    a.games[1] = -7;
    damaged.PutIndividual(p, &a, PutsInformation | PutsGames);
    // A section id far above the record count, and a team whose roster link is wild.
    SECTION s;
    damaged.GetSection(0, &s);
    s.id = 900;
    damaged.PutSection(0, &s);
    a.section = 900;
    damaged.PutIndividual(p, &a, PutsInformation);
    long team = damaged.AddPlayer("Rooks", 900, KindTeam);
    INDIVIDUAL rooks = Player(damaged, team);
    rooks.teamLink = 4000;
    damaged.PutIndividual(team, &rooks, PutsInformation);
    std::string path = folder.File("damaged.pto");
    ASSERT_TRUE(damaged.SaveToPath(path.c_str(), FALSE));

    RecordingTournament target;
    panels.Choose(path);
    ImportSections(target);
    ASSERT_EQ(target.PlayerCount(), 2);
    INDIVIDUAL imported = Player(target, 0);
    EXPECT_EQ(imported.section, 0);
    EXPECT_EQ(imported.reentry, NoRecord);
    EXPECT_EQ(imported.teamLink, NoRecord);
    EXPECT_EQ(imported.games[0], NoRecord);
    EXPECT_EQ(imported.games[1], -7) << "negative numbers stay as they are";
    INDIVIDUAL importedTeam = Player(target, 1);
    EXPECT_EQ(target.RosterCount(&importedTeam), 0);
}

// Import and merge read another tournament file as Open does: a folder or a device is
// refused unread, a file with a round count beyond twelve is refused naming the file
// and the cause, and nothing changes.
TEST_F(SectionTransfer, ImportAndMergeRefuseWhatOpenRefuses) {
    SetRounds(sample.t, 0, 13);
    std::string rounds = folder.File("rounds.pto");
    ASSERT_TRUE(sample.t.SaveToPath(rounds.c_str(), FALSE));
    SetRounds(sample.t, 0, 1);
    struct Source {
        std::string path;
        std::string message;
    } sources[] = {
        {folder.Path(), "\"" + folder.Path() + "\" is a folder, not a file"},
        {"/dev/zero", "\"/dev/zero\" is not a regular file (a pipe or a device) and is not read"},
        {rounds,
         std::string(BlockHeaderText) + "\n\"" + rounds + "\": a section's rounds lie outside 0 to 12."},
    };
    for (const Source& source : sources) {
        for (void (*command)(Tournament&) : {ImportSections, MergeResults}) {
            std::string before = sample.t.Snapshot();
            alerts.ExpectAlert();
            panels.Choose(source.path);
            command(sample.t);
            EXPECT_EQ(alerts.Last(), source.message);
            EXPECT_EQ(sample.t.Snapshot(), before) << source.path;
        }
    }
}

TEST_F(SectionTransfer, ResultsMergeOnlyIntoEmptyGamesOfTheSamePairing) {
    // A copy of the tournament in which the match game is finished and the result of
    // the cross-section game differs.
    std::string basePath = folder.File("base.pto");
    std::string copyPath = folder.File("copy.pto");
    ASSERT_TRUE(sample.t.SaveToPath(basePath.c_str(), FALSE));
    {
        RecordingTournament copy;
        ASSERT_TRUE(copy.OpenFromPath(basePath.c_str()));
        GAME g = StoredGame(copy, sample.match);
        g.result = ResultDraw;
        copy.PutGame(static_cast<short>(sample.match), &g, GamePutResult);
        g = StoredGame(copy, sample.crossGame);
        g.result = ResultLoss;
        copy.PutGame(static_cast<short>(sample.crossGame), &g, GamePutResult);
        ASSERT_TRUE(copy.SaveToPath(copyPath.c_str(), FALSE));
        copy.SetModifiedFlag(FALSE);
    }
    panels.Choose(copyPath);
    MergeResults(sample.t);
    EXPECT_EQ(StoredGame(sample.t, sample.match).result, ResultDraw) << "an empty game takes the result";
    EXPECT_EQ(StoredGame(sample.t, sample.crossGame).result, ResultWin) << "a result already there stays";
    MATCH m;
    sample.t.GetMatchRecord(static_cast<short>(sample.match + 1), &m);
    EXPECT_EQ(m.games, 2) << "the match record is no game";
    char name[UndoNameSize];
    sample.t.GetUndoOperation(name);
    EXPECT_STREQ(name, "Results merge");

    // Another title: nothing merges.
    TOURNEYBASEINFO h = sample.t.BaseInfo();
    SetTextField(h.title, sizeof h.title, "Another");
    sample.t.SetBaseInfo(h);
    std::string before = sample.t.Snapshot();
    alerts.ExpectAlert();
    panels.Choose(copyPath);
    MergeResults(sample.t);
    EXPECT_EQ(alerts.Last(), "Tournaments Don't Match");
    EXPECT_EQ(sample.t.Snapshot(), before);
}

} // namespace
