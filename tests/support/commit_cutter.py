#!/usr/bin/env python3
"""A TCP relay to the test's database server that loses the answer of a
commit: once a connection has sent an INSERT into the table named, its next
COMMIT goes on to the server, which commits, and the link to the client is
cut before the server's answer reaches it. Prints its port on the first line.
"""
import argparse
import select
import socket
import threading


def commits(data):
    """Whether the packets in data (3 length bytes, a sequence byte, the
    payload) hold a COMMIT query (COM_QUERY, 0x03)."""
    at = 0
    while at + 4 <= len(data):
        length = data[at] | data[at + 1] << 8 | data[at + 2] << 16
        payload = data[at + 4:at + 4 + length]
        if payload[:1] == b"\x03" and payload[1:].strip().upper() == b"COMMIT":
            return True
        at += 4 + length
    return False


def relay(client, host, port, table):
    server = socket.create_connection((host, port))
    inserted = False
    try:
        while True:
            ready, _, _ = select.select([client, server], [], [], 60)
            if not ready:
                return
            for s in ready:
                data = s.recv(65536)
                if not data:
                    return
                if s is client:
                    if b"INSERT INTO " + table in data.upper():
                        inserted = True
                    if inserted and commits(data):
                        server.sendall(data)
                        server.recv(65536)  # the server has committed
                        return
                    server.sendall(data)
                else:
                    client.sendall(data)
    finally:
        client.close()
        server.close()


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--host", required=True)
    p.add_argument("--port", type=int, required=True)
    p.add_argument("--table", required=True)
    a = p.parse_args()
    listener = socket.socket()
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    print(listener.getsockname()[1], flush=True)
    while True:
        client, _ = listener.accept()
        threading.Thread(target=relay, args=(client, a.host, a.port, a.table.upper().encode()),
                         daemon=True).start()


main()
