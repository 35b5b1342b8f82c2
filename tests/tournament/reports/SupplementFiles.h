// Rating supplement files for the tests and the benchmark: real dBase III tables with the
// federation's twelve member fields, as outside readers read them.
#pragma once

#include "reports/RatingSupplement.h"

#include <ctime>
#include <string>
#include <vector>

// One member as the file holds it; texts are padded or cut to their fields.
struct MEMBERROW {
    std::string id;
    std::string name;
    std::string expired = "20991231";
    std::string state = "NY";
    std::string regular = "1500"; // type letter, rating, count
    char regularType = 'R';
    std::string regularCount = "";
    std::string quick = "";
    char quickType = ' ';
    std::string quickCount = "";
};

RATESUPPSTRUCT MemberRecord(const MEMBERROW& row);
// The whole file: header, the twelve field descriptors, the records and the end byte.
std::string SupplementBytes(const std::vector<RATESUPPSTRUCT>& records);
std::string SupplementBytes(const std::vector<MEMBERROW>& rows);
// Sets the record count (bytes 4-7), header length (8-9) or record length (10-11).
void PatchHeader(std::string& bytes, long offset, unsigned long value, int width);
// Noon on 15 June 2026, local time: the day the supplement tests' clock shows.
std::time_t June2026();
