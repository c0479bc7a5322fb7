#!/usr/bin/env python3
"""Serves the browser build on the loopback address only.

Usage: tools/web/serve.py SITE_FOLDER [PORT]

Sends a file's .gz copy, made by scripts/build-web.sh, to browsers that accept
gzip, as a web server in front of the game would, and lets a returning browser
keep its copy (no-cache with Last-Modified: it asks, the answer is 304 when the
file is unchanged). Nothing outside the folder is served.
"""
import email.utils
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".js": "text/javascript", ".html": "text/html; charset=utf-8",
                      ".webmanifest": "application/manifest+json"}

    def send_head(self):
        path = self.translate_path(self.path)
        gz = path + ".gz"
        if "gzip" in self.headers.get("Accept-Encoding", "") and os.path.isfile(gz):
            try:
                f = open(gz, "rb")
            except OSError:
                return super().send_head()
            stamp = os.fstat(f.fileno())
            modified = email.utils.formatdate(stamp.st_mtime, usegmt=True)
            # A returning player's browser asks whether its copy is still good.
            if self.headers.get("If-Modified-Since") == modified:
                f.close()
                self.send_response(304)
                self.end_headers()
                return None
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(stamp.st_size))
            self.send_header("Last-Modified", modified)
            self.end_headers()
            return f
        return super().send_head()

    def end_headers(self):
        if not self._headers_buffer or b"Cache-Control" not in b"".join(self._headers_buffer):
            self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        sys.stderr.write("serve-web: " + (fmt % args) + "\n")


def main():
    site = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    handler = lambda *a, **k: Handler(*a, directory=site, **k)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"serve-web: http://127.0.0.1:{server.server_address[1]}/ (Ctrl-C stops)", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
