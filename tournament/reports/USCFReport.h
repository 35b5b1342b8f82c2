// The national federation's rating report: three dBase files (the event, its rated
// sections, their players with one cell per round) and a short summary. The report
// never knows its dialogs: the event and section data come through USCFReportAnswers.
#pragma once

#include "base/BaseTypes.h"
#include "model/TourneyRecords.h"

#include <string>

class Tournament;

inline constexpr const char* USCFHeaderFileName = "thexport.dbf";
inline constexpr const char* USCFSectionFileName = "tsexport.dbf";
inline constexpr const char* USCFDetailFileName = "tdexport.dbf";
inline constexpr const char* USCFRatedQuestion = "Should section %s be rated?";
inline constexpr const char* USCFGamesWithoutResultsText =
    "Section %s has games without results.\nPlease correct this before doing report";
inline constexpr const char* USCFAbortingText = "Aborting Report";
inline constexpr const char* USCFCannotWriteText = "Can't write files. Check your file path";
inline constexpr const char* USCFDiskFullText = "Disk is full";
// The summary's line before the texts that hold letters that the files' code page
// (Windows-1252) cannot hold, each written there as "?": every text of the event, of its
// sections and of their players that the files hold, each followed by what it is, but a
// player's name alone.
inline constexpr const char* USCFLettersLostText =
    "These texts hold letters that the files cannot hold; each was written as \"?\":";
inline constexpr const char* USCFEventTitleWhat = "the event's title";
inline constexpr const char* USCFEventAffiliateWhat = "the event's affiliate ID";
inline constexpr const char* USCFEventCityWhat = "the event's city";
inline constexpr const char* USCFEventStateWhat = "the event's state";
inline constexpr const char* USCFEventZipWhat = "the event's zip code";
inline constexpr const char* USCFEventCountryWhat = "the event's country";
inline constexpr const char* USCFEventChiefTDWhat = "the event's chief TD ID";
inline constexpr const char* USCFEventAssistantTDWhat = "the event's assistant TD ID";
inline constexpr const char* USCFSectionTitleWhat = "a section's title";
inline constexpr const char* USCFSectionTimeControlWhat = "a section's time control";
inline constexpr const char* USCFSectionChiefTDWhat = "a section's chief TD ID";
inline constexpr const char* USCFSectionAssistantTDWhat = "a section's assistant TD ID";
inline constexpr const char* USCFPlayerIDWhat = "a player's ID";
inline constexpr const char* USCFPlayerStateWhat = "a player's state";
inline constexpr const char* USCFNoSectionText =
    "No section was chosen to be rated: no report was written, and the last one's files are as they were.";

// The event data of the header dialog. Dates are eight digits, year, month, day.
struct THExportInfo {
    char beginDate[9];
    char endDate[9];
    char affiliate[9];
    char chiefTD[9];
    char assistantTD[9];
    char city[22];
    char state[3];
    char zip[11];
    char country[22];
    long crosstable; // 0, 1, 2: none, by affiliate, by tournament director
    std::string folder;
};

// The data of one section's dialog; kept from one section and one report to the next.
struct TSExportInfo {
    char chiefTD[9];
    char assistantTD[9];
    char beginDate[9];
    char endDate[9];
    char timeControl[41];
    long ratingSystem; // 0 regular, 1 dual, 2 quick, 3 blitz
    long level;        // 0 scholastic, 1 non-scholastic, 2 Grand Prix
};

// Where the report asks for its data and shows its summary.
class USCFReportAnswers {
  public:
    virtual ~USCFReportAnswers() = default;
    // The header dialog; FALSE for Cancel.
    virtual LOGICAL AskEvent(const Tournament& t, THExportInfo& info) = 0;
    // The section dialog for the section about to be written; FALSE for Cancel.
    virtual LOGICAL AskSection(const SECTION& section, const THExportInfo& event, TSExportInfo& info) = 0;
    // The summary once the three files are in place.
    virtual void ShowSummary(const std::string& text) = 0;
};

// CmdUSCFReport: asks about the sections (one undo operation, "Section Rated Tag"), then
// for the event and each section, and replaces the three files only when all three were
// written whole; a file that cannot be written is named with the cause. With no section
// to rate nothing is asked or written. FALSE when no report was made. event and section
// hold the last answers to the two questions, asked again from them (the application
// keeps them with its other remembered answers).
LOGICAL ExportUSCFReport(Tournament& t, USCFReportAnswers& answers, THExportInfo& event,
                         TSExportInfo& section);
