#!/usr/bin/env python3
"""A backend that answers to hurt, on loopback, for trying the release game by hand.

    scripts/hostile-backend.py [PORT]        (prints its backend_url; Ctrl-C stops it)
    TOMOKAZE_BACKEND_URL=<that url> TOMOKAZE_BACKEND_APP_ID=x build/release/tomokaze

Every file (the title's review file) is 60 MB of text; the Season object's results
are nested a million deep; counts are 2^63 - 1; every page is 63 MB of empty
objects; names in any row it does give are made of markup and line separators.
Large answers are streamed, so the server itself stays small. It answers only on
127.0.0.1.
"""
import http.server
import json
import sys

MB = 1 << 20


class Hostile(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        sys.stderr.write("hostile: " + (fmt % args) + "\n")

    def stream(self, head, piece, total, tail):
        body_size = len(head) + total + len(tail)
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(body_size))
        self.send_header("Connection", "close")
        self.end_headers()
        chunk = piece * max(1, (64 * 1024) // len(piece))
        try:
            self.wfile.write(head)
            left = total
            while left > 0:
                part = chunk[: min(left, len(chunk))]
                self.wfile.write(part)
                left -= len(part)
            self.wfile.write(tail)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the game gave up reading, as it should

    def answer(self):
        path = self.path.split("?")[0]
        query = self.path.split("?")[1] if "?" in self.path else ""
        if path.endswith("/health"):
            return self.stream(b'{"status":"ok"}', b" ", 0, b"")
        if "/files/" in path:
            return self.stream(b"", b"x", 60 * MB, b"")
        if path.endswith("/classes/Season"):
            return self.stream(b'{"results":', b"[", 1000000, b"]" * 1000000 + b"}")
        if "count=1" in query:
            return self.stream(b'{"results":[],"count":9223372036854775807}', b" ", 0, b"")
        if "/classes/Ranking_" in path and self.command == "GET":
            return self.stream(b'{"results":[', b"{},", 63 * MB, b"{}]}")
        row = {"objectId": "x", "createdAt": "2024-05-15T00:30:12.345Z",
               "updatedAt": "2024-05-15T00:30:12.345Z",
               "Name": "<size=120><color=red>\u2028\u0301</color></size>"}
        return self.stream(json.dumps(row).encode(), b" ", 0, b"")

    def do_GET(self):
        self.answer()

    def do_POST(self):
        self.rfile.read(int(self.headers.get("Content-Length", "0") or 0))
        self.answer()

    do_PUT = do_POST


def main():
    port = int(sys.argv[1]) if len(sys.argv) > 1 else 0
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Hostile)
    print(f"backend_url=http://127.0.0.1:{server.server_address[1]}/parse", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
