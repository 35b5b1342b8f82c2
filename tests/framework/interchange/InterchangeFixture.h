// What the data-interchange tests share: input from bytes in memory, output collected
// in a string, tables shown cell by cell, numbered errors caught with their messages.
#pragma once

#include "base/EMemoryHandle.h"
#include "interchange/ETableRead.h"
#include "tables/SpreadReport.h"
#include "base/Units.h"
#include "framework/tables/OwnedTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A memory unit holding bytes, as the clipboard's text reaches a reader.
class MemoryInput {
  public:
    explicit MemoryInput(const std::string& bytes);
    UNIT* Unit() { return &unit; }

  private:
    ELockedHandle handle;
    MEMORYUNIT unit;
};

// A unit whose finished lines are collected as they are written.
class CapturedOutput {
  public:
    CapturedOutput();
    UNIT* Unit() { return &unit; }
    const std::string& Text() const { return text; }

  private:
    static LOGICAL Collect(long message, void* info, char* line);
    UNIT unit;
    std::string text;
};

// A cell as a short text: "i:7", "r:2.5", "t:abc", "e" empty, "m" missing, "-" none.
std::string Shown(const SPREADREPORT& table, long row, long col);
// The rows of a table's content, each cell shown as above.
std::vector<std::vector<std::string>> Shown(const SPREADREPORT& table);

// A reader of a kind over bytes; the reader's own table after InputInit.
struct READ {
    std::unique_ptr<ETableRead> reader;
    bool accepted = false;
    long raised = 0; // the error code raised, 0 for none
};
READ ReadBytes(long kind, const std::string& bytes, bool keepIntegers = false);
// A reader of a kind over a file, as the importers open it; sheet null for the first.
READ ReadFileAs(long kind, const std::string& path, const char* sheet = nullptr);
// The same with the numbers kept whole and the cells as written, as the player, member
// and team imports read a file.
READ ReadAsImported(long kind, const std::string& path);

// Runs work and answers the numbered error it raised, 0 when none.
template <typename Work> long RaisedBy(Work work) {
    try {
        work();
    } catch (int code) {
        return code;
    }
    return 0;
}

// Opens the message file and records every message shown while it lives.
class MessageRecorder {
  public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;
    const std::vector<std::string>& Messages() const { return messages; }
    std::string Last() const { return messages.empty() ? std::string() : messages.back(); }

  private:
    static void Record(const char* text);
    static std::vector<std::string> messages;
};
