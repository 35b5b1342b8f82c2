#!/usr/bin/env python3
"""Prints the cells of a spreadsheet or dBase file as a reference reader sees them, for
the binary readers' outside checks.

usage: sheet_cells.py READER PATH [SHEET] [ENCODING]
  READER: xlrd, openpyxl or dbfread; SHEET: a visible sheet's name in any case (the
  first when absent or "-"); ENCODING: xlrd's encoding_override or dbfread's encoding.

Output: a line "sheets" with the visible sheets' names in hex, then one line per row,
each cell one of: "." empty, "n:" and a number, "s:" and UTF-8 text in hex, "d:" and
a date year:month:day, "b:" and 0 or 1, "e:" and an error's text.
"""
import datetime
import sys

reader, path = sys.argv[1], sys.argv[2]
sheet_name = sys.argv[3] if len(sys.argv) > 3 and sys.argv[3] != "-" else None


def named(names):
    """The sheet asked for, its name compared without regard to case, or the first."""
    if not sheet_name:
        return names[0]
    return next(name for name in names if name.lower() == sheet_name.lower())
encoding = sys.argv[4] if len(sys.argv) > 4 else None


def hexed(text):
    return text.encode("utf-8").hex()


def number(value):
    return "n:" + repr(float(value))


def date(value):
    return "d:%04d:%02d:%02d" % (value.year, value.month, value.day)


def cell_text(value):
    if value is None:
        return "."
    if isinstance(value, bool):
        return "b:%d" % value
    if isinstance(value, (datetime.datetime, datetime.date)):
        return date(value)
    if isinstance(value, (int, float)):
        return number(value)
    if isinstance(value, str):
        return "s:" + hexed(value) if value != "" else "s:"
    return "s:" + hexed(str(value))


rows = []
sheets = []
if reader == "xlrd":
    import xlrd

    book = xlrd.open_workbook(path, encoding_override=encoding, formatting_info=path.endswith(".xls"))
    sheets = [s.name for s in book.sheets() if s.visibility == 0]
    sheet = book.sheet_by_name(named(sheets))
    for r in range(sheet.nrows):
        row = []
        for cell in sheet.row(r):
            if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                row.append(".")
            elif cell.ctype == xlrd.XL_CELL_TEXT:
                row.append("s:" + hexed(cell.value) if cell.value != "" else "s:")
            elif cell.ctype == xlrd.XL_CELL_NUMBER:
                row.append(number(cell.value))
            elif cell.ctype == xlrd.XL_CELL_DATE:
                # Before 1904 in the 1904 system a date is negative, which only the datetime
                # form accepts; in the 1900 system serials below 61 need the tuple form.
                try:
                    if book.datemode == 1 and cell.value < 0:
                        row.append(date(xlrd.xldate.xldate_as_datetime(cell.value, 1)))
                    else:
                        y, m, d = xlrd.xldate.xldate_as_tuple(cell.value, book.datemode)[:3]
                        row.append("d:%04d:%02d:%02d" % (y, m, d) if y else number(cell.value))
                except (xlrd.xldate.XLDateError, ValueError, OverflowError):
                    row.append(number(cell.value))
            elif cell.ctype == xlrd.XL_CELL_BOOLEAN:
                row.append("b:%d" % cell.value)
            else:
                row.append("e:" + hexed(xlrd.error_text_from_code.get(cell.value, "?")))
        rows.append(row)
elif reader == "openpyxl":
    import openpyxl

    book = openpyxl.load_workbook(path, data_only=True)
    sheets = [s.title for s in book.worksheets if s.sheet_state == "visible"]
    sheet = book[named(sheets)]
    for values in sheet.iter_rows(values_only=True):
        rows.append([("e:" + hexed(v)) if isinstance(v, str) and v.startswith("#") and v.endswith(("A", "!", "?"))
                     else cell_text(v) for v in values])
elif reader == "dbfread":
    import dbfread

    class KeepBadDates(dbfread.FieldParser):
        """A date field that holds no date is kept as its text."""

        def parseD(self, field, data):
            try:
                return super().parseD(field, data)
            except ValueError:
                return data.decode("ascii", "replace").strip()

    table = dbfread.DBF(path, encoding=encoding, load=True, ignore_missing_memofile=True, parserclass=KeepBadDates)
    rows.append(["s:" + hexed(name) for name in table.field_names])
    for record in list(table.records) + list(table.deleted):
        rows.append([cell_text(v.rstrip() if isinstance(v, str) else v) for v in record.values()])
else:
    sys.exit("unknown reader " + reader)

print("sheets " + " ".join(hexed(name) for name in sheets))
for row in rows:
    print(" ".join(row))
