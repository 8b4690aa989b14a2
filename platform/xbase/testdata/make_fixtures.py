#!/usr/bin/python3
"""Writes the old-format diary tables used by the xbase and conversion tests.

Run with Debian's python3-dbf (apt-get install python3-dbf):
    /usr/bin/python3 platform/xbase/testdata/make_fixtures.py
Each folder gets a VELMORA.DBF and its VELMORA.FPT memo file, written by a
real xBase writer so the reader is checked against files it did not make.
The last-update date in each table header is pinned so reruns give the same bytes.
"""
import os
import warnings

warnings.simplefilter("ignore")
import dbf  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

RTF_ENTRY = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Dear diary,\\par Caf\u00e9 at noon.\\par}"
PLAIN_ENTRY = "Plain text day.\r\nSecond line, na\u00efve \u20ac sign."

# (date, memo, deleted)
THREE_DAYS = [
    ("20030301", RTF_ENTRY, False),
    ("20030302", "This day was deleted.", True),
    ("20030303", PLAIN_ENTRY, False),
]

MIXED = [
    ("20040101", "first version", False),
    ("        ", "no date, skipped", False),
    ("20041332", "impossible date", False),
    ("20040102", RTF_ENTRY, False),
    ("20040101", "second version wins", False),
    ("20040103", "", False),
    ("20040104", "x" * 300, False),  # spans several memo blocks
    ("../../ab", "a date that would leave the entry folder", False),
]


def write_table(folder, kind, rows, fields="DATE C(8); ENTRY M", extra=lambda date, memo: ()):
    path = os.path.join(HERE, folder)
    os.makedirs(path, exist_ok=True)
    for name in os.listdir(path):
        os.remove(os.path.join(path, name))
    table = dbf.Table(os.path.join(path, "VELMORA.DBF"), fields, dbf_type=kind, codepage="cp1252")
    table.open(dbf.READ_WRITE)
    for date, memo, deleted in rows:
        table.append(extra(date, memo) or (date, memo))
        if deleted:
            dbf.delete(table[-1])
    table.close()
    for name in os.listdir(path):
        if name.upper() != name:
            os.rename(os.path.join(path, name), os.path.join(path, name.upper()))
    with open(os.path.join(path, "VELMORA.DBF"), "r+b") as f:
        f.seek(1)
        f.write(bytes([103, 3, 3]))  # last update 2003-03-03




def patched(data, at, new):
    return data[:at] + new + data[at + len(new):]


def write_malformed():
    """Damaged copies of foxpro_three_days, one fault each, made by hand."""
    good = os.path.join(HERE, "foxpro_three_days")
    dbf_bytes = open(os.path.join(good, "VELMORA.DBF"), "rb").read()
    fpt_bytes = open(os.path.join(good, "VELMORA.FPT"), "rb").read()
    header_len = int.from_bytes(dbf_bytes[8:10], "little")
    terminator = dbf_bytes.index(b"\x0d", 32)
    first_memo = header_len + 1 + 8  # deletion mark, DATE, then ENTRY
    cases = {
        "header_shorter_than_32": (dbf_bytes[:20], fpt_bytes),
        "header_length_beyond_file": (patched(dbf_bytes, 8, b"\xff\xff"), fpt_bytes),
        "record_count_beyond_file": (patched(dbf_bytes, 4, b"\xff\xff\xff\x7f"), fpt_bytes),
        "record_count_and_length_overflow":
            (patched(patched(dbf_bytes, 4, b"\xff\xff\xff\xff"), 10, b"\xff\xff"), fpt_bytes),
        "truncated_records": (dbf_bytes[:-5], fpt_bytes),
        "missing_terminator": (patched(dbf_bytes, terminator, b"\x00"), fpt_bytes),
        "field_beyond_record": (patched(dbf_bytes, 10, b"\x05\x00"), fpt_bytes),
        "enciphered_table": (patched(dbf_bytes, 15, b"\x01"), fpt_bytes),
        "memo_pointer_not_digits": (patched(dbf_bytes, first_memo, b"   12x4567"), fpt_bytes),
        "memo_block_beyond_fpt": (patched(dbf_bytes, first_memo, b"     99999"), fpt_bytes),
        "memo_block_in_header": (patched(dbf_bytes, first_memo, b"         1"), fpt_bytes),
        "memo_header_short": (dbf_bytes, fpt_bytes[:300]),
        "memo_block_size_zero": (dbf_bytes, patched(fpt_bytes, 6, b"\x00\x00")),
        "memo_truncated": (dbf_bytes, fpt_bytes[:512 + 8 + 10]),
        "memo_length_huge": (dbf_bytes, patched(fpt_bytes, 512 + 4, b"\x7f\xff\xff\xff")),
    }
    for name, (dbf_data, fpt_data) in cases.items():
        path = os.path.join(HERE, "malformed", name)
        os.makedirs(path, exist_ok=True)
        open(os.path.join(path, "VELMORA.DBF"), "wb").write(dbf_data)
        open(os.path.join(path, "VELMORA.FPT"), "wb").write(fpt_data)


write_table("foxpro_three_days", "fp", THREE_DAYS)
write_table("vfp_three_days", "vfp", THREE_DAYS)
write_table("foxpro_mixed", "fp", MIXED)
# Other fields around the two the diary uses, among them a second memo.
write_table("vfp_more_fields", "vfp", THREE_DAYS,
            fields="MOOD N(3,0); DATE C(8); DONE L; NOTE M; ENTRY M; PLACE C(20)",
            extra=lambda date, memo: (7, date, True, "note of " + date, memo, "Lisbon"))
write_malformed()
