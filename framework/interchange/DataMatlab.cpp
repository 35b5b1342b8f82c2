// MAT-files. Level 4: a header of five 32-bit numbers (the type, whose tens digit is the
// precision, rows, columns, an imaginary flag and the name's length), the name, the
// values column by column. Level 5: a 128-byte header whose bytes 126-127 tell the byte
// order ("MI": swapped), then tagged elements; a compressed element is a zlib stream of
// further elements, inflated under one cap for all of them together (an element whose
// unpacked bytes find no memory refuses the file); a matrix holds its flags,
// dimensions, name and real part, each padded to 8 bytes. Every size, dimension and name
// length is checked against the bytes that hold it, and a part of a matrix that runs past
// the matrix is damage, not a matrix without values.
#include "interchange/DataMatlab.h"

#include "base/ByteOrder.h"
#include "base/Errors.h"
#include "interchange/FormatKinds.h"
#include "interchange/InputBytes.h"
#include "base/Utf8.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr long MatlabKind = 144;
// The name error 1819 puts in "not in the %s format".
constexpr const char* FormatName = "Matlab";
constexpr size_t Level5Header = 128;
constexpr size_t NameLimit = 255;
constexpr const char* PartPastMatrix = "a part of a matrix runs past the matrix";
constexpr const char* const OrganisationNames[2] = {"Multiple Series from Single Matrix",
                                                    "Single Series from Each Matrix"};
constexpr const char* const OrganisationShortNames[2] = {"Single Matrix", "Each Matrix"};

enum : uint32_t {
    ElementInt8 = 1,
    ElementUInt8 = 2,
    ElementInt16 = 3,
    ElementUInt16 = 4,
    ElementInt32 = 5,
    ElementUInt32 = 6,
    ElementSingle = 7,
    ElementDouble = 9,
    ElementMatrix = 14,
    ElementCompressed = 15,
};

size_t ElementWidth(uint32_t type) {
    switch (type) {
    case ElementInt8:
    case ElementUInt8:
        return 1;
    case ElementInt16:
    case ElementUInt16:
        return 2;
    case ElementInt32:
    case ElementUInt32:
    case ElementSingle:
        return 4;
    case ElementDouble:
        return 8;
    default:
        return 0;
    }
}

// The element type of a level-4 precision digit.
uint32_t Level4Type(long precision) {
    static const uint32_t types[] = {ElementDouble, ElementSingle, ElementInt32,
                                     ElementInt16,  ElementUInt16, ElementUInt8};
    return precision >= 0 && precision < 6 ? types[precision] : 0;
}

size_t Padded(size_t n) {
    return (n + 7) / 8 * 8;
}

} // namespace

// One matrix: its name, size, element type and values (in the file or an inflated
// element, both kept by the reader).
struct MATRIX {
    std::string name;
    long rows = 0;
    long columns = 0;
    uint32_t type = 0;
    const uint8_t* values = nullptr;
    size_t tagPosition = 0;
};

struct DataMatlab::CONTENT {
    DataMatlab* reader;
    std::string bytes;
    std::deque<std::string> inflated; // stay where they are while the matrices point in
    size_t inflatedBytes = 0;         // of every compressed element so far, under InputByteLimit
    CONVERTCODE order = UnpackLittle;
    int level = 5;
    long organisation = 0;
    std::vector<MATRIX> matrices;
    long chosen = 0; // the matrix of organisation 0, or the one being read
    long row = 0;
    long column = 0;
    bool named = false; // organisation 1: the current matrix's name was given

    explicit CONTENT(DataMatlab* owner) : reader(owner) {}

    [[noreturn]] void Damaged(const char* why) { reader->Damaged("%s", why); }

    uint32_t U32(const uint8_t* at) const { return static_cast<uint32_t>(UnpackStruct4(at, order)); }

    double Value(const MATRIX& m, size_t index) const {
        const uint8_t* at = m.values + index * ElementWidth(m.type);
        switch (m.type) {
        case ElementInt8:
            return static_cast<int8_t>(*at);
        case ElementUInt8:
            return *at;
        case ElementInt16:
            return UnpackStruct2(at, order);
        case ElementUInt16:
            return static_cast<uint16_t>(UnpackStruct2(at, order));
        case ElementInt32:
            return UnpackStruct4(at, order);
        case ElementUInt32:
            return U32(at);
        case ElementSingle:
            return UnpackStruct4F(at, order);
        default:
            return UnpackStruct8(at, order);
        }
    }

    // A compressed element's stream, inflated twice: once to learn its length under the
    // cap, so that nothing is held for a stream that ends past it, and once into memory of
    // that length.
    void Inflate(const uint8_t* data, size_t size) {
        size_t length = 0;
        InflateEach(data, size, [&length](const char*, size_t n) { length += n; });
        std::string& out = inflated.emplace_back();
        try {
            out.resize(length);
        } catch (const std::bad_alloc&) {
            Damaged("there is not enough memory to unpack it");
        }
        size_t at = 0;
        InflateEach(data, size, [&out, &at](const char* piece, size_t n) {
            std::memcpy(out.data() + at, piece, n);
            at += n;
        });
        inflatedBytes += length;
    }

    // Hands each piece of the inflated stream to take. Refuses a stream that does not
    // inflate, and one that would take all the elements together past InputByteLimit
    // (each under it, many elements would still take more memory than any file may).
    template <typename Take> void InflateEach(const uint8_t* data, size_t size, Take take) {
        z_stream stream{};
        if (inflateInit(&stream) != Z_OK) Damaged("a compressed element cannot be opened");
        stream.next_in = const_cast<Bytef*>(data);
        stream.avail_in = static_cast<uInt>(std::min(size, static_cast<size_t>(UINT32_MAX)));
        const size_t room = InputByteLimit - inflatedBytes;
        size_t produced = 0;
        int result = Z_OK;
        char chunk[1 << 16];
        while (result == Z_OK) {
            stream.next_out = reinterpret_cast<Bytef*>(chunk);
            stream.avail_out = sizeof chunk;
            result = inflate(&stream, Z_NO_FLUSH);
            size_t n = sizeof chunk - stream.avail_out;
            if (n > room - produced) {
                result = Z_MEM_ERROR;
                break;
            }
            take(chunk, n);
            produced += n;
        }
        inflateEnd(&stream);
        if (result == Z_MEM_ERROR) Damaged("its compressed elements inflate past the size a file may have");
        if (result != Z_STREAM_END) Damaged("a compressed element does not inflate");
    }

    // One subelement at cursor: its type and data, in the small or the normal form. False
    // at the end of the matrix.
    bool Subelement(ByteCursor& in, uint32_t& type, const uint8_t*& data, size_t& size) {
        if (in.AtEnd()) return false;
        const uint8_t* tag = in.Take(8);
        if (!tag) Damaged(PartPastMatrix);
        uint32_t first = U32(tag);
        if (first >> 16) {
            type = first & 0xFFFF;
            size = first >> 16;
            data = tag + 4;
            if (size > 4) Damaged(PartPastMatrix);
            return true;
        }
        type = first;
        size = U32(tag + 4);
        if (size > in.Left()) Damaged(PartPastMatrix);
        data = in.Here();
        in.Skip(std::min(Padded(size), in.Left()));
        return true;
    }

    void Matrix(const uint8_t* data, size_t size, size_t position) {
        ByteCursor in(data, size);
        uint32_t type = 0;
        const uint8_t* part = nullptr;
        size_t partSize = 0;
        MATRIX m;
        m.tagPosition = position;
        if (!Subelement(in, type, part, partSize)) Damaged("a matrix has no flags");
        if (!Subelement(in, type, part, partSize) || partSize < 8) Damaged("a matrix has no dimensions");
        m.rows = static_cast<long>(U32(part));
        m.columns = static_cast<long>(U32(part + 4));
        if (!Subelement(in, type, part, partSize)) Damaged("a matrix has no name");
        m.name.assign(reinterpret_cast<const char*>(part), std::min(partSize, NameLimit));
        m.name.resize(strnlen(m.name.c_str(), m.name.size()));
        if (!Subelement(in, type, part, partSize)) {
            // A matrix without values (an empty one, a structure or a cell array).
            m.rows = m.columns = 0;
            matrices.push_back(m);
            return;
        }
        m.type = type;
        m.values = part;
        Bounded(m, partSize);
        matrices.push_back(m);
    }

    // The matrix's values fit in size bytes; an element type not read gives no values.
    void Bounded(MATRIX& m, size_t size) {
        size_t width = ElementWidth(m.type);
        if (m.rows < 0 || m.columns < 0) Damaged("a matrix has a negative size");
        if (width == 0) return;
        auto rows = static_cast<size_t>(m.rows), columns = static_cast<size_t>(m.columns);
        if (columns != 0 && rows > size / width / columns)
            Damaged("a matrix claims more values than its element holds");
    }

    void Elements(const uint8_t* data, size_t size, bool top) {
        ByteCursor in(data, size);
        while (in.Left() >= 8) {
            size_t position = in.Position();
            const uint8_t* tag = in.Take(8);
            uint32_t type = U32(tag), length = U32(tag + 4);
            if (length > in.Left()) Damaged("an element runs past the end of the file");
            const uint8_t* body = in.Here();
            if (type == ElementCompressed && top) {
                Inflate(body, length);
                const std::string& plain = inflated.back();
                Elements(reinterpret_cast<const uint8_t*>(plain.data()), plain.size(), false);
            } else if (type == ElementMatrix) {
                Matrix(body, length, position);
            }
            in.Skip(type == ElementCompressed ? length : std::min(Padded(length), in.Left()));
        }
    }

    void Level4() {
        ByteCursor in(bytes);
        const uint8_t* head = in.Take(20);
        if (!head) reader->NotThisFormat(FormatName);
        long first = UnpackStruct4(head, UnpackLittle);
        if (first >= 1000 && first <= 1999)
            order = BothBig;
        else if (first < -999 || first > 999)
            reader->NotThisFormat(FormatName);
        MATRIX m;
        m.type = Level4Type(std::abs(first) / 10 % 10);
        m.rows = UnpackStruct4(head + 4, order);
        m.columns = UnpackStruct4(head + 8, order);
        long nameLength = UnpackStruct4(head + 16, order);
        if (nameLength < 0 || static_cast<size_t>(nameLength) > in.Left())
            Damaged("its name runs past the end");
        const char* name = reinterpret_cast<const char*>(in.Take(static_cast<size_t>(nameLength)));
        m.name.assign(name, strnlen(name, std::min(static_cast<size_t>(nameLength), NameLimit)));
        m.values = in.Here();
        Bounded(m, in.Left());
        matrices.push_back(m);
    }
};

DataMatlab::DataMatlab() : content(std::make_unique<CONTENT>(this)) {}

DataMatlab::~DataMatlab() = default;

const char* DataMatlab::OptionName() {
    return ReaderNamesOf(MatlabKind)->optionName;
}

const char* DataMatlab::LongName() {
    return ReaderNamesOf(MatlabKind)->longName;
}

long DataMatlab::Organisation() const {
    return content->organisation;
}

LOGICAL DataMatlab::AllowSheetSelection() {
    return content->organisation == 0 && HasSheets() ? TRUE : FALSE;
}

LOGICAL DataMatlab::OnLayoutChange(DATALAYOUT layout) {
    content->organisation = layout == 0 ? 0 : 1;
    return TRUE;
}

LOGICAL DataMatlab::SpecialOrgLong(long org, char* text) {
    if (org < 0 || org > 1) return FALSE;
    CopyBounded(text, SheetTextSize, OrganisationNames[org]);
    return TRUE;
}

LOGICAL DataMatlab::SpecialOrgShort(long org, char* text) {
    if (org < 0 || org > 1) return FALSE;
    CopyBounded(text, SheetTextSize, OrganisationShortNames[org]);
    return TRUE;
}

LOGICAL DataMatlab::SheetReload(long sheet) {
    CONTENT& c = *content;
    if (sheet < 0 || sheet >= static_cast<long>(c.matrices.size())) return FALSE;
    c.chosen = sheet;
    c.row = c.column = 0;
    c.named = false;
    return TRUE;
}

void DataMatlab::SheetDims(long& rows, long& columns) {
    CONTENT& c = *content;
    rows = columns = 0;
    if (c.chosen >= static_cast<long>(c.matrices.size())) return;
    rows = c.matrices[static_cast<size_t>(c.chosen)].rows;
    columns = c.matrices[static_cast<size_t>(c.chosen)].columns;
}

LOGICAL DataMatlab::Header() {
    long organisation = content->organisation;
    content = std::make_unique<CONTENT>(this);
    CONTENT& c = *content;
    c.organisation = organisation;
    info.options = 51;
    datesFlag = FALSE;
    labelsFlag = organisation == 1 ? TRUE : FALSE;
    c.bytes = UnitContents(input, LongName());
    c.level = c.bytes.compare(0, 4, "MATL") == 0 ? 5 : 4;
    if (c.level == 4) {
        c.Level4();
    } else {
        if (c.bytes.size() < Level5Header) NotThisFormat(FormatName);
        c.order = c.bytes.compare(126, 2, "MI") == 0 ? BothBig : UnpackLittle;
        const auto* data = reinterpret_cast<const uint8_t*>(c.bytes.data());
        c.Elements(data + Level5Header, c.bytes.size() - Level5Header, true);
        for (const MATRIX& m : c.matrices) {
            SHEETINFO sheet{};
            CopyBounded(sheet.name, sizeof sheet.name, m.name.c_str());
            sheet.filePosition = static_cast<long>(m.tagPosition);
            AddSheet(sheet);
        }
    }
    // The matrix asked for: by name, or the first one in organisation 0.
    long found = -1;
    if (organisation == 0 && sheetMode == 0 && !c.matrices.empty()) {
        found = 0;
        if (HasSheets()) SetSheet(c.matrices[0].name.c_str());
    } else if (organisation == 0 && HasSheets()) {
        found = SheetFind();
    } else if (organisation == 1 && HasSheets()) {
        found = 0;
    }
    if (found < 0) {
        const char* wanted = sheetMode == 1 ? sheetName : "";
        fmtOutput("Can't find matrix %s\n", wanted);
        NotThisFormat(FormatName);
    }
    SheetReload(found);
    return TRUE;
}

TOKENTYPES DataMatlab::NextData(long* row, long* column) {
    CONTENT& c = *content;
    const auto count = static_cast<long>(c.matrices.size());
    while (c.chosen < count) {
        const MATRIX& m = c.matrices[static_cast<size_t>(c.chosen)];
        if (c.organisation == 1 && !c.named) {
            c.named = true;
            *row = 0;
            *column = c.chosen;
            TextItem(m.name.data(), m.name.size(), SprdTextSize, true);
            return TokenLiteral;
        }
        long columns = ElementWidth(m.type) == 0 || m.rows == 0 ? 0 : m.columns;
        if (c.organisation == 1) columns = std::min(columns, 1L);
        if (c.row >= m.rows) {
            c.row = 0;
            ++c.column;
        }
        if (c.column < columns) {
            *row = (c.organisation == 0 ? 0 : 1) + c.row;
            *column = c.organisation == 0 ? c.column : c.chosen;
            size_t index =
                static_cast<size_t>(c.column) * static_cast<size_t>(m.rows) + static_cast<size_t>(c.row);
            ++c.row;
            NumberItem(c.Value(m, index));
            bool integer = m.type == ElementInt8 || m.type == ElementUInt8 || m.type == ElementInt16 ||
                           m.type == ElementUInt16 || m.type == ElementInt32;
            return integer ? TokenInteger : TokenReal;
        }
        if (c.organisation == 0 || !SheetReload(c.chosen + 1)) break;
    }
    return TokenEndOfData;
}
