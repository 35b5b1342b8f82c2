// Excel binary input. The workbook stream (the "Workbook" or "Book" stream of a compound
// document, or the plain file) is held in memory and read record by record; every
// record lies wholly inside the stream, and every cell record's fixed part inside its
// record, or the file is refused with the reason. Texts of BIFF2 to BIFF5 come in the
// code page of the CODEPAGE record, else as UTF-8 when they are, else as Windows-1252;
// BIFF8 texts are UTF-16, their 8-bit form Latin-1. The shared-string table is read
// string by string across its CONTINUE records, honouring each one's width flag.
#include "interchange/DataBIFF.h"

#include "base/CodePages.h"
#include "interchange/CompoundFile.h"
#include "interchange/FormatKinds.h"
#include "interchange/InputBytes.h"
#include "base/Missing.h"
#include "interchange/NumberShapes.h"
#include "interchange/SpreadsheetDates.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

constexpr long BIFFKind = 125;
constexpr const char* FormatName = "Excel";
const char* const StreamNames[] = {"Workbook", "Book"};
// Characters of a text kept; converting stops a little beyond, where a character may
// take two code units.
constexpr size_t TextCharacters = 250;
constexpr size_t KeptUnits = 2 * TextCharacters;

// Record identifiers as compared: the low byte, or all 16 bits when the high byte is 8
// or more; every form of BOF is 9.
enum RECORDID : unsigned {
    IdInteger = 2,
    IdNumber = 3,
    IdLabel = 4,
    IdBoolErr = 5,
    IdFormula = 6,
    IdString = 7,
    IdBOF = 9,
    IdEOF = 10,
    IdFormat = 30,
    IdDateMode = 34,
    IdFilePass = 47,
    IdContinue = 60,
    IdCodePage = 66,
    IdXF3 = 67,
    IdRK = 126,
    IdBoundSheet = 133,
    IdBundlesOffset = 142,
    IdBundleHeader = 143,
    IdMulRK = 189,
    IdRString = 214,
    IdXF5 = 224,
    IdSST = 252,
    IdLabelSST = 253,
};

// Substream types of a BOF record.
constexpr uint16_t SubstreamGlobals = 0x0005;
constexpr uint16_t SubstreamWorksheet = 0x0010;
constexpr uint16_t SubstreamWorkbook4 = 0x0100;
constexpr uint16_t VersionWordBIFF8 = 0x0600;
constexpr int BuiltInDateFormats[] = {14, 15, 16, 17, 22};
constexpr size_t RecordHeader = 4;

unsigned Normalized(unsigned raw) {
    unsigned high = raw >> 8;
    if ((raw & 0xFF) == IdBOF && (high == 0 || high == 2 || high == 4 || high == 8)) return IdBOF;
    return high >= 8 ? raw : raw & 0xFF;
}

bool IsCellRecord(unsigned id) {
    switch (id) {
    case IdInteger:
    case IdNumber:
    case IdLabel:
    case IdBoolErr:
    case IdFormula:
    case IdRK:
    case IdMulRK:
    case IdRString:
    case IdLabelSST:
        return true;
    default:
        return false;
    }
}

// The value of a packed RK number.
double RKValue(uint32_t rk) {
    double value;
    if (rk & 2) {
        value = static_cast<double>(static_cast<int32_t>(rk) >> 2);
    } else {
        uint64_t bits = static_cast<uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return rk & 1 ? value / 100 : value;
}

// UTF-8 of count characters, 16-bit or 8-bit (Latin-1, the high byte of each being 0);
// at most KeptUnits of them are converted.
std::string Utf16Text(const uint8_t* bytes, size_t count, bool wide) {
    size_t take = std::min(count, KeptUnits);
    std::vector<uint16_t> units(take);
    for (size_t i = 0; i < take; ++i)
        units[i] = wide ? static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)) : bytes[i];
    std::string text(take * 3 + 1, '\0');
    text.resize(Utf16ToUtf8(text.data(), text.size(), units.data(), take));
    return text;
}

// The records of the shared-string table (the SST body after its counts, then each
// CONTINUE body) read as one sequence of bytes.
class SSTParts {
  public:
    explicit SSTParts(std::vector<ByteCursor> records) : parts(std::move(records)) {}
    bool AtEnd() {
        while (index < parts.size() && parts[index].AtEnd())
            ++index;
        return index >= parts.size();
    }
    bool Byte(uint8_t& b) {
        if (AtEnd()) return false;
        b = parts[index].U8();
        return true;
    }
    bool U16(uint16_t& value) {
        uint8_t low = 0, high = 0;
        if (!Byte(low) || !Byte(high)) return false;
        value = static_cast<uint16_t>(low | (high << 8));
        return true;
    }
    bool U32(uint32_t& value) {
        uint16_t low = 0, high = 0;
        if (!U16(low) || !U16(high)) return false;
        value = low | (static_cast<uint32_t>(high) << 16);
        return true;
    }
    // Skips n bytes (formatting runs, extension data), which carry no option byte where
    // a record ends among them.
    bool Skip(size_t n) {
        while (n > 0) {
            if (AtEnd()) return false;
            size_t step = std::min(n, parts[index].Left());
            parts[index].Skip(step);
            n -= step;
        }
        return true;
    }
    // count characters; where a record ends among them, the next begins with an option
    // byte whose bit 0 gives the width of the characters that follow.
    bool Characters(size_t count, bool wide, std::vector<uint16_t>& units) {
        units.clear();
        bool first = true;
        while (count > 0) {
            if (index >= parts.size()) return false;
            ByteCursor& part = parts[index];
            if (part.AtEnd() && !first) {
                if (++index >= parts.size()) return false;
                uint8_t option = parts[index].U8();
                if (parts[index].Overrun()) return false;
                wide = option & 1;
                continue;
            }
            first = false;
            size_t width = wide ? 2 : 1;
            size_t available = std::min(part.Left() / width, count);
            if (available == 0) {
                part.Skip(part.Left()); // half a character: the record ends here
                continue;
            }
            const uint8_t* at = part.Take(available * width);
            for (size_t i = 0; i < available && units.size() < KeptUnits; ++i)
                units.push_back(wide ? static_cast<uint16_t>(at[2 * i] | (at[2 * i + 1] << 8)) : at[i]);
            count -= available;
        }
        return true;
    }

  private:
    std::vector<ByteCursor> parts;
    size_t index = 0;
};

struct RECORD {
    unsigned id = 0;
    unsigned raw = 0;
    size_t at = 0; // the record's offset in the stream
    ByteCursor body;
};

} // namespace

struct DataBIFF::CONTENT {
    std::string stream;
    size_t position = 0;
    int version = 0;
    uint16_t substream = 0;
    size_t sheetPosition = 0;
    int dateSystem = DateSystem1900;
    long codePage = CodePageNone;
    long formatCount = 0;
    long styleCount = 0;
    std::unordered_set<long> dateFormats;
    std::vector<bool> dateStyles;
    std::unordered_map<long, NUMBERSHAPE> formatShapes;
    std::vector<NUMBERSHAPE> styleShapes;
    std::vector<std::string> sharedStrings;
    size_t handled = 0; // records before this offset went through the globals handling
    std::string reason = "its beginning is not in this format";
    // Inside a MULRK record: its values left, the next one's column.
    bool inMulRK = false;
    long mulRow = 0;
    long mulColumn = 0;
    long mulLeft = 0;
    ByteCursor mulBody;

    bool NextRecord(DataBIFF& reader, RECORD& record);
    // The next record without moving past it.
    bool PeekRecord(DataBIFF& reader, RECORD& record) {
        size_t at = position;
        bool found = NextRecord(reader, record);
        position = at;
        return found;
    }
    // Handles a record outside the cells; FALSE for one that is not of the globals.
    bool Globals(DataBIFF& reader, RECORD& record);
    void ReadFormat(ByteCursor body);
    void ReadXF(const RECORD& record);
    void ReadSST(DataBIFF& reader, ByteCursor body);
    void ReadBoundSheet(DataBIFF& reader, ByteCursor body);
    // Skips a substream nested in the sheet (an embedded chart) up to its own EOF.
    void SkipSubstream(DataBIFF& reader);
    void FindBIFF4Sheet(DataBIFF& reader, size_t bundles);
    std::string Text8(ByteCursor& in, size_t n) const;
    // A BIFF8 text of count characters: option byte, then runs and extension counts
    // when it says so, the characters, then the runs and extension data.
    std::string Unicode(ByteCursor& in, size_t count) const;
    bool Dated(bool wideAttribute, unsigned attribute) const {
        if (wideAttribute) return attribute < dateStyles.size() && dateStyles[attribute];
        return dateFormats.count(static_cast<long>(attribute & 0x3F)) > 0;
    }
    // The shape of a cell's number format, by its style or (BIFF2) its format.
    NUMBERSHAPE Shape(bool wideAttribute, unsigned attribute) const {
        if (wideAttribute) return attribute < styleShapes.size() ? styleShapes[attribute] : NUMBERSHAPE{};
        auto found = formatShapes.find(static_cast<long>(attribute & 0x3F));
        return found == formatShapes.end() ? NUMBERSHAPE{} : found->second;
    }
};

bool DataBIFF::CONTENT::NextRecord(DataBIFF& reader, RECORD& record) {
    if (stream.size() - position < RecordHeader) return false;
    ByteCursor head(stream.data() + position, RecordHeader);
    record.raw = head.U16();
    size_t length = head.U16();
    if (length > stream.size() - position - RecordHeader)
        reader.Damaged("a record at byte %lu runs past the end of the workbook",
                       static_cast<unsigned long>(position));
    record.id = Normalized(record.raw);
    record.at = position;
    record.body = ByteCursor(stream.data() + position + RecordHeader, length);
    position += RecordHeader + length;
    return true;
}

std::string DataBIFF::CONTENT::Text8(ByteCursor& in, size_t n) const {
    size_t take = std::min(n, in.Left());
    const auto* bytes = reinterpret_cast<const char*>(in.Take(take));
    size_t convert = std::min(take, KeptUnits);
    std::string text(convert * 4 + 1, '\0');
    text.resize(CodePageToUtf8(codePage, text.data(), text.size(), bytes, convert));
    return text;
}

std::string DataBIFF::CONTENT::Unicode(ByteCursor& in, size_t count) const {
    uint8_t option = in.U8();
    bool wide = option & 0x01;
    size_t runs = option & 0x08 ? in.U16() : 0;
    size_t extension = option & 0x04 ? in.U32() : 0;
    size_t width = wide ? 2 : 1;
    size_t take = std::min(count, in.Left() / width);
    std::string text = Utf16Text(in.Take(take * width), take, wide);
    in.Skip(std::min(in.Left(), 4 * runs));
    in.Skip(std::min(in.Left(), extension));
    return text;
}

void DataBIFF::CONTENT::ReadFormat(ByteCursor body) {
    long index = formatCount++;
    std::string code;
    if (version >= 8) {
        index = body.U16();
        size_t length = body.U16();
        code = Unicode(body, length);
    } else if (version == 5) {
        index = body.U16();
        code = Text8(body, body.U8());
    } else if (version == 4) {
        body.Skip(2);
        code = Text8(body, body.U8());
    } else {
        code = Text8(body, body.U8());
    }
    DATELETTERS letters = DateLettersOf(code.c_str());
    if (letters.month && (letters.year || letters.day)) dateFormats.insert(index);
    formatShapes[index] = NumberShapeOf(code.c_str());
}

void DataBIFF::CONTENT::ReadXF(const RECORD& record) {
    if (version < 3) return;
    ByteCursor body = record.body;
    long format;
    if (record.id == IdXF3) {
        body.Skip(1);
        format = body.U8();
    } else {
        body.Skip(2);
        format = body.U16();
    }
    auto index = static_cast<size_t>(styleCount++);
    if (body.Overrun()) return;
    if (auto shape = formatShapes.find(format); shape != formatShapes.end()) {
        if (styleShapes.size() <= index) styleShapes.resize(index + 1);
        styleShapes[index] = shape->second;
    }
    if (!dateFormats.count(format)) return;
    if (dateStyles.size() <= index) dateStyles.resize(index + 1, false);
    dateStyles[index] = true;
}

void DataBIFF::CONTENT::ReadSST(DataBIFF& reader, ByteCursor body) {
    body.Skip(4);
    uint32_t unique = body.U32();
    std::vector<ByteCursor> parts{body.Part(body.Left())};
    RECORD next;
    while (PeekRecord(reader, next) && next.id == IdContinue) {
        NextRecord(reader, next);
        parts.push_back(next.body);
    }
    SSTParts in(std::move(parts));
    sharedStrings.clear();
    std::vector<uint16_t> units;
    for (uint32_t n = 0; n < unique && !in.AtEnd(); ++n) {
        uint16_t count = 0;
        uint8_t option = 0;
        uint16_t runs = 0;
        uint32_t extension = 0;
        if (!in.U16(count) || !in.Byte(option)) break;
        if ((option & 0x08) && !in.U16(runs)) break;
        if ((option & 0x04) && !in.U32(extension)) break;
        if (!in.Characters(count, option & 0x01, units)) break;
        std::string text(units.size() * 3 + 1, '\0');
        text.resize(Utf16ToUtf8(text.data(), text.size(), units.data(), units.size()));
        sharedStrings.push_back(std::move(text));
        if (!in.Skip(4 * static_cast<size_t>(runs)) || !in.Skip(extension)) break;
    }
}

void DataBIFF::CONTENT::ReadBoundSheet(DataBIFF& reader, ByteCursor body) {
    uint32_t offset = body.U32();
    uint8_t visibility = body.U8();
    uint8_t type = body.U8();
    size_t length = body.U8();
    std::string name = version >= 8 ? Unicode(body, length) : Text8(body, length);
    // Hidden sheets and sheets that are no worksheet are not offered.
    if (body.Overrun() || visibility != 0 || type != 0) return;
    SHEETINFO sheet{};
    CopyBounded(sheet.name, sizeof sheet.name, name.c_str());
    sheet.filePosition = 0;
    sheet.info = static_cast<long>(offset);
    reader.AddSheet(sheet);
}

bool DataBIFF::CONTENT::Globals(DataBIFF& reader, RECORD& record) {
    switch (record.id) {
    case IdFormat:
        ReadFormat(record.body);
        return true;
    case IdXF3:
    case IdXF5:
        ReadXF(record);
        return true;
    case IdDateMode:
        dateSystem = record.body.U16() == 1 ? DateSystem1904 : DateSystem1900;
        return true;
    case IdCodePage:
        codePage = record.body.U16();
        return true;
    case IdFilePass:
        reader.Damaged("it is protected by a password");
    case IdSST:
        ReadSST(reader, record.body);
        return true;
    default:
        return false;
    }
}

void DataBIFF::CONTENT::SkipSubstream(DataBIFF& reader) {
    int depth = 1;
    RECORD record;
    while (depth > 0 && NextRecord(reader, record)) {
        if (record.id == IdBOF) ++depth;
        if (record.id == IdEOF) --depth;
    }
}

// A BIFF4 workbook: from its first bundle, the sheet of each bundle in turn until one
// is a worksheet. Each bundle header gives the distance from its end to the next one;
// the walk moves forward only and ends within the stream.
void DataBIFF::CONTENT::FindBIFF4Sheet(DataBIFF& reader, size_t bundles) {
    size_t at = bundles;
    while (at < stream.size()) {
        position = at;
        RECORD header, bof;
        if (!NextRecord(reader, header) || header.id != IdBundleHeader) break;
        uint32_t distance = header.body.U32();
        sheetPosition = position;
        if (!NextRecord(reader, bof) || bof.id != IdBOF) break;
        bof.body.Skip(2);
        if (bof.body.U16() == SubstreamWorksheet) {
            // The sheet carries its own formats and styles, counted from its start.
            position = sheetPosition;
            handled = sheetPosition;
            formatCount = styleCount = 0;
            dateFormats.clear();
            dateStyles.clear();
            formatShapes.clear();
            styleShapes.clear();
            return;
        }
        if (distance == 0 || distance > stream.size() - sheetPosition) break;
        at = sheetPosition + distance;
    }
    reader.Damaged("its workbook holds no worksheet that can be found");
}

DataBIFF::DataBIFF() : content(std::make_unique<CONTENT>()) {}

DataBIFF::~DataBIFF() = default;

const char* DataBIFF::OptionName() {
    return ReaderNamesOf(BIFFKind)->optionName;
}

const char* DataBIFF::LongName() {
    return ReaderNamesOf(BIFFKind)->longName;
}

const char* DataBIFF::RejectReason() {
    return content->reason.c_str();
}

LOGICAL DataBIFF::Header() {
    CONTENT& c = *content;
    c = CONTENT{};
    sheets->Adjust(0);
    std::string file = UnitContents(input, FormatName);
    if (IsCompoundFile(file)) {
        COMPOUNDRESULT found = CompoundFileStream(file, StreamNames, 2, c.stream, c.reason);
        if (found == CompoundDamaged) DamagedBecause(c.reason.c_str());
        if (found == CompoundNoStream) return FALSE;
    } else {
        c.stream = std::move(file);
    }
    RECORD bof;
    if (!c.NextRecord(*this, bof) || bof.id != IdBOF) NotThisFormat(FormatName);
    unsigned high = bof.raw >> 8;
    c.version = high == 0 ? 2 : high == 2 ? 3 : high == 4 ? 4 : 5;
    uint16_t versionWord = bof.body.U16();
    c.substream = bof.body.U16();
    if (c.version == 2 && bof.body.Overrun()) c.substream = SubstreamWorksheet;
    if (c.version == 5 && versionWord == VersionWordBIFF8) c.version = 8;
    if (c.version >= 5) {
        for (int format : BuiltInDateFormats)
            c.dateFormats.insert(format);
        for (const auto& [format, code] : BuiltInNumberFormats)
            c.formatShapes[format] = NumberShapeOf(code);
    }

    RECORD record;
    switch (c.substream) {
    case SubstreamGlobals:
        while (c.NextRecord(*this, record) && record.id != IdEOF) {
            if (record.id == IdBoundSheet)
                c.ReadBoundSheet(*this, record.body);
            else
                c.Globals(*this, record);
            c.handled = c.position;
        }
        break;
    case SubstreamWorksheet:
        c.sheetPosition = 0;
        break;
    case SubstreamWorkbook4: {
        size_t bundles = 0;
        bool found = false;
        while (!found && c.NextRecord(*this, record) && record.id != IdEOF) {
            if (record.id == IdBundlesOffset) {
                bundles = record.body.U32();
                found = true;
            } else {
                c.Globals(*this, record);
            }
            c.handled = c.position;
        }
        if (!found) Damaged("its workbook holds no worksheet that can be found");
        c.FindBIFF4Sheet(*this, bundles);
        break;
    }
    default:
        c.reason = "it holds no worksheet";
        return FALSE;
    }

    long sheet = SheetFind();
    if (sheet >= 0) {
        if (!SheetReload(sheet)) return FALSE;
    } else if (HasSheets()) {
        c.reason = std::string("it has no sheet named ") + sheetName;
        return FALSE;
    } else {
        SheetReload(-1);
    }
    info.dateFormat = FALSE;
    info.options = 51;
    datesFlag = FALSE;
    labelsFlag = TRUE;
    NoItem();
    return TRUE;
}

LOGICAL DataBIFF::SheetReload(long sheet) {
    CONTENT& c = *content;
    if (sheet >= 0 && sheet < SheetCount()) {
        auto offset = static_cast<unsigned long>(SheetInfo(sheet));
        if (offset >= c.stream.size())
            Damaged("its sheet %s lies past the end of the workbook", SheetName(sheet));
        c.sheetPosition = offset;
    }
    c.position = c.sheetPosition;
    c.inMulRK = false;
    return TRUE;
}

void DataBIFF::Rewind() {
    if (input) input->Rewind();
    content->position = content->sheetPosition;
    content->inMulRK = false;
    currentRow = 0;
}

TOKENTYPES DataBIFF::NextData(long* row, long* column) {
    CONTENT& c = *content;
    if (c.inMulRK) {
        *row = c.mulRow;
        *column = c.mulColumn++;
        unsigned style = c.mulBody.U16();
        double value = RKValue(c.mulBody.U32());
        if (--c.mulLeft <= 0) c.inMulRK = false;
        YMDINFO date{};
        if (c.Dated(true, style) && SerialToDate(value, c.dateSystem, date)) return DateItem(date, false);
        return NumberItem(value, c.Shape(true, style));
    }
    RECORD record;
    for (;;) {
        if (!c.NextRecord(*this, record) || record.id == IdEOF) {
            NoItem();
            return TokenEndOfData;
        }
        if (IsCellRecord(record.id)) break;
        if (record.id == IdBOF && record.at != c.sheetPosition) {
            c.SkipSubstream(*this);
            continue;
        }
        // Formats and styles count in the order met: a sheet read again counts none twice.
        if (record.at < c.handled) continue;
        c.Globals(*this, record);
        c.handled = std::max(c.handled, c.position);
    }

    ByteCursor& body = record.body;
    bool wideAttribute = (record.raw >> 8) != 0 || record.id == IdMulRK || record.id == IdRString ||
                         record.id == IdLabelSST || (record.id == IdFormula && c.version >= 5);
    size_t fixed = 4 + (wideAttribute ? 2 : 3);
    switch (record.id) {
    case IdInteger:
    case IdBoolErr:
    case IdRString:
        fixed += 2;
        break;
    case IdNumber:
    case IdFormula:
        fixed += 8;
        break;
    case IdLabel:
        fixed += wideAttribute ? 2 : 1;
        break;
    case IdRK:
    case IdLabelSST:
        fixed += 4;
        break;
    case IdMulRK:
        fixed = 4 + 6 + 2;
        break;
    default:
        break;
    }
    if (body.Size() < fixed)
        Damaged("a cell record at byte %lu is shorter than its fields",
                static_cast<unsigned long>(record.at));
    *row = body.U16();
    *column = body.U16();
    if (record.id == IdMulRK) {
        c.inMulRK = true;
        c.mulRow = *row;
        c.mulColumn = *column;
        c.mulLeft = static_cast<long>(body.Left() / 6);
        c.mulBody = body.Part(body.Left());
        return NextData(row, column);
    }
    unsigned attribute;
    if (wideAttribute) {
        attribute = body.U16();
    } else {
        body.Skip(1);
        attribute = body.U8();
        body.Skip(1);
    }

    double value = 0;
    switch (record.id) {
    case IdInteger:
        value = body.U16();
        break;
    case IdNumber:
        value = body.F64();
        break;
    case IdRK:
        value = RKValue(body.U32());
        break;
    case IdBoolErr: {
        auto flag = static_cast<int8_t>(body.U8());
        value = body.U8() ? missing : flag;
        break;
    }
    case IdLabel: {
        size_t length = wideAttribute ? body.U16() : body.U8();
        std::string text = c.version >= 8 ? c.Unicode(body, length) : c.Text8(body, length);
        return TextItem(text.data(), text.size(), TextCharacters, true);
    }
    case IdRString: {
        size_t length = body.U16();
        std::string text;
        if (c.version >= 8) {
            size_t take = std::min(length, body.Left() / 2);
            text = Utf16Text(body.Take(take * 2), take, true);
        } else {
            text = c.Text8(body, length);
        }
        return TextItem(text.data(), text.size(), TextCharacters, true);
    }
    case IdLabelSST: {
        uint32_t index = body.U32();
        const std::string empty;
        const std::string& text = index < c.sharedStrings.size() ? c.sharedStrings[index] : empty;
        return TextItem(text.data(), text.size(), TextCharacters, true);
    }
    case IdFormula: {
        const uint8_t* result = body.Take(8);
        if (result[6] != 0xFF || result[7] != 0xFF) {
            ByteCursor number(result, 8);
            value = number.F64();
            break;
        }
        switch (result[0]) {
        case 0: {
            // The text follows in a STRING record, after any shared or array formula.
            RECORD next;
            while (c.PeekRecord(*this, next) && next.id != IdString && next.id != IdEOF &&
                   !IsCellRecord(next.id))
                c.NextRecord(*this, next);
            if (!c.PeekRecord(*this, next) || next.id != IdString)
                return TextItem("", 0, TextCharacters, true);
            c.NextRecord(*this, next);
            size_t length = (next.raw >> 8) == 0 ? next.body.U8() : next.body.U16();
            std::string text = c.version >= 8 ? c.Unicode(next.body, length) : c.Text8(next.body, length);
            return TextItem(text.data(), text.size(), TextCharacters, true);
        }
        case 1:
            value = result[2];
            break;
        case 3:
            NoItem();
            token[0] = 0;
            return TokenBlanks;
        default:
            value = missing;
            break;
        }
        break;
    }
    default:
        break;
    }
    YMDINFO date{};
    if (c.Dated(wideAttribute, attribute) && SerialToDate(value, c.dateSystem, date))
        return DateItem(date, false);
    return NumberItem(value, c.Shape(wideAttribute, attribute));
}
