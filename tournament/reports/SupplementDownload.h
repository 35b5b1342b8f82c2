// The monthly member file fetched from the federation's web site: the archive is kept in
// a temporary file beside the supplement while its member file is unpacked and checked,
// and the member file is put in place of "taratsup.dbf" only when it came out whole and
// reads as a supplement, so that every failure leaves the old supplement in use.
#pragma once

#include "base/BaseTypes.h"

#include <cstddef>

// Where the federation keeps its monthly archives (an address ending in
// "/supplements/"), a setting with no built-in value.
inline constexpr size_t SupplementsWebSize = 256;
extern char SupplementsLocation[SupplementsWebSize];

inline constexpr const char* NotYetAvailableText = "Golden Database %s Not Yet Available";
inline constexpr const char* SetFolderFirstText = "Set USCF Directory first";
inline constexpr const char* NoSupplementsWebText =
    "The address of the federation's supplements is not set (setting SUPPWEB), so nothing was read.";
inline constexpr const char* ArchiveUnreadText = "Golden Database %s was not installed:\n";

// An archive announcing this many bytes or fewer is the federation's answer for a month
// not yet published.
inline constexpr long NotYetPublishedLength = 9999;
// Far beyond any member file (a million members take 56 MB); an archive or a member
// claiming more is refused before anything is unpacked.
inline constexpr long long SupplementSizeLimit = 512LL * 1024 * 1024;

// Fetches the archive named root (as "GDQ2605") from the supplements location into folder
// and installs its member file there; the supplement is then set up again. TRUE when
// the new file is in place; otherwise the user was told why and nothing was replaced.
// No archive stays in the folder either way.
LOGICAL USCFGDDownload(const char* root, const char* folder);
