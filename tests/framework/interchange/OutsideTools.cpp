// The outside programs of the interchange checks.
#include "framework/interchange/OutsideTools.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

// Callers append a script's name to this folder, which is why it ends in a slash, quote the path,
// run it with RunCommand and decode what it prints with ParseRows. Both constants are visible to
// other files only through the extern declarations in the header, as a const at this level is
// otherwise local to its file.
const std::string Tools = std::string(ZELVO_TEST_DATA) + "/framework/interchange/tools/";
const std::string Fixtures = std::string(ZELVO_TEST_DATA) + "/framework/interchange/fixtures/";

// The full path comes first so that another python3 earlier on the PATH is not picked up; the PATH
// decides only when that file cannot be executed.
std::string Python() {
    return access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
}

// Inside single quotes the shell leaves everything else alone. A single quote closes the quoting,
// adds an escaped quote and opens it again: it's becomes 'it'\''s'. An empty text gives '' and so
// remains an argument.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

int RunCommand(const std::string& command, std::string* output) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    std::string text;
    char buffer[4096];
    // Reads until the command closes its output, before pclose waits for it. The count n is used
    // because the buffer has no terminator.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    int status = pclose(pipe);
    if (output) *output = text;
    // A command ended by a signal has no exit status and gives -1, as does a pipe that could not
    // be opened. A program the shell cannot find gives the shell's own status, 127.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Rows ParseRows(const std::string& printed) {
    Rows rows;
    size_t start = 0;
    size_t sheets = printed.rfind("sheets", 0) == 0 ? 0 : printed.find("\nsheets");
    // When found after another line, sheets is the position of the line end before the word, so
    // the search starts one further on to reach the end of the "sheets" line itself.
    if (sheets != std::string::npos) start = printed.find('\n', sheets + 1) + 1;
    for (size_t end; (end = printed.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = printed.substr(start, end - start);
        if (line.rfind("others", 0) == 0) continue;
        // Added before the test for an empty line, so such a line is a row without fields, while a
        // line with just "." is a row with one empty field.
        rows.emplace_back();
        if (line.empty()) continue;
        size_t from = 0;
        for (;;) {
            size_t blank = line.find(' ', from);
            // For the last field blank is npos, and the huge count that results makes substr take
            // the rest of the line.
            std::string hex = line.substr(from, blank - from);
            std::string field;
            // Each pair of digits is one byte: "4a6f . 31" gives the fields "Jo", "" and "1".
            if (hex != ".")
                for (size_t i = 0; i + 1 < hex.size(); i += 2)
                    field += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
            rows.back().push_back(field);
            if (blank == std::string::npos) break;
            from = blank + 1;
        }
    }
    return rows;
}

std::vector<std::string> LibreOfficeCsv(const TempFolder& folder, const std::vector<LIBREOFFICEJOB>& jobs) {
    std::string command =
        Python() + " " + Quoted(Tools + "libreoffice_csv.py") + " " + Quoted(folder.File("profile"));
    std::vector<std::string> converted;
    for (const LIBREOFFICEJOB& job : jobs) {
        std::string name = job.path.substr(job.path.rfind('/') + 1);
        // Numbered, so that one file converted twice gives two results.
        converted.push_back(folder.File("libreoffice-" + std::to_string(converted.size()) + "-" +
                                        name.substr(0, name.rfind('.')) + ".csv"));
        // Four arguments for each job, with "-" in place of an empty filter. converted.back() is
        // the result path added just above, so the push has to come first.
        command += " " + Quoted(job.inFilter.empty() ? "-" : job.inFilter) + " " +
                   std::to_string(job.separator) + " " + Quoted(job.path) + " " + Quoted(converted.back());
    }
    std::string printed;
    EXPECT_EQ(RunCommand(command, &printed), 0)
        << "LibreOffice (libreoffice-calc-nogui) and python3-uno are needed: " << printed;
    return converted;
}
