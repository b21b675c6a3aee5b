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


def zip64_end(zip_bytes, located_at=None):
    """The archive with its end record in the Zip64 form; the locator names
    located_at as the Zip64 record's place (its own place by default)."""
    end = len(zip_bytes) - 22
    entries, size, offset = struct.unpack('<10xHII2x', zip_bytes[end:])
    out = zip_bytes[:end]
    record = len(out)
    out += struct.pack('<IQHHIIQQQQ', 0x06064b50, 44, 45, 45, 0, 0, entries, entries, size, offset)
    out += struct.pack('<IIQI', 0x07064b50, 0, record if located_at is None else located_at, 1)
    return out + struct.pack('<IHHHHIIH', 0x06054b50, 0, 0, 0xFFFF, 0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0)


buf = io.BytesIO()
with zipfile.ZipFile(buf, 'w', zipfile.ZIP_STORED) as z:
    z.writestr(zipfile.ZipInfo('A.DBF', (2024, 3, 1, 12, 0, 0)), 'stored')
put('zip', 'zip64', zip64_end(buf.getvalue()))
# A locator naming a place near the end of the number range.
put('zip', 'zip64_located_at_the_end', zip64_end(buf.getvalue(), 2**64 - 8))

# Code pages: from and to (indexes into the target's list), the text.
put('codepage', 'umlauts', bytes([2, 8]) + 'Gr\x94\xe1e M\x81ller'.encode('latin-1'))
put('codepage', 'utf8', bytes([11, 5]) + 'Gr\u00f6\u00dfe \u0416'.encode('utf-8'))


def fixed_zip(entries):
    """A deflated archive with a fixed date, so the seed stays the same."""
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, 'w', zipfile.ZIP_DEFLATED) as z:
        for name, data in entries:
            z.writestr(zipfile.ZipInfo(name, (2024, 3, 1, 12, 0, 0)), data)
    return buf.getvalue()


def text_of(path):
    with open(path, 'rb') as f:
        return f.read()


cases = '../tests/formats'

# VCA records: a byte for side and mode (0: both sides, plain), the record.
for case in ('engraving', 'answer-with-status', 'keep-holes', 'l3d-points'):
    put('vca', case, b'\0' + text_of(f'{cases}/vca/cases/reader/{case}/input.vca'))
put('vca', 'weq_mode', b'\x03' + b'DO=B\r\nJOB=4711\r\nSPH=-1.25;-1.00\r\nDRILLE=R;1;-20.0;5.0;2.0\r\n')
# Traced records, so the shape and drill-hole frames are reached.
for case in ('tracer-shape', 'drill-box-and-edge'):
    put('vca', case, b'\0' + text_of(f'{cases}/vca/cases/reader/{case}/input.vca'))

# Order documents and files of the import's own golden cases.
put('b2boptic', 'items', text_of(f'{cases}/exchange/cases/b2boptic-items/input.xml'))
put('b2boptic', 'plain_right', text_of(f'{cases}/b2boptic/cases/plain-right/expected.xml'))
# Whole documents the reader takes, alone and with one order's document after a NUL.
b2b_document = text_of(f'{cases}/b2boptic/cases/doc-varnolt/expected.xml')
put('b2boptic', 'document', b2b_document)
put('b2boptic', 'document_and_order', b2b_document + b'\0' + text_of(f'{cases}/b2boptic/cases/doc-wearer-left/expected.xml'))
put('edifact', 'two_orders', text_of(f'{cases}/exchange/cases/edifact-two-orders/input.edi'))
put('fral', 'one_order', text_of(f'{cases}/exchange/cases/fral-one-order/input.fral'))
# edifactwrite: a flag byte (1 right, 2 left ordered, 4 shape), then NUL-separated
# right and left lens codes, remark, remark key, reference, frame text, shape
# data and partner code.
put('edifactwrite', 'separators', b'\x07' + b"\0".join([b"A'LIN+3'QTY+21:1", b'B?', b'fit: 2+3 *c* <d> ok?',
                                                          b'k?', b'REF-12345678901234567', b'Metal: gold*',
                                                          b'0A1B', b'pw']))
put('edifactwrite', 'left_only', b'\x02' + b"\0".join([b'', b'LEFT', b'', b'', b'L1', b'', b'', b'']))
put('mdm5', 'tableau', text_of(f'{cases}/mdm5/cases/writer/tableau-spectacle/expected.txt'))
# Files whose orders are stored, so the seeds reach the order tables (the
# golden cases b2boptic-items and csvglo-mixed are refused whole).
for layout, name, path in ((0, 'edifact', 'exchange/cases/edifact-two-orders/input.edi'),
                           (1, 'xml', 'exchange/cases/b2boptic-three-items/input.xml'),
                           (2, 'xmlb2b', 'b2boptic/cases/doc-varnolt/expected.xml'),
                           (3, 'fral', 'exchange/cases/fral-one-order/input.fral'),
                           (4, 'csvglo', 'exchange/cases/csvglo-two-layouts/input.csv')):
    put('import', name, bytes([layout]) + text_of(f'{cases}/{path}'))

# xiq: a byte (0: lens order, 1: ordLst), the document, NUL, the part.
put('xiq', 'lens_order', b'\0' + b'<lens-order><customer><customer-number>123</customer-number></customer>'
    b'<lens><lens-right><lens-code>SV1</lens-code></lens-right><lens-left><design-code>PRG</design-code>'
    b'</lens-left></lens><refraction><refraction-right><sphere>-1.25</sphere><cylinder>-0.5</cylinder>'
    b'<axis>90</axis></refraction-right></refraction><frame-shape><tracer><resized-shape> 2500 2500 '
    b'</resized-shape></tracer></frame-shape></lens-order>')
put('xiq', 'ord_lst', b'\x01' + b'<ordLst><ord EID="1"><pat NAME="Anna Maria" BIRTH="03.04.1980"/>'
    b'<glasing DISTBLE="17"/><file>SHAPE.OMA</file></ord></ordLst>')
# Lens items, so the prescription and centring readers are reached.
put('xiq', 'ord_lst_items', b'\x01' + b'<ordLst><ord EID="5"><ordp TYPE="10" EKEY="PRG1" SIDE="0">'
    b'<PRELE DIA="70/65" SPH="-2.25" CYL="-0.5" AXIS="5" ADD="2" PSM1="1" PSM1BA="90" PSM2="0.5" PSM2BA="180"'
    b' BASE="4" CT="2" ET="1" SIZE2="60"/><glasing PDIST="31.5" FITTHEI="22" BACKVTXDIST="13" THCKOPTZ="1"/>'
    b'</ordp><ordp type="10" ekey="OK" side="2"><prele DIA="70" SIZE1="75" SIZE2="75"/>'
    b'<GLASING NPDIST="30"/></ordp></ord></ordLst>')

# Journals of a DBF order change whose writer died: the tokens of one change
# (each its length, ":", its bytes and a line end), the table counts before
# it and the old values of the records it held.
def journal(*records, counts=(('ORDHEAD', 1), ('ORDPROP', 1), ('ORDCOMP', 0))):
    tokens = ['ORVJOURNAL1', '      1001', str(len(counts))]
    for alias, n in counts:
        tokens += [alias, str(n)]
    tokens.append(str(len(records)))
    for alias, recno, deleted, fields in records:
        tokens += [alias, str(recno), '1' if deleted else '0', str(len(fields))]
        for name, kind, value in fields:
            tokens += [name, kind, value]
    tokens.append('END')
    return b''.join(f'{len(t.encode())}:'.encode() + t.encode() + b'\n' for t in tokens)


put('journal', 'resave', journal(('ORDHEAD', 1, False, [('ORDNUMB', 'T', '      1001'), ('REFERENCE', 'T', 'before'),
                                                        ('ENTRYDATE', 'D', '20260304')]),
                                 ('ORDPROP', 1, False, [('ORDNUMB', 'T', '      1001'), ('SIDE', 'T', 'R'),
                                                        ('SPHERE', 'N', '-1.25')])))
put('journal', 'delete', journal(('ORDHEAD', 1, False, []), ('ORDPROP', 1, False, [])))

# ZU6 deliveries: per file a byte (index into the target's names), the file, NUL.
zu6_names = ['HEAD.DAT', 'LENSTYPE.DAT', 'LENSRANGE.DAT', 'LENSPRICE.DAT']
sample = '../tests/fixtures-own/zu6/sample'
put('zu6import', 'sample_lenses',
    b''.join(bytes([i]) + text_of(f'{sample}/{n}') + b'\0' for i, n in enumerate(zu6_names)))

# Status answers: a byte for the reader (0, 1: status string; 2: EDI answer file; 3: VCA), the answer.
put('status', 'string', b'\0' + b'1;REF-1;ORDR;20260304;10:11:12;Order received;H-1;20260320;X-1\r\n'
    b'2;REF-2;SHIP;20260305;08:00:00;Shipped;H-2;;\r\n')
put('status', 'edi_answer', b'\x02' + text_of('../tests/production/files/status/tessaline-answer.txt'))
put('status', 'vca', b'\x03' + b'REQ=STATUS\r\nJOB=4711\r\n_STATUS=R;Versand;A;20230517;143005\r\n'
    b'_STATUS=L;SH;B;20230517;143005\r\n')

# SOAP answers: the content type, NUL, the body.
envelope = (b'<?xml version="1.0"?><soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/">'
            b'<soap:Body><m:GetStatusResponse xmlns:m="urn:x"><Result>OK</Result><Order><Number>4711</Number>'
            b'<State>SHIP</State></Order></m:GetStatusResponse></soap:Body></soap:Envelope>')
put('soap', 'envelope', b'text/xml; charset=utf-8\0' + envelope)
put('soap', 'fault', b'text/xml\0<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/">'
    b'<soap:Body><soap:Fault><faultcode>soap:Server</faultcode><faultstring>no</faultstring>'
    b'</soap:Fault></soap:Body></soap:Envelope>')
put('soap', 'multipart', b'multipart/related; type="text/xml"; boundary="b1"\0--b1\r\n'
    b'Content-Type: text/xml\r\n\r\n' + envelope + b'\r\n--b1\r\nContent-Type: application/octet-stream\r\n'
    b'Content-ID: <list.zip>\r\n\r\nPK attachment bytes\r\n--b1--\r\n')

# The installer: a byte (even: INI with section, key, value before it; odd: zip), the file.
put('updater', 'ini', b'\0UPDATE\0UNZIPMAXFILES\0500\0[UPDATE]\r\nUNZIPMAXFILES=100\r\nUNZIPMAXMB=5\r\n'
    b'FILE001=a.exe\r\nFILE002=b.dll\r\n[OTHER]\r\nX=1\r\n')
put('updater', 'zip', b'\x03' + fixed_zip([('PROGRAM/orvessa', 'binary'), ('LANG_de.INI', '[LANG]\r\n'),
                                            ('../outside.txt', 'refused')]))
# A name longer than QuaZip's own name buffer.
put('updater', 'longname', b'\x01' + fixed_zip([('CONTROL.TXT', 'Orv\r\n'), ('n' * 300, 'x')]))

# The older order program's table: a u16 length and the table, then the shape file.
aufs_fields = [('DO_FLAG', 'C', 1, 0), ('AKDNR', 'N', 8, 0), ('AKOMM', 'C', 20, 0), ('ADATE', 'D', 8, 0),
               ('FCODE', 'C', 6, 0), ('FBEGR', 'N', 10, 0), ('FANZR', 'N', 6, 0), ('FBEGL', 'N', 10, 0),
               ('FANZL', 'N', 6, 0), ('ACODE0R', 'C', 6, 0), ('ASPHR', 'N', 6, 2), ('AZYLR', 'N', 6, 2),
               ('AAXER', 'N', 3, 0), ('ACODE0L', 'C', 6, 0), ('ASPHL', 'N', 6, 2)]
aufs_records = [[b'N', b'    4711', b'REF 1'.ljust(20), b'20240301', b'NIDEK ', b'1'.rjust(10), b'12'.rjust(6),
                 b'13'.rjust(10), b'12'.rjust(6), b'SV15  ', b' -1.25', b' -0.50', b' 90', b'SV15  ', b' -1.00']]
aufs_table = dbf(aufs_fields, aufs_records)
put('aufs', 'one_order', struct.pack('<H', len(aufs_table)) + aufs_table + b'R360\r\n1;2;3;4\r\nL360\r\n')
