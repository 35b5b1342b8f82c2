// FORTRAN FORMAT texts: parsed into a list of codes and walked field by field with
// repeat counts, nested groups and format reversion. The walk says what each code in
// between asks (a record end, blanks, literal text, the blank mode) to whoever reads
// or writes, and stops at the next data field.
#pragma once

#include "base/BaseTypes.h"

#include <string>
#include <vector>

// One code of a format: its letter ("(", ")", "/", ":", A, I, D, E, F, G, X, H, B), the
// text of H (and quoted strings), decimals, width and repeat count. For parentheses the
// width is the nesting level (1 outermost) and the decimals the distance to the match.
struct FORTRANCODE {
    char letter = 0;
    std::string text;
    int decimals = 0;
    int width = 0;
    int repeat = 1;
    int counter = 0;
};

// What a walk asks of its reader or writer between fields.
class FortranActions {
  public:
    virtual ~FortranActions() = default;
    // A record ends ("/", or the end of the format before it reverts).
    virtual void RecordEnd() = 0;
    virtual void Blanks(int n) = 0;
    virtual void Literal(const std::string& text) = 0;
};

class Fortran {
  public:
    // Builds the list; errors 102, 1822, 1824, 1825 and 1826 for a format that is none.
    void ParseFormat(const char* text);
    // Starts a record: the outermost group entered once, blanks ignored in numbers.
    void StartFormat();
    void ActivateFormat();
    // Moves to the next code; its letter.
    char NextFormatCode();
    // Counts down the current code; TRUE when its repeats are used up.
    LOGICAL DoneWithReps();

    // The next data field, acting on the codes before it; null when the walk stops
    // (no data remain at ":" or at the format's end). Reaching the format's end with
    // data remaining ends the record and reverts.
    const FORTRANCODE* NextField(bool dataRemain, FortranActions& actions);
    // Finishes the record: the codes up to the next data field, ":" or the format's end.
    void FinishRecord(FortranActions& actions);
    // Blanks in numeric fields read as zeros (BZ) rather than ignored (BN).
    bool BlanksAreZeros() const { return blanksZero; }
    // Whether the last field was reached past the end of the format (a record ended
    // and the format reverted before it).
    bool Reverted() const { return reverted; }
    const std::vector<FORTRANCODE>& Codes() const { return codes; }

  private:
    // Enters the group opening at open: its repeats and the counters inside set.
    void Enter(size_t open);
    // At a ")": back into its group, past it, or (the format's end) the record ended
    // and the walk reverted; FALSE when the walk stops there.
    bool CloseGroup(bool dataRemain, FortranActions& actions);

    std::vector<FORTRANCODE> codes;
    size_t current = 0;
    bool blanksZero = false;
    bool ended = false;
    bool passedEnd = false; // the format's end passed since the last field
    bool reverted = false;
};
