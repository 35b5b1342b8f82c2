// An event to report on: a section whose players are given with ratings, prize groups,
// teams and clubs, and games, byes and results round by round; and the report tables
// read back as text.
#pragma once

#include "tables/SpreadReport.h"
#include "tournament/model/TournamentFixture.h"

#include <initializer_list>
#include <string>
#include <vector>

struct EventPlayer {
    const char* name;
    short rating; // Unrated for none
    const char* group = "";
    const char* team = "";
    const char* club = "";
};

class ReportEvent : public RecordingTournament {
  public:
    // A section (individual unless type says otherwise) with its players numbered 1, 2, ...
    explicit ReportEvent(std::initializer_list<EventPlayer> list, const char* sectionTitle = "Open",
                         short type = SectionIndividual);
    // Another section of the same event; its id.
    short AddSectionOf(std::initializer_list<EventPlayer> list, const char* sectionTitle);

    // A game of players i and j (indices in the order given), white first; result from
    // white's side; its game number.
    long Game(short round, long white, long black, short result, short board = -1);
    long Bye(short round, long who, short result);
    // A team of a team section with its members on boards 1, 2, ... in the order given;
    // the team's index (its members are not listed among the players).
    long AddTeam(const EventPlayer& team, std::initializer_list<EventPlayer> members);
    // A match of teams i and j (indices) with its board games, first team white on every
    // board, results from the first team's side, board 1 first; the match's game number.
    long Match(short round, long team1, long team2, const std::vector<short>& boards);
    // A player added to the section, rated, numbered after the others; his index.
    long AddPlayerTo(const char* name, short rating);
    // The section's paired rounds.
    void SetRounds(short rounds, short sectionID = -1);
    void SetTieBreaks(std::initializer_list<short> codes);
    INDIVIDUAL Player(long i) const;

    short section = 0;
    std::vector<long> players; // record numbers, in the order given
};

// The table's rows, each as its cells' texts joined by "|" (numbers formatted with one
// decimal place, integers as they are, cells under a span left out), trailing empty
// cells dropped.
std::vector<std::string> TableRows(const SPREADREPORT& table);
// The column titles joined by "|".
std::string TableHeader(const SPREADREPORT& table);

// Temporary memory for a test without an application: the memory manager started as the
// application starts it and one thread's arena serving the test while this lives.
class TestArena {
  public:
    TestArena();
    ~TestArena();
    TestArena(const TestArena&) = delete;
    TestArena& operator=(const TestArena&) = delete;
};
