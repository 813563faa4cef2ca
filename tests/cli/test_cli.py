#!/usr/bin/env python3
"""The holidaycal program run as a process: python3 test_cli.py PATH-TO-HOLIDAYCAL."""
import datetime
import json
import os
import subprocess
import sys
import tempfile
import unittest

import icalendar

PROGRAM = None


def run(*args, env=None, lang="en_US.UTF-8"):
    environment = {k: v for k, v in os.environ.items() if k not in ("LC_ALL", "LC_TIME", "LANG")}
    if lang is not None:
        environment["LANG"] = lang
    environment.update(env or {})
    result = subprocess.run([PROGRAM, *args], capture_output=True, env=environment, timeout=120)
    return result.returncode, result.stdout.decode("utf-8"), result.stderr.decode("utf-8")


class Listing(unittest.TestCase):
    def test_lists_a_year_as_the_window_does(self):
        status, out, err = run("2012", "-c", "DE")
        self.assertEqual((status, err), (0, ""))
        lines = out.splitlines()
        self.assertEqual(len(lines), 13)
        self.assertEqual(lines[0], "Friday, April 6, 2012 Karfreitag")
        self.assertEqual(lines[-1], "Wednesday, December 26, 2012 Weihnachtsfeiertag")

    def test_defaults_to_this_year_and_the_locales_country(self):
        year = datetime.date.today().year
        cases = [
            ({"LANG": "da_DK.UTF-8"}, "Nytårsdag"),
            ({"LANG": "C", "LC_TIME": "nb_NO.UTF-8"}, "1. Nyttårsdag "),
            ({"LANG": "de_DE.UTF-8", "LC_ALL": "kl_GL.UTF-8"}, "Inuiattut ullorsiorneq"),
        ]
        for env, name in cases:
            with self.subTest(env=env):
                status, out, err = run("--format", "csv", env=env, lang=None)
                self.assertEqual((status, err), (0, ""))
                rows = out.splitlines()[1:]
                self.assertTrue(all(r.startswith(f"{year:04}-") for r in rows), rows)
                self.assertIn(name, out)

    def test_takes_codes_and_names_in_any_case(self):
        for country in ("us", "US", "usa", "USA"):
            with self.subTest(country=country):
                status, out, _ = run("2012", "-c", country, "--format", "csv")
                self.assertEqual(status, 0)
                self.assertIn("2012-07-04,US,United States of America's Independence Day", out)

    def test_switches_names_edition_and_sundays(self):
        _, native, _ = run("2024", "-c", "dk")
        _, english, _ = run("2024", "-c", "dk", "--english")
        _, law, _ = run("2024", "-c", "dk", "--law")
        _, sundays, _ = run("2024", "-c", "dk", "--law", "--sundays")
        self.assertIn("Store bededag", native)
        self.assertIn("Prayer day (Local danish holiday)", english)
        self.assertNotIn("Store bededag", law)
        self.assertEqual(law.splitlines()[0], "Monday, January 1, 2024 Nytårsdag")
        self.assertEqual(len(sundays.splitlines()), len(law.splitlines()) + 52)
        self.assertEqual(sundays.splitlines()[0], "Sunday, January 7, 2024 Søndag")

    def test_lists_a_range_year_after_year(self):
        status, out, _ = run("1999-2001", "-c", "fr", "--format", "json")
        self.assertEqual(status, 0)
        records = json.loads(out)
        self.assertEqual(len(records), 39)
        self.assertEqual([r["date"][:4] for r in records], ["1999"] * 13 + ["2000"] * 13 + ["2001"] * 13)
        self.assertEqual(records[0], {"date": "1999-01-01", "country": "FR", "native": "Nouvel an",
                                      "english": "New Year's Day"})

    def test_writes_icalendar_that_calendar_programs_read(self):
        status, out, _ = run("2011-2013", "-c", "no", "--format", "ics")
        self.assertEqual(status, 0)
        calendar = icalendar.Calendar.from_ical(out.encode("utf-8"))
        events = list(calendar.walk("VEVENT"))
        _, csv, _ = run("2011-2013", "-c", "no", "--format", "csv")
        rows = [line.split(",") for line in csv.splitlines()[1:]]
        self.assertEqual(len(events), len(rows))
        for event, row in zip(events, rows):
            day = datetime.date.fromisoformat(row[0])
            self.assertEqual(event["DTSTART"].dt, day)
            self.assertEqual(event["DTEND"].dt, day + datetime.timedelta(days=1))
            self.assertEqual(str(event["SUMMARY"]), row[2])  # "1. Påskedag " keeps its space
        self.assertEqual(len({str(e["UID"]) for e in events}), len(events))
        # Exported again, alone, a holiday keeps its UID, so a re-import updates it.
        _, again, _ = run("2012", "-c", "no", "--format", "ics")
        uids = {str(e["UID"]) for e in icalendar.Calendar.from_ical(again.encode()).walk("VEVENT")}
        self.assertTrue(uids <= {str(e["UID"]) for e in events})
        self.assertEqual(run("2012", "-c", "no", "--format", "ics")[1], again)

    def test_writes_the_file_whole(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "us.ics")
            status, out, err = run("1-9999", "-c", "us", "--law", "--format", "ics", "-o", path)
            self.assertEqual((status, out, err), (0, "", ""))
            self.assertEqual(os.listdir(folder), ["us.ics"])
            with open(path, "rb") as f:
                data = f.read()
            self.assertTrue(data.endswith(b"END:VCALENDAR\r\n"))
            self.assertIn(b"DTSTART;VALUE=DATE:99991231\r\nDURATION:P1D\r\n"
                          b"SUMMARY:New Year's Day (observed)", data)


class Queries(unittest.TestCase):
    def test_on_tells_by_exit_status(self):
        cases = [
            (("--on", "2026-12-25", "-c", "NO"), 0, "1. Juledag \n"),
            (("--on", "2026-12-25", "-c", "NO", "--english"), 0, "Christmas Day\n"),
            (("--on", "2026-12-24", "-c", "NO"), 1, ""),
            (("--on", "2021-12-31", "-c", "US", "--law"), 0, "New Year's Day (observed)\n"),
            (("--on", "2021-12-31", "-c", "US"), 1, ""),
        ]
        for args, status, out in cases:
            with self.subTest(args=args):
                self.assertEqual(run(*args), (status, out, ""))

    def test_next_crosses_the_year_end(self):
        cases = [
            (("--next", "-c", "DK", "--from", "2026-12-27"), "Friday, January 1, 2027 Nytårsdag\n"),
            (("--next", "-c", "SE", "--from", "2026-12-26", "--law"),
             "Saturday, December 26, 2026 Annandag jul\n"),
            (("--next", "-c", "US", "--law", "--from", "1869-03-01", "--format", "csv"),
             "date,country,native,english\r\n1870-07-04,US,Independence Day,Independence Day\r\n"),
        ]
        for args, out in cases:
            with self.subTest(args=args):
                self.assertEqual(run(*args), (0, out, ""))
        status, out, _ = run("--next", "-c", "de")
        self.assertEqual(status, 0)
        self.assertEqual(len(out.splitlines()), 1)


class BadInput(unittest.TestCase):
    def test_fails_with_one_line_and_status_2(self):
        cases = [
            (("--bogus",), "The following argument was not expected: --bogus"),
            (("0", "-c", "dk"), "Invalid argument to date encode"),
            (("10000", "-c", "dk"), "Invalid argument to date encode"),
            (("2030-2020", "-c", "dk"), 'invalid year range "2030-2020"'),
            (("1-10000", "-c", "dk"), 'invalid year range "1-10000"'),
            (("x", "-c", "dk"), 'invalid year "x"'),
            (("2012", "-c", "xx"), 'unknown country "xx": choose one of DE DK NO SE US GL FR'),
            (("--on", "2026-02-30", "-c", "dk"), 'invalid date "2026-02-30"'),
            (("--on", "26-12-25", "-c", "dk"), 'invalid date "26-12-25"'),
            (("--next", "--from", "tomorrow", "-c", "dk"), 'invalid date "tomorrow"'),
            (("--format", "xml", "-c", "dk"), "--format: xml not in {text,csv,json,ics}"),
            (("--from", "2026-01-01", "-c", "dk"), "--from requires --next"),
            (("2012", "--on", "2012-01-01", "-c", "dk"), "does not go with --on or --next"),
            (("2012", "-c", "d\nk"), 'unknown country "d\\nk"'),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                status, out, err = run(*args)
                self.assertEqual((status, out), (2, ""))
                self.assertEqual(len(err.splitlines()), 1, err)
                self.assertTrue(err.startswith("holidaycal: ") and message in err, err)

    def test_names_the_codes_when_the_locale_has_no_country(self):
        for lang in ("C", "en_GB.UTF-8", None):
            with self.subTest(lang=lang):
                status, out, err = run("2012", lang=lang)
                self.assertEqual((status, out), (2, ""))
                self.assertIn("choose one with -c: DE DK NO SE US GL FR", err)

    def test_leaves_no_file_behind(self):
        with tempfile.TemporaryDirectory() as folder:
            existing = os.path.join(folder, "old.csv")
            with open(existing, "w") as f:
                f.write("kept")
            cases = [
                ("0", "-c", "dk", "-o", existing),
                ("2012", "-c", "dk", "-o", os.path.join(folder, "no", "such.csv")),
                ("2012", "-c", "dk", "-o", folder),
            ]
            for args in cases:
                with self.subTest(args=args):
                    status, out, err = run(*args)
                    self.assertEqual((status, out), (2, ""))
                    self.assertEqual(len(err.splitlines()), 1)
                    self.assertEqual(os.listdir(folder), ["old.csv"])
            with open(existing) as f:
                self.assertEqual(f.read(), "kept")

    def test_ends_quietly_at_a_closed_pipe(self):
        result = subprocess.run(["bash", "-o", "pipefail", "-c", f'"{PROGRAM}" 1-9999 -c us | head -1'],
                                capture_output=True, env={**os.environ, "LANG": "en_US.UTF-8"}, timeout=120)
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stdout.decode(), "Monday, January 1, 1 New Year's Day\n")
        self.assertEqual(result.stderr, b"")


class Help(unittest.TestCase):
    def test_helps_with_examples_and_a_version(self):
        status, out, _ = run("--help")
        self.assertEqual(status, 0)
        for text in ("--format", "--on", "--next", "Examples:", "holidaycal --on 2026-12-25"):
            self.assertIn(text, out)
        self.assertEqual(run("--version"), (0, "holidaycal 1.0\n", ""))
        manual = os.path.join(os.path.dirname(PROGRAM), "holidaycal.1")
        with open(manual) as f:
            page = f.read()
        self.assertIn(".TH HOLIDAYCAL", page)
        self.assertIn("\\-\\-next", page)


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
