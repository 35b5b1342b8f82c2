// The names of the database formats and why they hold nothing to read.
#include "DatabaseStubs.h"

#include "FormatKinds.h"

namespace {

// Each reader class here looks its two names up by its kind number through ReaderNamesOf and gives
// one shared refusal text, without reading input or keeping state.
constexpr long FAMEKind = 103;
constexpr long CRSPKind = 104;
constexpr long DLXKind = 107;
constexpr long ODBCKind = 135;
constexpr const char* NoAccess = "this program has no access to such databases";

} // namespace

// The lookup result is dereferenced unchecked, so the kind number must be one that ReaderNamesOf
// knows; the same holds for every name method below.
const char* DataFAME::OptionName() {
    return ReaderNamesOf(FAMEKind)->optionName;
}

const char* DataFAME::LongName() {
    return ReaderNamesOf(FAMEKind)->longName;
}

const char* DataFAME::RejectReason() {
    return NoAccess;
}

const char* DataCRSP::OptionName() {
    return ReaderNamesOf(CRSPKind)->optionName;
}

const char* DataCRSP::LongName() {
    return ReaderNamesOf(CRSPKind)->longName;
}

const char* DataCRSP::RejectReason() {
    return NoAccess;
}

const char* DataDLX::OptionName() {
    return ReaderNamesOf(DLXKind)->optionName;
}

const char* DataDLX::LongName() {
    return ReaderNamesOf(DLXKind)->longName;
}

const char* DataDLX::RejectReason() {
    return NoAccess;
}

const char* DataODBC::OptionName() {
    return ReaderNamesOf(ODBCKind)->optionName;
}

const char* DataODBC::LongName() {
    return ReaderNamesOf(ODBCKind)->longName;
}

// Unlike DataXLSX::RejectReason, whose text changes as Header runs, this is a constant literal: it
// can be asked for at any time and its pointer stays valid.
const char* DataODBC::RejectReason() {
    return NoAccess;
}
