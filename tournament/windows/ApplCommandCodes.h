// The application's own command codes, as the menu file tags its items, and the notices
// its windows send one another. Each code is named here once; the command table routes
// the commands by these names.
#pragma once

// The range of the application's own commands: a code of the range without a row in the
// command table is not built, and its item stays off. The framework's codes lie below and
// above it but for those of the print dialog's page-range switch (10202), which the command
// table serves, and of the framework's miscellaneous range 11001-11003, whose first two the
// data windows' commands take (the command table is asked before the framework). A
// tournament is opened and made with the framework's Open and New codes (10002, 10004),
// below the range.
inline constexpr long FirstApplicationCode = 10100;
inline constexpr long LastApplicationCode = 11999;

// Tournaments.
inline constexpr long CmdOpenTournament = 10002;
inline constexpr long CmdNewTournament = 10004;
inline constexpr long CmdEditTourneyInfo = 10101;
inline constexpr long CmdSaveTemplate = 10102;
inline constexpr long CmdCopyTourney = 10103;
inline constexpr long CmdExtractSections = 10104;
inline constexpr long CmdImportSections = 10105;
inline constexpr long CmdImportSectionsFromList = 10106;
inline constexpr long CmdManagePreferences = 10111;

// Printing and reports.
inline constexpr long CmdPrinterFont = 10203;
inline constexpr long CmdPrintToWindow = 10204;
inline constexpr long CmdPrintAllReports = 10206;
inline constexpr long CmdPrintAllGameLists = 10207;
inline constexpr long CmdWallCharts = 10208;
inline constexpr long CmdCrossTables = 10209;
inline constexpr long CmdStandingsAndPrizes = 10210;
inline constexpr long CmdTeamStandings = 10211;
inline constexpr long CmdUpsets = 10212;
inline constexpr long CmdDistributePrizes = 10213;
inline constexpr long CmdTeamRosters = 10214;
inline constexpr long CmdTeamScoresheets = 10215;
inline constexpr long CmdWebPosting = 10219;
inline constexpr long CmdEMailPairings = 10220;

// Pairings and sections.
inline constexpr long CmdPairARound = 10301;
inline constexpr long CmdAssignPairingNumbers = 10302;
inline constexpr long CmdUpdateScores = 10303;
inline constexpr long CmdApproximateRatings = 10304;
inline constexpr long CmdSetPairingNumbers = 10305;
inline constexpr long CmdForcePairing = 10306;
inline constexpr long CmdListPlayersSeparate = 10307;
inline constexpr long CmdListPlayersCombined = 10308;
inline constexpr long CmdListGamesSeparate = 10309;
inline constexpr long CmdListGamesCombined = 10310;
inline constexpr long CmdListGamesOfRound = 10311;
inline constexpr long CmdListAllRounds = 10312;
inline constexpr long CmdAddSection = 10313;
inline constexpr long CmdDeleteSections = 10314;
inline constexpr long CmdMergeSections = 10315;
inline constexpr long CmdDivideSection = 10316;
inline constexpr long CmdAssignBoardNumbers = 10317;
inline constexpr long CmdImportSectionData = 10318;
inline constexpr long CmdImportPlayers = 10319;
inline constexpr long CmdImportSwisSys = 10320;

// Players.
inline constexpr long CmdAddPlayers = 10401;
inline constexpr long CmdPlayersUnassigned = 10402; // switched off with the others; no item carries it
inline constexpr long CmdListPlayerGames = 10403;
inline constexpr long CmdEnterByes = 10404;
inline constexpr long CmdCleanUpForfeits = 10405;
inline constexpr long CmdChangeStandings = 10406;
inline constexpr long CmdShowMembers = 10407;
inline constexpr long CmdCheckIn = 10408;
inline constexpr long CmdCheckOut = 10409;
inline constexpr long CmdReenter = 10410;
inline constexpr long CmdChooseReentry = 10411;
inline constexpr long CmdExportPlayers = 10412;
inline constexpr long CmdCoordinateWithMaster = 10417;
inline constexpr long CmdUpdateFromMaster = 10418;
inline constexpr long CmdCrossIntoSection = 10420;

// Games.
inline constexpr long CmdEnterResults = 10501;
inline constexpr long CmdCorrectColors = 10502;
inline constexpr long CmdCorrectPairings = 10503;
inline constexpr long CmdChangeBoardNumber = 10504;
inline constexpr long CmdClearResults = 10505;
inline constexpr long CmdShowAllGames = 10506;
inline constexpr long CmdShowOpenGames = 10507;
inline constexpr long CmdSplitPairings = 10508;
inline constexpr long CmdShowExpandedMatches = 10509;
inline constexpr long CmdShowFIDEGames = 10510;
inline constexpr long CmdMarkFIDERatable = 10511;
inline constexpr long CmdClearFIDERatable = 10512;

// The national federation's supplement and rating report.
inline constexpr long CmdSupplementFolder = 10601;
inline constexpr long CmdDownloadSupplement = 10602;
inline constexpr long CmdUpdateSupplement = 10603;
inline constexpr long CmdUpdateFromSupplement = 10604;
inline constexpr long CmdUpdateFromWebSite = 10605;
inline constexpr long CmdScanForIDs = 10606;
inline constexpr long CmdUpdateExpiry = 10607;
inline constexpr long CmdUSCFReport = 10608;

// FIDE.
inline constexpr long CmdReadFIDEConversion = 10701;
inline constexpr long CmdFIDEReport = 10702;
inline constexpr long CmdFIDENorms = 10703;

// Master player files.
inline constexpr long CmdNewMasterFile = 10801;
inline constexpr long CmdOpenMasterFile = 10802;
inline constexpr long CmdAddMasterPlayer = 10803;
inline constexpr long CmdMasterUnassigned = 10804; // switched off with the others; no item carries it
inline constexpr long CmdUpdateMasterRatings = 10807;
inline constexpr long CmdAddToSection = 10809;
inline constexpr long CmdUpdateGrades = 10811;
inline constexpr long CmdGenerateIDs = 10812;
inline constexpr long CmdImportSwisSysClub = 10813;
inline constexpr long CmdImportMasterRecords = 10814;

// Team files.
inline constexpr long CmdNewTeamFile = 10901;
inline constexpr long CmdOpenTeamFile = 10902;
inline constexpr long CmdAddTeam = 10903;
inline constexpr long CmdImportTeams = 10905;

// Data windows.
inline constexpr long CmdOpenDataFile = 11001;
inline constexpr long CmdImportData = 11002;
inline constexpr long CmdUseAsLookup = 11005;
inline constexpr long CmdAddPoints = 11006;
inline constexpr long CmdUseAsPrizes = 11011;
inline constexpr long CmdUseAsEMail = 11012;

// Closing every window of a kind that is not kept open.
inline constexpr long CmdClosePlayerLists = 11101;
inline constexpr long CmdCloseGameLists = 11102;
inline constexpr long CmdCloseReports = 11103;

// Notices of the application's windows (the tournament's own are named with it).
inline constexpr long NoticeCloseGameLists = 523;
inline constexpr long NoticeClosePlayerLists = 524;
inline constexpr long NoticePrintReports = 526;
inline constexpr long NoticePrintGameLists = 527;
inline constexpr long NoticePlayerStandardLayout = 528;
inline constexpr long NoticeTeamStandardLayout = 530;
inline constexpr long NoticeAdjustMenus = 533; // the base state is set: windows switch on their items
inline constexpr long NoticeGameStandardLayout = 535;
inline constexpr long NoticeCloseReports = 1025;
