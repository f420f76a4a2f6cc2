#!/usr/bin/python3
"""Serves the web site (make web's build-web/) as a real static host would:
gzip-compressed where that pays (the page, its scripts, the WebAssembly and
the data package), not the tune, which MP3 and Ogg Vorbis have compressed
already; and a part of a file where a byte range is asked for, as an audio
element asks to seek (Safari on iOS asks so for every media file).
`make web-run`, the web tests and the Lighthouse benchmark all use it.

  python3 tools/web/serve.py build-web [--port 8000] [--bind 127.0.0.1]
"""

import argparse
import functools
import gzip
import http.server
import os
import re

# File endings worth compressing, as a host's configuration would list them.
COMPRESSED = (".html", ".js", ".css", ".wasm", ".data", ".webmanifest", ".json")


class Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"  # connections kept open for the next request, as a host does
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                             ".js": "text/javascript", ".data": "application/octet-stream"})
    gzipped = {}  # (path, modification time) -> compressed bytes, shared by all requests

    def log_message(self, *args):
        if self.server.verbose:
            super().log_message(*args)

    def send_head(self):
        path = self.translate_path(self.path)
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if accepts and path.endswith(COMPRESSED) and os.path.isfile(path):
            return self.send_gzipped(path)
        wanted = BYTE_RANGE.fullmatch(self.headers.get("Range", ""))
        if wanted and os.path.isfile(path):
            return self.send_range(path, wanted)
        return super().send_head()

    def send_range(self, path, wanted):
        """The bytes from `first` to `last` (or the last `last` bytes) of a file."""
        with open(path, "rb") as f:
            data = f.read()
        size = len(data)
        if wanted["first"]:
            first = int(wanted["first"])
            last = min(int(wanted["last"]), size - 1) if wanted["last"] else size - 1
        else:
            first, last = max(0, size - int(wanted["last"] or 0)), size - 1
        if first > last:
            self.send_response(416)
            self.send_header("Content-Range", "bytes */%d" % size)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return _Bytes(b"")
        self.send_response(206)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Range", "bytes %d-%d/%d" % (first, last, size))
        self.send_header("Content-Length", str(last - first + 1))
        self.send_header("Accept-Ranges", "bytes")
        self.send_header("Last-Modified", self.date_time_string(os.stat(path).st_mtime))
        self.end_headers()
        return _Bytes(data[first:last + 1])

    def send_gzipped(self, path):
        stat = os.stat(path)
        key = (path, stat.st_mtime_ns)
        body = self.gzipped.get(key)
        if body is None:
            with open(path, "rb") as f:
                body = gzip.compress(f.read(), 9, mtime=0)
            self.gzipped[key] = body
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Last-Modified", self.date_time_string(stat.st_mtime))
        self.end_headers()
        return _Bytes(body)


# One range of bytes, as a media element asks for: "bytes=FIRST-[LAST]" or
# "bytes=-COUNT"; any other form gets the whole file.
BYTE_RANGE = re.compile(r"bytes=(?P<first>\d*)-(?P<last>\d*)")


class _Bytes:
    """What send_head returns: something copyfile can read, then close."""

    def __init__(self, data):
        self.data = data

    def read(self, size=-1):
        data, self.data = (self.data, b"") if size < 0 else (self.data[:size], self.data[size:])
        return data

    def close(self):
        pass


def server(folder, port=0, bind="127.0.0.1", verbose=False, handler_class=Handler):
    """A threading HTTP server for `folder` (not yet serving); port 0 picks a
    free one. The tests serve through a Handler of their own."""
    handler = functools.partial(handler_class, directory=os.path.abspath(folder))
    httpd = http.server.ThreadingHTTPServer((bind, port), handler)
    httpd.verbose = verbose
    return httpd


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--bind", default="127.0.0.1")
    args = parser.parse_args()
    httpd = server(args.site, args.port, args.bind, verbose=True)
    print("ZENK: open http://%s:%d/ in a browser; Ctrl-C stops the server"
          % (args.bind, httpd.server_address[1]), flush=True)
    try:
        httpd.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
