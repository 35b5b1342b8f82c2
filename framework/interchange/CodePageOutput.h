// Text going out into a format whose files hold one single-byte code page (Excel of the
// BIFF3 kind, dBase, DIF, Lotus). A letter the code page lacks is written as "?"; the
// texts that lost letters are remembered, so that the export says which ones and
// points to a format that keeps them, instead of changing names without a word.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class CodePageOutput {
  public:
    explicit CodePageOutput(long page) : codePage(page) {}

    // The n bytes of UTF-8 text in the code page into out (size bytes, terminator
    // included); answers the bytes written.
    size_t Convert(char* out, size_t size, const char* text, size_t n);
    // Tells (warning 1855, naming the format) of the texts that lost letters, once.
    void Report(const char* formatName);

  private:
    long codePage;
    long lostCount = 0;
    std::vector<std::string> examples;
    bool reported = false;
};
