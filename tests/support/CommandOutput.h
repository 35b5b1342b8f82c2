// What a shell command prints on its standard output (outside readers such as pdftotext
// and Python), empty when it cannot be run.
#pragma once

#include <string>
#include <vector>

std::string CommandOutput(const std::string& command);

// The printed lines of a PDF as pdftotext lays them out, blank ones left out.
std::vector<std::string> PdfLines(const std::string& pdf);
// The pages of a PDF; 0 when there is none to read.
long PdfPages(const std::string& pdf);
