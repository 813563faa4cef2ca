#!/usr/bin/env python3
"""Awkward names in an iCalendar export, read back by Python's icalendar package:
python3 test_ics_text.py PATH-TO-ICS-FIXTURE"""
import json
import re
import subprocess
import sys
import unittest

import icalendar

FIXTURE = None


class AwkwardNames(unittest.TestCase):
    def test_read_back_as_written(self):
        fixture = json.loads(subprocess.run([FIXTURE], capture_output=True, check=True).stdout)
        data = fixture["ics"].encode("utf-8")
        lines = data.split(b"\r\n")
        self.assertEqual(lines[-1], b"")
        for line in lines[:-1]:
            self.assertLessEqual(len(line), 75, line)
            line.decode("utf-8")  # no fold splits a character
            self.assertIsNone(re.search(rb"[\x00-\x08\x0a-\x1f\x7f]", line), line)
        calendar = icalendar.Calendar.from_ical(data)
        self.assertEqual(str(calendar["X-WR-CALNAME"]), fixture["name"])
        self.assertEqual([str(e["SUMMARY"]) for e in calendar.walk("VEVENT")], fixture["summaries"])


if __name__ == "__main__":
    FIXTURE = sys.argv.pop(1)
    unittest.main(verbosity=2)
