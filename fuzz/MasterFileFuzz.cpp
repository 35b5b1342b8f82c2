// The master player file and the team file on arbitrary bytes, opened by their windows'
// documents as the Open command opens them (EMasterFileDocument::OpenFile with the
// documents' header, trailer and abbreviation): the input's first byte chooses the
// document, the rest is the file. Every row of an opened file is read back and each of
// its cells shown. Seeds are files the master and team window tests write (a "PLAYERXX"
// or "TEAMXX" header record, member records, a zero trailer).
#include "FuzzSetup.h"
#include "base/Memory.h"
#include "windows/MasterPlayerList.h"
#include "windows/TeamList.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr long RowsShown = 64;
constexpr long ColumnsShown = 40;

const std::string& FilePath() {
    static const std::string path = FuzzFolder("master") + "/fuzzed.file";
    return path;
}

// Each cell of the first rows, as the window would show it.
void ShowCells(EHybridDocument& document, long rows) {
    char text[1024];
    for (long row = 0; row < std::min(rows, RowsShown); ++row)
        for (long column = 0; column < ColumnsShown; ++column) {
            CELLFORMAT format{};
            text[0] = 0;
            document.Content(row, column, text, format);
        }
}

void OpenMaster(const std::string& path) {
    MasterPlayerList master;
    if (!master.OpenFile(path.c_str())) return;
    PLAYERFILEINFO record;
    for (long row = 0; row < std::min(master.Count(), RowsShown); ++row)
        master.RowRecord(row, &record);
    ShowCells(master, master.Count());
}

void OpenTeams(const std::string& path) {
    TeamList teams;
    if (!teams.OpenFile(path.c_str())) return;
    for (long row = 0; row < std::min(teams.Count(), RowsShown); ++row)
        teams.RowTeam(row);
    ShowCells(teams, teams.Count());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetup();
    if (size < 1) return 0;
    WriteFuzzFile(FilePath(), data + 1, size - 1);
    try {
        if (data[0] % 2)
            OpenTeams(FilePath());
        else
            OpenMaster(FilePath());
    } catch (int) {
        // A numbered error: the file was refused with its message.
    }
    MemFreeTemp();
    return 0;
}
