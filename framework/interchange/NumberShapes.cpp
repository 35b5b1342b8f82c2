// Number formats read for the digits and decimals they show, and numbers written so.
#include "interchange/NumberShapes.h"

#include "base/Utf8.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Enough for every whole number a double holds, written out.
constexpr size_t WholeDigitsRoom = 330;
constexpr int GeneralPrecision = 15;

NUMBERSHAPE General() {
    return NUMBERSHAPE{};
}

// Zeros after the sign up to the least digits before the point.
std::string Padded(const std::string& text, int digits) {
    size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    size_t point = text.find('.');
    size_t before = (point == std::string::npos ? text.size() : point) - sign;
    if (static_cast<int>(before) >= digits) return text;
    return text.substr(0, sign) + std::string(static_cast<size_t>(digits) - before, '0') + text.substr(sign);
}

} // namespace

NUMBERSHAPE NumberShapeOf(const char* code) {
    NUMBERSHAPE shape;
    int zeros = 0;
    bool point = false, placeholder = false, trailingComma = false;
    for (const char* at = code ? code : ""; *at && *at != ';'; ++at) {
        char c = *at;
        switch (c) {
        case '"': {
            const char* end = std::strchr(at + 1, '"');
            if (!end) return General();
            at = end;
            break;
        }
        case '[': {
            const char* end = std::strchr(at + 1, ']');
            if (!end) return General();
            at = end;
            break;
        }
        case '\\':
        case '_':
        case '*':
            if (!at[1]) return General();
            ++at;
            break;
        case '0':
            placeholder = true;
            trailingComma = false;
            (point ? shape.decimals : zeros) += 1;
            break;
        case '#':
        case '?':
            placeholder = true;
            trailingComma = false;
            if (point) ++shape.optionalDecimals;
            break;
        case '.':
            if (point) return General();
            point = true;
            break;
        case ',':
            // A comma after the last digit place divides by a thousand.
            trailingComma = placeholder;
            break;
        default:
            // Percentages, exponents, fractions, dates, times, texts and General.
            if (c == '%' || c == '/' || c == '@' || std::isalpha(static_cast<unsigned char>(c)))
                return General();
            break;
        }
    }
    if (!placeholder || trailingComma) return General();
    shape.general = false;
    shape.digits = std::max(1, zeros);
    return shape;
}

bool ShownNumber(double value, const NUMBERSHAPE& shape, char* out, size_t size) {
    if (!std::isfinite(value)) return false;
    if (value == 0) value = 0; // no "-0"
    char text[WholeDigitsRoom];
    int places = shape.general ? 0 : shape.decimals + shape.optionalDecimals;
    std::string shown;
    if (value == std::trunc(value)) {
        std::snprintf(text, sizeof text, "%.0f", value);
        shown = text;
    } else if (places > 0) {
        std::snprintf(text, sizeof text, "%.*f", places, value);
        shown = text;
        // Decimals shown only when they are not zero.
        for (int n = 0; n < shape.optionalDecimals && shown.back() == '0'; ++n)
            shown.pop_back();
        if (shown.back() == '.') shown.pop_back();
    } else {
        std::snprintf(text, sizeof text, "%.*g", GeneralPrecision, value);
        shown = text;
    }
    if (shown.find_first_of("eE") == std::string::npos) shown = Padded(shown, shape.digits);
    // A number too long for the text is shown with an exponent.
    if (shown.size() >= size) {
        std::snprintf(text, sizeof text, "%.*g", GeneralPrecision, value);
        shown = text;
    }
    if (shown.size() >= size) return false;
    CopyBounded(out, size, shown.c_str());
    return true;
}
