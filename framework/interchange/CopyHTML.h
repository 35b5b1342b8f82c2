// The HTML writer (kind 129): one table element, not a whole page; web posting writes
// several into one page, and an exported file puts its one table into a page of its
// own. Justification and column spans are kept.
#pragma once

#include "interchange/ETableCopy.h"

#include <cstddef>
#include <string>

// Text as HTML shows it: "&", "<", ">" and the double quote as entities, so that no
// name from an import or a download becomes markup.
std::string HtmlEscaped(const char* text, size_t n);
inline std::string HtmlEscaped(const std::string& text) {
    return HtmlEscaped(text.data(), text.size());
}
// The beginning of a whole page titled title (escaped here), which declares its text
// UTF-8, up to the opening body tag and its line end; and the page's end.
std::string HtmlPageStart(const std::string& title);
inline constexpr const char* HtmlPageEnd = "</body></html>\n";

class CopyHTML : public ETableCopy {
  public:
    using ETableCopy::InsertInteger;
    using ETableCopy::InsertReal;
    using ETableCopy::InsertString;
    void Begin(long rows, long columns) override;
    void StartRow(long row) override;
    void EndRow(long row) override;
    void InsertString(long row, long column, const char* text) override;
    void InsertString(long row, long column, const char* text, JSTATE justification, int word,
                      long last) override;
    void InsertReal(long row, long column, double value, const char* text) override;
    void InsertInteger(long row, long column, long value) override;
    void End() override;

  private:
    // FALSE for a cell that lies under an earlier span of its row.
    bool Uncovered(long column) const;
    void Cell(const char* align, const std::string& text, long span);

    long columns = 0;
    long covered = SpanOwnColumn; // the last column a span of this row covers
};
