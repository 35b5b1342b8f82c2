// The check a new member file passes before it replaces the supplement, so that a file
// this program cannot read never takes the place of one it can.
#pragma once

#include <string>

// Why the file at path cannot serve as the supplement, or empty when it can: its dBase
// header, the twelve member fields in their order and widths (records of 56 bytes), a
// record count that fits the file's size, and a first member that reads as a member.
std::string SupplementFileFault(const char* path);
