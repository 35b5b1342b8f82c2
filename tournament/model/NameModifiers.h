// The bits that choose how a player's name is shown, and the pairing name formats.
#pragma once

using NAMEMODIFIERS = long;
inline constexpr NAMEMODIFIERS NamePairingNumber = 1;
inline constexpr NAMEMODIFIERS NameTeamCode = 2;
inline constexpr NAMEMODIFIERS NameRating = 4;
inline constexpr NAMEMODIFIERS NameScore = 8;
inline constexpr NAMEMODIFIERS NameHitListStar = 16;
inline constexpr NAMEMODIFIERS NameTeamRecord = 32;
inline constexpr NAMEMODIFIERS NameStylePreferences = 64;
inline constexpr NAMEMODIFIERS NameTitleFirst = 128;
inline constexpr NAMEMODIFIERS NameGivenOnly = 256;
inline constexpr NAMEMODIFIERS NameSurnameOnly = 512;
inline constexpr NAMEMODIFIERS NameLongTeam = 1024;

// Name formats of pairing lists and sheets: 1 plain, 2 with the opponent's details,
// 3 as the pairing-sheet switches say.
using PAIRINGNAMEFORMAT = long;

// Room for any text of FormatIndividual, terminator included.
inline constexpr long FormattedIndividualSize = 256;
