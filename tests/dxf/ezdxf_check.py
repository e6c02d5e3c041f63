#!/usr/bin/python3
# Opens a DXF with Debian's python3-ezdxf, audits it and prints one line per figure: the block
# (or MODEL) and its entities' kinds in order, then "errors N". Exit status 1 when ezdxf
# cannot read the file.
import sys

import ezdxf

try:
    doc = ezdxf.readfile(sys.argv[1])
except Exception as error:  # noqa: BLE001 - any refusal is the answer
    print("unreadable", error)
    sys.exit(1)
auditor = doc.audit()
print("MODEL", " ".join(e.dxftype() for e in doc.modelspace()))
for block in doc.blocks:
    if not block.name.startswith("*"):
        print(block.name, " ".join(e.dxftype() for e in block))
styles = sorted((s.dxf.name, s.get_extended_font_data()[0]) for s in doc.styles)
print("styles", " ".join(f"{name}={family}" for name, family in styles))
print("errors", len(auditor.errors))
for error in auditor.errors:
    print("  ", error.message)
