// The series readers' fuzz harness.
#include "SeriesFuzz.h"

#include "interchange/EDataTarget.h"
#include "interchange/ETableRead.h"
#include "interchange/FormatKinds.h"
#include "FuzzSetup.h"
#include "base/Units.h"

#include <memory>

namespace {

// Shapes for the readers whose files carry none, and a bound on the values taken.
constexpr long TargetObservations = 64;
constexpr long TargetSeries = 3;
constexpr long DirectReads = 4096;

// Its shape and its checks are fixed answers: 3 series of 64 observations, and TRUE whatever
// organization, dates or series the reader puts to it. So no refusal comes from the target, and
// the reader goes on to its data.
class TakingTarget : public EDataTarget {
  public:
    long NumberObs() override { return TargetObservations; }
    long NumberRequested() override { return TargetSeries; }
    LOGICAL VerifyOrg() override { return TRUE; }
    LOGICAL VerifyDates() override { return TRUE; }
    LOGICAL SeriesCheck(VARIABLEINFO*, char*) override { return TRUE; }
};

// Cycles through the five typed reads by n % 5, so each kind of read meets whatever position the
// others left. A status of -2 ends the loop and -1 moves to the next row. The bound of 4096 reads
// ends the loop when -2 does not come.
void DirectReadsToTheEnd(ETableRead& reader) {
    long integer = 0;
    double real = 0;
    COMPLEX complex{};
    char text[256];
    for (long n = 0; n < DirectReads; ++n) {
        int status = 0;
        switch (n % 5) {
        case 0:
            status = reader.NextInteger(&integer);
            break;
        case 1:
            status = reader.NextReal(&real);
            break;
        case 2:
            status = reader.NextComplex(&complex);
            break;
        case 3:
            status = reader.NextLabel(text);
            break;
        default:
            status = reader.NextString(text);
            break;
        }
        if (status == -2) return;
        if (status == -1) reader.InputNextRow();
    }
}

} // namespace

void FuzzSeriesReader(long kind, const uint8_t* data, size_t size, void* extraSpecs) {
    FuzzSetup();
    ELockedHandle bytes(1);
    bytes.AddData(data, static_cast<long>(size));
    MEMORYUNIT memory;
    memory.SetData(&bytes);
    std::unique_ptr<EBaseRead> reader(GetReader(static_cast<int>(kind)));
    if (!reader) return;
    reader->SetUnit(&memory);
    TakingTarget target;
    try {
        if (extraSpecs) reader->ExtraSpecs(extraSpecs);
        reader->Process(&target);
    } catch (int) {
        // A numbered error: the file was refused with its message.
    }
    // Only table readers have the direct reads, so another kind of reader is done here.
    auto* table = dynamic_cast<ETableRead*>(reader.get());
    if (!table) return;
    try {
        // Process has already read from the unit, so it is rewound, and a new reader is made that
        // carries no state over from the first.
        memory.Rewind();
        std::unique_ptr<ETableRead> direct(dynamic_cast<ETableRead*>(GetReader(static_cast<int>(kind))));
        direct->SetUnit(&memory);
        if (extraSpecs) direct->ExtraSpecs(extraSpecs);
        if (direct->InputInit()) DirectReadsToTheEnd(*direct);
    } catch (int) {
    }
}
