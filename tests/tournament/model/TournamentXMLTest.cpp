// The XML export: a golden document of a small tournament, an outside well-formedness
// check also of characters XML forbids, damaged match counts, and the export command's
// failed write.
#include "tournament/model/TournamentFixture.h"

#include "base/CheckedSave.h"
#include "support/ScriptedAlerts.h"
#include "support/ScriptedFilePanels.h"
#include "model/Settings.h"
#include "support/TempFolder.h"
#include "model/TournamentXML.h"
#include "model/XMLExport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {

// Header with "&" and "<", a live section, a deleted one, a team section; a player with
// a title and a non-ASCII name; a deleted team with a member; a 7-board team match
// followed by a plain game.
void BuildExportSample(RecordingTournament& t) {
    TOURNEYBASEINFO h{};
    SetTextField(h.title, sizeof h.title, "Rooks & Pawns <Open>");
    SetTextField(h.dates, sizeof h.dates, "May");
    h.flags = 1;
    // Codes 1, 15 and 2 come out as MMed, ISHA and Solk. The 0 and the unknown 99 each still write
    // an empty tbproc element, so the golden document keeps five entries.
    const int16_t breaks[5] = {1, 15, 0, 99, 2};
    std::memcpy(h.tieBreaks, breaks, sizeof breaks);
    t.SetBaseInfo(h);
    t.AddSection("Open");
    long gone = t.AddSection("Gone");
    long teams = t.AddSection("Teams", SectionTeamVTeam, 1, 'T');
    SECTION s;
    t.GetSection(gone, &s);
    // Deleting only changes the id; the record keeps its place. The export then counts 2 sections
    // out of 3 records, and Teams keeps id and list position 2.
    s.id = DeletedSection;
    t.PutSection(gone, &s);
    t.GetSection(teams, &s);
    // Exported as "random", while the 0 left in the Open section gives an empty element.
    s.colorSwitcher = 99;
    s.pairingStyle = StyleScheveningen;
    s.minBoards = 2;
    s.maxBoards = 7;
    // In a signed byte 200 becomes 200 - 256 = -56, which is what the golden document holds.
    s.boardSkips = 200; // a byte written as a signed value
    t.PutSection(teams, &s);

    // The literal is split after \x98 because a hex escape takes in every hex digit that follows,
    // and the "d" of "deg" is one.
    long a = t.AddPlayer("\xC3\x98"
                         "deg\xC3\xA5rd, \xC3\x85se",
                         0);
    INDIVIDUAL p;
    t.GetIndividual(a, &p);
    // The title lives in the name field, just behind the name's terminating zero; the 3 bytes
    // copied include the title's own terminator. PlayerHasTitle in the type marks that it is
    // there.
    std::memcpy(p.base.name + std::strlen(p.base.name) + 1, "GM", 3);
    p.base.type = KindFemale | PlayerHasTitle;
    RatingCodeIn(2210, p.base.mainRating);
    SetPackedField(p.base.state, sizeof p.base.state, "NOR");
    p.pairingNumber = 3;
    // Scores count half points, so 7 is exported as 3.5.
    p.score = 7;
    // The index is the round less one, so these become rounds 1 and 3. Record 0 is a real game and
    // must be exported, not taken for an unplayed round.
    p.games[0] = 3;
    p.games[2] = 0;
    t.PutIndividual(a, &p, PutsInformation);
    long team = t.AddPlayer("Knights", 2, KindTeam);
    long memo = t.NewMemoRecord();
    // Empty places hold -1, since 0 is a valid player number and is in fact the one member set
    // below.
    TEAMROSTER r{};
    r.next = -1;
    for (auto& m : r.member)
        m = -1;
    r.member[0] = static_cast<int16_t>(a);
    t.PutTeamRoster(static_cast<short>(memo), &r);
    t.GetIndividual(team, &p);
    p.teamLink = static_cast<int16_t>(memo);
    // The deleted team gets no player element, yet it still counts in playerRecords and its
    // Members block is still written.
    p.section = DeletedSection;
    t.PutIndividual(team, &p, PutsInformation);

    // Record 0 is the team match, 1 and 2 carry its board entries, and 3 is the plain game. The
    // Game ids therefore jump from 0 to 3.
    for (int i = 0; i < 4; ++i)
        t.NewGameRecord();
    // The second player is -1, so no element is written for one. The sixth value says who has
    // White: 1 here is exported as player 1, and the 0 in the plain game as player 2.
    GAME match{static_cast<int16_t>(team), 1, -1, 1, 4, 1, 0, 99, 0, GameStyleTeamMatch};
    t.PutGame(0, &match, GamePutNew);
    // Each MATCH holds five entries, so 7 boards need two records. The export takes 10 to 14 from
    // the first, then 15 and one -1 from the second; the count stops it before the other three.
    MATCH m1{7, 3, 4, {10, 11, 12, 13, 14}};
    MATCH m2{7, 0, 0, {15, -1, -1, -1, -1}};
    t.PutMatchRecord(1, &m1);
    t.PutMatchRecord(2, &m2);
    GAME plain{static_cast<int16_t>(a), 1, -1, 1, -1, 0, 1, 3, 1, 0};
    t.PutGame(3, &plain, GamePutNew);
}

std::string Export(RecordingTournament& t, const std::string& path) {
    CheckedSave save;
    EXPECT_TRUE(save.Open(path.c_str(), FALSE));
    {
        // The inner block ends the writer's life before Commit, so nothing can be written through
        // it afterwards.
        XMLExport x(save);
        WriteXML(t, x);
    }
    EXPECT_TRUE(save.Commit());
    return TempFolder::Read(path);
}

// Compared byte for byte by two tests, so a change to the sample, the settings or the element
// order must be matched here. The text starts right after the opening parenthesis and ends with a
// line break.
const char* const Golden = R"(<?xml version="1.0"?>
<ZelvoTournament>
<title>Rooks &amp; Pawns &lt;Open&gt;</title>
<dates>May</dates>
<sectionRecords>2</sectionRecords>
<playerRecords>2</playerRecords>
<gameRecords>4</gameRecords>
<uscftb>1</uscftb>
<tiebreaks>
<tbproc>MMed</tbproc>
<tbproc>ISHA</tbproc>
<tbproc></tbproc>
<tbproc></tbproc>
<tbproc>Solk</tbproc>
</tiebreaks>
<Sections>
<section>
<title>Open</title>
<abbrev>Open</abbrev>
<id>0</id>
<listposition>0</listposition>
<roundspaired>0</roundspaired>
<colorswitcher></colorswitcher>
<firstBoard>0</firstBoard>
<sectionType>Individual</sectionType>
<pairingStyle>Standard Swiss</pairingStyle>
<gamesPerMatch>1</gamesPerMatch>
<ratingFlags>0</ratingFlags>
<teammatePrefs>0</teammatePrefs>
<teamMinimum>0</teamMinimum>
<teamMaximum>4</teamMaximum>
<Pairing Controls>
<finalRound>0</finalRound>
<equalizeLimit>10000</equalizeLimit>
<alternateLimit>10000</alternateLimit>
<interchanges>Limit</interchanges>
<drop>Middle(Harkness)</drop>
<MinorPreferences>
</MinorPreferences>
<MajorPreferences>
</MajorPreferences>
<RRtablesize>0</RRtablesize>
</Pairing Controls>
<ratingPriority>0</ratingPriority>
<boardSkips>0</boardSkips>
<sectionFlags>0</sectionFlags>
<pairingPrefs>0</pairingPrefs>
<pairingFlags>0</pairingFlags>
</section>
<section>
<title>Teams</title>
<abbrev>Teams</abbrev>
<id>2</id>
<listposition>2</listposition>
<roundspaired>0</roundspaired>
<colorswitcher>random</colorswitcher>
<importtag>84</importtag>
<firstBoard>0</firstBoard>
<sectionType>Team v Team</sectionType>
<pairingStyle>Scheveningen</pairingStyle>
<gamesPerMatch>1</gamesPerMatch>
<ratingFlags>0</ratingFlags>
<teammatePrefs>0</teammatePrefs>
<teamMinimum>2</teamMinimum>
<teamMaximum>7</teamMaximum>
<Pairing Controls>
<finalRound>0</finalRound>
<equalizeLimit>10000</equalizeLimit>
<alternateLimit>10000</alternateLimit>
<interchanges>Limit</interchanges>
<drop>Middle(Harkness)</drop>
<MinorPreferences>
</MinorPreferences>
<MajorPreferences>
</MajorPreferences>
<RRtablesize>0</RRtablesize>
</Pairing Controls>
<ratingPriority>0</ratingPriority>
<boardSkips>-56</boardSkips>
<sectionFlags>0</sectionFlags>
<pairingPrefs>0</pairingPrefs>
<pairingFlags>0</pairingFlags>
</section>
</Sections>
<Players>
<player>
<name>Ødegård, Åse</name>
<title>GM</title>
<id></id>
<expiry></expiry>
<type>9</type>
<stateOrCountry>NOR</stateOrCountry>
<mainRating>2210</mainRating>
<pairingFlags>0</pairingFlags>
<recordNumber>0</recordNumber>
<sectionID>0</sectionID>
<pairingNumber>3</pairingNumber>
<points>3.5</points>
<standing>0</standing>
<status>0</status>
<feeNotPaid>0</feeNotPaid>
<gameRecords>
<game>
<round>1</round>
<record>3</record>
</game>
<game>
<round>3</round>
<record>0</record>
</game>
</gameRecords>
</player>
<Members>
<member>0</member>
</Members>
</Players>
<Games>
<Game id="0">
<Player1>1</Player1>
<RoundFor1>1</RoundFor1>
<BoardNumber>4</BoardNumber>
<PlayerWithWhite>1</PlayerWithWhite>
<flags>0</flags>
<result>99</result>
<style>1</style>
<IndivGames>
<game>10</game>
<game>11</game>
<game>12</game>
<game>13</game>
<game>14</game>
<game>15</game>
<game>-1</game>
</IndivGames>
</Game>
<Game id="3">
<Player1>0</Player1>
<RoundFor1>1</RoundFor1>
<BoardNumber>-1</BoardNumber>
<PlayerWithWhite>2</PlayerWithWhite>
<flags>1</flags>
<result>3</result>
<splitresult>1</splitresult>
</Game>
</Games>
</ZelvoTournament>
)";

class TournamentXML : public testing::Test {
  protected:
    // The settings outlive a single test, and the interchanges and drop elements depend on them:
    // these values give "Limit" and "Middle(Harkness)".
    void SetUp() override {
        settings[SettingAvoidInterchanges] = FALSE;
        settings[SettingLimitInterchanges] = TRUE;
        settings[SettingMiddleDrop] = TRUE;
    }
    // Only the two settings turned on need resetting; SetUp left the third at FALSE.
    void TearDown() override { settings[SettingLimitInterchanges] = settings[SettingMiddleDrop] = FALSE; }
    TempFolder folder;
};

TEST_F(TournamentXML, GoldenDocument) {
    RecordingTournament t;
    BuildExportSample(t);
    EXPECT_EQ(Export(t, folder.File("t.xml")), Golden);
}

// Also with a name imported with control characters and a byte that is no UTF-8: each
// becomes "?", so the document stays XML.
TEST_F(TournamentXML, WellFormedForAnOutsideParser) {
    RecordingTournament t;
    BuildExportSample(t);
    t.AddPlayer("Es\x1B"
                "[1mcape, \x07"
                "Bell\xFF\x7F",
                0);
    std::string text = Export(t, folder.File("t.xml"));
    // The bytes 1B, 07 and FF turn into question marks, but 7F stays, as XML 1.0 allows that
    // character.
    EXPECT_NE(text.find("<name>Es?[1mcape, ?Bell?\x7F</name>"), std::string::npos);
    // The one element name with a blank is renamed for the parser.
    for (size_t at; (at = text.find("Pairing Controls")) != std::string::npos;)
        text.replace(at, 16, "PairingControls");
    std::string checked = folder.Write("checked.xml", text);
    // xmllint must be on the path: a shell that can't find it also returns a nonzero status, and
    // the test fails.
    EXPECT_EQ(std::system(("xmllint --noout " + checked + " 2>&1").c_str()), 0);
}

TEST_F(TournamentXML, DamagedMatchCountsEndTheExport) {
    // A negative count, none at all, and far more boards than the records can hold. Each gets a
    // new tournament, so no damage carries over.
    for (int16_t count : {int16_t(-20), int16_t(0), int16_t(30000)}) {
        RecordingTournament t;
        for (int i = 0; i < 3; ++i)
            t.NewGameRecord();
        GAME match{-1, 1, -1, 1, 1, 1, 0, 99, 0, GameStyleMultiGame};
        t.PutGame(0, &match, GamePutNew);
        MATCH m{count, 0, 0, {5, 6, 7, 8, 9}};
        t.PutMatchRecord(1, &m);
        std::string text = Export(t, folder.File("m.xml"));
        // The closing tag shows that the export got past the damaged match to its normal end.
        EXPECT_NE(text.find("</ZelvoTournament>"), std::string::npos) << count;
        size_t entries = 0;
        // The search is case-sensitive, so the outer "<Game id=" elements are not counted. With no
        // players in this tournament, each hit is a board entry. Stepping at on by one keeps the
        // search from finding the same hit again.
        for (size_t at = 0; (at = text.find("<game>", at)) != std::string::npos; ++at)
            ++entries;
        EXPECT_LE(entries, 10u) << count; // two records after the match: at most ten entries
    }
}

TEST_F(TournamentXML, ExportCommandChecksItsWrites) {
    RecordingTournament t;
    BuildExportSample(t);
    ScriptedFilePanels panels;
    panels.Choose(folder.File("ok.xml"));
    EXPECT_TRUE(t.DoExport());
    EXPECT_EQ(panels.Requests().back().prompt, "Export Tournament as XML");
    EXPECT_EQ(TempFolder::Read(folder.File("ok.xml")), Golden);
    ScriptedAlerts alerts;
    // Announced before the export runs, since the alert comes up inside DoExport.
    alerts.ExpectAlert();
    // This Linux device can be opened, but writing to it fails with "no space left", so the test
    // reaches the write error without filling a disk.
    panels.Choose("/dev/full");
    EXPECT_FALSE(t.DoExport());
    EXPECT_EQ(alerts.Last(),
              std::string(UnableToWriteText) + "\n\"/dev/full\": cannot write: No space left on device.");
    // A cancelled panel makes the command answer false too, just as a failed write does.
    panels.Cancel();
    EXPECT_FALSE(t.DoExport());
}

} // namespace
