// What a shell command prints on its standard output (outside readers such as pdftotext
// and Python), empty when it cannot be run.
#pragma once

#include <string>

std::string CommandOutput(const std::string& command);
