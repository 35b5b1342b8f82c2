// Comparators for sorting player records and working sets with SortArray. Working-set
// comparators read both records from the tournament and the rating rules given in their
// data argument, so that sorting one tournament never reads another that is open beside
// it, nor the rules of another section.
#pragma once

#include "model/RatingOrder.h"
#include "model/TourneyRecords.h"

class Tournament;

// The data of the working-set comparators: the tournament whose records the entries
// name, and the rating rules of the section they are ordered for.
struct EXTRACTSORT {
    const Tournament& tournament;
    RATINGRULES rules{};
};

// Strings compared character by character in upper case.
int CaseIgnoreCompare(const char* a, const char* b);

// Comparators of two INDIVIDUAL records.
int NameSorter(void* a, void* b, void* ctx);
int TourneyNameSorter(void* a, void* b, void* ctx);
int TeamSorter(void* a, void* b, void* ctx);
int ClubSorter(void* a, void* b, void* ctx);
int GroupSorter(void* a, void* b, void* ctx);
int StateSorter(void* a, void* b, void* ctx);
int IDSorter(void* a, void* b, void* ctx);
int ExpirySorter(void* a, void* b, void* ctx);
int TitleSorter(void* a, void* b, void* ctx);
// Two player record numbers (short) of the tournament (data) by name.
int PlayerNameCompare(void* a, void* b, void* ctx);

// First characters; an empty or blank first character sorts after every other.
int SpecialCompare(const char* a, const char* b);
// Board numbers ascending, 0 (none) after every board.
int BoardCompare(long a, long b);
// The decimal value of the digits among the first n characters.
long CodedValue(const char* text, long n);

// Comparators of two EXTRACTINFO entries, with an EXTRACTSORT as data.
int ExtractPairingSorter(void* a, void* b, void* ctx);
int ExtractNumberSorter(void* a, void* b, void* ctx);
int ExtractNameSorter(void* a, void* b, void* ctx);
int ExtractTeamSorter(void* a, void* b, void* ctx);
int ExtractScoreSorter(void* a, void* b, void* ctx);
int ExtractStandingsSorter(void* a, void* b, void* ctx);
int ExtractTeamSectionSorter(void* a, void* b, void* ctx);
int ExtractDupsSorter(void* a, void* b, void* ctx);
int ExtractTeamBoardSorter(void* a, void* b, void* ctx);
int ExtractBoardScoreSorter(void* a, void* b, void* ctx);
int ExtractRatingSorter(void* a, void* b, void* ctx);
