"""holidaycal serve as a process on a free loopback port: the files of its tree and the JSON API
over HTTP as clients use them, the answers to malformed and over-long requests, slow clients,
a clean stop on SIGTERM, and a bounded load run on loopback.

usage: test_serve.py <holidaycal> <calendar/holidaycal/Countries.h>
"""

import calendar
import email.utils
import http.client
import json
import os
import re
import signal
import socket
import subprocess
import sys
import threading
import time
import unittest
from html.parser import HTMLParser

PROGRAM = None
REVISION = None  # the data's revision date as an HTTP date
# The default window's tree's Last-Modified: the revision, or the 1st of January the window moved
# on to this year's, whichever is later.
WINDOW_MODIFIED = None


def http_date(seconds):
    return email.utils.formatdate(seconds, usegmt=True)


class Server:
    """The program serving a small tree; its log lines kept as they arrive."""

    def __init__(self, *options, years="2026-2027"):
        # Under AddressSanitizer freed memory waits in its quarantine, which would count as growth.
        environment = dict(os.environ)
        environment["ASAN_OPTIONS"] = ":".join(
            filter(None, [environment.get("ASAN_OPTIONS"), "quarantine_size_mb=0"]))
        self.process = subprocess.Popen(
            [PROGRAM, "serve", "--listen", "127.0.0.1:0", *(["--years", years] if years else []),
             *options],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, errors="replace",
            env=environment)
        first = self.process.stderr.readline()
        match = re.fullmatch(r"holidaycal: listening on http://127\.0\.0\.1:(\d+)/\n", first)
        if not match:
            self.process.kill()
            raise AssertionError("no address in the first line: %r" % first)
        self.port = int(match.group(1))
        self.lines = []
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.process.stderr:
            self.lines.append(line)

    def connect(self):
        return http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)

    def get(self, path, headers=None, method="GET"):
        connection = self.connect()
        connection.request(method, path, headers=headers or {})
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response, body

    def raw(self, data, wait=5.0):
        """Sends bytes and returns everything the server writes until it closes."""
        with socket.create_connection(("127.0.0.1", self.port), timeout=wait) as s:
            s.sendall(data)
            received = b""
            while True:
                try:
                    chunk = s.recv(65536)
                except ConnectionResetError:
                    break
                if not chunk:
                    break
                received += chunk
            return received

    def rss_kib(self):
        with open("/proc/%d/status" % self.process.pid) as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        raise AssertionError("no VmRSS")

    def stop(self, signalled=False):
        if not signalled:
            self.process.send_signal(signal.SIGTERM)
        status = self.process.wait(timeout=10)
        self.reader.join(timeout=5)
        self.process.stderr.close()
        return status


def split_response(data):
    """(status, headers as a lower-cased dict, body) of one raw response."""
    head, _, body = data.partition(b"\r\n\r\n")
    lines = head.decode("latin-1").split("\r\n")
    status = int(lines[0].split()[1])
    headers = {}
    for line in lines[1:]:
        name, _, value = line.partition(":")
        headers[name.strip().lower()] = value.strip()
    return status, headers, body


class Links(HTMLParser):
    def __init__(self):
        super().__init__()
        self.hrefs = []

    def handle_starttag(self, tag, attrs):
        if tag == "a":
            self.hrefs.extend(value for name, value in attrs if name == "href")


class ServeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server("--read-timeout", "0.5")
        response, body = cls.server.get("/feeds.json")
        assert response.status == 200, response.status
        cls.feeds = [entry["path"] for entry in json.loads(body)["feeds"]]
        assert cls.feeds, "feeds.json lists no feed"

    @classmethod
    def tearDownClass(cls):
        assert cls.server.stop() == 0

    def test_every_file_of_the_tree_is_served_with_its_validators(self):
        tags = set()
        for path, media in [(p, "text/calendar; charset=utf-8") for p in self.feeds] + [
                ("index.html", "text/html; charset=utf-8"), ("feeds.json", "application/json")]:
            with self.subTest(path=path):
                response, body = self.server.get("/" + path)
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader("Content-Type"), media)
                self.assertEqual(int(response.getheader("Content-Length")), len(body))
                self.assertEqual(response.getheader("Cache-Control"), "public, max-age=3600")
                self.assertEqual(response.getheader("Last-Modified"), REVISION)
                self.assertRegex(response.getheader("ETag"), r'^"[0-9a-f]{16}"$')
                self.assertIsNotNone(email.utils.parsedate_to_datetime(response.getheader("Date")))
                again, same = self.server.get("/" + path)
                self.assertEqual((again.getheader("ETag"), same), (response.getheader("ETag"), body))
                tags.add(response.getheader("ETag"))
                if media.startswith("text/calendar"):
                    self.assertTrue(body.startswith(b"BEGIN:VCALENDAR\r\n"))
                    self.assertTrue(body.endswith(b"END:VCALENDAR\r\n"))
        self.assertEqual(len(tags), len(self.feeds) + 2, "files share an entity tag")

    def test_the_root_is_the_index_and_its_links_resolve(self):
        root = self.server.get("/")[1]
        self.assertEqual(root, self.server.get("/index.html")[1])
        links = Links()
        links.feed(root.decode())
        # The page's own anchors ("#de") are no request.
        files = [href for href in links.hrefs if not href.startswith("#")]
        self.assertTrue(files)
        for href in files:
            with self.subTest(href=href):
                self.assertEqual(self.server.get("/" + href)[0].status, 200)

    def test_head_gives_the_headers_of_get_and_no_body(self):
        for path in ["/" + self.feeds[0], "/", "/feeds.json", "/api/v1/de/2026.json", "/nothing",
                     "/api/v1/xx/2026.json"]:
            with self.subTest(path=path):
                request = "%%s %s HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n" % path
                get = split_response(self.server.raw((request % "GET").encode()))
                head_data = self.server.raw((request % "HEAD").encode())
                head = split_response(head_data)
                self.assertEqual(head[0], get[0])
                self.assertEqual({k: v for k, v in head[1].items() if k != "date"},
                                 {k: v for k, v in get[1].items() if k != "date"})
                self.assertEqual(head[2], b"")
                self.assertEqual(int(get[1]["content-length"]), len(get[2]))

    def test_conditional_requests(self):
        path = "/" + self.feeds[0]
        tag = self.server.get(path)[0].getheader("ETag")
        revision = calendar.timegm(email.utils.parsedate(REVISION))
        cases = [  # (headers, status)
            ({"If-None-Match": tag}, 304),
            ({"If-None-Match": "W/" + tag}, 304),
            ({"If-None-Match": '"other", ' + tag}, 304),
            ({"If-None-Match": "*"}, 304),
            ({"If-None-Match": '"other"'}, 200),
            ({"If-None-Match": tag[:-2] + '"'}, 200),
            ({"If-None-Match": "not-a-tag"}, 200),
            # If-None-Match decides where it is given, whatever the date says.
            ({"If-None-Match": '"other"', "If-Modified-Since": REVISION}, 200),
            ({"If-None-Match": tag, "If-Modified-Since": http_date(revision - 86400)}, 304),
            ({"If-Modified-Since": REVISION}, 304),
            ({"If-Modified-Since": http_date(revision + 86400 * 30)}, 304),
            ({"If-Modified-Since": time.strftime("%A, %d-%b-%y %H:%M:%S GMT",
                                                 time.gmtime(revision))}, 304),
            ({"If-Modified-Since": time.strftime("%a %b %e %H:%M:%S %Y",
                                                 time.gmtime(revision))}, 304),
            ({"If-Modified-Since": http_date(revision - 1)}, 200),
            ({"If-Modified-Since": "Sat, 02 Jan 2027 23:59:59 GMT"}, 200),
            ({"If-Modified-Since": "yesterday"}, 200),
            ({"If-Modified-Since": REVISION + " and more"}, 200),
            ({"If-Modified-Since": "Sun, 32 Jan 2027 00:00:00 GMT"}, 200),
            ({"If-Modified-Since": ""}, 200),
        ]
        for headers, status in cases:
            with self.subTest(headers=headers):
                fields = "".join("%s: %s\r\n" % item for item in headers.items())
                data = self.server.raw(("GET %s HTTP/1.1\r\nHost: x\r\n%sConnection: close\r\n\r\n"
                                        % (path, fields)).encode())
                got, response_headers, body = split_response(data)
                self.assertEqual(got, status)
                self.assertEqual(response_headers["etag"], tag)
                self.assertEqual(response_headers["last-modified"], REVISION)
                if status == 304:
                    self.assertEqual(body, b"")
                    self.assertNotIn("content-length", response_headers)
                else:
                    self.assertEqual(int(response_headers["content-length"]), len(body))

    def test_a_client_subscribes_like_the_desktop_mail_client(self):
        # A calendar subscription: a first GET, then revalidation with what it stored, on one
        # kept-alive connection.
        connection = self.server.connect()
        headers = {"User-Agent": "Mozilla/5.0 Thunderbird/115.0", "Accept": "text/calendar"}
        path = "/" + self.feeds[-1]
        connection.request("GET", path, headers=headers)
        first = connection.getresponse()
        body = first.read()
        self.assertEqual(first.status, 200)
        self.assertIn(b"BEGIN:VEVENT", body)
        tag, modified = first.getheader("ETag"), first.getheader("Last-Modified")
        connection.request("GET", path, headers={**headers, "If-None-Match": tag})
        second = connection.getresponse()
        self.assertEqual((second.status, second.read()), (304, b""))
        self.assertEqual(second.getheader("ETag"), tag)
        connection.request("GET", path, headers={**headers, "If-Modified-Since": modified})
        third = connection.getresponse()
        self.assertEqual((third.status, third.read()), (304, b""))
        connection.close()

    def test_failures(self):
        cases = [  # (request bytes, status, Allow)
            (b"GET /nothing.ics HTTP/1.1\r\nHost: x\r\n\r\n", 404, None),
            (b"GET /%s/../%s HTTP/1.1\r\nHost: x\r\n\r\n" % (self.feeds[0].encode(),
                                                            self.feeds[0].encode()), 404, None),
            (b"GET /" + self.feeds[0].upper().encode() + b" HTTP/1.1\r\nHost: x\r\n\r\n", 404, None),
            (b"GET /%zz HTTP/1.1\r\nHost: x\r\n\r\n", 400, None),
            (b"GET /a%00b HTTP/1.1\r\nHost: x\r\n\r\n", 400, None),
            (b"GET /a% HTTP/1.1\r\nHost: x\r\n\r\n", 400, None),
            (b"GET nothing HTTP/1.1\r\nHost: x\r\n\r\n", 400, None),
            (b"GET / HTTP/1.1\r\n\r\n", 400, None),  # no Host
            (b"GET / HTTP/1.1\r\nHost: a\r\nHost: b\r\n\r\n", 400, None),
            (b"HELLO\r\n\r\n", 400, None),
            (b"GET / HTTP/1.1\r\nno colon here\r\n\r\n", 400, None),
            (b"GET / HTTP/2.0\r\nHost: x\r\n\r\n", 400, None),
            (b"POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n", 405, "GET, HEAD"),
            (b"PUT /feeds.json HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n", 405, "GET, HEAD"),
            (b"DELETE /nothing HTTP/1.1\r\nHost: x\r\n\r\n", 405, "GET, HEAD"),
            (b"OPTIONS * HTTP/1.1\r\nHost: x\r\n\r\n", 405, "GET, HEAD"),
            (b"GET / HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nhello", 413, None),
            (b"GET / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
             413, None),
            (b"GET /" + b"a" * 9000 + b" HTTP/1.1\r\nHost: x\r\n\r\n", 414, None),
            (b"GET / HTTP/1.1\r\nHost: x\r\nX-Long: " + b"a" * 9000 + b"\r\n\r\n", 431, None),
            (b"GET / HTTP/1.1\r\nHost: x\r\n" + b"X-Many: a\r\n" * 1000 + b"\r\n", 431, None),
        ]
        for data, status, allow in cases:
            with self.subTest(request=data[:60]):
                # Sent with Connection: close where it parses, so raw() returns.
                data = data.replace(b"Host: x\r\n", b"Host: x\r\nConnection: close\r\n", 1)
                responses = self.server.raw(data)
                got, headers, body = split_response(responses)
                self.assertEqual(got, status)
                self.assertEqual(headers.get("allow"), allow)
                self.assertEqual(headers["content-type"], "application/json")
                self.assertIn("error", json.loads(body))

    def test_keep_alive_and_pipelining(self):
        path = "/" + self.feeds[0]
        one = b"GET %s HTTP/1.1\r\nHost: x\r\n\r\n" % path.encode()
        last = b"GET /feeds.json HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"
        data = self.server.raw(one * 3 + last)
        self.assertEqual(data.count(b"HTTP/1.1 200 OK\r\n"), 4)
        # An HTTP/1.0 client keeps its connection only when it asks to.
        old = split_response(self.server.raw(b"GET / HTTP/1.0\r\n\r\n"))
        self.assertEqual(old[0], 200)
        self.assertTrue(old[2].startswith(b"<!DOCTYPE html>"))
        connection = self.server.connect()
        for _ in range(3):
            connection.request("GET", path)
            response = connection.getresponse()
            response.read()
            self.assertEqual(response.status, 200)
            self.assertIsNone(response.getheader("Connection"))
        connection.close()

    def test_a_slow_client_is_dropped(self):
        for first in [b"", b"GET / HTTP/1.1\r\n"]:
            with self.subTest(sent=first):
                with socket.create_connection(("127.0.0.1", self.server.port), timeout=5) as s:
                    s.sendall(first)
                    started = time.monotonic()
                    self.assertEqual(s.recv(100), b"")
                    self.assertLess(time.monotonic() - started, 4)
        # A byte every tenth of a second would take 3 s: the half-second deadline holds for the
        # request as a whole.
        with socket.create_connection(("127.0.0.1", self.server.port), timeout=5) as s:
            started = time.monotonic()
            closed = False
            for byte in b"GET / HTTP/1.1\r\nHost: x\r\nX-Slow: " + b"a" * 30:
                try:
                    s.sendall(bytes([byte]))
                except (BrokenPipeError, ConnectionResetError):
                    closed = True
                    break
                time.sleep(0.1)
            if not closed:
                try:
                    closed = s.recv(100) == b""
                except ConnectionResetError:
                    closed = True
            self.assertTrue(closed)
            self.assertLess(time.monotonic() - started, 2.5)

    def test_the_api_gives_the_json_export_of_one_year(self):
        cases = [  # (path, the command line's arguments for the same)
            ("/api/v1/dk/2026.json", ["2026", "-c", "dk"]),
            ("/api/v1/de/by/2026.json?kinds=all&lang=en",
             ["2026", "-c", "de", "-r", "DE-BY", "--kinds", "all", "--english"]),
            ("/api/v1/DE/de-by-a/2027.json?kinds=public%2Clocal&lang=native",
             ["2027", "-c", "de", "-r", "DE-BY-A", "--kinds", "public,local"]),
            ("/api/v1/us/1900.json?kinds=public,+bank", ["1900", "-c", "us", "--kinds", "public,bank"]),
            ("/api/v1/se/9999.json?other=ignored", ["9999", "-c", "se"]),
        ]
        for path, arguments in cases:
            with self.subTest(path=path):
                response, body = self.server.get(path)
                expected = subprocess.run([PROGRAM, *arguments, "--format", "json"], check=True,
                                          capture_output=True).stdout
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader("Content-Type"), "application/json")
                self.assertEqual(body, expected)
                self.assertEqual(response.getheader("Last-Modified"), REVISION)
                tag = response.getheader("ETag")
                self.assertEqual(self.server.get(path, {"If-None-Match": tag})[0].status, 304)

    def test_the_api_refuses_what_it_does_not_know(self):
        cases = [
            ("/api/v1/xx/2026.json", 404), ("/api/v1/germany/2026.json", 404),
            ("/api/v1/de/zz/2026.json", 404), ("/api/v1/de/bayern/2026.json", 404),
            ("/api/v1/dk/by/2026.json", 404), ("/api/v1/de/2026", 404),
            ("/api/v1/de/by/x/2026.json", 404), ("/api/v1/de/0.json", 400),
            ("/api/v1/de/10000.json", 400), ("/api/v1/de/-5.json", 400),
            ("/api/v1/de/abc.json", 400), ("/api/v1/de/.json", 400),
            ("/api/v1/de/2026.json?kinds=bogus", 400), ("/api/v1/de/2026.json?kinds=", 400),
            ("/api/v1/de/2026.json?lang=fr", 400), ("/api/v1/de/2026.json?kinds=%zz", 400),
            ("/api/v1/de/b%FF/2026.json", 404), ("/api/v1/de/2026.json?lang=%FF", 400),
        ]
        for path, status in cases:
            with self.subTest(path=path):
                response, body = self.server.get(path)
                self.assertEqual(response.status, status)
                self.assertIsInstance(json.loads(body)["error"], str)

    def test_the_access_log_has_a_line_per_request_and_escapes_the_target(self):
        marker = "/log-%d" % time.monotonic_ns()
        self.server.raw(b'GET ' + marker.encode() + b'"q\\\xc3\xa4 HTTP/1.1\r\nHost: x\r\n'
                        b'Connection: close\r\n\r\n')
        self.server.raw(b"GET " + marker.encode() + b" HTTP/1.1\r\nHost: x\r\n"
                        b"Authorization: Basic c2VjcmV0\r\nConnection: close\r\n\r\n")
        self.server.raw(b"HELLO\r\n\r\n")
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline and sum(marker in l for l in self.server.lines) < 2:
            time.sleep(0.05)
        lines = [l for l in self.server.lines if marker in l]
        self.assertEqual(len(lines), 2, self.server.lines[-5:])
        self.assertRegex(lines[0], r'^127\.0\.0\.1:\d+ "GET ' + re.escape(marker)
                         + r'\\x22q\\x5C\\xC3\\xA4 HTTP/1\.1" 404 \d+\n$')
        self.assertNotIn("c2VjcmV0", "".join(self.server.lines))
        self.assertTrue(any(re.fullmatch(r'127\.0\.0\.1:\d+ "-" 400 \d+\n', l)
                            for l in self.server.lines))

    def test_a_bounded_load_leaves_memory_flat(self):
        paths = ["/" + p for p in self.feeds] + ["/", "/feeds.json"]
        errors = []

        def client(requests, offset):
            try:
                connection = self.server.connect()
                for i in range(requests):
                    connection.request("GET", paths[(offset + i) % len(paths)])
                    response = connection.getresponse()
                    body = response.read()
                    if response.status != 200 or len(body) != int(response.getheader(
                            "Content-Length")):
                        errors.append(response.status)
                connection.close()
            except Exception as e:  # noqa: BLE001 -- every failure of a client counts
                errors.append(repr(e))

        def run(connections, requests):
            threads = [threading.Thread(target=client, args=(requests // connections, i))
                       for i in range(connections)]
            for t in threads:
                t.start()
            for t in threads:
                t.join()

        run(64, 2048)  # warms the allocator's pools
        before = self.server.rss_kib()
        run(64, 20000)
        after = self.server.rss_kib()
        self.assertEqual(errors, [])
        self.assertLess(after - before, 4096, "RSS grew from %d KiB to %d KiB" % (before, after))


class StopAndOptionsTest(unittest.TestCase):
    def test_sigterm_finishes_the_request_in_flight_and_exits_0(self):
        server = Server()
        idle = server.connect()
        idle.request("GET", "/feeds.json")
        idle.getresponse().read()
        busy = socket.create_connection(("127.0.0.1", server.port), timeout=5)
        busy.sendall(b"GET /feeds.json HTTP/1.1\r\nHost: x\r\n")
        time.sleep(0.3)
        server.process.send_signal(signal.SIGTERM)
        time.sleep(0.3)
        busy.sendall(b"\r\n")
        received = b""
        while chunk := busy.recv(65536):
            received += chunk
        busy.close()
        status, headers, body = split_response(received)
        self.assertEqual((status, headers.get("connection")), (200, "close"))
        self.assertEqual(int(headers["content-length"]), len(body))
        self.assertEqual(server.stop(signalled=True), 0)
        self.assertEqual(idle.sock.recv(10), b"")  # the idle connection was closed, not reset
        idle.close()
        with self.assertRaises(ConnectionRefusedError):
            socket.create_connection(("127.0.0.1", server.port), timeout=2)

    def test_a_stop_waits_a_little_for_a_request_still_arriving_not_its_whole_timeout(self):
        server = Server("--read-timeout", "60")
        slow = socket.create_connection(("127.0.0.1", server.port), timeout=30)
        slow.sendall(b"GET /feeds.json HTTP/1.1\r\n")
        time.sleep(0.3)
        started = time.monotonic()
        server.process.send_signal(signal.SIGTERM)
        self.assertEqual(server.stop(signalled=True), 0)
        self.assertLess(time.monotonic() - started, 8)
        slow.close()

    def test_the_default_windows_tree_changed_when_the_window_last_moved(self):
        # The tree of given years (every other test's) changes with the data alone.
        server = Server(years=None)
        for path in ["/feeds.json", "/index.html"]:
            response, _ = server.get(path)
            self.assertEqual(response.getheader("Last-Modified"), WINDOW_MODIFIED)
            self.assertEqual(
                server.get(path, {"If-Modified-Since": WINDOW_MODIFIED})[0].status, 304)
        self.assertEqual(server.stop(), 0)

    def test_several_threads_answer_every_request(self):
        server = Server("--threads", "4")
        paths = ["/feeds.json", "/", "/api/v1/dk/2026.json"]
        failures = []

        def client(offset):
            connection = server.connect()
            for i in range(150):
                path = paths[(offset + i) % len(paths)]
                connection.request("GET", path)
                response = connection.getresponse()
                if response.status != 200 or response.read() != expected[path]:
                    failures.append(path)
            connection.close()

        expected = {path: server.get(path)[1] for path in paths}
        threads = [threading.Thread(target=client, args=(i,)) for i in range(16)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        self.assertEqual(failures, [])
        self.assertEqual(server.stop(), 0)
        self.assertGreaterEqual(sum('" 200 ' in line for line in server.lines), 16 * 150)

    def test_sigint_stops_an_idle_server(self):
        server = Server()
        server.process.send_signal(signal.SIGINT)
        self.assertEqual(server.stop(signalled=True), 0)

    def test_connections_over_the_cap_are_closed(self):
        server = Server("--max-connections", "2", "--read-timeout", "5")
        try:
            kept = [socket.create_connection(("127.0.0.1", server.port), timeout=5)
                    for _ in range(2)]
            time.sleep(0.2)
            with socket.create_connection(("127.0.0.1", server.port), timeout=5) as third:
                self.assertEqual(third.recv(10), b"")
            kept[0].close()
            time.sleep(0.2)
            self.assertEqual(server.get("/feeds.json")[0].status, 200)
            kept[1].close()
        finally:
            self.assertEqual(server.stop(), 0)

    def test_bad_options_fail_with_one_line(self):
        busy = socket.socket()
        busy.bind(("127.0.0.1", 0))
        busy.listen()
        cases = [
            (["--listen", "localhost"], "invalid --listen"),
            (["--listen", "127.0.0.1:70000"], "invalid --listen"),
            (["--listen", "not-an-address:80"], "cannot listen on not-an-address:80"),
            (["--listen", "127.0.0.1:%d" % busy.getsockname()[1]], "cannot listen on"),
            (["--years", "2027-2026"], "invalid --years"),
            (["--years", "2026"], "invalid --years"),
            (["--threads", "0"], "--threads"),
            (["--unknown"], "--unknown"),
        ]
        for arguments, message in cases:
            with self.subTest(arguments=arguments):
                result = subprocess.run([PROGRAM, "serve", *arguments], capture_output=True,
                                        text=True, timeout=20)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, "")
                self.assertEqual(result.stderr.count("\n"), 1, result.stderr)
                self.assertIn(message, result.stderr)
        busy.close()
        help_text = subprocess.run([PROGRAM, "serve", "--help"], capture_output=True, text=True)
        self.assertEqual(help_text.returncode, 0)
        for option in ["--listen", "--base-url", "--years", "--threads", "--read-timeout"]:
            self.assertIn(option, help_text.stdout)


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv[1])
    with open(sys.argv[2]) as header:
        year, month, day = map(int, re.search(
            r"kDataRevision = \{(\d+), (\d+), (\d+)\}", header.read()).groups())
    revision = calendar.timegm((year, month, day, 0, 0, 0))
    REVISION = http_date(revision)
    WINDOW_MODIFIED = http_date(
        max(revision, calendar.timegm((time.localtime().tm_year, 1, 1, 0, 0, 0))))
    unittest.main(argv=sys.argv[:1], verbosity=2)
