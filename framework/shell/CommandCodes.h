// The command codes that the framework itself handles, as the menu file tags its items.
// The application's own codes are named by the application.
#pragma once

inline constexpr long CmdAbout = 10000;
inline constexpr long CmdChooseFolder = 10001;
inline constexpr long CmdClose = 10005;
inline constexpr long CmdSave = 10006;
inline constexpr long CmdSaveAs = 10007;
inline constexpr long CmdExport = 10008;
inline constexpr long CmdImport = 10009;
inline constexpr long CmdPrint = 10010;
inline constexpr long CmdPageSetup = 10011;
inline constexpr long CmdQuit = 10013;
inline constexpr long CmdDefaultFolder = 10014; // the item shows the folder; choosing it does nothing
inline constexpr long CmdProperties = 10016;
inline constexpr long CmdUndo = 10021;
inline constexpr long CmdRedo = 10022;
inline constexpr long CmdCut = 10023;
inline constexpr long CmdCopy = 10024;
inline constexpr long CmdCopySpecial = 10025;
inline constexpr long CmdPaste = 10026;
inline constexpr long CmdClear = 10027;
inline constexpr long CmdSelectAll = 10028;
inline constexpr long CmdFind = 10031;
inline constexpr long CmdFindNext = 10032;
inline constexpr long CmdReplace = 10033;
inline constexpr long CmdEdit = 10034;
inline constexpr long CmdCommonEdit = 10035;
inline constexpr long CmdChangeCase = 10040;
inline constexpr long CmdChangeLayout = 10041;
inline constexpr long CmdGrow = 10061;
inline constexpr long CmdZoom = 10062;
inline constexpr long CmdTileColumns = 10063;
inline constexpr long CmdTileRows = 10064;
inline constexpr long CmdCascade = 10065;
inline constexpr long CmdNextWindow = 10066;
inline constexpr long CmdCloseAll = 10067;
inline constexpr long CmdKeepOpen = 10068;
inline constexpr long CmdCloseOthers = 10069;
inline constexpr long CmdMinimize = 10070;
inline constexpr long CmdMinimizeAll = 10071;
inline constexpr long CmdHelp = 10083;
inline constexpr long CmdNews = 10085;
inline constexpr long CmdHelpItem = 10086;     // help for the active window, a standard action
inline constexpr long CmdAskPageRange = 10202; // the page-range switch of the print dialog
inline constexpr long CmdFirstMiscellaneous = 11001;
inline constexpr long CmdLastMiscellaneous = 11003;

// Ranges: a window by its index in creation order, a recent file, a recent folder.
inline constexpr long CmdFirstWindow = 20001;
inline constexpr long CmdLastWindow = 25000;
inline constexpr long CmdFirstRecentFile = 25001;
inline constexpr long CmdLastRecentFile = 25100;
inline constexpr long CmdFirstRecentFolder = 26001;
inline constexpr long CmdLastRecentFolder = 26100;
