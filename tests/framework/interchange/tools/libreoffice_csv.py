#!/usr/bin/env python3
"""Converts files to UTF-8 CSV with LibreOffice, all of them in one start of it (a start
takes seconds): LibreOffice runs headless with a profile of the caller's, and each file is
loaded, with its import filter or as LibreOffice recognises it, and stored as CSV with the
given field separator (44 a comma, 9 a tab), text quoted with double quotes.

usage: libreoffice_csv.py PROFILE [INFILTER SEPARATOR SOURCE TARGET]...
       INFILTER is "-" for LibreOffice's own recognition, else FILTER:OPTIONS.
"""
import os
import subprocess
import sys
import time

import uno
from com.sun.star.beans import PropertyValue

CSV_FILTER = "Text - txt - csv (StarCalc)"
FILTER_NAMES = {"CSV": CSV_FILTER}


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def url(path):
    return uno.systemPathToFileUrl(os.path.abspath(path))


def connect(pipe, office):
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    # LibreOffice takes a while to listen; a slow machine is given ten minutes.
    deadline = time.monotonic() + 600
    while True:
        try:
            return resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
        except Exception:
            if office.poll() is not None or time.monotonic() > deadline:
                raise
            time.sleep(0.1)


def convert(desktop, infilter, separator, source, target):
    load = [prop("Hidden", True)]
    if infilter != "-":
        name, _, options = infilter.partition(":")
        load += [prop("FilterName", FILTER_NAMES.get(name, name)), prop("FilterOptions", options)]
    document = desktop.loadComponentFromURL(url(source), "_blank", 0, tuple(load))
    if document is None:
        raise RuntimeError("LibreOffice could not load " + source)
    try:
        document.storeToURL(url(target), (prop("FilterName", CSV_FILTER),
                                          prop("FilterOptions", "%s,34,76" % separator)))
    finally:
        document.close(True)


def main():
    profile, jobs = sys.argv[1], sys.argv[2:]
    if not jobs or len(jobs) % 4:
        sys.exit(__doc__)
    pipe = "zelvo-tests-%d" % os.getpid()
    office = subprocess.Popen(["soffice", "-env:UserInstallation=" + url(profile), "--headless", "--invisible",
                               "--norestore", "--accept=pipe,name=%s;urp;" % pipe],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        context = connect(pipe, office)
        desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
        for i in range(0, len(jobs), 4):
            convert(desktop, *jobs[i:i + 4])
        try:
            desktop.terminate()
        except Exception:
            pass  # the bridge goes down with the office
        office.wait(timeout=600)
    finally:
        if office.poll() is None:
            office.kill()
            office.wait()


main()
