// The application's preferences: the process-wide tournament settings named by keys,
// with their built-in defaults, the converters of their array values, and the two tables
// that the settings engine reads and writes (the application table and the environment
// table). The switch words themselves live with the model (Settings.h), which reads them.
#pragma once

#include "shell/EPrefers.h"
#include "model/Settings.h"

// One group of switch words: its first word and how many it holds.
struct SETTINGSINFO {
    long first;
    long count;
};

// The eight groups in key order: PSHEETS, PLISTS, WCHARTS, XTABLES, COLORS, RULES,
// TEAMS, MISC.
inline constexpr int SettingsGroups = 8;
extern const SETTINGSINFO settingsInfo[SettingsGroups];

inline constexpr int BoardWeightCount = 12;
inline constexpr size_t ByeMessageSize = 48;
inline constexpr size_t PreferencePathSize = 256;

// The application table's values.
extern short oldBreakers[5];  // tie-breaks offered for a new tournament
extern short SingleSheets[5]; // the pairing-sheet dialog's answers, one section
extern short MultiSheets[5];  // the same, several sections
extern double BoardWeights[BoardWeightCount];
extern char ByeMessage[ByeMessageSize];
extern char RateSuppPrefix[PreferencePathSize]; // the rating-supplement folder
extern char FIDEPath[PreferencePathSize];
extern short RateLowerBound;
extern short RateSystem;
extern char EMailHost[PreferencePathSize];
extern char EMailUserID[PreferencePathSize];
extern char EMailPassword[PreferencePathSize]; // kept only in the credential store
extern short EMailPort;
// The publisher's news location (scheme and host); the news page lies under it.
extern char NewsLocation[PreferencePathSize];

// The environment table's values (lastAffiliate, PrinterFont and PrinterSize are the
// model's).
extern char lastCity[PreferencePathSize];
extern char lastState[PreferencePathSize];
extern char lastZip[PreferencePathSize];
extern char lastCountry[PreferencePathSize];
extern char lastTDID[PreferencePathSize];
extern short UseRegistry;                        // preferences only in the system store
extern char DefaultPrefFile[PreferencePathSize]; // the preference file read at start-up
extern short UseNewReport;
extern short DataImportInitType; // the format kind last chosen for a data import

extern APPLCONFIGINFO ApplConfig[];
extern APPLCONFIGINFO EnvConfig[];

// Every value of both tables (and the switch words and the pairing effort) back to its
// built-in default.
void SetPreferenceDefaults();

// The converters of the application's array values. A settings group reads the "0"
// and "1" of the text in order, skipping other characters; an integer array and the
// board weights read blank-separated numbers (see the definitions for the fill rules).
LOGICAL PreferenceArrayIn(const char* text, void* info, size_t capacity);
LOGICAL PreferenceArrayOut(char* text, const void* info, size_t capacity, long line);
LOGICAL IntegerArrayIn(const char* text, void* values, size_t capacity);
LOGICAL IntegerArrayOut(char* text, const void* values, size_t capacity, long line);
LOGICAL WeightsArrayIn(const char* text, void* weights, size_t capacity);
LOGICAL WeightsArrayOut(char* text, const void* weights, size_t capacity, long line);
// A 16-bit number kept in a long (the pairing effort).
LOGICAL PreferenceLongIn(const char* text, void* value, size_t capacity);
LOGICAL PreferenceLongOut(char* text, const void* value, size_t capacity, long line);
// The printer size: whole points from 1 to PrinterSizeMax, the sizes a font code holds;
// the printers try every size below it.
inline constexpr long PrinterSizeMax = 255;
LOGICAL PrinterSizeIn(const char* text, void* value, size_t capacity);
