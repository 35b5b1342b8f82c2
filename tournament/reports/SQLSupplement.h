// The rating supplement kept as an SQLite database "taratsup.sql": members joined with
// their regular ratings, looked up by member ID only. The program carries it beside the
// dBase form without choosing it.
#pragma once

#include "reports/RatingSupplement.h"

#include <string>

struct sqlite3;
struct sqlite3_stmt;

inline constexpr const char* SQLSupplementFileName = "taratsup.sql";
inline constexpr const char* SQLCantOpenText = "Can't open file %s";
inline constexpr const char* SQLIllFormattedText = "SQL supplement ill-formatted";

class SQLSupplement final : public RatingSupplement {
  public:
    // folder names the supplement's folder; its text is read at every set-up.
    explicit SQLSupplement(const char* folder);
    ~SQLSupplement();
    SQLSupplement(const SQLSupplement&) = delete;
    SQLSupplement& operator=(const SQLSupplement&) = delete;

    // Opens the database read-only; a missing one is never created, and each set-up
    // tries again.
    LOGICAL Setup(LOGICAL report) override;
    LOGICAL PullInfo(PLAYERBASEINFO* player, const RATINGCHOICE& choice) override;
    void Sample(long, PLAYERBASEINFO*, const RATINGCHOICE&) override {}
    void BuildProximity(const char*, const char*, double) override {}

    // The member ID goes to the query as a bound parameter, never into its text.
    LOGICAL FindID(const char* id, PLAYERBASEINFO* out, const RATINGCHOICE& choice);

  private:
    void FillRecord(PLAYERBASEINFO* out);

    const char* folder;
    sqlite3* database = nullptr;
    sqlite3_stmt* statement = nullptr;
};

// Lists every member of the database at path as "%s %s %d" (ID, name, rating) through
// the working display; FALSE when the database cannot be read.
LOGICAL SearchUSCFDatabase(const char* path);
