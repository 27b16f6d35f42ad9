#!/usr/bin/env python3
"""A loopback proxy in front of the web service that goes wrong from its Nth request on.

  proxy.py LISTEN_PORT SERVICE_PORT MODE FROM

MODE is pass, stopped (the connection closes unanswered), slow (each reply waits 8 s) or garbage
(a 200 reply of random bytes, or a cut-off reply). Requests before number FROM pass untouched.
The port it listens on is printed once it listens.
"""
import random
import socket
import sys
import threading
import time

listen_port, service_port, mode, start = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3], int(sys.argv[4])
count = 0
lock = threading.Lock()


def read_request(conn):
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = conn.recv(65536)
        if not chunk:
            return None
        data += chunk
    head, _, body = data.partition(b"\r\n\r\n")
    length = 0
    for line in head.split(b"\r\n")[1:]:
        name, _, value = line.partition(b":")
        if name.strip().lower() == b"content-length":
            length = int(value.strip() or 0)
    while len(body) < length:
        chunk = conn.recv(65536)
        if not chunk:
            break
        body += chunk
    # One request a connection keeps the counting simple.
    head = b"\r\n".join(l for l in head.split(b"\r\n") if not l.lower().startswith(b"connection:"))
    return head + b"\r\nConnection: close\r\n\r\n" + body


def forward(request):
    with socket.create_connection(("127.0.0.1", service_port), timeout=30) as up:
        up.sendall(request)
        reply = b""
        while True:
            chunk = up.recv(65536)
            if not chunk:
                return reply
            reply += chunk


def garbage(rng):
    body = bytes(rng.randrange(256) for _ in range(rng.randrange(0, 400)))
    kind = rng.randrange(4)
    if kind == 0:
        return b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\nConnection: close\r\n\r\n" % len(body) + body
    if kind == 1:
        return b"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 9\r\n\r\n{\"a\": [1"
    if kind == 2:
        text = rng.choice([b"null", b"[]", b"{}", b"\"\"", b"{\"status\": 1e999}", b"[[[[[[[[[[", b"{\"data\": {}}"])
        return b"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: %d\r\n\r\n" % len(text) + text
    return body


def serve(conn, number):
    rng = random.Random(number)
    try:
        request = read_request(conn)
        if request is None:
            return
        broken = mode != "pass" and number >= start
        if broken and mode == "stopped":
            return
        if broken and mode == "garbage":
            conn.sendall(garbage(rng))
            return
        if broken and mode == "slow":
            time.sleep(8)
        conn.sendall(forward(request))
    except OSError:
        pass
    finally:
        conn.close()


def main():
    global count
    server = socket.socket()
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", listen_port))
    server.listen(64)
    print(server.getsockname()[1], flush=True)
    while True:
        conn, _ = server.accept()
        with lock:
            count += 1
            number = count
        threading.Thread(target=serve, args=(conn, number), daemon=True).start()


main()
