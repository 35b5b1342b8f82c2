// The federation's rating report. Every record is gathered before a byte is written, so
// each file is written once with its final counts; the three files go to temporary
// files and replace the last report together, or not at all, so a cancelled or failed
// run never leaves a mixed set that could be uploaded.
#include "reports/USCFReport.h"

#include "base/CheckedSave.h"
#include "base/CodePages.h"
#include "base/Composition.h"
#include "base/Product.h"
#include "base/Services.h"
#include "base/Sorting.h"
#include "interchange/CopyDBF.h"
#include "model/GameResultCodes.h"
#include "reports/FideReports.h"
#include "reports/SectionTexts.h"
#include "model/PlayerSorters.h"
#include "model/RatingOrder.h"
#include "model/Tournament.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* EventSuffix = "0001";
constexpr long CellWidth = 7;
constexpr long SummaryColumn = 30;
constexpr int16_t USCFRatedFlag = 0x01;

// What a player's name is, for the summary: nothing, the name is listed alone.
constexpr const char* NamedAlone = "";

// A field of one of the files: name, type letter, width, and for a text of the event, a
// section or a player, what it is when the summary names it for lost letters.
struct FIELD {
    const char* name;
    char type;
    long width;
    const char* what = nullptr;
};

constexpr FIELD HeaderFields[] = {{"H_FORMAT", 'C', 5},
                                  {"H_PROGRAM", 'C', 10},
                                  {"H_EVENT_ID", 'C', 12},
                                  {"H_NAME", 'C', 35, USCFEventTitleWhat},
                                  {"H_TOT_SECT", 'N', 2},
                                  {"H_BEG_DATE", 'D', 8},
                                  {"H_END_DATE", 'D', 8},
                                  {"H_AFF_ID", 'C', 8, USCFEventAffiliateWhat},
                                  {"H_CITY", 'C', 21, USCFEventCityWhat},
                                  {"H_STATE", 'C', 2, USCFEventStateWhat},
                                  {"H_ZIPCODE", 'C', 10, USCFEventZipWhat},
                                  {"H_COUNTRY", 'C', 21, USCFEventCountryWhat},
                                  {"H_SENDCROS", 'C', 1},
                                  {"H_CTD_ID", 'C', 8, USCFEventChiefTDWhat},
                                  {"H_ATD_ID", 'C', 8, USCFEventAssistantTDWhat},
                                  {"H_OTHER_TD", 'C', 255}};

constexpr FIELD SectionFields[] = {{"S_EVENT_ID", 'C', 12},
                                   {"S_SEC_NUM", 'C', 2},
                                   {"S_SEC_NAME", 'C', 30, USCFSectionTitleWhat},
                                   {"S_R_SYSTEM", 'C', 1},
                                   {"S_TIMECTL", 'C', 40, USCFSectionTimeControlWhat},
                                   {"S_CTD_ID", 'C', 8, USCFSectionChiefTDWhat},
                                   {"S_ATD_ID", 'C', 8, USCFSectionAssistantTDWhat},
                                   {"S_TRN_TYPE", 'C', 1},
                                   {"S_TOT_RNDS", 'N', 2},
                                   {"S_LST_PAIR", 'N', 4},
                                   {"S_BEG_DATE", 'D', 8},
                                   {"S_END_DATE", 'D', 8},
                                   {"S_SCH_LVL", 'C', 1},
                                   {"S_GR_PRIX", 'C', 1},
                                   {"S_GP_PTS", 'N', 3},
                                   {"S_FIDE", 'C', 1},
                                   {"S_F_ARB1", 'C', 8},
                                   {"S_F_ARB2", 'C', 8}};

constexpr FIELD DetailFields[] = {{"D_EVENT_ID", 'C', 12},
                                  {"D_SEC_NUM", 'N', 2},
                                  {"D_PAIR_NUM", 'N', 4},
                                  {"D_MEM_ID", 'C', 8, USCFPlayerIDWhat},
                                  {"D_NAME", 'C', 30, NamedAlone},
                                  {"D_STATE", 'C', 2, USCFPlayerStateWhat},
                                  {"D_RATING", 'N', 4}};

// One file of the report: its fields and its records, each the fields' values in order.
struct DBFTABLE {
    const char* fileName;
    std::vector<DBFCOLUMNINFO> columns;
    std::vector<std::vector<std::string>> records;
};

DBFTABLE Table(const char* fileName, const FIELD* fields, size_t n) {
    DBFTABLE table{fileName, {}, {}};
    for (size_t i = 0; i < n; ++i) {
        DBFCOLUMNINFO column{};
        std::snprintf(column.name, sizeof column.name, "%s", fields[i].name);
        column.width = fields[i].width;
        column.type = fields[i].type;
        table.columns.push_back(column);
    }
    return table;
}

// The number right-aligned in width characters, led by zeros or blanks.
std::string Printed(long value, int width, bool zeros) {
    char text[32];
    if (zeros)
        std::snprintf(text, sizeof text, "%0*ld", width, value);
    else
        std::snprintf(text, sizeof text, "%*ld", width, value);
    return text;
}

// Writes the table into the save, its end byte included; FALSE when a write failed.
LOGICAL WriteTable(CheckedSave& save, const DBFTABLE& table) {
    FILE* file = save.File();
    auto fields = static_cast<long>(table.columns.size());
    if (!DBFExportHeader(file, static_cast<long>(table.records.size()), fields, table.columns.data(), 2))
        return FALSE;
    for (const std::vector<std::string>& values : table.records) {
        std::string record;
        for (long i = 0; i < fields; ++i) {
            std::string field(static_cast<size_t>(table.columns[i].width), ' ');
            // A letter stored with its accent apart is written as the one letter it is.
            DBFFillField(field.data(), ComposedLatin(values[i]).c_str(), table.columns[i].width, TRUE);
            record += field;
        }
        if (!DBFExportRecord(file, record.data(), static_cast<long>(record.size()))) return FALSE;
    }
    return DBFExportFinish(file);
}

// The report's files, and one save for each in the same order.
using REPORTTABLES = std::vector<const DBFTABLE*>;
using REPORTSAVES = std::vector<CheckedSave>;

// The alert headed headline naming the report's file that failed and the cause.
void ShowFileFailure(const char* headline, const std::string& folder, const DBFTABLE& table,
                     const std::string& why) {
    std::string text = std::string(headline) + "\n\"" + folder + "/" + table.fileName + "\": " + why + ".";
    ShowAlert(text.c_str());
}

// Starts a save of each table's file in the folder; FALSE (with the alert shown) when
// the folder cannot take them.
LOGICAL OpenSaves(const std::string& folder, const REPORTTABLES& tables, REPORTSAVES& saves) {
    for (size_t i = 0; i < tables.size(); ++i) {
        if (saves[i].Open((folder + "/" + tables[i]->fileName).c_str())) continue;
        ShowFileFailure(USCFCannotWriteText, folder, *tables[i], saves[i].Reason());
        return FALSE;
    }
    return TRUE;
}

// Writes every table into its save and replaces the targets all together or not at all;
// otherwise every target is left as it was. FALSE with the alert shown.
LOGICAL SaveTogether(const std::string& folder, const REPORTTABLES& tables, REPORTSAVES& saves) {
    std::vector<CheckedSave*> group;
    for (size_t i = 0; i < tables.size(); ++i) {
        if (!WriteTable(saves[i], *tables[i])) {
            // Said at once, while errno holds the failed write's cause.
            ShowFileFailure(USCFDiskFullText, folder, *tables[i],
                            std::string("cannot write: ") + std::strerror(errno));
            return FALSE;
        }
        if (!saves[i].Finish()) {
            ShowFileFailure(USCFDiskFullText, folder, *tables[i], saves[i].Reason());
            return FALSE;
        }
        group.push_back(&saves[i]);
    }
    if (CheckedSave::CommitTogether(group)) return TRUE;
    // The save that failed is the one that says why.
    size_t failed = 0;
    while (failed + 1 < saves.size() && saves[failed].Reason().empty())
        ++failed;
    ShowFileFailure(USCFCannotWriteText, folder, *tables[failed], saves[failed].Reason());
    return FALSE;
}

// The sections marked for the report, asked about in turn: FALSE when the report must
// not be made. rounds is the largest count of round cells of the report's sections, and
// sections how many sections the report has.
LOGICAL ConfirmSections(Tournament& t, long& rounds, long& sections) {
    UndoOperation operation(t, "Section Rated Tag");
    LOGICAL stopped = FALSE;
    rounds = 0;
    sections = 0;
    for (long record : t.SectionList()) {
        SECTION s;
        if (!t.GetSection(record, &s)) continue;
        std::string title = LongTitle(s);
        if (!s.IsUSCFRatable()) {
            if (!YesNoBox(Formatted(USCFRatedQuestion, title).c_str(), FALSE)) continue;
            s.ratingFlags |= USCFRatedFlag;
            t.PutSection(record, &s);
        }
        long last = 0;
        {
            UndoOperation quiet(t, QuietSection);
            last = t.ExtractSection(s.id, TRUE, TRUE);
        }
        if (last == 0) {
            if (!YesNoBox(Formatted(NoRatableGamesQuestion, title).c_str(), FALSE)) stopped = TRUE;
            // Only the federation's flag goes: the section keeps its other ratings.
            s.ratingFlags &= static_cast<int16_t>(~USCFRatedFlag);
            t.PutSection(record, &s);
            continue;
        }
        if (t.HighestRoundDone(s.id, last) < last) {
            ShowAlert(Formatted(USCFGamesWithoutResultsText, title).c_str());
            stopped = TRUE;
        }
        rounds = std::max(rounds, last * std::max<long>(1, s.gamesPerMatch));
        ++sections;
    }
    return stopped ? FALSE : TRUE;
}

// Score order with equal players in pairing-number order, so that a report of the same
// event always has the same bytes.
int ScoreThenNumber(void* a, void* b, void* ctx) {
    int order = ExtractScoreSorter(a, b, ctx);
    return order != 0 ? order : ExtractPairingSorter(a, b, ctx);
}

// Whether the player has a game played over the board in one of his slots.
bool PlayedAGame(const Tournament& t, const INDIVIDUAL& player) {
    for (long round = 1; round <= MaxRounds; ++round) {
        GAME g;
        if (t.GetGame(player.Game(round), &g) && g.IsPlayed()) return true;
    }
    return false;
}

// A section's reported players in score order, and its last round with a played game.
std::vector<INDIVIDUAL> ReportedPlayers(Tournament& t, const SECTION& s, long& last) {
    UndoOperation quiet(t, QuietSection);
    last = t.ExtractSection(s.id, TRUE, TRUE);
    t.UpdateScoresAndColors(WorkingSectionID, last);
    last = t.ExtractSection(s.id, TRUE, TRUE);
    EXTRACTINFO* list = t.WorkingSet();
    long n = t.WorkingSetCount();
    if (s.IsTeamSection()) {
        t.ExtractIndividualResults(last);
        list = t.MemberSet();
        n = t.MemberSetCount();
    }
    EXTRACTSORT context{t, RatingRulesOf(s)};
    SortArray(list, n, sizeof(EXTRACTINFO), ScoreThenNumber, &context);
    std::vector<INDIVIDUAL> players;
    for (long i = 0; i < n; ++i) {
        INDIVIDUAL p{};
        // A team member without a game played over the board (a reserve) is not rated.
        if (t.GetIndividual(list[i].player, &p) && PlayedAGame(t, p)) players.push_back(p);
    }
    return players;
}

// The cell of round column c for the player: the result letter, and for a game against
// an opponent his position in the score order and the player's colour. Counts the
// opponent games into games.
std::string RoundCell(Tournament& t, const INDIVIDUAL& player, long c, long perMatch,
                      const std::map<long, long>& positions, long& games) {
    long slot = c / perMatch;
    short number = slot < MaxRounds ? player.Game(slot + 1) : NoRecord;
    GAME g;
    // A single game left in a match section's slot (a bye asked for ahead of a round the
    // scores were not brought up to) stands for every game of its match, as the match it
    // becomes copies it; only a match has games to pull.
    if (perMatch > 1 && t.GetGame(number, &g) && (g.style & GameStyleMultiGame))
        number = t.PullMatchGame(number, c % perMatch);
    char code[GameResultTextSize] = "-U-";
    if (number != NoRecord && t.GetGame(number, &g))
        t.GameResultCode(number, &player, code, ResultWithLine);
    else
        number = NoRecord;
    char letter = code[0];
    // The code of a game without an opponent, or of one decided without play (F, X, Z),
    // is "-%c-", and its cell the letter and 0.
    if (letter == '-') return std::string(1, code[1] == 'N' ? 'U' : code[1]) + "0";
    bool first = g.player1 == player.recordNumber;
    bool odd = (c % perMatch) % 2 == 1;
    char colour = first == ((g.white != 0) != odd) ? 'W' : 'B';
    auto opponent = positions.find(first ? g.player2 : g.player1);
    char cell[GameResultTextSize];
    std::snprintf(cell, sizeof cell, "%c%ld%c", letter, opponent == positions.end() ? 0L : opponent->second,
                  colour);
    ++games;
    return cell;
}

// What the report has written so far, for the summary.
struct REPORTCOUNTS {
    long sections = 0;
    long players = 0;
    long games = 0;
};

std::vector<std::string> HeaderRecord(const Tournament& t, const THExportInfo& e, const std::string& event,
                                      long sections) {
    static const char* const crosstables[] = {"N", "A", "T"};
    return {"2C",
            std::string(ProductName) + ProductVersion,
            event,
            t.BaseInfo().title,
            Printed(sections, 2, false),
            e.beginDate,
            e.endDate,
            e.affiliate,
            e.city,
            e.state,
            e.zip,
            e.country,
            crosstables[std::clamp(e.crosstable, 0L, 2L)],
            e.chiefTD,
            e.assistantTD,
            ""};
}

std::vector<std::string> SectionRecord(const SECTION& s, const TSExportInfo& info, const std::string& event,
                                       long number, long rounds, long players) {
    static const char* const systems[] = {"R", "D", "Q", "B"};
    return {event,
            Printed(number, 2, true),
            LongTitle(s),
            systems[std::clamp(info.ratingSystem, 0L, 3L)],
            info.timeControl,
            info.chiefTD,
            info.assistantTD,
            "S",
            Printed(rounds, 2, true),
            Printed(players, 4, true),
            info.beginDate,
            info.endDate,
            info.level == 0 ? "S" : "N",
            "N",
            "  0",
            "N",
            "",
            ""};
}

std::vector<std::string> DetailRecord(const INDIVIDUAL& p, const std::string& event, long section,
                                      long position) {
    char id[9], name[30], state[4];
    p.base.GetID(id);
    p.base.GetName(name);
    p.base.GetState(state);
    long rating = StandardRating(&p);
    return {event,
            Printed(section, 2, true),
            Printed(position, 4, false),
            id[0] >= '0' && id[0] <= '9' ? id : "",
            name,
            state,
            rating == Unrated ? std::string() : Printed(rating, 4, false)};
}

// Whether the files' code page holds every letter of the text, as it is written there.
bool LettersHeld(const std::string& text) {
    std::string composed = ComposedLatin(text);
    std::vector<char> converted(composed.size() + 1);
    bool lost = false;
    Utf8ToWindows1252(converted.data(), converted.size(), composed.c_str(), composed.size(), &lost);
    return !lost;
}

// Notes each of the record's texts that the files' code page cannot hold every letter
// of, in field order, as the summary names it; an entry already noted is not noted again
// (the time control kept from one section to the next).
void NoteLostLetters(const FIELD* fields, size_t n, const std::vector<std::string>& values,
                     std::vector<std::string>& unheld) {
    for (size_t i = 0; i < n; ++i) {
        const char* what = fields[i].what;
        if (!what || LettersHeld(values[i])) continue;
        std::string entry = *what ? values[i] + " (" + what + ")" : values[i];
        if (std::find(unheld.begin(), unheld.end(), entry) == unheld.end()) unheld.push_back(entry);
    }
}

// The summary; the texts that lost letters to the files' code page are named at its end,
// so that the director can write them as the federation knows them.
std::string Summary(const Tournament& t, const THExportInfo& e, const REPORTCOUNTS& counts,
                    const std::vector<std::string>& unheld) {
    auto line = [](const char* label, long value) {
        std::string text = label;
        text.resize(SummaryColumn, ' ');
        return text + std::to_string(value) + "\n";
    };
    std::string text = std::string("USCF Report, ") + t.BaseInfo().title + "\n\n" +
                       line("Number of Sections", counts.sections) +
                       line("Number of Players", counts.players) + line("Number of Games", counts.games / 2) +
                       "\n\nUpload the files THEXPORT.DBF, TSEXPORT.DBF and TDEXPORT.DBF\nfrom " + e.folder +
                       " to the USCF web site\n";
    if (unheld.empty()) return text;
    text += "\n" + std::string(USCFLettersLostText) + "\n";
    for (const std::string& entry : unheld)
        text += "  " + entry + "\n";
    return text;
}

} // namespace

LOGICAL ExportUSCFReport(Tournament& t, USCFReportAnswers& answers, THExportInfo& event,
                         TSExportInfo& sectionInfo) {
    long rounds = 0, rated = 0;
    if (!ConfirmSections(t, rounds, rated)) return FALSE;
    // A report of no section would replace the last one with an empty set of files.
    if (rated == 0) {
        ShowAlert(USCFNoSectionText);
        return FALSE;
    }
    if (!answers.AskEvent(t, event)) return FALSE;

    std::string eventID = std::string(event.endDate) + EventSuffix;
    DBFTABLE header = Table(USCFHeaderFileName, HeaderFields, std::size(HeaderFields));
    DBFTABLE sections = Table(USCFSectionFileName, SectionFields, std::size(SectionFields));
    DBFTABLE details = Table(USCFDetailFileName, DetailFields, std::size(DetailFields));
    for (long c = 1; c <= rounds; ++c) {
        DBFCOLUMNINFO cell{};
        std::snprintf(cell.name, sizeof cell.name, "D_RND%02d", static_cast<int>(c % 100));
        cell.width = CellWidth;
        cell.type = 'C';
        details.columns.push_back(cell);
    }
    // The files are started before the sections are asked about, so that a folder that
    // cannot be written is said at once.
    const REPORTTABLES tables = {&header, &details, &sections};
    REPORTSAVES saves(tables.size());
    if (!OpenSaves(event.folder, tables, saves)) return FALSE;

    REPORTCOUNTS counts;
    std::vector<std::string> unheld;
    for (long record : t.SectionList()) {
        SECTION s;
        if (!t.GetSection(record, &s) || !s.IsUSCFRatable()) continue;
        long last = 0;
        std::vector<INDIVIDUAL> players = ReportedPlayers(t, s, last);
        std::map<long, long> positions;
        for (size_t i = 0; i < players.size(); ++i)
            positions[players[i].recordNumber] = static_cast<long>(i) + 1;
        if (!answers.AskSection(s, event, sectionInfo)) {
            ShowAlert(USCFAbortingText);
            return FALSE;
        }
        long number = ++counts.sections;
        long perMatch = std::max<long>(1, s.gamesPerMatch);
        sections.records.push_back(SectionRecord(s, sectionInfo, eventID, number, last * perMatch,
                                                 static_cast<long>(players.size())));
        NoteLostLetters(SectionFields, std::size(SectionFields), sections.records.back(), unheld);
        for (const INDIVIDUAL& p : players) {
            std::vector<std::string> values = DetailRecord(p, eventID, number, positions[p.recordNumber]);
            NoteLostLetters(DetailFields, std::size(DetailFields), values, unheld);
            for (long c = 0; c < rounds; ++c)
                values.push_back(RoundCell(t, p, c, perMatch, positions, counts.games));
            details.records.push_back(values);
        }
        counts.players += static_cast<long>(players.size());
    }
    header.records.push_back(HeaderRecord(t, event, eventID, counts.sections));
    // The event's texts lead the list, though its record is made once the sections are counted.
    std::vector<std::string> eventLost;
    NoteLostLetters(HeaderFields, std::size(HeaderFields), header.records.front(), eventLost);
    unheld.insert(unheld.begin(), eventLost.begin(), eventLost.end());

    if (!SaveTogether(event.folder, tables, saves)) return FALSE;
    answers.ShowSummary(Summary(t, event, counts, unheld));
    return TRUE;
}
