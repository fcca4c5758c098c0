#!/usr/bin/env python3
"""Writes the court code tables of the demo installation.

Each table is read from a tab-separated file in src/ (lines starting with '#'
are comments, the first other line names the columns) and written as a
single-line client-dataset XML data packet, the way TClientDataSet saves one:
no line break, two blanks between the prolog and <DATAPACKET>, every column a
string. The script refuses to write anything when a source breaks one of the
rules the readers rely on (see load_all).

Usage: python3 generate.py [output folder]   (default: this script's folder)
"""

import os
import sys
import xml.dom.minidom

HERE = os.path.dirname(os.path.abspath(__file__))
SRC = os.path.join(HERE, "src")

PROLOG = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>  '

# file name -> (source file, [(column, width)])
TABLES = {
    "TCEPB_ELEMDESP_2013.XML": ("elemdesp.tsv", [("ELEMENTO", 2), ("DESCRICAO", 250)]),
    "TCEPB_SUBELEMDESP_2013.XML": (
        "subelemdesp.tsv",
        [("ELEMENTO", 2), ("SUB", 2), ("DESCRICAO", 256)],
    ),
    "TCEPB_RECEITAORC_2016.XML": (
        "receitaorc.tsv",
        [("CODIGO", 8), ("DESCRICAO", 256), ("SUPERIOR", 8), ("ESCRITURADA", 1)],
    ),
    "TCEPB_RECEITAEXT_2014.XML": ("receitaext.tsv", [("CODIGO", 8), ("DESCRICAO", 256)]),
    "TCEPB_DESPESAEXT_2014.XML": ("despesaext.tsv", [("CODIGO", 8), ("DESCRICAO", 256)]),
    "TCEPB_FONTE_RECURSO_2017.XML": ("fonte_recurso.tsv", [("CODIGO", 4), ("DESCRICAO", 256)]),
    "TCEPB_OBJMILENIO_2014.XML": ("objmilenio.tsv", [("CODIGO", 2), ("DESCRICAO", 256)]),
}

# Widths of the levels of a revenue nature c.o.e.d.dd.d.t (eight digits).
NATURE_LEVELS = (1, 1, 1, 1, 2, 1, 1)


class SourceError(Exception):
    pass


def read_tsv(name):
    """Returns (header, rows) of a source file; rows keep their line number."""
    path = os.path.join(SRC, name)
    header, rows = None, []
    with open(path, encoding="utf-8", newline="") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if line.endswith("\r"):
                raise SourceError(f"{name}:{number}: CR line ending")
            if not line or line.startswith("#"):
                continue
            cells = line.split("\t")
            if header is None:
                header = cells
                continue
            if len(cells) != len(header):
                raise SourceError(f"{name}:{number}: {len(cells)} cells, expected {len(header)}")
            for cell in cells:
                if cell != cell.strip() or not cell:
                    raise SourceError(f"{name}:{number}: empty cell or blank at an edge")
                if any(ord(ch) < 0x20 for ch in cell):
                    raise SourceError(f"{name}:{number}: control character")
            rows.append((number, dict(zip(header, cells))))
    if header is None:
        raise SourceError(f"{name}: no header line")
    return header, rows


def nature_digits(dotted, where):
    parts = dotted.split(".")
    if [len(p) for p in parts] != list(NATURE_LEVELS) or not all(p.isdigit() for p in parts):
        raise SourceError(f"{where}: revenue nature {dotted!r} is not c.o.e.d.dd.d.t")
    return "".join(parts)


def nature_ancestors(code):
    """Codes above an eight-digit nature, nearest first (levels zeroed from the right)."""
    bounds, pos = [], 0
    for width in NATURE_LEVELS:
        bounds.append((pos, pos + width))
        pos += width
    result = []
    current = code
    for start, end in reversed(bounds[1:]):
        if current[start:end] != "0" * (end - start):
            current = current[:start] + "0" * (end - start) + current[end:]
            result.append(current)
    return result


def build_revenue_natures(rows, name):
    """Turns dotted codes into digits and derives SUPERIOR and ESCRITURADA."""
    codes = {}
    for number, row in rows:
        digits = nature_digits(row["CODIGO"], f"{name}:{number}")
        if digits in codes:
            raise SourceError(f"{name}:{number}: duplicate code {digits}")
        codes[digits] = row["DESCRICAO"]
    ordered = sorted(codes)
    if ordered != [nature_digits(r["CODIGO"], name) for _, r in rows]:
        raise SourceError(f"{name}: rows are not in code order")
    parent = {}
    for code in ordered:
        parent[code] = next((a for a in nature_ancestors(code) if a in codes), None)
    has_children = {p for p in parent.values() if p is not None}
    result = []
    for code in ordered:
        analytic = code not in has_children
        # The type digit (last) is zero exactly on synthetic levels; a leaf
        # without a type, or a parent with one, means a missing or misplaced row.
        if analytic != (code[-1] != "0"):
            kind = "leaf" if analytic else "parent"
            raise SourceError(f"{name}: {code} is a {kind} but its type digit is {code[-1]}")
        if parent[code] is None and code[1:] != "0" * 7:
            raise SourceError(f"{name}: {code} has no parent in the table")
        row = {"CODIGO": code, "DESCRICAO": codes[code], "ESCRITURADA": "S" if analytic else "N"}
        if parent[code] is not None:
            row["SUPERIOR"] = parent[code]
        result.append(row)
    return result


def check_unique(rows, keys, name):
    seen = set()
    for number, row in rows:
        key = tuple(row[k] for k in keys)
        if key in seen:
            raise SourceError(f"{name}:{number}: duplicate {key}")
        seen.add(key)


def check_two_digits(rows, columns, name):
    for number, row in rows:
        for column in columns:
            value = row[column]
            if len(value) != 2 or not value.isdigit():
                raise SourceError(f"{name}:{number}: {column} {value!r} is not two digits")


def load_all():
    """Returns {file name: (fields, rows as dicts)} after every consistency check."""
    tables = {}
    for file_name, (source, fields) in TABLES.items():
        header, rows = read_tsv(source)
        wanted = [f for f, _ in fields]
        if file_name == "TCEPB_RECEITAORC_2016.XML":
            if header != ["CODIGO", "DESCRICAO"]:
                raise SourceError(f"{source}: header must be CODIGO, DESCRICAO")
            out = build_revenue_natures(rows, source)
        else:
            if header != wanted:
                raise SourceError(f"{source}: header must be {', '.join(wanted)}")
            keys = ["ELEMENTO", "SUB"] if "SUB" in wanted else [wanted[0]]
            check_unique(rows, keys, source)
            if file_name in ("TCEPB_ELEMDESP_2013.XML", "TCEPB_SUBELEMDESP_2013.XML"):
                check_two_digits(rows, keys, source)
            out = [row for _, row in rows]
        for row in out:
            for column, width in fields:
                value = row.get(column)
                if value is not None and len(value.encode("utf-8")) > width:
                    raise SourceError(f"{source}: {column} {value!r} longer than {width} bytes")
        tables[file_name] = (fields, out)

    elements = {r["ELEMENTO"] for r in tables["TCEPB_ELEMDESP_2013.XML"][1]}
    for row in tables["TCEPB_SUBELEMDESP_2013.XML"][1]:
        if row["ELEMENTO"] not in elements:
            raise SourceError(f"subelemdesp.tsv: element {row['ELEMENTO']} is not in elemdesp.tsv")
    return tables


def escape(text):
    return (
        text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")
    )


def data_packet(fields, rows):
    parts = [PROLOG, '<DATAPACKET Version="2.0"><METADATA><FIELDS>']
    for column, width in fields:
        parts.append(f'<FIELD attrname="{column}" fieldtype="string" WIDTH="{width}"/>')
    parts.append("</FIELDS><PARAMS/></METADATA><ROWDATA>")
    for row in rows:
        parts.append("<ROW")
        for column, _ in fields:
            value = row.get(column)
            if value is not None:  # a NULL value has no attribute
                parts.append(f' {column}="{escape(value)}"')
        parts.append("/>")
    parts.append("</ROWDATA></DATAPACKET>")
    return "".join(parts).encode("utf-8")


def main(argv):
    out_dir = os.path.abspath(argv[1]) if len(argv) > 1 else HERE
    try:
        tables = load_all()
    except SourceError as error:
        print(f"generate.py: {error}", file=sys.stderr)
        return 1
    os.makedirs(out_dir, exist_ok=True)
    for file_name, (fields, rows) in tables.items():
        data = data_packet(fields, rows)
        # Parse back what is about to be written: a packet a reader cannot
        # load must never reach the demo installation.
        parsed = xml.dom.minidom.parseString(data).getElementsByTagName("ROW")
        if len(parsed) != len(rows):
            print(f"generate.py: {file_name} does not parse back", file=sys.stderr)
            return 1
        with open(os.path.join(out_dir, file_name), "wb") as f:
            f.write(data)
        print(f"{file_name}: {len(rows)} rows")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
