// Tab stops.
#include "documents/ETabStops.h"

ETabStops::ETabStops() : stops(new ELockedHandle(sizeof(TABSTOP))) {}

ETabStops::~ETabStops() = default;

void ETabStops::ClearStops() {
    stops->Adjust(0);
}

void ETabStops::SetStops(EMemoryHandle* from) {
    // Address results are cast straight to TABSTOP, so a handle with elements of another size is
    // refused and the present stops stay.
    if (!from || from->ElementSize() != static_cast<long>(sizeof(TABSTOP))) return;
    stops->CopyFromHandle(from);
}

void ETabStops::AddStop(char c, long n, JSTATE j) {
    // Start and width stay 0, an empty field, until Resolve runs.
    TABSTOP stop{0, 0, n, j, c};
    stops->AddOneStruct(&stop);
}

double ETabStops::Resolve() {
    double x = 0;
    for (long i = 0; i < stops->Count(); ++i) {
        auto* stop = static_cast<TABSTOP*>(stops->Address(i));
        stop->start = x;
        stop->width = TabFieldWidth(stop->widthChar, stop->count);
        // Widths of 30 and 50 give starts 0 and 30 and the answer 80.
        x += stop->width;
    }
    return x;
}

JSTATE ETabStops::NextTabField(ERECT* r, long i) const {
    if (i < 0 || i >= stops->Count()) return JustifyPastLastStop;
    const auto* stop = static_cast<const TABSTOP*>(stops->Address(i));
    r->left = stop->start;
    r->right = stop->start + stop->width;
    return stop->justification;
}
