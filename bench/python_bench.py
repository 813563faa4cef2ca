#!/usr/bin/env python3
"""The Python package side by side with python-holidays and NumPy, in one run.

usage: PYTHONPATH=build/release/python python3 bench/python_bench.py

Each figure is the best of several rounds. Goals: building a country-year at least 10x faster than
python-holidays, `d in cal` at least 3x faster, membership of 1,000,000 dates at least 100x a
python-holidays loop and no slower than numpy.isin on a prepared datetime64 array, working days
between 1,000,000 pairs no slower than numpy.busday_count given the same holidays.
"""
import datetime
import sys
import time

import holidays
import numpy

import holidaycal

ROUNDS = 5
failed = []


def best(function, rounds=ROUNDS):
    times = []
    for _ in range(rounds):
        start = time.perf_counter()
        function()
        times.append(time.perf_counter() - start)
    return min(times)


def report(what, ours, theirs, peer, goal):
    ratio = theirs / ours
    met = ratio >= goal
    if not met:
        failed.append(what)
    print(f"{what}: holidaycal {ours * 1e9:,.0f} ns, {peer} {theirs * 1e9:,.0f} ns, "
          f"{ratio:,.1f}x (goal {goal:g}x): {'met' if met else 'MISSED'}")


def build_year():
    # A new year per build, every year filled for the first time: no cache helps ours.
    years = iter(range(1000, 9000))
    n = 2000
    ours = best(lambda: [holidaycal.country_holidays("DE", years=next(years)) for _ in range(n)],
                rounds=3) / n
    theirs = best(lambda: [holidays.Germany(years=2026) for _ in range(n)], rounds=3) / n
    report("build Germany's year", ours, theirs, "python-holidays", 10)


def contains_one():
    ours_cal = holidaycal.country_holidays("DE", years=2026)
    theirs_cal = holidays.Germany(years=2026)
    days = [datetime.date(2026, 1, 1) + datetime.timedelta(days=i) for i in range(365)] * 100
    ours = best(lambda: [d in ours_cal for d in days]) / len(days)
    theirs = best(lambda: [d in theirs_cal for d in days]) / len(days)
    # The loop itself, which both pay, set against an empty dict's lookups.
    loop = best(lambda: [d in {} for d in days]) / len(days)
    print(f"  (the list comprehension's own cost per date: {loop * 1e9:.0f} ns, in both)")
    report("d in cal", ours, theirs, "python-holidays", 3)


def random_dates(n, first_year, last_year, seed=1):
    generator = numpy.random.default_rng(seed)
    first = numpy.datetime64(f"{first_year:04}-01-01", "D").astype(numpy.int64)
    last = numpy.datetime64(f"{last_year:04}-12-31", "D").astype(numpy.int64)
    return generator.integers(first, last + 1, n).astype("datetime64[D]")


def membership_many():
    n = 1_000_000
    dates = random_dates(n, 1990, 2060)
    ours_cal = holidaycal.country_holidays("DE", years=range(1990, 2061))
    prepared = ours_cal.as_datetime64(1990, 2060)
    ours = best(lambda: ours_cal.contains(dates))
    isin = best(lambda: numpy.isin(dates, prepared))
    assert (ours_cal.contains(dates) == numpy.isin(dates, prepared)).all()
    theirs_cal = holidays.Germany(years=range(1990, 2061))
    sample = dates[:20_000].tolist()
    loop = best(lambda: [d in theirs_cal for d in sample], rounds=3) * (n / len(sample))
    report("membership of 1,000,000 dates vs a python-holidays loop", ours, loop,
           "python-holidays", 100)
    report("membership of 1,000,000 dates vs numpy.isin", ours, isin, "numpy.isin", 1)


def working_days_many():
    n = 1_000_000
    begins = random_dates(n, 2000, 2040, seed=2)
    ends = begins + numpy.random.default_rng(3).integers(0, 120, n).astype("timedelta64[D]")
    calendar = holidaycal.WorkCalendar("DE")
    prepared = calendar.holidays_array(2000, 2041)
    ours = best(lambda: calendar.count(begins, ends))
    # busday_count leaves the end out; ours counts both ends.
    theirs = best(lambda: numpy.busday_count(begins, ends + 1, weekmask=calendar.weekmask,
                                             holidays=prepared))
    assert (calendar.count(begins, ends) == numpy.busday_count(
        begins, ends + 1, weekmask=calendar.weekmask, holidays=prepared)).all()
    report("working days between 1,000,000 pairs", ours, theirs, "numpy.busday_count", 1)


if __name__ == "__main__":
    print(f"holidaycal vs python-holidays {holidays.__version__}, NumPy {numpy.__version__}, "
          f"Python {sys.version.split()[0]}")
    build_year()
    contains_one()
    membership_many()
    working_days_many()
    print("all goals met" if not failed else "missed: " + "; ".join(failed))
    sys.exit(1 if failed else 0)
