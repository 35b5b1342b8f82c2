#!/usr/bin/env python3
"""Prints the cells of a delimited text file as Python's csv module reads them: one
line per row, fields separated by blanks, each field as the hex of its UTF-8 bytes
("." for an empty field).

usage: csv_cells.py FILE ENCODING DELIMITER   (DELIMITER "tab" for a tab)
"""
import csv
import sys

path, encoding, delimiter = sys.argv[1], sys.argv[2], sys.argv[3]
if delimiter == "tab":
    delimiter = "\t"
with open(path, newline="", encoding=encoding) as f:
    for row in csv.reader(f, delimiter=delimiter):
        print(" ".join(field.encode("utf-8").hex() or "." for field in row))
