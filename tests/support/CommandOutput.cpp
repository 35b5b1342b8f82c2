/*
 * Runs a shell command and collects its standard output; the two PDF helpers parse what pdftotext
 * and pdfinfo print, so a tool that fails looks like an empty document.
 */
#include "support/CommandOutput.h"

#include <cstdio>
#include <sstream>

std::string CommandOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

std::vector<std::string> PdfLines(const std::string& pdf) {
    std::vector<std::string> lines;
    std::stringstream in(CommandOutput("pdftotext -layout '" + pdf + "' - 2>/dev/null"));
    for (std::string line; std::getline(in, line);)
        if (line.find_first_not_of(" \f") != std::string::npos) lines.push_back(line);
    return lines;
}

long PdfPages(const std::string& pdf) {
    std::string info = CommandOutput("pdfinfo '" + pdf + "' 2>/dev/null");
    size_t at = info.find("Pages:");
    return at == std::string::npos ? 0 : std::stol(info.substr(at + 6));
}
