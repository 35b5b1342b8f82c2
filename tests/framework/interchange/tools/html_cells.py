#!/usr/bin/env python3
"""Parses an HTML page as a browser does (html5lib) and prints the text of each table
cell: one line per row, cells as in csv_cells.py. The last line counts the elements
other than the page's own and the table's, which escaped text never makes.

usage: html_cells.py FILE
"""
import sys

import html5lib

with open(sys.argv[1], "rb") as f:
    document = html5lib.parse(f, treebuilder="etree", namespaceHTMLElements=False)
for row in document.iter("tr"):
    print(" ".join("".join(cell.itertext()).encode("utf-8").hex() or "." for cell in row.iter("td")))
expected = {"html", "head", "meta", "title", "body", "table", "tbody", "tr", "td"}
print("others", sum(1 for element in document.iter() if element.tag not in expected))
