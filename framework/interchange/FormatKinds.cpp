// The reader and writer rows: each kind's names, its factory and its places in the lists
// of the file dialogs that offer it. Every kind that has a reader or a writer has its
// row, and every row its maker; the database formats no access reaches have makers
// that say so when they are read.
#include "interchange/FormatKinds.h"

#include "interchange/CopyBinary.h"
#include "interchange/CopyDBF.h"
#include "interchange/CopyDIF.h"
#include "interchange/CopyDelimited.h"
#include "interchange/CopyFortran.h"
#include "interchange/CopyFree.h"
#include "interchange/CopyHTML.h"
#include "interchange/CopyPortable.h"
#include "interchange/CopyTEX.h"
#include "interchange/CopyTSP.h"
#include "interchange/CopyVORN.h"
#include "interchange/CopyWKS.h"
#include "interchange/CopyXLS.h"
#include "interchange/CopyXLSX.h"
#include "interchange/CopyXML.h"
#include "interchange/DataBIFF.h"
#include "interchange/DataBinary.h"
#include "interchange/DataCitibase.h"
#include "interchange/DataFRED.h"
#include "interchange/DataDBF.h"
#include "interchange/DataDIF.h"
#include "interchange/DataDTA.h"
#include "interchange/DataFortran.h"
#include "interchange/DataFree.h"
#include "interchange/DataMatlab.h"
#include "interchange/DataPRN.h"
#include "interchange/DataPortable.h"
#include "interchange/DataVORN.h"
#include "interchange/DataWF1.h"
#include "interchange/DataWKS.h"
#include "interchange/DataXLSX.h"
#include "interchange/DatabaseStubs.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {

// A kind's place in each dialog's list of kinds, 1 first; 0 where the dialog does not
// offer it.
using OFFERPLACES = std::array<unsigned char, OfferCount>;

// A row whose places are left out gets all zeros: its kind can still be looked up and made, but no
// dialog lists it.
struct READERROW {
    long kind;
    READERNAMES names;
    EBaseRead* (*make)(long kind);
    OFFERPLACES places = {};
};

// One class reads kinds 2, 121, 122 and 123, so the kind goes on to the constructor to tell them
// apart. This is why every maker takes a kind.
EBaseRead* MakePRN(long kind) {
    return new DataPRN(kind);
}
// Takes the kind only to fit the pointer type in READERROW and drops it, since each of these
// classes is entered under one kind.
template <typename Reader> EBaseRead* MakeReader(long) {
    return new Reader;
}

const READERNAMES PRNNames{"PRN", "Labeled, Delimited Text"};

// Places are indexed by KINDOFFER. The first is 0 in each row because the export list is built
// from Writers. The dBase row {0, 6, 8, 6, 0} stands sixth for OfferDataOpen, eighth for
// OfferSeriesOpen, sixth for OfferTableImport and is absent from OfferRosterImport. A kind may
// have one row only, as the lookup stops at the first match.
const READERROW Readers[] = {
    {2, PRNNames, MakePRN},
    {121, PRNNames, MakePRN},
    {122, PRNNames, MakePRN, {0, 1, 1, 1, 1}},
    {123, PRNNames, MakePRN, {0, 2, 2, 2, 2}},
    {124, {"DIF", "DIF (Data Interchange Format)"}, MakeReader<DataDIF>},
    {125, {"XLS", "Excel spreadsheet"}, MakeReader<DataBIFF>, {0, 3, 3, 4, 4}},
    {126, {"XLSX", "Excel 2007 Spreadsheet"}, MakeReader<DataXLSX>, {0, 4, 4, 3, 3}},
    {127, {"WKS", "Lotus spreadsheet"}, MakeReader<DataWKS>, {0, 5, 5, 5, 5}},
    {128, {"DBF", "dBase database"}, MakeReader<DataDBF>, {0, 6, 8, 6, 0}},
    {133, {"WF1", "EViews workfile"}, MakeReader<DataWF1>, {0, 0, 6, 0, 0}},
    {134, {"DTA", "Stata DTA"}, MakeReader<DataDTA>, {0, 0, 7, 0, 0}},
    {135, {"SQL", "ODBC/SQL access"}, MakeReader<DataODBC>},
    {141, {"FREE", "Free format"}, MakeReader<DataFree>},
    {142, {"BINARY", "Native Binary"}, MakeReader<DataBinary>},
    {143, {"", "FORTRAN format"}, MakeReader<DataFortran>},
    {144, {"MATLAB", "MATLAB .MAT"}, MakeReader<DataMatlab>},
    {101, {"VORN", "VORN Native Format"}, MakeReader<DataVORN>},
    {102, {"PORTABLE", "Portable Time Series Format"}, MakeReader<DataPortable>},
    {103, {"FAME", "FAME database"}, MakeReader<DataFAME>},
    {104, {"CRSP", "CRSP Database"}, MakeReader<DataCRSP>},
    {106, {"CITIBASE", "Citibase/DRI/McGraw Hill"}, MakeReader<DataCitibase>},
    {107, {"HAVER", "Haver DLX Database"}, MakeReader<DataDLX>},
    {108, {"FRED", "FRED on-line database"}, MakeReader<DataFRED>},
};

struct WRITERROW {
    long kind;
    EBaseCopy* (*make)();
    OFFERPLACES places = {};
};

template <typename Writer> EBaseCopy* Make() {
    return new Writer;
}

// Only the first place, OfferExport, is ever given here. Kinds 105, 129, 130 and 131 are written
// but have no reader row, so GetReader returns null for them.
const WRITERROW Writers[] = {
    {101, Make<CopyVORN>},      {102, Make<CopyPortable>},  {103, Make<CopyFAME>},
    {105, Make<CopyTSP>},       {121, Make<CopyPRN>},       {122, Make<CopyCSV>, {1}},
    {123, Make<CopyTDF>, {2}},  {124, Make<CopyDIF>, {10}}, {125, Make<CopyXLS>, {4}},
    {126, Make<CopyXLSX>, {5}}, {127, Make<CopyWKS>, {6}},  {128, Make<CopyDBF>, {9}},
    {129, Make<CopyHTML>, {3}}, {130, Make<CopyTEX>, {8}},  {131, Make<CopyXML>, {7}},
    {141, Make<CopyFree>},      {142, Make<CopyBinary>},    {143, Make<CopyFortran>},
};

// The pointer leads into the constant table, so it stays valid for the whole run and must not be
// deleted.
const READERROW* ReaderRow(long kind) {
    for (const READERROW& row : Readers)
        if (row.kind == kind) return &row;
    return nullptr;
}

} // namespace

namespace {

// The kinds whose rows give the dialog a place, by their places, then the closing 0.
template <typename Row, size_t N> std::vector<long> PlacedKinds(const Row (&rows)[N], KINDOFFER offer) {
    // The place comes first in the pair, so the plain sort below orders by place. Two rows with
    // the same place would fall in the order of their kind numbers.
    std::vector<std::pair<unsigned char, long>> placed;
    for (const Row& row : rows)
        if (row.places[offer]) placed.emplace_back(row.places[offer], row.kind);
    std::sort(placed.begin(), placed.end());
    std::vector<long> kinds;
    for (const auto& [place, kind] : placed)
        kinds.push_back(kind);
    // The 0 lets a caller walk the list without a count, so no row may use 0 as its kind. A dialog
    // that no row gives a place still gets a valid list holding just the 0.
    kinds.push_back(0);
    return kinds;
}

} // namespace

// All the lists are built together on the first call and never change afterwards, so the pointer
// returned stays valid and belongs to this function. The offer indexes the array directly and must
// be below OfferCount. For OfferTableImport the result is 122, 123, 126, 125, 127, 128, 0: the
// places put 126 before 125 although its row comes later.
const long* OfferedKinds(KINDOFFER offer) {
    static const std::array<std::vector<long>, OfferCount> lists = [] {
        std::array<std::vector<long>, OfferCount> made;
        for (int k = 0; k < OfferCount; ++k) {
            auto dialog = static_cast<KINDOFFER>(k);
            made[k] = dialog == OfferExport ? PlacedKinds(Writers, dialog) : PlacedKinds(Readers, dialog);
        }
        return made;
    }();
    return lists[offer].data();
}

const READERNAMES* ReaderNamesOf(long kind) {
    const READERROW* row = ReaderRow(kind);
    return row ? &row->names : nullptr;
}

// Each call makes a new reader. An unknown kind gives null rather than an error, so the caller has
// to test the result.
EBaseRead* GetReader(int kind) {
    const READERROW* row = ReaderRow(kind);
    return row ? row->make(kind) : nullptr;
}

EBaseCopy* GetWriter(int kind) {
    for (const WRITERROW& row : Writers)
        if (row.kind == kind) return row.make();
    return nullptr;
}

// Walks the same table as GetWriter but constructs nothing, so the two agree on which kinds exist
// and a kind added to Writers is known to both.
LOGICAL WriterAvailable(long kind) {
    for (const WRITERROW& row : Writers)
        if (row.kind == kind) return TRUE;
    return FALSE;
}
