#!/usr/bin/env python3
"""holidaycal feeds run as a process, and its tree read by real clients (Python's icalendar,
calcurse, headless Chromium): python3 test_feeds.py PATH-TO-HOLIDAYCAL."""
import datetime
import hashlib
import html.parser
import json
import os
import pwd
import shutil
import subprocess
import sys
import tempfile
import unittest
import urllib.parse
import urllib.request

import icalendar

PROGRAM = None
BASE = "https://example.org/holidays"
YEARS = "2026-2037"


def run(*args, **options):
    result = subprocess.run([PROGRAM, *args], capture_output=True, timeout=120, **options)
    return result.returncode, result.stdout.decode("utf-8"), result.stderr.decode("utf-8")


def snapshot(folder):
    """Every file and link under the folder: its bytes (a link's target) and modification time."""
    files = {}
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            relative = os.path.relpath(path, folder)
            if os.path.islink(path):
                files[relative] = ("link", os.readlink(path))
            else:
                with open(path, "rb") as f:
                    files[relative] = (f.read(), os.stat(path).st_mtime_ns)
    return files


def age(folder):
    """Every file's modification time set far back, so that a rewrite shows whatever the clock."""
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            if not os.path.islink(path):
                os.utime(path, ns=(1_000_000_000_000_000_000, 1_000_000_000_000_000_000))


class FeedsCommand(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="feeds-test-")
        self.tree = os.path.join(self.folder, "tree")

    def tearDown(self):
        shutil.rmtree(self.folder)

    def feeds(self, *args, **options):
        return run("feeds", "--out", self.tree, *args, **options)

    def test_a_second_run_touches_no_file_and_a_changed_file_alone_is_replaced(self):
        status, out, err = self.feeds("--years", "2026-2027")
        self.assertEqual((status, err), (0, ""))
        count = len(snapshot(self.tree))
        self.assertEqual(out, f"wrote {count} files, left 0 unchanged, removed 0\n")
        age(self.tree)
        before = snapshot(self.tree)
        inode = os.stat(os.path.join(self.tree, "de/by/all.en.ics")).st_ino
        status, out, err = self.feeds("--years", "2026-2027")
        self.assertEqual((status, out, err), (0, f"wrote 0 files, left {count} unchanged, removed 0\n", ""))
        self.assertEqual(snapshot(self.tree), before)
        self.assertEqual(os.stat(os.path.join(self.tree, "de/by/all.en.ics")).st_ino, inode)

        changed = os.path.join(self.tree, "de/by/all.en.ics")
        with open(changed, "ab") as f:
            f.write(b"X")
        shortened = os.path.join(self.tree, "fr/public.fr.ics")
        with open(shortened, "r+b") as f:
            f.truncate(10)
        os.remove(os.path.join(self.tree, "feeds.json"))
        status, out, err = self.feeds("--years", "2026-2027")
        self.assertEqual((status, out, err), (0, f"wrote 3 files, left {count - 3} unchanged, removed 0\n", ""))
        after = snapshot(self.tree)
        for path, (body, mtime) in before.items():
            self.assertEqual(after[path][0], body, path)
            if path in ("de/by/all.en.ics", "fr/public.fr.ics", "feeds.json"):
                self.assertNotEqual(after[path][1], mtime, path)
            else:
                self.assertEqual(after[path][1], mtime, path)
        # Other years change every feed's bytes, at the same paths.
        status, out, _ = self.feeds("--years", "2030-2031")
        self.assertEqual((status, out), (0, f"wrote {count} files, left 0 unchanged, removed 0\n"))
        self.assertEqual(snapshot(self.tree).keys(), before.keys())

    def test_prune_removes_vanished_feeds_alone(self):
        self.assertEqual(self.feeds("--years", "2026")[0], 2)  # FROM-TO only
        self.assertEqual(self.feeds("--years", "2026-2026")[0], 0)
        written = set(snapshot(self.tree))
        stale = ["de/zz/public.de.ics", "xx/all.en.ics", "de/off.xx.ics", "us/zz-1/off.en.ics"]
        kept = ["de/notes.txt", "README.md", "de/by/public.de.ics.orig", "de/old/index.html",
                "de/by/extra/public.de.ics"]
        for path in stale + kept:
            os.makedirs(os.path.dirname(os.path.join(self.tree, path)), exist_ok=True)
            with open(os.path.join(self.tree, path), "w") as f:
                f.write("x")
        status, out, _ = self.feeds("--years", "2026-2026")
        self.assertEqual((status, out), (0, f"wrote 0 files, left {len(written)} unchanged, removed 0\n"))
        self.assertEqual(set(snapshot(self.tree)), written | set(stale) | set(kept))
        status, out, err = self.feeds("--years", "2026-2026", "--prune")
        self.assertEqual((status, out, err),
                         (0, f"wrote 0 files, left {len(written)} unchanged, removed {len(stale)}\n", ""))
        self.assertEqual(set(snapshot(self.tree)), written | set(kept))
        # The folders the prune emptied go, the others stay.
        self.assertFalse(os.path.exists(os.path.join(self.tree, "xx")))
        self.assertFalse(os.path.exists(os.path.join(self.tree, "de/zz")))
        self.assertTrue(os.path.isdir(os.path.join(self.tree, "de/old")))

    def test_prune_ends_however_the_folder_is_written(self):
        self.assertEqual(self.feeds("--years", "2026-2026")[0], 0)
        written = set(snapshot(self.tree))
        for out in ("tree/", "./tree", "tree//", os.path.join(self.folder, "tree") + "/"):
            with self.subTest(out=out):
                stale = os.path.join(self.tree, "xx", "zz", "public.en.ics")
                os.makedirs(os.path.dirname(stale))
                with open(stale, "w") as f:
                    f.write("x")
                status, text, err = run("feeds", "--out", out, "--years", "2026-2026", "--prune",
                                        cwd=self.folder)
                self.assertEqual((status, text, err),
                                 (0, f"wrote 0 files, left {len(written)} unchanged, removed 1\n", ""))
                self.assertEqual(set(snapshot(self.tree)), written)
                self.assertFalse(os.path.exists(os.path.join(self.tree, "xx")))
                self.assertTrue(os.path.isdir(self.folder))

    def test_a_failing_run_leaves_the_previous_tree(self):
        root = os.geteuid() == 0
        nobody = pwd.getpwnam("nobody")

        def as_nobody():
            os.setgid(nobody.pw_gid)
            os.setuid(nobody.pw_uid)

        def unwritable_folder(tree):
            # A folder late in path order: the files before it would be written first.
            folder = os.path.join(tree, "us/wy")
            if root:
                os.chown(folder, 0, 0)
            os.chmod(folder, 0o755 if root else 0o555)

        def dangling_link(tree):
            target = os.path.join(tree, "us/wy/public.en.ics")
            os.remove(target)
            os.symlink(os.path.join(self.folder, "missing", "public.en.ics"), target)

        def folder_for_a_file(tree):
            target = os.path.join(tree, "us/wy/off.en.ics")
            os.remove(target)
            os.mkdir(target)

        for name, obstacle, message in [
                ("unwritable folder", unwritable_folder, "Permission denied"),
                ("dangling link", dangling_link, "its folder is missing"),
                ("folder in place of a file", folder_for_a_file, "Is a directory")]:
            with self.subTest(name):
                shutil.rmtree(self.tree, ignore_errors=True)
                os.makedirs(self.tree)
                options = {}
                if root:
                    os.chmod(self.folder, 0o755)
                    os.chown(self.tree, nobody.pw_uid, nobody.pw_gid)
                    options = {"preexec_fn": as_nobody}
                self.assertEqual(self.feeds("--years", "2026-2027", **options)[0], 0)
                obstacle(self.tree)
                age(self.tree)
                before = snapshot(self.tree)
                status, out, err = self.feeds("--years", "2026-2028", "--prune", **options)
                self.assertEqual((status, out), (2, ""))
                self.assertRegex(err, r"^holidaycal: cannot write [^\n]*\n$")
                self.assertIn(message, err)
                self.assertEqual(snapshot(self.tree), before)
                os.chmod(os.path.join(self.tree, "us/wy"), 0o755)

    def test_refuses_bad_arguments_and_writes_nothing(self):
        cases = [
            ((), "--out is required"),
            (("--out", "TREE", "--years", "2027-2026"), 'invalid years "2027-2026"'),
            (("--out", "TREE", "--years", "0-10"), 'invalid years "0-10"'),
            (("--out", "TREE", "--base-url", "example.org"), "must start with https:// or http://"),
            (("--out", "TREE", "--base-url", "https://example.org/a b"), "blank"),
            (("--out", "TREE", "--base-url", 'https://x/"><script>'), "percent-encode"),
            (("--out", "TREE", "--base-url", "https://x/?q"), "query"),
            (("--out", "TREE", "--prnue"), "--prnue"),
            (("--out", "TREE", "2026"), "2026"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                args = [self.tree if a == "TREE" else a for a in args]
                status, out, err = run("feeds", *args)
                self.assertEqual((status, out), (2, ""))
                self.assertTrue(err.startswith("holidaycal: ") and err.count("\n") == 1, err)
                self.assertIn(message, err)
                self.assertFalse(os.path.exists(self.tree))

    def test_covers_the_previous_year_and_the_next_ten_by_default(self):
        year = datetime.date.today().year
        self.assertEqual(self.feeds()[0], 0)
        with open(os.path.join(self.tree, "feeds.json")) as f:
            index = json.load(f)
        self.assertEqual(index["years"], [year - 1, year + 10])
        self.assertTrue(all(e["years"] == [year - 1, year + 10] for e in index["feeds"]))

    def test_a_file_where_the_tree_belongs_is_refused(self):
        with open(self.tree, "w") as f:
            f.write("mine")
        status, out, err = self.feeds("--years", "2026-2026")
        self.assertEqual((status, out), (2, ""))
        self.assertIn("holidaycal: cannot", err)
        with open(self.tree) as f:
            self.assertEqual(f.read(), "mine")

    def test_says_what_it_does_and_is_named_in_the_main_help(self):
        status, out, _ = run("feeds", "--help")
        self.assertEqual(status, 0)
        for option in ("--out", "--years", "--base-url", "--prune"):
            self.assertIn(option, out)
        status, out, _ = run("--help")
        self.assertEqual(status, 0)
        self.assertIn("holidaycal feeds --out", out)
        # The other modes still take "feeds" nowhere but first.
        self.assertEqual(run("2026", "feeds")[0], 2)


class RealClients(unittest.TestCase):
    """One tree with a base address and one without, read as clients read them."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="feeds-clients-")
        cls.tree = os.path.join(cls.folder, "tree")
        cls.relative = os.path.join(cls.folder, "relative")
        for tree, base in ((cls.tree, ["--base-url", BASE + "/"]), (cls.relative, [])):
            status, _, err = run("feeds", "--out", tree, "--years", YEARS, *base)
            assert status == 0, err
        with open(os.path.join(cls.tree, "feeds.json")) as f:
            cls.index = json.load(f)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def test_every_feed_parses_with_python_icalendar_and_matches_its_entry(self):
        feeds = [e["path"] for e in self.index["feeds"]]
        on_disk = sorted(os.path.relpath(os.path.join(r, n), self.tree)
                         for r, _, names in os.walk(self.tree) for n in names if n.endswith(".ics"))
        self.assertEqual(sorted(feeds), on_disk)
        self.assertEqual(self.index["years"], [2026, 2037])
        for entry in self.index["feeds"]:
            with self.subTest(entry["path"]):
                with open(os.path.join(self.tree, entry["path"]), "rb") as f:
                    body = f.read()
                self.assertEqual(hashlib.sha256(body).hexdigest(), entry["sha256"])
                calendar = icalendar.Calendar.from_ical(body)
                for component in calendar.walk():
                    self.assertEqual(component.errors, [], component.name)
                events = calendar.walk("VEVENT")
                self.assertEqual(len(events), entry["events"])
                self.assertEqual(str(calendar["SOURCE"]), f"{BASE}/{entry['path']}")
                self.assertEqual(str(calendar["METHOD"]), "PUBLISH")
                self.assertEqual(calendar["REFRESH-INTERVAL"].to_ical(), b"P1D")
                self.assertEqual(str(calendar["X-PUBLISHED-TTL"]), "P1D")
                self.assertEqual(str(calendar["NAME"]), str(calendar["X-WR-CALNAME"]))
                self.assertEqual(str(calendar["DESCRIPTION"]), str(calendar["X-WR-CALDESC"]))
                self.assertIn(f"{YEARS}", str(calendar["DESCRIPTION"]))
                years = {e.decoded("DTSTART").year for e in events}
                self.assertTrue(years <= set(range(2026, 2038)), years)
                region = entry["region"]
                if region is not None:
                    self.assertIn(f"({region})", str(calendar["DESCRIPTION"]))

    def test_calcurse_imports_every_event_of_a_feed(self):
        for path in ("de/by-kath/all.de.ics", "se/all.sv.ics"):
            with self.subTest(path):
                entry = next(e for e in self.index["feeds"] if e["path"] == path)
                home = tempfile.mkdtemp(dir=self.folder)
                result = subprocess.run(
                    ["calcurse", "-D", home, "-i", os.path.join(self.tree, path)],
                    capture_output=True, timeout=60, env={"HOME": home, "PATH": os.environ["PATH"]})
                report = result.stdout.decode("utf-8")
                self.assertEqual(result.returncode, 0, report + result.stderr.decode())
                # Whole days are calcurse's events, a half day from its time on an appointment.
                imported = report.split("\n")[1].split(" / ")
                counts = {part.split(" ")[1]: int(part.split(" ")[0]) for part in imported}
                self.assertEqual(counts["apps"] + counts["events"], entry["events"], report)
                self.assertEqual(counts["skipped"], 0, report)
                with open(os.path.join(home, "apts"), encoding="utf-8") as f:
                    self.assertEqual(len(f.read().splitlines()), entry["events"])

    def dom(self, page):
        profile = tempfile.mkdtemp(dir=self.folder)
        result = subprocess.run(
            ["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
             f"--user-data-dir={profile}", "--dump-dom", "file://" + page],
            capture_output=True, timeout=120, env={"HOME": profile, "PATH": os.environ["PATH"]})
        self.assertEqual(result.returncode, 0, result.stderr.decode(errors="replace")[-2000:])
        return result.stdout.decode("utf-8")

    def links(self, dom):
        class Links(html.parser.HTMLParser):
            def __init__(self):
                super().__init__()
                self.links = []

            def handle_starttag(self, tag, attrs):
                attributes = dict(attrs)
                if tag == "a" and attributes.get("class") in ("feed", "webcal"):
                    self.links.append((attributes["class"], attributes["href"]))
        parser = Links()
        parser.feed(dom)
        return parser.links

    def test_chromium_shows_the_page_and_every_feed_link_is_a_file_of_the_tree(self):
        feeds = {e["path"] for e in self.index["feeds"]}
        dom = self.dom(os.path.join(self.tree, "index.html"))
        self.assertIn("Thunderbird", dom)
        links = self.links(dom)
        for kind, prefix in (("feed", BASE + "/"), ("webcal", "webcal://example.org/holidays/")):
            paths = [href[len(prefix):] for k, href in links if k == kind]
            self.assertTrue(all(href.startswith(prefix) for k, href in links if k == kind))
            self.assertEqual(sorted(paths), sorted(feeds), kind)
            for path in paths:
                self.assertTrue(os.path.isfile(os.path.join(self.tree, path)), path)
        # Without a base the links are relative, and open as files from the page itself.
        page = "file://" + os.path.join(self.relative, "index.html")
        links = self.links(self.dom(os.path.join(self.relative, "index.html")))
        self.assertEqual([k for k, _ in links if k == "webcal"], [])
        opened = set()
        for _, href in links:
            url = urllib.parse.urljoin(page, href)
            with urllib.request.urlopen(url) as f:
                self.assertTrue(f.read(15).startswith(b"BEGIN:VCALENDAR"), url)
            opened.add(os.path.relpath(urllib.parse.urlparse(url).path, self.relative))
        self.assertEqual(opened, feeds)


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main()
