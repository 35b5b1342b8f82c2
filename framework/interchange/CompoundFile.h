// OLE2 compound documents, the container of BIFF5 and BIFF8 workbooks: one named stream
// read out whole through libgsf's compound-file reader.
#pragma once

#include <string>

// TRUE when the bytes begin with the compound-document signature.
bool IsCompoundFile(const std::string& file);

enum COMPOUNDRESULT { CompoundStreamRead, CompoundNoStream, CompoundDamaged };

// The first stream of the root whose name is one of the names (compared without
// regard to case) into stream. A stream never holds more bytes than the file, so a
// larger claim, a sector chain that loops or leaves the file, or a directory that
// cannot be read is damage; reason then says what was found.
COMPOUNDRESULT CompoundFileStream(const std::string& file, const char* const* names, int nameCount,
                                  std::string& stream, std::string& reason);
