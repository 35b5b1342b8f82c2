// The FORTRAN format reader on arbitrary bytes: the input's first line is the FORMAT
// text, the rest the data, read as a table, as series and by the direct reads; seeds are a
// format line over fixed columns, e.g. "(2F6.2,1X,A4)\n  1.50  2.25 abcd\n".
#include "ReaderFuzz.h"
#include "SeriesFuzz.h"

#include <algorithm>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint8_t* lineEnd = std::find(data, data + size, '\n');
    std::string format(reinterpret_cast<const char*>(data), static_cast<size_t>(lineEnd - data));
    format.resize(format.find('\0') == std::string::npos ? format.size() : format.find('\0'));
    const uint8_t* rest = lineEnd == data + size ? lineEnd : lineEnd + 1;
    const size_t restSize = static_cast<size_t>(data + size - rest);
    FuzzTableReader(143, rest, restSize, restSize % 2 != 0, format.data());
    FuzzSeriesReader(143, rest, restSize, format.data());
    return 0;
}
