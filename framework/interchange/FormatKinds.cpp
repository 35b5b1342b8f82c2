// The kinds each command offers, the reader names, and the two factories. Every kind
// that has a reader or a writer has its row; a row without a maker belongs to a format
// this version cannot read or write yet, which the factory says in words.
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
#include "base/Errors.h"

namespace {

constexpr long ErrorCannotRead = 1849;
constexpr long ErrorCannotWrite = 1850;

struct READERROW {
    long kind;
    READERNAMES names;
    EBaseRead* (*make)(long kind);
};

EBaseRead* MakePRN(long kind) {
    return new DataPRN(kind);
}
template <typename Reader> EBaseRead* MakeReader(long) {
    return new Reader;
}

const READERNAMES PRNNames{"PRN", "Labeled, Delimited Text"};

const READERROW Readers[] = {
    {2, PRNNames, MakePRN},
    {121, PRNNames, MakePRN},
    {122, PRNNames, MakePRN},
    {123, PRNNames, MakePRN},
    {124, {"DIF", "DIF (Data Interchange Format)"}, MakeReader<DataDIF>},
    {125, {"XLS", "Excel spreadsheet"}, MakeReader<DataBIFF>},
    {126, {"XLSX", "Excel 2007 Spreadsheet"}, MakeReader<DataXLSX>},
    {127, {"WKS", "Lotus spreadsheet"}, MakeReader<DataWKS>},
    {128, {"DBF", "dBase database"}, MakeReader<DataDBF>},
    {133, {"WF1", "EViews workfile"}, MakeReader<DataWF1>},
    {134, {"DTA", "Stata DTA"}, MakeReader<DataDTA>},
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
    const char* name; // for the message of a writer this version does not have
    EBaseCopy* (*make)();
};

template <typename Writer> EBaseCopy* Make() {
    return new Writer;
}

const WRITERROW Writers[] = {
    {101, "VORN data files", Make<CopyVORN>},
    {102, "VORN portable text", Make<CopyPortable>},
    {103, "FAME databases", Make<CopyFAME>},
    {105, "TSP files", Make<CopyTSP>},
    {121, "PRN files", Make<CopyPRN>},
    {122, "comma-delimited text", Make<CopyCSV>},
    {123, "tab-delimited text", Make<CopyTDF>},
    {124, "DIF files", Make<CopyDIF>},
    {125, "Excel files", Make<CopyXLS>},
    {126, "Excel 2007 workbooks", Make<CopyXLSX>},
    {127, "Lotus files", Make<CopyWKS>},
    {128, "dBase files", Make<CopyDBF>},
    {129, "HTML files", Make<CopyHTML>},
    {130, "TeX files", Make<CopyTEX>},
    {131, "XML spreadsheet files", Make<CopyXML>},
    {141, "free-format files", Make<CopyFree>},
    {142, "binary files", Make<CopyBinary>},
    {143, "FORTRAN-format files", Make<CopyFortran>},
};

const READERROW* ReaderRow(long kind) {
    for (const READERROW& row : Readers)
        if (row.kind == kind) return &row;
    return nullptr;
}

} // namespace

const long EExportTypes[] = {122, 123, 129, 125, 126, 127, 131, 130, 128, 124, 0};
const long StdDataImportTypes[] = {122, 123, 125, 126, 127, 128, 0};
const long VORNDataImportTypes[] = {122, 123, 125, 126, 127, 133, 134, 128, 0};
const long DataImportFormats[] = {122, 123, 126, 125, 127, 128, 0};
const long PlayerImportFormats[] = {122, 123, 126, 125, 127, 0};
const long TeamImportFormats[] = {122, 123, 126, 125, 127, 0};

const READERNAMES* ReaderNamesOf(long kind) {
    const READERROW* row = ReaderRow(kind);
    return row ? &row->names : nullptr;
}

EBaseRead* GetReader(int kind) {
    const READERROW* row = ReaderRow(kind);
    if (!row) return nullptr;
    if (!row->make) error(ErrorCannotRead, row->names.longName);
    return row->make(kind);
}

EBaseCopy* GetWriter(int kind) {
    for (const WRITERROW& row : Writers) {
        if (row.kind != kind) continue;
        if (!row.make) error(ErrorCannotWrite, row.name);
        return row.make();
    }
    return nullptr;
}

LOGICAL WriterAvailable(long kind) {
    for (const WRITERROW& row : Writers)
        if (row.kind == kind) return row.make ? TRUE : FALSE;
    return FALSE;
}
