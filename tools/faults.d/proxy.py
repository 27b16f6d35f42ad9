#!/usr/bin/env python3
"""A loopback proxy in front of the web service that goes wrong from a given request on.

  proxy.py LISTEN_PORT SERVICE_PORT MODE FROM [LOG]

MODE is pass, stopped (the connection closes unanswered), slow (each reply waits 8 s) or garbage
(a 200 reply of random bytes, or a cut-off reply). FROM is a number N (from the Nth request on) or
ROUTE#N (from the Nth request of that route on, counting from 1); requests before it pass untouched.
A route is a request's path, with the files below /AssetBundles, /photos and /videos counted as one
route each. LOG, when given, gets a line a request: its number, "broken" or "passed", the method, the
route and the path. The port it listens on is printed once it listens.
"""
import random
import socket
import sys
import threading
import time

listen_port, service_port, mode = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
start_route, _, start_number = sys.argv[4].rpartition("#")
start_number = int(start_number)
log = open(sys.argv[5], "a", buffering=1) if len(sys.argv) > 5 else None
count = 0
per_route = {}
broken_since = None
lock = threading.Lock()


def route_of(path):
    path = path.split("?", 1)[0]
    for folder in ("/AssetBundles/", "/photos/", "/videos/"):
        if path.startswith(folder):
            return folder.rstrip("/")
    return path


def request_line(request):
    parts = request.split(b"\r\n", 1)[0].split(b" ")
    method = parts[0].decode("latin-1") if parts else "?"
    path = parts[1].decode("latin-1") if len(parts) > 1 else "?"
    return method, path


def breaks(route):
    """Counts a request and says whether it is broken: all from the first one of FROM on."""
    global count, broken_since
    with lock:
        count += 1
        per_route[route] = per_route.get(route, 0) + 1
        if broken_since is None:
            if start_route == "" and count >= start_number:
                broken_since = count
            elif start_route == route and per_route[route] >= start_number:
                broken_since = count
        return count, mode != "pass" and broken_since is not None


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


STORES = ("/krv_api/exercises", "/krv_api/bc/add_bootcamp_values", "/krv_api/bc/add_weight")


def garbage(rng, route):
    body = bytes(rng.randrange(256) for _ in range(rng.randrange(0, 400)))
    kind = rng.randrange(4)
    # A JSON object without an error (or a bare true) is the service's word that it stored a workout, a
    # habit day or a weight: said falsely, it is lost whatever the app does. Those posts get every other
    # kind of garbage.
    while route in STORES and kind == 2:
        kind = rng.randrange(4)
    if kind == 0:
        return b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\nConnection: close\r\n\r\n" % len(body) + body
    if kind == 1:
        return b"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 9\r\n\r\n{\"a\": [1"
    if kind == 2:
        text = rng.choice([b"null", b"[]", b"{}", b"\"\"", b"{\"status\": 1e999}", b"[[[[[[[[[[", b"{\"data\": {}}"])
        return b"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: %d\r\n\r\n" % len(text) + text
    return body


def serve(conn):
    try:
        request = read_request(conn)
        if request is None:
            return
        method, path = request_line(request)
        route = route_of(path)
        number, broken = breaks(route)
        rng = random.Random(number)
        if log:
            log.write("%d %s %s %s %s\n" % (number, "broken" if broken else "passed", method, route, path))
        if broken and mode == "stopped":
            return
        if broken and mode == "garbage":
            conn.sendall(garbage(rng, route))
            return
        if broken and mode == "slow":
            time.sleep(8)
        conn.sendall(forward(request))
    except OSError:
        pass
    finally:
        conn.close()


def main():
    server = socket.socket()
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", listen_port))
    server.listen(64)
    print(server.getsockname()[1], flush=True)
    while True:
        conn, _ = server.accept()
        threading.Thread(target=serve, args=(conn,), daemon=True).start()


main()
