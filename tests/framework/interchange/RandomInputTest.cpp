// The readers on seeded random input, under the sanitizers of the test build: random
// bytes and damaged files (text formats, and the binary formats' fixtures and writers'
// output) end in a table within bounds or in a numbered error, and random tables come
// back unchanged through every writer that has a reader.
#include "framework/interchange/BinaryBytes.h"
#include "base/Errors.h"
#include "framework/interchange/OutsideTools.h"
#include "interchange/TableExport.h"
#include "base/TextEncoding.h"
#include "framework/interchange/WritersFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr long ReaderKinds[] = {2, 121, 122, 123, 124, 125, 126, 127, 128};

// A read that ended: refused, raised one of the readers' errors, or gave a table whose
// cells are all within bounds and whose texts are UTF-8 of at most 255 bytes.
void ExpectSoundRead(long kind, const std::string& bytes) {
    READ read = ReadBytes(kind, bytes, bytes.size() % 2 == 0);
    bool known = read.raised == 0 || read.raised == 1840 || read.raised == 1502 || read.raised == 1852 ||
                 read.raised == 1819 || read.raised == 1851;
    ASSERT_TRUE(known) << kind << " raised " << read.raised;
    long rows = 0, cols = 0;
    read.reader->GetContentBounds(rows, cols);
    if (read.raised) {
        EXPECT_EQ(rows, 0) << "no partial table";
        return;
    }
    EXPECT_LE(rows * cols, ImportCellLimit);
    for (long r = 0; r < rows; ++r) {
        for (long c = 0; c < cols; ++c) {
            SPRDCELL cell;
            if (!read.reader->Table()->RetrieveCell(r, c, &cell) || cell.type != SprdText) continue;
            size_t n = std::strlen(cell.value.text);
            ASSERT_LE(n, 255u);
            ASSERT_TRUE(Utf8IsValid(cell.value.text, n)) << kind << " at " << r << "," << c;
            read.reader->ReloadCell(r, c);
        }
    }
}

std::string RandomBytes(std::mt19937& random, size_t most) {
    std::string bytes(random() % most, '\0');
    for (char& b : bytes)
        b = static_cast<char>(random());
    return bytes;
}

// Text made of what delimited files and DIF are built from.
std::string RandomText(std::mt19937& random, size_t most) {
    static const std::vector<std::string> pieces = {"a",
                                                    "Smith",
                                                    ",",
                                                    ",",
                                                    "\"",
                                                    "\"\"",
                                                    "\t",
                                                    "\n",
                                                    "\r\n",
                                                    "\r",
                                                    " ",
                                                    "1",
                                                    "-2.5",
                                                    ".",
                                                    "NA",
                                                    "'",
                                                    "\xC3\xA9",
                                                    "\xFF",
                                                    "\xEF\xBB\xBF",
                                                    "-1,0\n",
                                                    "BOT\n",
                                                    "EOD\n",
                                                    "0,",
                                                    "1,0\n",
                                                    "V\n",
                                                    "TABLE\n0,1\n\"\"\n",
                                                    "VECTORS\n0,3\n\"\"\n",
                                                    "TUPLES\n0,9\n\"\"\n",
                                                    "DATA\n0,0\n\"\"\n",
                                                    "12/31/2024",
                                                    "1e400",
                                                    "#N/A"};
    std::string text;
    size_t n = random() % most;
    for (size_t i = 0; i < n; ++i)
        text += pieces[random() % pieces.size()];
    return text;
}

// Random edits of a file: bytes changed, removed and inserted, and the file cut.
std::string Damaged(std::mt19937& random, std::string file) {
    for (int edits = 1 + static_cast<int>(random() % 4); edits > 0; --edits) {
        size_t at = random() % file.size();
        switch (random() % 3) {
        case 0:
            file[at] = static_cast<char>(random());
            break;
        case 1:
            file.erase(at, random() % 8);
            break;
        default:
            file.insert(at, RandomBytes(random, 6));
        }
        if (file.empty()) file = "x";
    }
    if (random() % 4 == 0) file.resize(random() % file.size());
    return file;
}

std::string Replaced(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// A table as a binary writer writes it.
std::string ExportedBinary(SPREADREPORT& table, long kind) {
    ELockedHandle bytes(1);
    MEMORYUNIT unit;
    unit.SetData(&bytes);
    EXPECT_TRUE(ExportTable(table, kind, &unit));
    return std::string(static_cast<const char*>(bytes.Data()), static_cast<size_t>(bytes.Count()));
}

} // namespace

TEST(RandomInput, ReadersEndOnRandomBytesAndText) {
    std::mt19937 random(1776);
    for (long kind : ReaderKinds) {
        for (int i = 0; i < 150; ++i) {
            ExpectSoundRead(kind, RandomBytes(random, 600));
            ExpectSoundRead(kind, RandomText(random, 200));
        }
    }
}

TEST(RandomInput, DamagedFilesEndOrSayWhy) {
    std::mt19937 random(2024);
    Table table = AwkwardTable();
    for (long kind : {122L, 123L, 121L, 124L}) {
        std::string file = Exported(*table, kind);
        for (int i = 0; i < 200; ++i) {
            std::string damaged = file;
            for (int edits = 1 + static_cast<int>(random() % 4); edits > 0; --edits) {
                size_t at = random() % damaged.size();
                switch (random() % 3) {
                case 0:
                    damaged[at] = static_cast<char>(random());
                    break;
                case 1:
                    damaged.erase(at, random() % 8);
                    break;
                default:
                    damaged.insert(at, RandomText(random, 3));
                }
                if (damaged.empty()) damaged = "x";
            }
            if (random() % 4 == 0) damaged.resize(random() % damaged.size());
            ExpectSoundRead(kind, damaged);
        }
    }
}

// Files made by other programs and by the writers, damaged: a workbook's worksheet part
// is damaged as text and zipped again, so that the damage reaches the XML.
TEST(RandomInput, DamagedBinaryFilesEndOrSayWhy) {
    std::mt19937 random(1848);
    Table table = AwkwardTable();
    struct Seed {
        long kind;
        std::string file;
    };
    std::vector<Seed> seeds;
    for (const char* name :
         {"players-lo.xls", "players-gnumeric.xls", "biff2.xls", "biff3.xls", "biff4w.xlw"})
        seeds.push_back({125, FileBytes(Fixtures + name)});
    for (const char* name : {"sample.wk1", "sample.wk3"})
        seeds.push_back({127, FileBytes(Fixtures + name)});
    for (const char* name : {"players.dbf", "dbase-850.dbf", "foxpro.dbf"})
        seeds.push_back({128, FileBytes(Fixtures + name)});
    for (long kind : {125L, 127L, 128L})
        seeds.push_back({kind, ExportedBinary(*table, kind)});
    for (const Seed& seed : seeds) {
        ASSERT_FALSE(seed.file.empty());
        for (int i = 0; i < 150; ++i)
            ExpectSoundRead(seed.kind, Damaged(random, seed.file));
    }
    const std::string sheet =
        "<worksheet><dimension ref=\"A1:C3\"/><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
        "<c r=\"B1\" s=\"1\"><v>41000</v></c><c t=\"inlineStr\"><is><t>x</t></is></c></row><row><c r=\"C3\">"
        "<v>2.5</v></c></row></sheetData></worksheet>";
    for (int i = 0; i < 150; ++i) {
        std::string bytes = ZipBytes(
            {{"xl/workbook.xml", "<workbook><sheets><sheet name=\"S\" r:id=\"rId1\"/></sheets></workbook>"},
             {"xl/sharedStrings.xml", "<sst><si><t>a</t></si></sst>"},
             {"xl/styles.xml", "<styleSheet><cellXfs><xf/><xf numFmtId=\"14\"/></cellXfs></styleSheet>"},
             {"xl/worksheets/sheet1.xml", Damaged(random, sheet)}});
        ExpectSoundRead(126, bytes);
        ExpectSoundRead(126, Damaged(random, bytes));
    }
}

// Random texts (quotes, delimiters, line ends, blanks inside, letters beyond ASCII) and
// numbers written by each writer that has a reader, read back cell for cell.
TEST(RandomInput, RandomTablesComeBackThroughEveryWriterThatHasAReader) {
    std::mt19937 random(99);
    static const std::vector<std::string> pieces = {"a",        "Z",        ",",  "\"", "\"\"", "\t",
                                                    "\n",       " ",        "  ", "'",  ";",    "\xC3\xA9",
                                                    "\xC5\x81", "\xC3\xBC", "<",  "&",  "%",    "1"};
    for (int round = 0; round < 40; ++round) {
        Table table = NewTable();
        long rows = 1 + static_cast<long>(random() % 12), cols = 1 + static_cast<long>(random() % 6);
        for (long c = 0; c < cols; ++c)
            table->SetBorder(c, 8, 'N', ("column " + std::to_string(c)).c_str(), SprdCentred);
        for (long r = 0; r < rows; ++r) {
            for (long c = 0; c < cols; ++c) {
                switch (random() % 4) {
                case 0:
                    table->ReplaceCell(r, c, SprdRight, static_cast<long>(random() % 200000) - 100000);
                    break;
                case 1: {
                    // Texts begin and end with a letter, so that they classify as text and
                    // keep their blanks.
                    std::string text = "x";
                    for (size_t n = random() % 12; n > 0; --n)
                        text += pieces[random() % pieces.size()];
                    table->ReplaceCell(r, c, SprdLeft, (text + "y").c_str());
                    break;
                }
                case 2:
                    table->ReplaceCell(r, c, SprdRight, static_cast<double>(random() % 100000) / 64.0);
                    table->FloatingFormatCellSet(r, c, "%.6lf");
                    break;
                default:
                    break;
                }
            }
        }
        for (long kind : {122L, 123L, 124L, 125L, 126L, 127L}) {
            bool binary = kind >= 125;
            READ read = ReadBytes(kind, binary ? ExportedBinary(*table, kind) : Exported(*table, kind), true);
            ASSERT_TRUE(read.accepted) << kind;
            for (long r = 0; r < rows; ++r) {
                for (long c = 0; c < cols; ++c) {
                    std::string written = Shown(*table, r, c);
                    std::string back = Shown(*read.reader->Table(), r + 1, c);
                    if (written == "-") {
                        EXPECT_TRUE(back == "-" || back == "e") << kind << " " << back;
                    } else if (written[0] == 'i' || written[0] == 'r') {
                        // The binary formats keep the number, not its kind: a real read
                        // back from XLSX text that is whole is an integer, and Excel's
                        // and Lotus's records hold every number as a real.
                        if (binary) {
                            ASSERT_TRUE(back[0] == 'i' || back[0] == 'r') << kind << " " << back;
                            EXPECT_EQ(std::stod(back.substr(2)), std::stod(written.substr(2))) << kind;
                        } else {
                            EXPECT_EQ(back, written) << kind << " at " << r << "," << c;
                        }
                    } else {
                        // A tab comes back a blank from tab-delimited text, where it would
                        // part the cell, and as itself from the others. Line ends cannot
                        // be a DIF value's: the writer makes them blanks, and two quotes
                        // in a row read as one, as LibreOffice writes a quote. The code
                        // pages of DIF (ISO-8859-1), Excel's BIFF3 (Windows-1252) and
                        // Lotus (DOS 850) lack some letters.
                        std::string expected = kind == 123 ? Replaced(written, "\t", " ") : written;
                        if (kind == 124) {
                            for (char& ch : expected)
                                if (ch == '\n') ch = ' ';
                            expected = Replaced(expected, "\"\"", "\"");
                        }
                        if (kind >= 124 && kind != 126) expected = Replaced(expected, "\xC5\x81", "?");
                        EXPECT_EQ(back, expected) << kind << " at " << r << "," << c;
                    }
                }
            }
        }
    }
}
