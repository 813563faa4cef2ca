#!/usr/bin/env python3
"""The holidaycal program run as a process: python3 test_cli.py PATH-TO-HOLIDAYCAL."""
import csv as csvlib
import datetime
import glob
import io
import json
import os
import pwd
import signal
import socket
import stat
import subprocess
import sys
import tempfile
import threading
import time
import unittest

import icalendar

PROGRAM = None
VERSION = None


def environment_for(env=None, lang="en_US.UTF-8"):
    environment = {k: v for k, v in os.environ.items() if k not in ("LC_ALL", "LC_TIME", "LANG")}
    if lang is not None:
        environment["LANG"] = lang
    environment.update(env or {})
    return environment


def run(*args, env=None, lang="en_US.UTF-8", **options):
    result = subprocess.run([PROGRAM, *args], capture_output=True, env=environment_for(env, lang),
                            timeout=120, **options)
    return result.returncode, result.stdout.decode("utf-8"), result.stderr.decode("utf-8")


class Listing(unittest.TestCase):
    def test_lists_a_year_as_the_window_does(self):
        status, out, err = run("2012", "-c", "DE", "--fixed")
        self.assertEqual((status, err), (0, ""))
        lines = out.splitlines()
        self.assertEqual(len(lines), 13)
        self.assertEqual(lines[0], "Friday, April 6, 2012 Karfreitag")
        self.assertEqual(lines[-1], "Wednesday, December 26, 2012 Weihnachtsfeiertag")

    def test_falls_back_to_us_english_dates_for_a_locale_icu_has_no_data_for(self):
        status, out, err = run("2026", "-c", "dk", env={"LC_ALL": "xx_YY"})
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(out.splitlines()[0], "Thursday, January 1, 2026 Nytårsdag")

    def test_defaults_to_this_year_and_the_locales_country(self):
        year = datetime.date.today().year
        cases = [
            ({"LANG": "da_DK.UTF-8"}, "Nytårsdag"),
            ({"LANG": "C", "LC_TIME": "nb_NO.UTF-8"}, "1. Nyttårsdag "),
            ({"LANG": "de_DE.UTF-8", "LC_ALL": "kl_GL.UTF-8"}, "Inuiattut ullorsiorneq"),
        ]
        for env, name in cases:
            with self.subTest(env=env):
                status, out, err = run("--format", "csv", "--fixed", env=env, lang=None)
                self.assertEqual((status, err), (0, ""))
                rows = out.splitlines()[1:]
                self.assertTrue(all(r.startswith(f"{year:04}-") for r in rows), rows)
                self.assertIn(name, out)

    def test_takes_codes_and_names_in_any_case(self):
        for country in ("us", "US", "usa", "USA"):
            with self.subTest(country=country):
                status, out, _ = run("2012", "-c", country, "--format", "csv", "--fixed")
                self.assertEqual(status, 0)
                self.assertIn("2012-07-04,US,,United States of America's Independence Day", out)

    def test_switches_names_edition_and_sundays(self):
        _, native, _ = run("2024", "-c", "dk", "--fixed")
        _, english, _ = run("2024", "-c", "dk", "--fixed", "--english")
        _, law, _ = run("2024", "-c", "dk")
        _, sundays, _ = run("2024", "-c", "dk", "--law", "--sundays")
        self.assertIn("Store bededag", native)
        self.assertIn("Prayer day (Local danish holiday)", english)
        self.assertNotIn("Store bededag", law)  # today's law is the default
        self.assertEqual(run("2024", "-c", "dk", "--law")[1], law)
        self.assertEqual(law.splitlines()[0], "Monday, January 1, 2024 Nytårsdag")
        self.assertEqual(len(sundays.splitlines()), len(law.splitlines()) + 52)
        self.assertEqual(sundays.splitlines()[0], "Sunday, January 7, 2024 Søndag")

    def test_lists_a_range_year_after_year(self):
        status, out, _ = run("1999-2001", "-c", "fr", "--format", "json", "--fixed")
        self.assertEqual(status, 0)
        records = json.loads(out)
        self.assertEqual(len(records), 39)
        self.assertEqual([r["date"][:4] for r in records], ["1999"] * 13 + ["2000"] * 13 + ["2001"] * 13)
        self.assertEqual(records[0], {"date": "1999-01-01", "country": "FR", "region": None,
                                      "native": "Nouvel an", "english": "New Year's Day",
                                      "kind": "public", "time": None, "where": None,
                                      "key": "new-years-day"})

    def test_writes_icalendar_that_calendar_programs_read(self):
        status, out, _ = run("2011-2013", "-c", "no", "--format", "ics", "--fixed")
        self.assertEqual(status, 0)
        calendar = icalendar.Calendar.from_ical(out.encode("utf-8"))
        events = list(calendar.walk("VEVENT"))
        _, csv, _ = run("2011-2013", "-c", "no", "--format", "csv", "--fixed")
        rows = [line.split(",") for line in csv.splitlines()[1:]]
        self.assertEqual(len(events), len(rows))
        for event, row in zip(events, rows):
            day = datetime.date.fromisoformat(row[0])
            self.assertEqual(event["DTSTART"].dt, day)
            self.assertEqual(event["DTEND"].dt, day + datetime.timedelta(days=1))
            self.assertEqual(str(event["SUMMARY"]), row[3])  # "1. Påskedag " keeps its space
            # The day, the country, the edition and the row's key; a public holiday blocks the day.
            self.assertEqual(str(event["UID"]), f"{day:%Y%m%d}-no-fixed-{row[8]}")
            self.assertEqual((str(event["TRANSP"]), str(event["STATUS"]), event["SEQUENCE"]),
                             ("OPAQUE", "CONFIRMED", 0))
        self.assertEqual(len({str(e["UID"]) for e in events}), len(events))
        # Exported again, alone, a holiday keeps its UID, so a re-import updates it.
        _, again, _ = run("2012", "-c", "no", "--format", "ics", "--fixed")
        uids = {str(e["UID"]) for e in icalendar.Calendar.from_ical(again.encode()).walk("VEVENT")}
        self.assertTrue(uids <= {str(e["UID"]) for e in events})
        self.assertEqual(run("2012", "-c", "no", "--format", "ics", "--fixed")[1], again)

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


    def test_writes_every_mode_to_the_file_that_o_names(self):
        # Each mode's answer goes to the file whole, with the mode's exit status, and nothing to
        # standard output; --on and --workday once printed theirs there and left no file.
        cases = [
            (("--on", "2026-12-25", "-c", "NO"), 0),
            (("--on", "2026-12-24", "-c", "NO"), 1),
            (("--workday", "2026-12-25", "-c", "DE"), 1),
            (("--workday", "2026-12-23", "-c", "DE"), 0),
            (("--on", "2026-12-25", "-c", "NO", "--format", "ics"), 0),
            (("--on", "2026-12-24", "-c", "NO", "--format", "csv"), 1),
            (("--workday", "2026-12-25", "-c", "DE", "--format", "json"), 1),
            (("--next", "--from", "2026-12-27", "-c", "SE", "--format", "json"), 0),
            (("--regions", "-c", "fr", "--format", "csv"), 0),
            (("--workdays", "2026-01-01", "2026-12-31", "-c", "de", "--format", "json"), 0),
            (("--add-workdays", "2026-05-13", "10", "-c", "us"), 0),
            (("--long-weekends", "2026", "-c", "de", "--format", "csv"), 0),
        ]
        for args, expected in cases:
            with self.subTest(args=args), tempfile.TemporaryDirectory() as folder:
                path = os.path.join(folder, "out")
                status, out, err = run(*args, "-o", path)
                self.assertEqual((status, out, err), (expected, "", ""))
                with open(path, encoding="utf-8", newline="") as f:
                    self.assertEqual(f.read(), run(*args)[1])


class Regions(unittest.TestCase):
    def test_adds_a_regions_own_days_in_every_code_form(self):
        _, whole, _ = run("2026", "-c", "de", "--format", "csv")
        for code in ("by", "BY", "de-by", "DE-BY"):
            with self.subTest(code=code):
                status, out, err = run("2026", "-c", "de", "-r", code, "--format", "csv")
                self.assertEqual((status, err), (0, ""))
                rows = list(csvlib.reader(io.StringIO(out, newline="")))
                self.assertEqual(rows[0], ["date", "country", "region", "native", "english", "kind", "time", "where",
                                           "key"])
                regional = [r for r in rows[1:] if r[2]]
                self.assertEqual([(r[0], r[2], r[3]) for r in regional],
                                 [("2026-01-06", "DE-BY", "Heilige Drei Könige"),
                                  ("2026-06-04", "DE-BY", "Fronleichnam"),
                                  ("2026-11-01", "DE-BY", "Allerheiligen")])
                self.assertEqual(len(rows) - 1, len(whole.splitlines()) - 1 + 3)
        self.assertEqual(run("2026", "-c", "fr", "-r", "67")[1], run("2026", "-c", "fr", "-r", "FR-6AE")[1])

    def test_writes_the_region_in_json_and_icalendar(self):
        status, out, _ = run("2026", "-c", "us", "-r", "tx", "--format", "json")
        self.assertEqual(status, 0)
        records = json.loads(out)
        self.assertEqual({r["region"] for r in records}, {None, "US-TX"})
        self.assertIn({"date": "2026-03-02", "country": "US", "region": "US-TX",
                       "native": "Texas Independence Day", "english": "Texas Independence Day",
                       "kind": "public", "time": None, "where": None,
                       "key": "texas-independence-day"}, records)
        _, texas, _ = run("2026", "-c", "us", "-r", "tx", "--format", "ics")
        _, national, _ = run("2026", "-c", "us", "--format", "ics")
        texas_events = list(icalendar.Calendar.from_ical(texas.encode()).walk("VEVENT"))
        national_events = list(icalendar.Calendar.from_ical(national.encode()).walk("VEVENT"))
        regional = [e for e in texas_events if str(e["UID"])[8:].startswith("-us-tx-")]
        self.assertEqual(len(regional), 8)
        for event in regional:
            self.assertIn("US-TX", [str(c) for c in event["CATEGORIES"].cats])
        # The national events are the same in both, UIDs included; the regional ones are new.
        self.assertEqual({str(e["UID"]) for e in national_events},
                         {str(e["UID"]) for e in texas_events} - {str(e["UID"]) for e in regional})
        calendar = icalendar.Calendar.from_ical(texas.encode())
        self.assertEqual(str(calendar["X-WR-CALNAME"]), "Holidays USA US-TX 2026")

    def test_lists_the_regions_in_each_format(self):
        status, out, err = run("--regions", "-c", "de")
        self.assertEqual((status, err), (0, ""))
        lines = out.splitlines()
        self.assertEqual(len(lines), 22)  # 16 states, 6 areas each under its state
        self.assertEqual(lines[1], "DE-BY         Bayern (Bavaria)")
        self.assertEqual(lines[2], "  DE-BY-A     Stadt Augsburg (City of Augsburg)")
        _, csv, _ = run("--regions", "-c", "us", "--format", "csv")
        rows = list(csvlib.reader(io.StringIO(csv, newline="")))
        self.assertEqual(rows[0], ["code", "native", "english", "parent"])
        self.assertEqual(len(rows), 58)
        self.assertIn(["US-PR", "Puerto Rico", "Puerto Rico", ""], rows)
        self.assertEqual(rows[rows.index(["US-MA", "Massachusetts", "Massachusetts", ""]) + 1],
                         ["US-MA-025", "Suffolk County", "Suffolk County", "US-MA"])
        _, out, _ = run("--regions", "-c", "fr", "--format", "json")
        regions = json.loads(out)
        self.assertEqual(regions[1], {"code": "FR-6AE", "native": "Collectivité européenne d'Alsace",
                                      "english": "European Collectivity of Alsace", "parent": None})
        # A country without regions says so, beside its empty list.
        self.assertEqual(run("--regions", "-c", "dk"), (0, "", "holidaycal: Denmark has no regions\n"))
        self.assertEqual(run("--regions", "-c", "se", "--format", "json"),
                         (0, "[]\n", "holidaycal: Sweden has no regions\n"))
        # With -r, the region it names, in any code form.
        self.assertEqual(run("--regions", "-c", "de", "-r", "by"), (0, "DE-BY  Bayern (Bavaria)\n", ""))
        self.assertEqual(run("--regions", "-c", "fr", "-r", "67", "--format", "csv"),
                         (0, "code,native,english,parent\r\nFR-6AE,Collectivité européenne d'Alsace,"
                             "European Collectivity of Alsace,\r\n", ""))
        self.assertEqual(run("--regions", "-c", "us", "-r", "ma-025"),
                         (0, "  US-MA-025  Suffolk County\n", ""))

    def test_refuses_bad_regions_and_writes_nothing(self):
        with tempfile.TemporaryDirectory() as folder:
            target = os.path.join(folder, "out.csv")
            cases = [
                (("2026", "-c", "de", "-r", "xx"),
                 'unknown region "xx" for Germany; holidaycal --regions -c DE lists them'),
                (("2026", "-c", "de", "-r", "FR-57"), 'unknown region "FR-57" for Germany;'),
                (("2026", "-c", "dk", "-r", "84"), 'unknown region "84" for Denmark, which has no regions\n'),
                (("2026", "-c", "de", "-r", "by", "--fixed"),
                 'region "by" needs the law edition: the fixed tables have no regions'),
                (("--on", "2026-01-06", "-c", "de", "-r", "zz"), 'unknown region "zz" for Germany'),
                # Invisible characters that turn a line around come out escaped.
                (("2026", "-c", "de", "-r", "b\u202ey\u200b"), 'unknown region "b\\xe2\\x80\\xaey\\xe2\\x80\\x8b"'),
                (("--regions", "-c", "de", "--format", "ics"), "--regions lists codes"),
                (("2026", "-c", "de", "--law", "--fixed"), "--law excludes --fixed"),
            ]
            for args, message in cases:
                with self.subTest(args=args):
                    status, out, err = run(*args, "-o", target)
                    self.assertEqual((status, out), (2, ""))
                    self.assertEqual(len(err.splitlines()), 1, err)
                    self.assertIn(message, err)
                    self.assertEqual(os.listdir(folder), [])


class LawOnlyCountries(unittest.TestCase):
    """Finland with Aaland, Iceland and the Faroe Islands, which have no designed table."""

    def test_a_locale_picks_its_country_and_icu_gives_its_long_dates(self):
        cases = [
            ("fi_FI.UTF-8", "torstai 1. tammikuuta 2026 Uudenvuodenpäivä"),
            ("sv_FI.UTF-8", "torsdag 1 januari 2026 Uudenvuodenpäivä"),
            ("is_IS.UTF-8", "fimmtudagur, 1. janúar 2026 Nýársdagur"),
            ("fo_FO.UTF-8", "hósdagur, 1. januar 2026 Nýggjársdagur"),
        ]
        for locale, first in cases:
            with self.subTest(locale=locale):
                status, out, err = run("2026", env={"LC_ALL": locale})
                self.assertEqual((status, err), (0, ""))
                self.assertEqual(out.splitlines()[0], first)

    def test_take_codes_and_english_names(self):
        for country, code in (("fi", "FI"), ("Finland", "FI"), ("IS", "IS"), ("iceland", "IS"),
                              ("fo", "FO"), ("FAROE ISLANDS", "FO")):
            with self.subTest(country=country):
                status, out, err = run("2026", "-c", country, "--format", "csv")
                self.assertEqual((status, err), (0, ""))
                self.assertTrue(all(row.split(",")[1] == code for row in out.splitlines()[1:]))

    def test_refuse_the_fixed_edition_in_one_line(self):
        for country, name in (("FI", "Finland"), ("is", "Iceland"), ("Faroe Islands", "Faroe Islands")):
            with self.subTest(country=country):
                self.assertEqual(run("2026", "-c", country, "--fixed"),
                                 (2, "", f'holidaycal: country "{name}" needs the law edition: '
                                         "the fixed tables do not have it\n"))
        # Also by a locale's country, and before the region's own failure.
        self.assertEqual(run("--fixed", "-r", "AX", env={"LC_ALL": "sv_FI.UTF-8"})[0::2],
                         (2, 'holidaycal: country "Finland" needs the law edition: '
                             "the fixed tables do not have it\n"))
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "office.toml")
            with open(path, "w") as f:
                f.write('version = 1\ncountry = "IS"\nedition = "fixed"\n')
            status, out, err = run("--calendar", path, "--workdays", "2026-01-01", "2026-01-31")
            self.assertEqual((status, out), (2, ""))
            self.assertEqual(err, f'holidaycal: {path}:3: country "Iceland" needs the law edition: '
                                  "the fixed tables do not have it\n")

    def test_aaland_in_every_code_form(self):
        _, expected, _ = run("2026", "-c", "fi", "-r", "FI-01", "--format", "csv")
        rows = list(csvlib.reader(io.StringIO(expected, newline="")))
        self.assertEqual([r for r in rows[1:] if r[2]],
                         [["2026-06-09", "FI", "FI-01", "Ålands självstyrelsedag", "Åland Autonomy Day",
                           "public", "", "", "aland-autonomy-day"]])
        for code in ("01", "ax", "AX", "FI-AX", "Landskapet Åland", "Åland Islands",
                     "Ahvenanmaan maakunta"):
            with self.subTest(code=code):
                self.assertEqual(run("2026", "-c", "fi", "-r", code, "--format", "csv"),
                                 (0, expected, ""))
        self.assertEqual(run("--regions", "-c", "fi"), (0, "FI-01  Landskapet Åland (Åland Islands)\n", ""))
        self.assertEqual(run("--regions", "-c", "fo"), (0, "", "holidaycal: Faroe Islands has no regions\n"))


class WorkingDays(unittest.TestCase):
    def test_counts_adds_and_tells_working_days(self):
        cases = [
            (("--workdays", "2026-01-01", "2026-12-31", "-c", "de", "-r", "by"), 0, "252\n"),
            (("--workdays", "2026-12-31", "2026-01-01", "-c", "de", "-r", "by"), 0, "-252\n"),
            (("--workdays", "2026-01-01", "2026-12-31", "-c", "us", "-r", "tx", "--weekend", "fri,sat"), 0, "249\n"),
            (("--workdays", "2026-01-01", "2026-12-31", "-c", "se", "--weekend", "none"), 0, "352\n"),
            (("--add-workdays", "2026-05-13", "1", "-c", "de", "-r", "by"), 0, "2026-05-15\n"),
            (("--add-workdays", "2026-05-15", "-1", "-c", "de", "-r", "by"), 0, "2026-05-13\n"),
            (("--add-workdays", "2026-05-16", "0", "-c", "de"), 0, "2026-05-18\n"),
            (("--workday", "2026-05-13", "-c", "de"), 0, ""),
            (("--workday", "2026-05-14", "-c", "de"), 1, "Christi Himmelfahrt\n"),
            (("--workday", "2026-05-14", "-c", "de", "--english"), 1, "Ascension Day\n"),
            (("--workday", "2026-05-16", "-c", "de"), 1, "weekend\n"),
            (("--workday", "2026-07-03", "-c", "us"), 1, "Independence Day (observed)\n"),
            (("--workday", "2026-05-16", "-c", "de", "--weekend", "sun"), 0, ""),
        ]
        for args, status, out in cases:
            with self.subTest(args=args):
                self.assertEqual(run(*args), (status, out, ""))

    def test_takes_weekdays_by_short_and_full_names_in_any_case(self):
        # As a work calendar file takes them.
        cases = [
            ("fri,sat", "249\n"),
            ("friday,saturday", "249\n"),
            ("Friday,SATURDAY", "249\n"),
            ("fri,saturday", "249\n"),
            ("sunday", "295\n"),
            ("Sun", "295\n"),
            ("saturday,sunday", "245\n"),
            ("NONE", "347\n"),
        ]
        for weekend, out in cases:
            with self.subTest(weekend=weekend):
                self.assertEqual(run("--workdays", "2026-01-01", "2026-12-31", "-c", "us", "-r", "tx",
                                     "--weekend", weekend), (0, out, ""))

    def test_tells_a_working_day_in_every_format(self):
        store = example("store-us.toml")
        cases = [
            (("--workday", "2026-05-14", "-c", "de", "--format", "csv"), 1,
             "date,working,name\r\n2026-05-14,false,Christi Himmelfahrt\r\n"),
            (("--workday", "2026-05-13", "-c", "de", "--format", "csv"), 0, "date,working,name\r\n2026-05-13,true,\r\n"),
            (("--workday", "2026-05-16", "-c", "de", "--format", "csv"), 1, "date,working,name\r\n2026-05-16,false,\r\n"),
            (("--workday", "2026-05-14", "-c", "de", "--english", "--format", "json"), 1,
             {"date": "2026-05-14", "working": False, "days_off": ["Ascension Day"]}),
            (("--workday", "2026-05-13", "-c", "de", "--format", "json"), 0,
             {"date": "2026-05-13", "working": True, "days_off": []}),
            (("--workday", "2026-05-16", "-c", "de", "--format", "json"), 1,
             {"date": "2026-05-16", "working": False, "days_off": []}),
            (("--calendar", store, "--workday", "2026-11-27", "--format", "json"), 1,
             {"date": "2026-11-27", "working": False, "days_off": ["Stocktaking after Thanksgiving"]}),
        ]
        for args, status, expected in cases:
            with self.subTest(args=args):
                code, out, err = run(*args)
                self.assertEqual((code, err), (status, ""))
                self.assertEqual(json.loads(out) if isinstance(expected, dict) else out, expected)
        self.assertEqual(run("--workday", "2026-12-26", "-c", "de", "--format", "ics"),
                         (2, "", "holidaycal: working days have no iCalendar form: use text, csv or json\n"))

    def test_lists_long_weekends_and_bridge_days(self):
        status, out, err = run("--long-weekends", "2026", "-c", "de", "-r", "by")
        self.assertEqual((status, err), (0, ""))
        self.assertIn("2026-04-03 to 2026-04-06: 4 days off\n", out)
        self.assertIn("bridge day 2026-05-15: 4 days off with it\n", out)
        _, csv, _ = run("--long-weekends", "2026", "-c", "de", "-r", "by", "--format", "csv")
        rows = list(csvlib.reader(io.StringIO(csv, newline="")))
        self.assertEqual(rows[0], ["kind", "first", "last", "days"])
        self.assertIn(["bridge", "2026-06-05", "2026-06-05", "4"], rows)
        _, text, _ = run("--long-weekends", "2026", "-c", "de", "-r", "by", "--format", "json")
        data = json.loads(text)
        self.assertEqual(data["runs"][0], {"first": "2026-04-03", "last": "2026-04-06", "days": 4})
        self.assertEqual([b["date"] for b in data["bridges"]],
                         ["2026-01-02", "2026-01-05", "2026-05-15", "2026-06-05"])
        # This year by default.
        year = datetime.date.today().year
        status, out, _ = run("--long-weekends", "-c", "de", "--format", "json")
        self.assertEqual((status, json.loads(out)["year"]), (0, year))

    def test_names_the_holidays_that_take_working_days(self):
        status, out, _ = run("--workdays", "2026-01-01", "2026-01-10", "-c", "de", "-r", "by", "--format", "json")
        self.assertEqual(status, 0)
        self.assertEqual(json.loads(out), {
            "from": "2026-01-01", "to": "2026-01-10", "working_days": 5,
            "holidays": [{"date": "2026-01-01", "region": None, "name": "Neujahr"},
                         {"date": "2026-01-06", "region": "DE-BY", "name": "Heilige Drei Könige"}]})

    def test_refuses_bad_input(self):
        cases = [
            (("--workdays", "2026-01-01", "-c", "de"), "--workdays"),
            (("--workdays", "2026-02-30", "2026-03-01", "-c", "de"), 'invalid date "2026-02-30"'),
            (("--add-workdays", "2026-01-01", "x", "-c", "de"), 'invalid number of working days "x"'),
            (("--add-workdays", "9999-12-31", "1", "-c", "dk"), "lies between 0001-01-01 and 9999-12-31"),
            (("--add-workdays", "0001-01-02", "-5", "-c", "dk"), "lies between 0001-01-01 and 9999-12-31"),
            (("--workday", "2026-01-01", "-c", "de", "--weekend", "sat,sundy"), 'invalid weekend "sat,sundy"'),
            (("--workday", "2026-01-01", "-c", "de", "--weekend", "sat sun"), 'invalid weekend "sat sun"'),
            (("--workday", "2026-01-01", "-c", "de", "--weekend", "mon,tue,wed,thu,fri,sat,sun"),
             "a weekend of all seven days leaves no working day"),
            (("--workdays", "2026-01-01", "2026-01-02", "-c", "de", "--weekend", ""), 'invalid weekend ""'),
            (("--long-weekends", "10000", "-c", "de"), "year must be 1 to 9999"),
            (("--workday", "2026-01-01", "-c", "de", "-r", "xx"), 'unknown region "xx" for Germany'),
            # Counts no calendar holds are out of range, however they are written; the smallest
            # 64-bit number once crashed the program.
            (("--add-workdays", "2026-05-13", "-9223372036854775808", "-c", "de"),
             'invalid number of working days "-9223372036854775808": out of range'),
            (("--add-workdays", "2026-05-13", "99999999999999999999", "-c", "de"),
             'invalid number of working days "99999999999999999999": out of range'),
            (("--add-workdays", "2026-05-13", "3652060", "-c", "de"), "out of range"),
            (("--add-workdays", "2026-05-13", "3652059", "-c", "de"), "lies between 0001-01-01 and 9999-12-31"),
            (("--workdays", "2026-01-01", "2026-01-02", "-c", "de", "--format", "ics"), "no iCalendar form"),
            (("2026", "-c", "de", "--weekend", "fri,sat"), "--weekend goes with"),
            (("--workday", "2026-01-01", "--on", "2026-01-01", "-c", "de"), "excludes"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                status, out, err = run(*args)
                self.assertEqual((status, out), (2, ""))
                self.assertEqual(len(err.splitlines()), 1, err)
                self.assertIn(message, err)


class Kinds(unittest.TestCase):
    def test_lists_the_kinds_asked_for_in_every_format(self):
        status, out, err = run("2026", "-c", "se", "--kinds", "all")
        self.assertEqual((status, err), (0, ""))
        # One line a name and day, its kinds joined.
        self.assertIn("Friday, June 19, 2026 Midsommarafton [defacto, bank]\n"
                      "Saturday, June 20, 2026 Midsommardagen\n", out)
        self.assertIn("Thursday, January 1, 2026 Nyårsdagen\n", out)  # a public line as it was
        _, out, _ = run("2026", "-c", "de", "--kinds", "Public,HALF", "--format", "csv")
        rows = list(csvlib.DictReader(io.StringIO(out, newline="")))
        self.assertEqual(len(rows), 11)
        eve = next(r for r in rows if r["date"] == "2026-12-24")
        self.assertEqual((eve["native"], eve["kind"], eve["time"]), ("Heiligabend", "half", "14:00"))
        self.assertEqual({r["kind"] for r in rows}, {"public", "half"})
        _, out, _ = run("2026", "-c", "us", "-r", "pr", "--kinds", "all", "--format", "json")
        records = json.loads(out)
        self.assertIn({"date": "2026-12-24", "country": "US", "region": "US-PR", "native": "Nochebuena",
                       "english": "Christmas Eve", "kind": "half", "time": "12:00", "where": None,
                       "key": "christmas-eve"}, records)
        self.assertTrue(all(r["time"] is None for r in records if r["kind"] == "public"))
        _, out, _ = run("2026", "-c", "de", "--kinds", "half", "--format", "ics")
        events = [c for c in icalendar.Calendar.from_ical(out).walk("VEVENT")]
        self.assertEqual(len(events), 2)
        eve = next(e for e in events if str(e["SUMMARY"]) == "Heiligabend")
        self.assertEqual(eve.decoded("DTSTART"), datetime.datetime(2026, 12, 24, 14, 0))
        self.assertIsNone(eve.decoded("DTSTART").tzinfo)  # floating: local time wherever it is read
        self.assertEqual(eve.decoded("DTEND"), datetime.datetime(2026, 12, 25, 0, 0))
        self.assertIn("half", [str(c) for c in eve["CATEGORIES"].cats])
        silvester = next(e for e in events if str(e["SUMMARY"]) == "Silvester")
        self.assertEqual(silvester.decoded("DTSTART"), datetime.date(2026, 12, 31))  # no time: all day

    def test_says_where_a_local_day_holds(self):
        # A Munich office (the Catholic communities of Bavaria) and Augsburg's own day.
        area = ("-c", "de", "-r", "DE-BY-KATH", "--kinds", "all")
        self.assertEqual(run("--explain", "2028-08-08", *area),
                         (1, "2028-08-08: day off\nholiday: Augsburger Hohes Friedensfest [local], DE-BY, "
                             "local to Stadt Augsburg, counted because the kinds counted as off include local\n", ""))
        status, out, _ = run("2028", *area)
        self.assertIn("Tuesday, August 8, 2028 Augsburger Hohes Friedensfest [local: Stadt Augsburg]\n", out)
        status, out, _ = run("2028", *area, "--english")
        self.assertIn("Tuesday, August 8, 2028 Augsburg Peace Festival [local: city of Augsburg]\n", out)
        _, out, _ = run("2028", *area, "--format", "csv")
        row = next(r for r in csvlib.DictReader(io.StringIO(out, newline="")) if r["date"] == "2028-08-08")
        self.assertEqual((row["kind"], row["where"]), ("local", "Stadt Augsburg"))
        _, out, _ = run("2028", *area, "--format", "json")
        record = next(r for r in json.loads(out) if r["date"] == "2028-08-08")
        self.assertEqual((record["kind"], record["where"]), ("local", "Stadt Augsburg"))
        _, out, _ = run("2028", *area, "--format", "ics")
        event = next(e for e in icalendar.Calendar.from_ical(out).walk("VEVENT")
                     if str(e["SUMMARY"]) == "Augsburger Hohes Friedensfest")
        self.assertEqual(str(event["LOCATION"]), "Stadt Augsburg")

    def test_lists_the_days_off_that_take_working_days(self):
        # A Munich office in 2027: the weekdays that are off, and nothing on a weekend.
        area = ("-c", "de", "-r", "DE-BY-KATH")
        status, out, err = run("--days-off", "2027", *area)
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(out.splitlines()[:2], ["Friday, January 1, 2027 Neujahr",
                                                "Wednesday, January 6, 2027 Heilige Drei Könige"])
        self.assertNotIn("Sunday", out)  # 15 August 2027 is one
        self.assertEqual(run("--days-off", "2027-01-01", "2027-12-31", *area), (0, out, ""))
        # Every format, the own days of a file among them, and a span given backwards.
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "office.toml")
            with open(path, "w") as f:
                f.write('version = 1\ncountry = "DE"\nregion = "DE-BY-KATH"\n'
                        '[[closed]]\nname = "Stocktaking"\ndate = 2027-01-07\n')
            _, out, _ = run("--calendar", path, "--days-off", "2027-01-10", "2027-01-01", "--format", "csv")
            rows = list(csvlib.DictReader(io.StringIO(out, newline="")))
            self.assertEqual([(r["date"], r["native"], r["kind"]) for r in rows],
                             [("2027-01-01", "Neujahr", "public"), ("2027-01-06", "Heilige Drei Könige", "public"),
                              ("2027-01-07", "Stocktaking", "closed")])
            _, out, _ = run("--calendar", path, "--days-off", "2027-01-01", "2027-01-10", "--format", "json")
            self.assertEqual([r["date"] for r in json.loads(out)], ["2027-01-01", "2027-01-06", "2027-01-07"])
            _, out, _ = run("--calendar", path, "--days-off", "2027-01-01", "2027-01-10", "--format", "ics")
            self.assertEqual(len(icalendar.Calendar.from_ical(out).walk("VEVENT")), 3)
        for args, message in [(("--days-off", "2027-02-30", "2027-03-01"), 'invalid date "2027-02-30"'),
                              (("--days-off", "10000"), 'invalid year "10000"'),
                              (("--days-off", "2027", "--on", "2027-01-01"), "excludes")]:
            with self.subTest(args=args):
                status, out, err = run(*args, *area)
                self.assertEqual((status, out), (2, ""))
                self.assertIn(message, err)

    def test_counts_the_kinds_given_as_days_off(self):
        cases = [
            (("-c", "se"), "254"),
            (("-c", "se", "--kinds", "public,defacto"), "251"),
            (("-c", "se", "--kinds", "all"), "246"),
            (("-c", "de", "-r", "by-a"), "252"),  # Augsburg's days fall on a weekend in 2026
        ]
        for args, count in cases:
            with self.subTest(args=args):
                self.assertEqual(run("--workdays", "2026-01-01", "2026-12-31", *args), (0, count + "\n", ""))
        self.assertEqual(run("--workday", "2026-12-24", "-c", "se", "--kinds", "public,defacto"),
                         (1, "Julafton\n", ""))
        self.assertEqual(run("--workday", "2026-12-24", "-c", "se"), (0, "", ""))

    def test_refuses_bad_kinds_and_areas_and_writes_nothing(self):
        cases = [
            (("2026", "-c", "se", "--kinds", "eve"), 'invalid kinds "eve": give kinds of days (public, local, '
             "defacto, half, closure, bank) separated by commas, or all"),
            (("2026", "-c", "se", "--kinds", ""), 'invalid kinds ""'),
            (("2026", "-c", "se", "--kinds", "half", "--fixed"),
             "kinds other than public need the law edition: the fixed tables have only public holidays"),
            (("2026", "-c", "de", "-r", "by-a-x"), 'unknown region "by-a-x" for Germany'),
            (("2026", "-c", "de", "-r", "ma-025"), 'unknown region "ma-025" for Germany'),
            (("--regions", "-c", "de", "--kinds", "all"), "--regions excludes --kinds"),
        ]
        with tempfile.TemporaryDirectory() as folder:
            target = os.path.join(folder, "out.csv")
            for args, message in cases:
                with self.subTest(args=args):
                    status, out, err = run(*args, "-o", target)
                    self.assertEqual((status, out), (2, ""))
                    self.assertEqual(len(err.splitlines()), 1, err)
                    self.assertIn(message, err)
                    self.assertEqual(os.listdir(folder), [])


EXAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs", "examples")


def example(name):
    return os.path.join(EXAMPLES, name)


CLOSURES = ("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n"
            "BEGIN:VEVENT\r\nUID:summer@test\r\nSUMMARY:Summer shutdown\r\n"
            "DTSTART;VALUE=DATE:20260803\r\nDTEND;VALUE=DATE:20260808\r\nEND:VEVENT\r\n"
            "END:VCALENDAR\r\n")


class WorkCalendars(unittest.TestCase):
    def test_counts_the_example_files_by_hand(self):
        # See the files' comments; the counts as in the library's tests.
        for name, count in (("office-bavaria.toml", "246"), ("office-sweden.toml", "236"),
                            ("store-us.toml", "354")):
            with self.subTest(name=name):
                self.assertEqual(run("--calendar", example(name), "--workdays", "2026-01-01", "2026-12-31"),
                                 (0, count + "\n", ""))
        self.assertEqual(run("--calendar", example("office-bavaria.toml"), "--add-workdays", "2026-12-23", "1"),
                         (0, "2027-01-04\n", ""))
        self.assertEqual(run("--calendar", example("store-us.toml"), "--workday", "2026-11-27"),
                         (1, "Stocktaking after Thanksgiving\n", ""))
        self.assertEqual(run("--calendar", example("store-us.toml"), "--workday", "2026-02-16"), (0, "", ""))
        _, out, _ = run("--calendar", example("office-bavaria.toml"), "--workdays", "2026-12-20", "2026-12-31",
                        "--format", "json")
        self.assertEqual(json.loads(out)["working_days"], 3)
        self.assertEqual([(h["date"], h["name"]) for h in json.loads(out)["holidays"]],
                         [("2026-12-24", "Heiligabend"), ("2026-12-25", "Erster Weihnachtstag"),
                          ("2026-12-28", "Christmas closure"), ("2026-12-29", "Christmas closure"),
                          ("2026-12-30", "Christmas closure"), ("2026-12-31", "Silvester")])
        _, out, _ = run("--calendar", example("office-bavaria.toml"), "--long-weekends", "2026")
        self.assertIn("2026-12-24 to 2027-01-03: 11 days off\n", out)

    def test_explains_a_day_in_every_format(self):
        path = example("office-bavaria.toml")
        self.assertEqual(run("--calendar", path, "--explain", "2026-12-28"),
                         (1, f"2026-12-28: day off\nclosed: Christmas closure ({path} line 10)\n", ""))
        self.assertEqual(run("--calendar", path, "--explain", "2026-12-26", "--english"),
                         (1, "2026-12-26: day off\nweekend: Saturday\nholiday: Second Day of Christmas\n", ""))
        self.assertEqual(run("--explain", "2026-12-24", "-c", "de"),
                         (0, "2026-12-24: working day\nnot counted off: Heiligabend [half 14:00]\n", ""))
        self.assertEqual(run("--explain", "2026-01-07", "-c", "de"), (0, "2026-01-07: working day\n", ""))
        status, out, _ = run("--calendar", path, "--explain", "2026-12-24", "--format", "csv")
        self.assertEqual(status, 1)
        rows = list(csvlib.DictReader(io.StringIO(out, newline="")))
        self.assertEqual([(r["reason"], r["name"], r["kind"], r["counts_as_off"]) for r in rows],
                         [("holiday", "Heiligabend", "half", "true")])
        status, out, _ = run("--calendar", path, "--explain", "2026-05-15", "--format", "json")
        self.assertEqual(json.loads(out), {"date": "2026-05-15", "working": False, "reasons": [
            {"reason": "closed", "name": "Bridge day after Ascension", "kind": None, "counts_as_off": True,
             "region": None, "source": f"{path} line 16", "where": None}]})

    def test_lists_own_days_as_records_of_their_own(self):
        path = example("store-us.toml")
        _, out, _ = run("2026", "--calendar", path)
        self.assertIn("Friday, November 27, 2026 Stocktaking after Thanksgiving [closed]\n", out)
        self.assertIn("Monday, February 16, 2026 Washington's Birthday\n"
                      "Monday, February 16, 2026 Open on Presidents' Day [open]\n", out)
        _, out, _ = run("2026", "--calendar", path, "--format", "csv")
        rows = list(csvlib.DictReader(io.StringIO(out, newline="")))
        self.assertEqual([(r["date"], r["native"]) for r in rows if r["kind"] == "closed"],
                         [("2026-11-27", "Stocktaking after Thanksgiving")])
        self.assertEqual(len([r for r in rows if r["kind"] == "open"]), 2)
        _, out, _ = run("2026", "--calendar", path, "--format", "json")
        own = [r for r in json.loads(out) if "source" in r]
        self.assertEqual([(r["kind"], r["source"]) for r in own],
                         [("open", f"{path} line 13"), ("open", f"{path} line 17"), ("closed", f"{path} line 8")])
        _, out, _ = run("2026", "--calendar", path, "--format", "ics")
        events = list(icalendar.Calendar.from_ical(out).walk("VEVENT"))
        stocktaking = next(e for e in events if str(e["SUMMARY"]) == "Stocktaking after Thanksgiving")
        self.assertIn("closed", [str(c) for c in stocktaking["CATEGORIES"].cats])
        self.assertEqual(len({str(e["UID"]) for e in events}), len(events))

    def test_options_override_the_files_base_and_closures_add_up(self):
        path = example("office-bavaria.toml")
        # Denmark instead: the Bavarian region goes, the own days stay. 2026: 254, less its two half
        # days (Grundlovsdag, Nytårsaftensdag) and the own 3 + 1.
        self.assertEqual(run("--calendar", path, "-c", "dk", "--workdays", "2026-01-01", "2026-12-31"),
                         (0, "248\n", ""))
        self.assertEqual(run("--calendar", path, "--kinds", "public", "--workdays", "2026-01-01", "2026-12-31"),
                         (0, "248\n", ""))  # 261 weekdays, 9 public holidays, 3 + 1 own days
        self.assertEqual(run("--calendar", path, "--weekend", "sun", "--workdays", "2026-12-01", "2026-12-31"),
                         (0, "20\n", ""))  # 27 days but Sundays, less 24..26, 28..30 and 31
        with tempfile.TemporaryDirectory() as folder:
            ics = os.path.join(folder, "closures.ics")
            with open(ics, "w", newline="") as f:
                f.write(CLOSURES)
            self.assertEqual(run("--closed", ics, "-c", "de", "--workdays", "2026-08-01", "2026-08-31"),
                             (0, "16\n", ""))
            self.assertEqual(run("--closed", ics, "--closed", ics, "--calendar", path, "--workdays",
                                 "2026-08-01", "2026-08-31"), (0, "16\n", ""))
            status, out, _ = run("--closed", ics, "-c", "de", "--explain", "2026-08-05")
            self.assertEqual((status, out), (1, f"2026-08-05: day off\nclosed: Summer shutdown ({ics} line 4, UID summer@test)\n"))

    def test_takes_the_same_words_at_both_doors(self):
        # Each text as an option and as the file's value: both count alike, or both refuse.
        cases = [
            ("--weekend", "weekend", "sat,sun"), ("--weekend", "weekend", "friday,saturday"),
            ("--weekend", "weekend", "Fri, Sat"), ("--weekend", "weekend", "none"),
            ("--weekend", "weekend", "sun"), ("--weekend", "weekend", ""),
            ("--weekend", "weekend", "sat,"), ("--weekend", "weekend", "funday"),
            ("--kinds", "off", "public,half"), ("--kinds", "off", "Public, Bank"),
            ("--kinds", "off", "all"), ("--kinds", "off", ""), ("--kinds", "off", "eves"),
            ("-r", "region", "BY"), ("-r", "region", "de-by"), ("-r", "region", "Bayern"),
            ("-r", "region", "bavaria"), ("-r", "region", "Stadt Augsburg"), ("-r", "region", "XX"),
        ]
        with tempfile.TemporaryDirectory() as folder:
            for option, key, text in cases:
                with self.subTest(option=option, text=text):
                    path = os.path.join(folder, "c.toml")
                    with open(path, "w") as f:
                        f.write(f'version = 1\ncountry = "DE"\n{key} = {json.dumps(text)}\n')
                    by_option = run("-c", "de", option, text, "--workdays", "2026-01-01", "2026-12-31")
                    by_file = run("--calendar", path, "--workdays", "2026-01-01", "2026-12-31")
                    self.assertEqual(by_option[0], by_file[0], (by_option, by_file))
                    if by_option[0] == 0:
                        self.assertEqual(by_option[1], by_file[1])
                    else:
                        self.assertEqual((by_option[0], by_option[1], by_file[1]), (2, "", ""))

    def test_refuses_an_empty_file_name_and_a_doubled_sign(self):
        for args, message in [
                (("--calendar", "", "2026", "-c", "de"), "holidaycal: --calendar needs a file name\n"),
                (("--add-workdays", "2026-01-01", "+-5", "-c", "de"),
                 'holidaycal: invalid number of working days "+-5": give a whole number\n')]:
            with self.subTest(args=args):
                self.assertEqual(run(*args), (2, "", message))

    def test_keeps_ranges_as_ranges_and_says_when_memory_runs_out(self):
        import resource
        limit = 512 << 20

        def limited():
            resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
        if run("--version", preexec_fn=limited)[0] != 0:
            self.skipTest("the program does not start under a memory limit (a sanitizer build)")
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "ranges.toml")
            with open(path, "w") as f:
                f.write('version = 1\ncountry = "DE"\n')
                for i in range(20000):
                    f.write(f'[[closed]]\nname = "Range {i}"\nfrom = 0001-01-{1 + i % 28:02d}\n'
                            f'to = 9999-12-{1 + i % 28:02d}\n')
            # Memory follows the file and the span asked, not the ranges' years.
            status, out, err = run("--calendar", path, "--workday", "2026-06-02", preexec_fn=limited)
            self.assertEqual((status, err), (1, ""))
            self.assertTrue(out.startswith("Range "), out[:80])
            # An answer larger than the limit: one line and status 2, no uncaught exception.
            target = os.path.join(folder, "all.json")
            status, out, err = run("--calendar", path, "--workdays", "0001-01-01", "9999-12-31",
                                   "--format", "json", "-o", target, preexec_fn=limited)
            self.assertEqual((status, out), (2, ""))
            self.assertRegex(err, r"^holidaycal: out of memory[^\n]*\n$")
            self.assertEqual(os.listdir(folder), ["ranges.toml"])

    def test_refuses_bad_files_with_their_line_and_writes_nothing(self):
        with tempfile.TemporaryDirectory() as folder:
            def file(name, text):
                path = os.path.join(folder, name)
                with open(path, "w", newline="") as f:
                    f.write(text)
                return path
            cases = [
                (file("a.toml", 'version = 1\ncountry = "DE"\nregion = "US-TX"\n'),
                 ':3: region "US-TX" is of the USA, not of Germany'),
                (file("b.toml", 'version = 1\ncountry = "DE"\n[[closed]]\nname = "x"\nrule = "every day"\n'),
                 ':5: unknown word "every" in rule'),
                (file("c.toml", 'version = 1\ncountry = "DE"\nimport = "none.ics"\n'),
                 ':3: cannot read "'),
                (file("d.toml", 'version = 1\ncountry = "DE"\n[[open]]\nname = "x"\ndate = 2026-13-01\n'),
                 ":5: "),
                (os.path.join(folder, "missing.toml"), "missing.toml: cannot read it: No such file or directory"),
                (folder, ": cannot read it: it is a folder"),
            ]
            huge = os.path.join(folder, "huge.toml")
            with open(huge, "wb") as f:
                f.truncate(17 << 20)  # sparse: no disk used
            cases.append((huge, "huge.toml: cannot read it: it is larger than 16 MiB"))
            target = os.path.join(folder, "out", "out.txt")
            os.mkdir(os.path.dirname(target))
            for path, message in cases:
                with self.subTest(path=path):
                    status, out, err = run("--calendar", path, "--workdays", "2026-01-01", "2026-12-31", "-o", target)
                    self.assertEqual((status, out), (2, ""))
                    self.assertEqual(len(err.splitlines()), 1, err)
                    self.assertIn(message, err)
                    self.assertEqual(os.listdir(os.path.dirname(target)), [])
            bad_ics = file("bad.ics", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nSUMMARY:x\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
            self.assertEqual(run("--closed", bad_ics, "-c", "de", "--workday", "2026-01-02"),
                             (2, "", f"holidaycal: {bad_ics}:2: the event has no start (DTSTART)\n"))


class Queries(unittest.TestCase):
    def test_on_tells_by_exit_status(self):
        cases = [
            (("--on", "2026-12-25", "-c", "NO", "--fixed"), 0, "1. Juledag \n"),
            (("--on", "2026-12-25", "-c", "NO"), 0, "Første juledag\n"),
            (("--on", "2026-12-25", "-c", "NO", "--english"), 0, "Christmas Day\n"),
            (("--on", "2026-12-24", "-c", "NO"), 1, ""),
            (("--on", "2021-12-31", "-c", "US", "--law"), 0, "New Year's Day (observed)\n"),
            (("--on", "2021-12-31", "-c", "US", "--fixed"), 1, ""),
            (("--on", "2026-01-06", "-c", "DE"), 1, ""),
            (("--on", "2026-01-06", "-c", "DE", "-r", "by"), 0, "Heilige Drei Könige\n"),
        ]
        for args, status, out in cases:
            with self.subTest(args=args):
                self.assertEqual(run(*args), (status, out, ""))

    def test_on_writes_the_days_records_as_a_listing_does(self):
        # Every record of that day, in the listing's form, and a day without any as the format's
        # empty form with status 1.
        cases = [
            (("2026-12-24", "-c", "se", "--kinds", "all"), 0),
            (("2026-01-06", "-c", "de", "-r", "by"), 0),
            (("2026-12-25", "-c", "no", "--english"), 0),
            (("2026-12-24", "-c", "no"), 1),
        ]
        for (day, *args), status in cases:
            _, listing, _ = run(day[:4], *args, "--format", "csv")
            rows = [r for r in listing.splitlines(keepends=True)[1:] if r.startswith(day)]
            self.assertEqual(bool(rows), status == 0)
            header = "date,country,region,native,english,kind,time,where,key\r\n"
            _, listing, _ = run(day[:4], *args, "--format", "json")
            records = [r for r in json.loads(listing) if r["date"] == day]
            for fmt in ("csv", "json", "ics"):
                with self.subTest(day=day, args=args, format=fmt):
                    code, out, err = run("--on", day, *args, "--format", fmt)
                    self.assertEqual((code, err), (status, ""))
                    if fmt == "csv":
                        self.assertEqual(out, header + "".join(rows))
                    elif fmt == "json":
                        self.assertEqual(json.loads(out), records)
                    else:
                        calendar = icalendar.Calendar.from_ical(out.encode())
                        events = list(calendar.walk("VEVENT"))
                        self.assertEqual([(e["DTSTART"].dt.isoformat(), str(e["SUMMARY"])) for e in events],
                                         [(day, r["english" if "--english" in args else "native"]) for r in records])
                        self.assertTrue(str(calendar["X-WR-CALNAME"]).startswith("Holidays "))
        # Text: one line a name, its kinds joined; a public holiday's name alone.
        self.assertEqual(run("--on", "2026-12-24", "-c", "se", "--kinds", "all"),
                         (0, "Julafton [defacto, bank]\n", ""))
        self.assertEqual(run("--on", "2026-12-25", "-c", "se", "--kinds", "all"), (0, "Juldagen\n", ""))

    def test_next_crosses_the_year_end(self):
        cases = [
            (("--next", "-c", "DK", "--from", "2026-12-27"), "Friday, January 1, 2027 Nytårsdag\n"),
            (("--next", "-c", "SE", "--from", "2026-12-26", "--law"),
             "Saturday, December 26, 2026 Annandag jul\n"),
            (("--next", "-c", "US", "--law", "--from", "1869-03-01", "--format", "csv"),
             "date,country,region,native,english,kind,time,where,key\r\n"
             "1870-07-04,US,,Independence Day,Independence Day,public,,,independence-day\r\n"),
            (("--next", "-c", "DE", "-r", "BY", "--from", "2026-01-02"),
             "Tuesday, January 6, 2026 Heilige Drei Könige\n"),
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
            (("--bogus",), 'unknown option "--bogus" (holidaycal --help lists the options)'),
            (("--contry", "de", "2026"),
             'unknown option "--contry": did you mean --country? (holidaycal --help lists the options)'),
            (("2026", "--formt=csv"), 'unknown option "--formt": did you mean --format?'),
            (("-x", "2026"), 'unknown option "-x" (holidaycal --help lists the options)'),
            (("2026", "2027", "-c", "dk"), "the following argument was not expected: 2027"),
            (("0", "-c", "dk"), 'invalid year "0": year must be 1 to 9999'),
            (("10000", "-c", "dk"), 'invalid year "10000": year must be 1 to 9999'),
            (("-1", "-c", "dk"), 'invalid year "-1": year must be 1 to 9999'),
            (("99999999999", "-c", "dk"), 'invalid year "99999999999": year must be 1 to 9999'),
            (("1" + "0" * 30, "-c", "dk"), "year must be 1 to 9999"),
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
            # Bytes that are no UTF-8, and C1 controls, which a terminal obeys, come out escaped.
            (("2012", "-c", b"d\xff\xc2\x9bk"), 'unknown country "d\\xff\\xc2\\x9bk"'),
            # Every character that is not seen as itself, by its Unicode properties: separators,
            # the soft hyphen, a combining joiner, an annotation mark, a tag; letters stay.
            (("2012", "-c", "d\u2028\u2029\u00ad\u180e\u034f\ufff9\U000E0041é"),
             'unknown country "d\\xe2\\x80\\xa8\\xe2\\x80\\xa9\\xc2\\xad\\xe1\\xa0\\x8e\\xcd\\x8f'
             '\\xef\\xbf\\xb9\\xf3\\xa0\\x81\\x81é"'),
            (("2012", "-c", "dk", "-o", ""), "-o needs a file name; - is standard output"),
            # An empty word where no option takes it, then an option: once CLI11 looped on it.
            (("2026", "", "-a", "-c", "dk"), 'unknown option "-a"'),
            (("2026", "", "2027", "-c", "dk"), "the following arguments were not expected: 2027 "),
            # CLI11's own messages open in lower case too, after the option they are about.
            (("--workdays", "2026-01-01", "-c", "dk"), "--workdays: at least 2 required but received 1"),
            (("2012", "-c", "dk", "-o", "/tmp/"), 'cannot write "/tmp/": Is a directory'),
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

    def test_ends_quietly_at_a_closed_pipe_with_the_status_of_sigpipe(self):
        result = subprocess.run(["bash", "-o", "pipefail", "-c", f'"{PROGRAM}" 1-9999 -c us --fixed | head -1'],
                                capture_output=True, env={**os.environ, "LANG": "en_US.UTF-8"}, timeout=120)
        self.assertEqual(result.returncode, 141)
        self.assertEqual(result.stdout.decode(), "Monday, January 1, 1 New Year's Day\n")
        self.assertEqual(result.stderr, b"")

    def test_says_why_standard_output_failed(self):
        with open("/dev/full", "w") as full:
            result = subprocess.run([PROGRAM, "2026", "-c", "dk"], stdout=full, stderr=subprocess.PIPE,
                                    env=environment_for(), timeout=120)
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stderr.decode(),
                         "holidaycal: cannot write to standard output: No space left on device\n")

    def test_says_when_no_holiday_is_left(self):
        self.assertEqual(run("--next", "-c", "dk", "--from", "9999-12-30"),
                         (1, "", "holidaycal: no holiday from 9999-12-30 to the end of 9999\n"))


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


EXPORT = ("2026", "-c", "dk", "--format", "csv")


class Files(unittest.TestCase):
    """-o opens what the shell's > would, and replaces a file whole, safely."""

    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.expected = subprocess.run([PROGRAM, *EXPORT], capture_output=True, check=True).stdout

    def tearDown(self):
        subprocess.run(["rm", "-rf", self.folder], check=True)

    def path(self, *names):
        return os.path.join(self.folder, *names)

    def export(self, target, **options):
        return run(*EXPORT, "-o", target, **options)

    def test_follows_links_and_replaces_the_file_they_name(self):
        os.mkdir(self.path("real"))
        write(self.path("real", "file.csv"), b"old")
        os.symlink("real/file.csv", self.path("link.csv"))
        os.symlink("link.csv", self.path("chain.csv"))  # a link to a link, both relative
        os.symlink("real/new.csv", self.path("dangling.csv"))
        os.link(self.path("real", "file.csv"), self.path("hard.csv"))
        cases = [
            ("link.csv", "real/file.csv"),
            ("chain.csv", "real/file.csv"),
            ("dangling.csv", "real/new.csv"),  # as with >, the file the link names is made
        ]
        for name, written in cases:
            with self.subTest(name=name):
                self.assertEqual(self.export(self.path(name)), (0, "", ""))
                self.assertTrue(os.path.islink(self.path(name)))
                self.assertEqual(read(self.path(written)), self.expected)
        # A hard link is replaced: its other name keeps the old bytes.
        self.assertEqual(read(self.path("hard.csv")), b"old")
        self.assertEqual(self.export(self.path("hard.csv")), (0, "", ""))
        self.assertEqual(read(self.path("hard.csv")), self.expected)
        self.assertEqual(sorted(os.listdir(self.folder)),
                         ["chain.csv", "dangling.csv", "hard.csv", "link.csv", "real"])
        self.assertEqual(sorted(os.listdir(self.path("real"))), ["file.csv", "new.csv"])

    def test_writes_into_devices_and_pipes_and_refuses_sockets(self):
        null = os.stat("/dev/null")
        self.assertEqual(self.export("/dev/null"), (0, "", ""))
        self.assertEqual((os.stat("/dev/null").st_mode, os.stat("/dev/null").st_rdev),
                         (null.st_mode, null.st_rdev))
        status, _, err = self.export("/dev/full")
        self.assertEqual((status, err), (2, 'holidaycal: cannot write "/dev/full": No space left on device\n'))
        self.assertTrue(stat.S_ISCHR(os.stat("/dev/full").st_mode))

        fifo = self.path("fifo")
        os.mkfifo(fifo)
        received = []
        reader = threading.Thread(target=lambda: received.append(read(fifo)))
        reader.start()
        self.assertEqual(self.export(fifo), (0, "", ""))
        reader.join(timeout=60)
        self.assertEqual(received, [self.expected])
        self.assertTrue(stat.S_ISFIFO(os.stat(fifo).st_mode))

        with socket.socket(socket.AF_UNIX) as server:
            server.bind(self.path("socket"))
            status, _, err = self.export(self.path("socket"))
            self.assertEqual(status, 2)
            self.assertIn("not a regular file, device or pipe", err)
            self.assertTrue(stat.S_ISSOCK(os.stat(self.path("socket")).st_mode))

    def test_keeps_permissions_without_setuid_and_applies_the_umask_to_new_files(self):
        cases = [(0o640, 0o640), (0o4755, 0o755), (0o2775, 0o775), (0o1666, 0o666)]
        for before, after in cases:
            with self.subTest(mode=oct(before)):
                target = self.path("kept.csv")
                write(target, b"old")
                os.chmod(target, before)
                self.assertEqual(self.export(target), (0, "", ""))
                self.assertEqual(stat.S_IMODE(os.stat(target).st_mode), after)
        for mask, mode in [(0o022, 0o644), (0o077, 0o600), (0o002, 0o664)]:
            with self.subTest(umask=oct(mask)):
                target = self.path(f"new-{mask:o}.csv")
                self.assertEqual(self.export(target, preexec_fn=lambda m=mask: os.umask(m)), (0, "", ""))
                self.assertEqual(stat.S_IMODE(os.stat(target).st_mode), mode)

    @unittest.skipUnless(os.geteuid() == 0, "changing owners needs root")
    def test_keeps_the_owner_where_it_may(self):
        nobody = pwd.getpwnam("nobody")
        os.chmod(self.folder, 0o777)  # a shared folder, without the sticky bit
        theirs = self.path("theirs.csv")
        write(theirs, b"old")
        os.chown(theirs, nobody.pw_uid, nobody.pw_gid)
        self.assertEqual(self.export(theirs), (0, "", ""))  # root may give the file back
        self.assertEqual((os.stat(theirs).st_uid, os.stat(theirs).st_gid), (nobody.pw_uid, nobody.pw_gid))
        # Another user cannot give a file to root: the new file is theirs, and nothing is said.
        roots = self.path("roots.csv")
        write(roots, b"old")

        def as_nobody():
            os.setgid(nobody.pw_gid)
            os.setuid(nobody.pw_uid)

        self.assertEqual(self.export(roots, preexec_fn=as_nobody), (0, "", ""))
        self.assertEqual(os.stat(roots).st_uid, nobody.pw_uid)
        self.assertEqual(read(roots), self.expected)

    def test_takes_long_names_and_leaves_only_the_file(self):
        for length in (240, 249, 255):
            with self.subTest(length=length):
                name = "a" * length
                self.assertEqual(self.export(self.path(name)), (0, "", ""))
                self.assertEqual(read(self.path(name)), self.expected)
                os.remove(self.path(name))
                self.assertEqual(os.listdir(self.folder), [])

    def holds_an_unnamed_file_in_the_folder(self, process):
        try:
            for fd in os.listdir(f"/proc/{process.pid}/fd"):
                link = os.readlink(f"/proc/{process.pid}/fd/{fd}")
                if link.startswith(self.folder + "/#") and link.endswith(" (deleted)"):
                    return True
        except OSError:
            pass
        return False

    def test_leaves_no_temporary_file_when_interrupted_or_killed(self):
        # The export is written into a file without a name, which dies with the process, even
        # under SIGKILL; the others end the process as the signal would.
        target = self.path("us.ics")
        for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGKILL):
            with self.subTest(signal=number.name):
                process = subprocess.Popen([PROGRAM, "1-9999", "-c", "us", "--law", "--format", "ics", "-o", target],
                                           env=environment_for(), stdout=subprocess.DEVNULL,
                                           stderr=subprocess.PIPE)
                deadline = time.monotonic() + 60
                while (not self.holds_an_unnamed_file_in_the_folder(process) and process.poll() is None
                       and time.monotonic() < deadline):
                    time.sleep(0.002)
                self.assertIsNone(process.poll(), "the export ended before it could be interrupted")
                process.send_signal(number)
                _, err = process.communicate(timeout=60)
                self.assertEqual((process.returncode, err), (-number, b""))
                self.assertEqual(os.listdir(self.folder), [])

    def sticky_folder(self):
        # A shared folder as /tmp is: sticky, writable by all, root's; a file beside it that only
        # root may write.
        shared = self.path("st")
        os.mkdir(shared)
        os.chmod(shared, 0o1777)
        os.chmod(self.folder, 0o755)
        private = self.path("conf")
        write(private, b"root's")
        os.chmod(private, 0o600)
        return shared, private

    @unittest.skipUnless(os.geteuid() == 0, "planting another user's link needs root")
    def test_follows_no_link_of_another_user_in_a_shared_folder(self):
        nobody = pwd.getpwnam("nobody")
        shared, private = self.sticky_folder()

        def as_nobody():
            os.setgid(nobody.pw_gid)
            os.setuid(nobody.pw_uid)

        planted = os.path.join(shared, "out.csv")
        subprocess.run(["ln", "-s", private, planted], preexec_fn=as_nobody, check=True)
        self.assertEqual(os.lstat(planted).st_uid, nobody.pw_uid)
        status, out, err = self.export(planted)
        self.assertEqual((status, out), (2, ""))
        self.assertIn(f'"{planted}" is a symbolic link of another user in a sticky folder', err)
        self.assertIn("(Permission denied)", err)
        self.assertEqual(read(private), b"root's")
        self.assertEqual(sorted(os.listdir(shared)), ["out.csv"])
        # The folder's owner's links and the caller's own are followed, as the kernel follows them.
        os.remove(planted)
        os.symlink(self.path("mine.csv"), planted)  # root's, who owns the folder
        self.assertEqual(self.export(planted), (0, "", ""))
        self.assertEqual(read(self.path("mine.csv")), self.expected)
        theirs = os.path.join(shared, "theirs.csv")
        subprocess.run(["ln", "-s", os.path.join(shared, "target.csv"), theirs], preexec_fn=as_nobody, check=True)
        self.assertEqual(self.export(theirs, preexec_fn=as_nobody), (0, "", ""))
        self.assertEqual(read(os.path.join(shared, "target.csv")), self.expected)
        # For nobody, root's link is the folder owner's: followed, to a folder nobody may not
        # write, which is the only refusal.
        status, _, err = self.export(planted, preexec_fn=as_nobody)
        self.assertEqual(status, 2)
        self.assertIn("Permission denied", err)
        self.assertNotIn("symbolic link of another user", err)

    def test_writes_through_descriptors_of_its_own(self):
        # -o /dev/stdout with standard output a file the shell opened: the export goes where
        # standard output would put it, in the same file, between what came before and after.
        log = self.path("log")
        script = f'exec >>"{log}"; echo before; "{PROGRAM}" {" ".join(EXPORT)} -o /dev/stdout; echo after'
        subprocess.run(["bash", "-c", script], check=True, env=environment_for())
        self.assertEqual(read(log), b"before\n" + self.expected + b"after\n")
        # Standard output a pipe, and a descriptor of a file already deleted.
        result = subprocess.run([PROGRAM, *EXPORT, "-o", "/dev/stdout"], capture_output=True,
                                env=environment_for())
        self.assertEqual((result.returncode, result.stdout, result.stderr), (0, self.expected, b""))
        script = (f'exec 7>"{self.path("gone.csv")}"; rm "{self.path("gone.csv")}"; '
                  f'"{PROGRAM}" {" ".join(EXPORT)} -o /dev/fd/7 && ls -A "{self.folder}"')
        result = subprocess.run(["bash", "-c", script], capture_output=True, env=environment_for())
        self.assertEqual((result.returncode, result.stdout, result.stderr), (0, b"log\n", b""))
        # A file of /proc is written into, and says what the kernel says to `>`: it refuses
        # others, and root's data.
        status, _, err = self.export("/proc/version")
        self.assertEqual(status, 2)
        self.assertIn(err, ['holidaycal: cannot write "/proc/version": Permission denied\n',
                            'holidaycal: cannot write "/proc/version": Input/output error\n'])
        if os.geteuid() == 0:
            nobody = pwd.getpwnam("nobody")
            status, _, err = self.export("/proc/version", preexec_fn=lambda: os.setuid(nobody.pw_uid))
            self.assertEqual((status, err), (2, 'holidaycal: cannot write "/proc/version": Permission denied\n'))


class Help(unittest.TestCase):
    def test_helps_with_examples_and_a_version(self):
        status, out, _ = run("--help")
        self.assertEqual(status, 0)
        for text in ("--format", "--on", "--next", "Examples:", "holidaycal --on 2026-12-25",
                     "Germany, Denmark, Norway, Sweden, the USA, Greenland, France, Finland, "
                     "Iceland or the Faroe Islands.",
                     "Countries: DE DK NO SE US GL FR FI IS FO,",
                     "no table of Finland, Iceland or the Faroe Islands.",
                     "Denmark, Norway, Sweden, Greenland, Iceland and the Faroe Islands have none."):
            self.assertIn(text, " ".join(out.split()))
        self.assertEqual(run("--version"), (0, f"holidaycal {VERSION}\n", ""))
        self.assertEqual(run("2026", "-c", "dk", "-o", "-"), run("2026", "-c", "dk"))
        manual = os.path.join(os.path.dirname(PROGRAM), "holidaycal.1")  # gzipped when installed
        with open(manual) as f:
            page = f.read()
        self.assertIn(".TH HOLIDAYCAL", page)
        self.assertIn("\\-\\-next", page)


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    VERSION = sys.argv.pop(1)
    unittest.main(verbosity=2)
