#!/usr/bin/env python3
"""Writes the awkward delimited text files that the delimited reader must split as
Python's csv module does: quotes, delimiters and line ends inside fields, empty
fields, blanks, UTF-8 with and without a byte-order mark, and Windows-1252.

usage: csv_fixtures.py FOLDER
"""
import csv
import os
import sys

folder = sys.argv[1]
rows = [
    ["Name", "Rating", "Note"],
    ["Smith John", "1500", "plain"],
    ['O"Brien, Jr.', "2.5", "comma, inside"],
    ["two\nlines", "", "tab\tinside"],
    ["", "NA", "  leading and trailing  "],
    ["\u0141ukasz M\u00fcller", "-12", "12.5**"],
    ["\u00e9 \u00e0 \u00fc", "0012", "'quoted'"],
    ['"', '""', "end"],
    ["a", "", ""],
    [],
    ["after an empty line", "1e3", "-"],
]
windows = [[field.replace("\u0141", "L") + (" \u20ac" if field == "end" else "") for field in row] for row in rows]

variants = [
    ("minimal.csv", "utf-8", ",", csv.QUOTE_MINIMAL, "\r\n", rows),
    ("all.csv", "utf-8-sig", ",", csv.QUOTE_ALL, "\n", rows),
    ("tabs.tsv", "utf-8", "\t", csv.QUOTE_MINIMAL, "\n", rows),
    ("windows.csv", "cp1252", ",", csv.QUOTE_MINIMAL, "\r\n", windows),
]
for name, encoding, delimiter, quoting, ending, content in variants:
    with open(os.path.join(folder, name), "w", newline="", encoding=encoding) as f:
        csv.writer(f, delimiter=delimiter, quoting=quoting, lineterminator=ending).writerows(content)
