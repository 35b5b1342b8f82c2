// Items of the spreadsheet readers.
#include "interchange/ESpreadsheetRead.h"

#include "base/Missing.h"
#include "interchange/SpreadsheetDates.h"
#include "base/TextEncoding.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cstring>

void ESpreadsheetRead::ItemText(char* out, size_t size) {
    if (numberCell && ShownNumber(cellValue, cellShape, out, size)) return;
    if (!textItem) {
        ETableRead::ItemText(out, size);
        return;
    }
    CopyBounded(out, size, itemText);
}

double ESpreadsheetRead::NumberValue() {
    return numberItem ? currentNumber : TokenNumberValue();
}

LOGICAL ESpreadsheetRead::NumbersWritten() const {
    return numberCell && valid(cellValue) ? TRUE : FALSE;
}

TOKENTYPES ESpreadsheetRead::NumberItem(double value, const NUMBERSHAPE& shape) {
    numberItem = true;
    textItem = false;
    // Every pattern that is no number (an infinity, a NaN, Lotus's missing value) is the
    // program's one missing value.
    currentNumber = valid(value) ? value : missing;
    token[0] = 0;
    numberCell = true;
    cellValue = currentNumber;
    cellShape = shape;
    return TokenReal;
}

TOKENTYPES ESpreadsheetRead::NumberTextItem(const char* text, size_t n, const NUMBERSHAPE& shape) {
    TOKENTYPES kind = TextItem(text, n, SprdTextSize, false);
    numberCell = kind == TokenInteger || kind == TokenReal;
    cellValue = numberCell ? TokenNumberValue() : 0;
    cellShape = shape;
    // The value read once serves NumberValue too, which would read the text again.
    numberItem = numberCell;
    currentNumber = cellValue;
    return kind;
}

TOKENTYPES ESpreadsheetRead::TextItem(const char* from, size_t n, size_t characters, bool quoted) {
    numberItem = false;
    textItem = true;
    numberCell = false;
    // Text that claims to be UTF-8 and is not (a damaged workbook part) is read as
    // Windows-1252, as any text whose code page is not known.
    size_t take = TextToUtf8(itemText, sizeof itemText, from, n);
    // A NUL inside the text (an escape _x0000_, a string of the binary formats), which
    // would end it, stays as SUB, which the imports take out and count as they take out
    // every control character.
    std::replace(itemText, itemText + take, '\0', SubstituteCharacter);
    // At most the given number of characters.
    size_t counted = 0, cut = 0;
    for (; cut < take; ++cut) {
        if ((static_cast<unsigned char>(itemText[cut]) & 0xC0) != 0x80 && counted++ == characters) break;
    }
    itemText[cut] = 0;
    if (quoted) {
        QuotedToken(itemText, cut);
    } else {
        size_t inToken =
            Utf8CompleteLength(itemText, cut < static_cast<size_t>(TokenMaxLength) ? cut : TokenMaxLength);
        std::memcpy(token, itemText, inToken);
        token[inToken] = 0;
    }
    return TokenTypeStd(info);
}

TOKENTYPES ESpreadsheetRead::DateItem(const YMDINFO& date, bool yearAndMonth) {
    char shown[16];
    DateText(date, yearAndMonth, shown, sizeof shown);
    return TextItem(shown, std::strlen(shown), sizeof shown, true);
}

void ESpreadsheetRead::NoItem() {
    numberItem = false;
    textItem = false;
    numberCell = false;
}
