#!/usr/bin/env python3
"""Loopback SOAP server of the tests.

Answers by the first part of the request path (also when the request comes
as to a proxy, with a full address): ok, fault, aberlux, other, attach, slow,
html, empty, cut, drop, truncated, doctype, brokenmultipart, huge, big, bigattach,
answer (the body element read from the file named by the query's f),
calculation (the calculation service). Every
request is written to the log: its path, some headers, the method and each
variable as name, type and the hex of its bytes (Base64 values decoded).
Prints the port, then serves until killed or the lifetime ends.
"""
import argparse
import base64
import http.server
import os
import socket
import socketserver
import ssl
import sys
import threading
import time
import urllib.parse
import xml.etree.ElementTree as ET

ENV = "http://schemas.xmlsoap.org/soap/envelope/"
XSI = "http://www.w3.org/2001/XMLSchema-instance"
args = None
lock = threading.Lock()
big_cache = {}


def envelope(inner):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<SOAP-ENV:Envelope xmlns:SOAP-ENV="%s" xmlns:xsi="%s"><SOAP-ENV:Body>%s'
            '</SOAP-ENV:Body></SOAP-ENV:Envelope>' % (ENV, XSI, inner)).encode("utf-8")


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def big_value(mb):
    if mb not in big_cache:
        big_cache[mb] = base64.b64encode(os.urandom(mb * 1024 * 1024 * 3 // 4)).decode()
    return big_cache[mb]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *a):
        pass

    def answer(self, status, body, ctype="text/xml; charset=utf-8"):
        self.send_response(status)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_POST(self):
        proxied = self.path.startswith("http://") or self.path.startswith("https://")
        path = urllib.parse.urlsplit(self.path).path if proxied else self.path.split("?")[0]
        query = urllib.parse.parse_qs(urllib.parse.urlsplit(self.path).query)
        kind = path.strip("/").split("/")[0] or "ok"
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        method, variables = "", []
        lines = ["request %s proxied=%d" % (path, proxied)]
        for h in ("SOAPAction", "Content-Type", "Authorization", "Proxy-Authorization"):
            if h in self.headers:
                lines.append("header %s: %s" % (h, self.headers[h]))
        try:
            root = ET.fromstring(body)
            call = root.find("{%s}Body" % ENV)[0]
            method = call.tag.split("}")[-1]
            lines.append("method " + method)
            for v in call:
                vtype = v.get("{%s}type" % XSI, "")
                if v.get("{%s}nil" % XSI) == "true":
                    vtype = "nil"
                raw = (v.text or "").encode("utf-8")
                if vtype.endswith("base64Binary"):
                    raw = base64.b64decode(raw)
                variables.append((v.tag, v.text or ""))
                lines.append("var %s %s %s" % (v.tag, vtype.split(":")[-1] or "-", raw.hex()))
        except Exception as e:  # noqa: BLE001 - the test sees it in the log
            lines.append("unreadable %s" % e)
        lines.append("end")
        with lock:
            with open(args.log, "a") as log:
                log.write("\n".join(lines) + "\n")

        if kind == "ok":
            echo = "".join("<%s>%s</%s>" % (n, escape(t), n) for n, t in variables)
            inner = ('<m:%sResponse xmlns:m="urn:test">%s<TransferMode>STREAM</TransferMode>'
                     '<Info><Version>2.5</Version><Name>M\u00fcller &amp; Co</Name></Info>'
                     '<ns1:Note xmlns:ns1="urn:n">prefixed</ns1:Note></m:%sResponse>' % (method, echo, method))
            self.answer(200, envelope(inner))
        elif kind == "status":
            # A status answer: DATA and TransferMode from the query; raw=1
            # gives the data alone as a plain text body.
            data = query.get("data", [""])[0]
            if query.get("raw", ["0"])[0] == "1":
                self.answer(200, data.encode("utf-8"), "text/plain; charset=utf-8")
            else:
                mode = query.get("mode", ["STREAM"])[0]
                inner = ('<m:%sResponse xmlns:m="urn:test"><DATA>%s</DATA><TransferMode>%s</TransferMode>'
                         '</m:%sResponse>' % (method, escape(data), mode, method))
                self.answer(200, envelope(inner))
        elif kind == "fault":
            inner = ('<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode>'
                     '<faultstring>Login failed</faultstring><detail>'
                     '<e:faultdetails xmlns:e="urn:errors"><errorcode>4711</errorcode>'
                     '<message>unknown customer</message></e:faultdetails></detail></SOAP-ENV:Fault>')
            self.answer(500, envelope(inner))
        elif kind == "aberlux":
            inner = ('<GetMeasurementsListResponse xmlns="urn:aberlux:devep"><GetMeasurementsListResult>'
                     '<Measurement><Id>1</Id><Sphere>-1.25</Sphere></Measurement>'
                     '<Measurement><Id>2</Id><Sphere>0.50</Sphere></Measurement>'
                     '</GetMeasurementsListResult></GetMeasurementsListResponse>')
            self.answer(200, envelope(inner))
        elif kind == "measure":
            # A measuring device: the list for a ...List method, else the
            # measurement whose ID the request names.
            if method.endswith("List"):
                inner = ('<m:%sResponse xmlns:m="urn:test"><Measurements>'
                         '<Measurement><Id>M1</Id><Date>2026-12-01</Date><Right>true</Right>'
                         '<Left>false</Left></Measurement>'
                         '<Measurement><Id>M2</Id><Date>2026-12-02</Date><Right>true</Right>'
                         '<Left>true</Left></Measurement>'
                         '</Measurements></m:%sResponse>' % (method, method))
            else:
                wanted = dict(variables).get("ID", "")
                inner = ('<m:%sResponse xmlns:m="urn:test"><Data>measurement %s</Data></m:%sResponse>'
                         % (method, escape(wanted), method))
            self.answer(200, envelope(inner))
        elif kind == "answer":
            # The test writes the body's element; a fault goes with status 500.
            with open(query.get("f", [""])[0], "rb") as f:
                inner = f.read().decode("utf-8")
            self.answer(500 if "Fault>" in inner[:40] else 200, envelope(inner))
        elif kind == "other":
            self.answer(200, envelope('<m:SomethingElse xmlns:m="urn:test"><X>1</X></m:SomethingElse>'))
        elif kind == "attach" or kind == "brokenmultipart" or kind == "bigattach":
            boundary = "MIME_boundary_42"
            root_xml = envelope('<m:%sResponse xmlns:m="urn:test"><TransferMode>PAYLOAD</TransferMode>'
                                '</m:%sResponse>' % (method, method))
            first = bytes(range(256)) * 4
            second = b"second attachment\r\n--MIME_boundary_4 not the boundary\r\n"
            if kind == "bigattach":
                first = big_value(int(query.get("mb", ["1"])[0])).encode()
            parts = [
                b"--" + boundary.encode() + b"\r\nContent-Type: text/xml; charset=UTF-8\r\n"
                b"Content-Transfer-Encoding: 8bit\r\nContent-ID: <root.part>\r\n\r\n" + root_xml + b"\r\n",
                b"--" + boundary.encode() + b"\r\nContent-Type: application/zip\r\n"
                b"Content-Transfer-Encoding: binary\r\nContent-ID: <a1>\r\n"
                b"Content-Disposition: attachment; filename=\"UPDATE1.ZIP\"\r\n\r\n" + first + b"\r\n",
                b"--" + boundary.encode() + b"\r\nContent-Type: application/octet-stream\r\n"
                b"Content-Transfer-Encoding: base64\r\nContent-ID: <a2>\r\n"
                b"Content-Disposition: attachment; filename=\"../x/notes.txt\"\r\n\r\n"
                + base64.encodebytes(second) + b"\r\n",
            ]
            data = b"".join(parts)
            if kind != "brokenmultipart":
                data += b"--" + boundary.encode() + b"--\r\n"
            else:
                data = data[: len(data) - 40]
            ctype = 'multipart/related; type="text/xml"; start="<root.part>"; boundary="%s"' % boundary
            self.answer(200, data, ctype)
        elif kind == "calculation":
            # The calculation service: after s seconds a success for both eyes
            # with the request's JOB and the 3D data of the query's l3d; with
            # fault the query's text as fault string (detail=0: no detail).
            time.sleep(float(query.get("s", ["0"])[0]))
            if "fault" in query:
                detail = "" if query.get("detail", ["1"])[0] == "0" else (
                    '<detail><e:faultdetails xmlns:e="urn:errors"><errorcode>1234</errorcode>'
                    '</e:faultdetails></detail>')
                inner = ('<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>%s</faultstring>%s'
                         '</SOAP-ENV:Fault>' % (escape(query.get("text", ["refused"])[0]), detail))
                self.answer(500, envelope(inner))
            else:
                request = base64.b64decode(dict(variables).get("DATA", "")).decode("latin-1")
                job = next((l[4:] for l in request.splitlines() if l.startswith("JOB=")), "")
                result = "JOB=%s\r\nSTATUS=0\r\nOTHK=2.1;1.9\r\nWEIGHT=12.5;11\r\n" % job
                l3d = query.get("l3d", [""])[0]
                inner = ('<m:%sResponse xmlns:m="urn:test"><CalcResult>%s</CalcResult><L3D>%s</L3D>'
                         '</m:%sResponse>' % (method, base64.b64encode(result.encode("latin-1")).decode(),
                                              base64.b64encode(l3d.encode()).decode(), method))
                self.answer(200, envelope(inner))
        elif kind == "slow":
            time.sleep(float(query.get("s", ["10"])[0]))
            self.answer(200, envelope('<m:%sResponse xmlns:m="urn:test"/>' % method))
        elif kind == "html":
            self.answer(500, b"<html><body><h1>Internal Server Error</h1><p>a & b<br></body></html>",
                        "text/html")
        elif kind == "empty":
            self.answer(200, b"")
        elif kind == "cut":
            # The connection closes half-way through an answer announced whole.
            whole = envelope('<m:%sResponse xmlns:m="urn:test"><A>1</A></m:%sResponse>' % (method, method))
            self.send_response(200)
            self.send_header("Content-Type", "text/xml; charset=utf-8")
            self.send_header("Content-Length", str(len(whole)))
            self.end_headers()
            self.wfile.write(whole[: len(whole) // 2])
            self.wfile.flush()
            self.connection.shutdown(socket.SHUT_RDWR)
        elif kind == "drop":
            # The connection closes without any answer.
            self.connection.shutdown(socket.SHUT_RDWR)
        elif kind == "truncated":
            whole = envelope('<m:%sResponse xmlns:m="urn:test"><A>1</A></m:%sResponse>' % (method, method))
            self.answer(200, whole[: len(whole) // 2])
        elif kind == "doctype":
            self.answer(200, b'<?xml version="1.0"?><!DOCTYPE x [<!ENTITY e "boom">]>' + envelope(
                '<m:%sResponse xmlns:m="urn:test"><A>&e;</A></m:%sResponse>' % (method, method))[38:])
        elif kind == "huge" or kind == "big":
            mb = int(query.get("mb", ["3"])[0])
            self.answer(200, envelope('<m:%sResponse xmlns:m="urn:test"><DATA>%s</DATA></m:%sResponse>'
                                      % (method, big_value(mb), method)))
        else:
            self.answer(404, b"no such service", "text/plain")


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    # Clients that drop their connection before the handshake come faster
    # than the default queue of five is emptied, and the next one waits out
    # a retry of its connect.
    request_queue_size = 64
    allow_reuse_address = True


def main():
    global args
    p = argparse.ArgumentParser()
    p.add_argument("--log", required=True)
    p.add_argument("--cert")
    p.add_argument("--key")
    p.add_argument("--lifetime", type=float, default=300)
    args = p.parse_args()
    server = Server(("127.0.0.1", 0), Handler)
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    threading.Timer(args.lifetime, lambda: os._exit(0)).start()
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
