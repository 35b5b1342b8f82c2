// Running the outside programs of the interchange checks: Debian's Python with the
// reference readers, LibreOffice and gnumeric, each through the shell.
#pragma once

#include <string>
#include <vector>

class TempFolder;

using Rows = std::vector<std::vector<std::string>>;

// The folder of the tools' scripts and the one of the committed fixtures.
extern const std::string Tools;
extern const std::string Fixtures;

// Debian's own interpreter, which has the Debian packages the checks need.
std::string Python();
// text quoted for the shell.
std::string Quoted(const std::string& text);
// Runs a shell command; its exit status, with what it printed (both streams) in output.
int RunCommand(const std::string& command, std::string* output = nullptr);
// The rows printed by the tools: fields in hex, "." for an empty one; lines before a
// line "sheets", and that line, are left out when there is one.
Rows ParseRows(const std::string& printed);
// A file for LibreOffice to convert: its import filter ("" for LibreOffice's own
// recognition) and the field separator of the CSV it is to become (44 or 9).
struct LIBREOFFICEJOB {
    std::string path;
    std::string inFilter;
    int separator = 44;
};
// Converts files to UTF-8 CSV with LibreOffice, all in one start of it (a start takes
// seconds); the paths of the results, in the order of the files.
std::vector<std::string> LibreOfficeCsv(const TempFolder& folder, const std::vector<LIBREOFFICEJOB>& jobs);
