#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (corpus/<target>/). Run from
this folder; the output is committed. Files are built from the formats'
layouts here, and the hand-made index of tests/fixtures/ntx is reused."""
import os
import struct
import zipfile
import io


def put(target, name, data):
    os.makedirs(f'corpus/{target}', exist_ok=True)
    with open(f'corpus/{target}/{name}', 'wb') as f:
        f.write(data if isinstance(data, bytes) else data.encode('latin-1'))


def dbf(fields, records, memo=False):
    """fields: (name, type, length, decimals); records: lists of field bytes."""
    rec_len = 1 + sum(f[2] for f in fields)
    hdr_len = 32 + 32 * len(fields) + 1
    h = struct.pack('<BBBBIHH20x', 0x83 if memo else 0x03, 124, 5, 1, len(records), hdr_len, rec_len)
    for name, typ, length, dec in fields:
        h += struct.pack('<11sc4xBB14x', name.encode(), typ.encode(), length, dec)
    h += b'\r'
    body = b''.join(b' ' + b''.join(r) for r in records)
    return h + body + b'\x1a'


def dbt(memos):
    """dBase III memo file: 512-byte blocks, each memo ends in two 0x1A."""
    blocks = [b'\0' * 512]
    numbers = []
    for m in memos:
        numbers.append(len(blocks))
        data = m.encode() + b'\x1a\x1a'
        data += b'\0' * (-len(data) % 512)
        blocks += [data[i:i + 512] for i in range(0, len(data), 512)]
    blocks[0] = struct.pack('<I', len(blocks)) + blocks[0][4:]
    return b''.join(blocks), numbers


def framed(dbf_bytes, dbt_bytes, ntx_bytes=b''):
    return struct.pack('<HH', len(dbf_bytes), len(dbt_bytes)) + dbf_bytes + dbt_bytes + ntx_bytes


# dBase: the hand-made one-page index over FRUIT, with a memo and other types.
fruit = [('APPLE', 3), ('BANANA', 1), ('CHERRY', 5), ('DATE', 2), ('ELDER', 4)]
by_record = sorted(fruit, key=lambda f: f[1])
memo, numbers = dbt([f'memo of {t}' for t, _ in by_record])
fields = [('FRUIT', 'C', 8, 0), ('PRICE', 'N', 8, 2), ('PICKED', 'D', 8, 0), ('RIPE', 'L', 1, 0),
          ('NOTE', 'M', 10, 0)]
records = [[t.encode().ljust(8), f'{r * 1.25:8.2f}'.encode(), b'2024030%d' % r, b'T' if r % 2 else b'F',
            str(numbers[i]).rjust(10).encode()] for i, (t, r) in enumerate(by_record)]
table = dbf(fields, records, memo=True)
with open('../tests/fixtures/ntx/one_page.ntx', 'rb') as f:
    one_page = f.read()
put('dbf', 'fruit_indexed', framed(table, memo, one_page))
put('dbf', 'fruit_no_index', framed(table, memo))
put('dbf', 'empty_table', framed(dbf([('CODE', 'C', 4, 0)], []), b''))

# INI: section, key, value, then the file.
put('ini', 'shell', 'MEROVANT\0TITLE\0Orders\0; comment\r\n[MEROVANT]\r\nTITLE = Old \r\nCOLOR=1,2,3\r\n\r\n[EMPTY]\r\n')
put('ini', 'no_header', 'A\0K\0v\0K=before any section\nX\n[A]\nK=1\n')

# Expressions.
for i, text in enumerate([
        "UPPER(CUST) + STR(SPH, 6, 2)",
        "IIF(DONE .AND. SPH < 0, 'minus', 'plus')",
        "{|a, b| a + b}",
        "b := {|n| IIF(n <= 1, 1, n * EVAL(b, n - 1))}, EVAL(b, 5)",
        "a := {1, {2, 3}}, a[2][1] := a, LEN(a)",
        "T->DATE + 30 - DATE",
        "x := 'A', x $ 'ABC' .OR. !EMPTY(MEMO)",
]):
    put('expression', f'seed{i}', text)

# Memo texts: tag separator, entry separator, tag, value, then the memo.
put('memo', 'default', '#SEP#\0#CRLF#\0NAME\0Smith\0NAME#SEP#Jones#CRLF#LIST#SEP#a;b;;c#CRLF#T#SEP#1;2~3;4')
put('memo', 'short_seps', ';\0#\0K\0x#\0A;1#B;2#junk#C;x;y')

# XML texts.
put('xml', 'escapes', 'Gr\xf6\xdfe <5> & "M\xfcller" \'x\'')
put('xml', 'entities', '&auml;&#228;&amp;&lt;&gt;&quot;&apos;&#x41;&#;&unknown;\xc3\xa4 a\\b')

# Fixed-width files: field count, per field a type letter index and a width, the file.
fw = bytes([4, 0, 6, 1, 8, 2, 8, 3, 20])
put('fixedwidth', 'catalogue',
    fw + b'ABCDEF   12.50202403011st line#CRLF#2nd~\r\nXY          -1        \r\n')

# Zip archives.
buf = io.BytesIO()
with zipfile.ZipFile(buf, 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('ORDERS.TXT', 'order 1\r\norder 2\r\n' * 20)
    z.writestr('sub/LIST.TXT', 'x')
    z.writestr('../up.txt', 'escape')
put('zip', 'three_entries', buf.getvalue())
buf = io.BytesIO()
with zipfile.ZipFile(buf, 'w', zipfile.ZIP_STORED) as z:
    z.writestr('A.DBF', 'stored')
put('zip', 'stored', buf.getvalue())

# Code pages: from and to (indexes into the target's list), the text.
put('codepage', 'umlauts', bytes([2, 8]) + 'Gr\x94\xe1e M\x81ller'.encode('latin-1'))
put('codepage', 'utf8', bytes([11, 5]) + 'Gr\u00f6\u00dfe \u0416'.encode('utf-8'))
