// In-place heap sort of arrays of any element type, with progress for large arrays,
// and bisection search. The heap sort is the system's one sort: the order in which
// equal keys come out shows in lists and standings.
#pragma once

using SortCompare = int (*)(void* a, void* b, void* data);

// Sorts n elements of width bytes ascending by compare (negative: a before b).
void SortArray(void* base, long n, long width, SortCompare compare, void* data);
// The index at which key belongs in a sorted array; n - 1 when it sorts after all.
long SearchSortedArray(void* base, long n, long width, SortCompare compare, void* key, void* data);
// The sign of a - b of two doubles; 1 when either is missing or not a number.
int DoubleCompare(void* a, void* b, void* data);
