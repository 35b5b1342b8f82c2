// The program's name and its one version, as the About box, the printed pages' footer
// and the federation's report files carry them.
#pragma once

inline constexpr const char* ProductName = "Zelvo";
inline constexpr const char* ProductVersion = "4.20";
