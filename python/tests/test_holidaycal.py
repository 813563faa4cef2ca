"""The holidaycal package: the same records as the command line, mapping semantics, arrays
against scalars, threads, work calendar files and closures.

HOLIDAYCAL_PROGRAM names the holidaycal program built beside the package."""
import csv
import datetime
import doctest
import io
import json
import os
import subprocess
import sys
import threading
from collections.abc import Mapping

import numpy
import pandas
import pytest

import holidaycal

PROGRAM = os.environ.get("HOLIDAYCAL_PROGRAM")
D = datetime.date


def run_program(*args):
    if PROGRAM is None:
        pytest.skip("HOLIDAYCAL_PROGRAM names no program")
    environment = {k: v for k, v in os.environ.items() if not k.startswith(("LC_", "LANG"))}
    environment["LANG"] = "C.UTF-8"
    result = subprocess.run([PROGRAM, *args], capture_output=True, env=environment, timeout=120)
    return result.returncode, result.stdout.decode("utf-8")


# ---- The same records as the command line ----

FIRST_YEAR, LAST_YEAR = 1950, 2030


def has_fixed_tables(code):
    try:
        holidaycal.country_holidays(code, years=2000, edition="fixed")
    except ValueError:
        return False
    return True


def listings():
    """Every country as a whole and each of its regions and areas, under the law edition; every
    country that has them under the fixed tables."""
    for code, subdivs in holidaycal.list_supported_countries().items():
        yield code, None, "law"
        for subdiv in subdivs:
            yield code, subdiv, "law"
        if has_fixed_tables(code):
            yield code, None, "fixed"


def test_countries_of_the_law_alone_are_refused_under_the_fixed_tables_as_by_the_command_line():
    refused = [code for code in holidaycal.list_supported_countries() if not has_fixed_tables(code)]
    assert refused == ["FI", "IS", "FO"]
    for code in refused:
        with pytest.raises(ValueError) as raised:
            holidaycal.country_holidays(code, years=2000, edition="fixed")
        status, out = run_program("2000", "-c", code, "--fixed")
        assert status == 2 and out == ""
        assert "needs the law edition" in str(raised.value)


def program_records(country, subdiv, edition):
    args = [f"{FIRST_YEAR}-{LAST_YEAR}", "-c", country, "--format", "csv", f"--{edition}"]
    if subdiv is not None:
        args += ["-r", f"{country}-{subdiv}"]
    if edition == "law":
        args += ["--kinds", "all"]
    status, out = run_program(*args)
    assert status == 0
    rows = list(csv.DictReader(io.StringIO(out, newline="")))
    assert rows, "the program lists nothing"
    # The fixed tables are in each country's own order; the package's records in date order.
    return sorted(
        ((r["date"], r["region"], r["native"], r["english"], r["kind"], r["time"], r["where"],
          r["key"]) for r in rows), key=lambda row: row[0])


@pytest.mark.parametrize("country, subdiv, edition", list(listings()))
def test_records_are_the_command_lines(country, subdiv, edition):
    calendar = holidaycal.country_holidays(
        country, subdiv=subdiv, years=range(FIRST_YEAR, LAST_YEAR + 1),
        categories="all" if edition == "law" else "public", edition=edition)
    ours = [(r.date.isoformat(), r.region or "", r.native, r.english, r.kind, r.time or "",
             r.where_native or "", r.key or "") for r in calendar.records()]
    assert ours == program_records(country, subdiv, edition)
    # The mapping holds the same days and names as its records.
    by_day = {}
    for r in calendar.records():
        by_day.setdefault(r.date, []).append(r.native)
    assert dict(calendar) == {day: "; ".join(names) for day, names in by_day.items()}


def test_every_country_of_the_library_is_listed():
    status, out = run_program("--help")
    assert status == 0
    countries = holidaycal.list_supported_countries()
    assert len(countries) >= 7
    for code in countries:
        assert code in out
    assert countries["DE"][:2] == ["BW", "BY"] and "BY-A" in countries["DE"]
    assert countries["DK"] == []
    assert holidaycal.list_supported_categories() == (
        "public", "local", "defacto", "half", "closure", "bank")


# ---- Mapping semantics ----

CHRISTMAS = D(2026, 12, 25)
KEY_FORMS = [
    CHRISTMAS,
    datetime.datetime(2026, 12, 25, 23, 59),
    "2026-12-25",
    numpy.datetime64("2026-12-25"),
    numpy.datetime64("2026-12-25T18:00"),
    pandas.Timestamp("2026-12-25 08:00"),
    pandas.Timestamp("2026-12-25", tz="Europe/Berlin"),
]


@pytest.mark.parametrize("key", KEY_FORMS, ids=lambda k: type(k).__name__ + ":" + str(k))
def test_every_key_form_names_the_day(key):
    de = holidaycal.country_holidays("DE", years=2026)
    assert key in de
    assert de[key] == "Erster Weihnachtstag"
    assert de.get(key) == "Erster Weihnachtstag"
    assert de.get_list(key) == ["Erster Weihnachtstag"]


def test_mapping_semantics():
    de = holidaycal.country_holidays("DE", subdiv="BY", years=2026)
    assert isinstance(de, Mapping)
    cases = [
        # (what, got, expected)
        ("a holiday", de[D(2026, 1, 6)], "Heilige Drei Könige"),
        ("a working day is not in it", D(2026, 1, 7) in de, False),
        ("get's default", de.get(D(2026, 1, 7)), None),
        ("get with a default", de.get(D(2026, 1, 7), "none"), "none"),
        ("get of a holiday ignores the default", de.get(CHRISTMAS, "none"), "Erster Weihnachtstag"),
        ("get_list of a day without any", de.get_list(D(2026, 1, 7)), []),
        ("the English names", holidaycal.country_holidays("DE", years=2026, language="en")[
            CHRISTMAS], "Christmas Day"),
        ("len", len(de), 12),
        ("keys in date order", list(de), sorted(de)),
        ("items", list(de.items())[0], (D(2026, 1, 1), "Neujahr")),
        ("a region's own record", de.records(D(2026, 1, 6))[0].region, "DE-BY"),
        ("the same settings, the same mapping", de, holidaycal.country_holidays(
            "DE", subdiv="DE-BY", years=[2026])),
        ("an area takes its region's days", D(2026, 8, 8) in holidaycal.country_holidays(
            "DE", subdiv="DE-BY-A", years=2026), True),
        ("NumPy's integers are years", holidaycal.country_holidays(
            "DE", years=numpy.int64(2026)).years, frozenset({2026})),
        ("NumPy's integers in a list of years", holidaycal.country_holidays(
            "DE", years=[numpy.int32(2025), numpy.uint16(2026)]).years, frozenset({2025, 2026})),
    ]
    for what, got, expected in cases:
        assert got == expected, what
    with pytest.raises(KeyError):
        de[D(2026, 1, 7)]
    with pytest.raises(TypeError):
        de[CHRISTMAS] = "x"
    with pytest.raises(TypeError):
        del de[CHRISTMAS]


def test_names_of_one_day_are_joined():
    se = holidaycal.country_holidays("SE", years=2026, categories="all")
    assert se.get_list("2026-06-19") == ["Midsommarafton", "Midsommarafton"]
    assert se["2026-06-19"] == "Midsommarafton; Midsommarafton"
    assert [r.kind for r in se.records("2026-06-19")] == ["defacto", "bank"]
    # A US holiday on a Saturday, observed on the Friday before.
    us = holidaycal.country_holidays("US", years=2021, language="en")
    observed = us.records("2021-12-31")
    assert [r.english for r in observed] == ["New Year's Day (observed)"]
    assert observed[0].observed_for == D(2022, 1, 1)


def test_other_years_fill_on_lookup_and_walks_stay_in_date_order():
    de = holidaycal.country_holidays("DE", years=2027)
    one_year = len(de)
    assert de.years == frozenset({2027})
    assert D(2025, 12, 25) in de
    assert de.years == frozenset({2025, 2027})
    assert len(de) == one_year + len(holidaycal.country_holidays("DE", years=2025))
    assert de.get(D(1, 1, 2)) is None  # the first year the calendar knows
    assert D(9999, 12, 25) in de
    keys = list(de)
    assert keys == sorted(keys) and keys[0].year == 1 and keys[-1].year == 9999
    assert len(keys) == len(de) == len(set(keys))
    # An empty calendar holds no year until it is asked.
    empty = holidaycal.country_holidays("DK")
    assert (len(empty), list(empty), empty.years) == (0, [], frozenset())


def test_the_fixed_tables():
    fixed = holidaycal.country_holidays("DE", years=2012, edition="fixed")
    keys = list(fixed)
    assert keys == sorted(keys) and keys[0] == D(2012, 1, 1)
    assert fixed[D(2012, 4, 6)] == "Karfreitag"
    law = holidaycal.country_holidays("DE", years=2012)
    assert dict(fixed) != dict(law)


@pytest.mark.parametrize("arguments, error, message", [
    (dict(country="XX"), ValueError, 'Unknown country "XX": choose one of DE DK NO SE US GL FR'),
    (dict(country="DE", subdiv="ZZ"), ValueError, 'Unknown region "ZZ" for Germany'),
    (dict(country="DK", subdiv="BY"), ValueError, 'Unknown region "BY" for Denmark'),
    (dict(country="DE", subdiv="BY", edition="fixed"), ValueError, "needs the law edition"),
    (dict(country="DE", categories=("public", "half"), edition="fixed"), ValueError,
     "Kinds other than public need the law edition"),
    (dict(country="DE", categories=("public", "nope")), ValueError, 'Unknown kind "nope"'),
    (dict(country="DE", categories=()), ValueError, "No kind given"),
    (dict(country="DE", language="fr"), ValueError, 'Unknown language "fr"'),
    (dict(country="DE", edition="2020"), ValueError, 'Unknown edition "2020"'),
    (dict(country="DE", years=0), ValueError, "Invalid argument to date encode"),
    (dict(country="DE", years=10000), ValueError, "Invalid argument to date encode"),
    (dict(country="DE", years=[2026, 10000]), ValueError, "Invalid argument to date encode"),
    (dict(country="DE", years=2**40), OverflowError, "Invalid argument to date encode"),
    (dict(country="DE", years="2026"), TypeError, ""),
    (dict(country="DE", years=True), TypeError, "a year is a whole number"),
    (dict(country="DE", years=[2026, False]), TypeError, "a year is a whole number"),
    (dict(country="DE", years=2026.0), TypeError, ""),
])
def test_bad_settings_raise_with_the_librarys_message(arguments, error, message):
    with pytest.raises(error) as raised:
        holidaycal.country_holidays(**arguments)
    assert message in str(raised.value)


@pytest.mark.parametrize("key, error", [
    ("2026-02-30", ValueError),
    ("25.12.2026", ValueError),
    (numpy.datetime64("NaT"), ValueError),
    (pandas.NaT, ValueError),
    (numpy.datetime64("10000-01-01"), ValueError),
    (20261225, TypeError),
    (None, TypeError),
])
def test_keys_that_name_no_day_raise(key, error):
    de = holidaycal.country_holidays("DE", years=2026)
    for lookup in (lambda: key in de, lambda: de[key], lambda: de.get(key, "x")):
        with pytest.raises(error):
            lookup()


def test_the_categories_and_subdivision_forms():
    forms = [holidaycal.country_holidays("DE", subdiv=s, years=2026, categories=c)
             for s in ("BY", "DE-BY", "by", "Bayern") for c in ("public", ["public"])]
    assert all(dict(f) == dict(forms[0]) for f in forms)
    all_kinds = holidaycal.country_holidays("DE", subdiv="BY", years=2026, categories="all")
    listed = holidaycal.country_holidays(
        "DE", subdiv="BY", years=2026, categories=holidaycal.list_supported_categories())
    assert dict(all_kinds) == dict(listed) and len(all_kinds) > len(forms[0])
    half = holidaycal.country_holidays("DE", years=2026, categories=("half",))
    assert {r.kind for r in half.records()} == {"half"}


def test_the_settings_cache_keeps_one_table_whatever_form_the_categories_come_in():
    first = holidaycal.country_holidays("DE", subdiv="HE", categories=iter(["public", "half"]))
    tables = len(holidaycal._tables)
    for categories in [(c for c in ("public", "half")), iter(["public", "half"]),
                       ["public", "half"], ("public", "half")]:
        again = holidaycal.country_holidays("DE", subdiv="HE", categories=categories)
        assert again._table is first._table
    # The tuple as given is one key more; generators and lists none.
    assert len(holidaycal._tables) <= tables + 1


class Interrupted(Exception):
    pass


class InterruptedOnce(str):
    """A text whose first hashing fails, as one interrupted by a signal would."""

    hashed = 0

    def __hash__(self):
        type(self).hashed += 1
        if type(self).hashed == 1:
            raise Interrupted("while hashing")
        return str.__hash__(self)


def test_an_error_while_looking_up_the_settings_is_raised_not_dropped():
    with pytest.raises(Interrupted):
        holidaycal.country_holidays("DE", subdiv=InterruptedOnce("NW"))
    assert D(2026, 11, 1) in holidaycal.country_holidays("DE", subdiv=InterruptedOnce("NW"))


def test_the_module_documentation_runs():
    assert doctest.testmod(holidaycal).failed == 0


# ---- Arrays against scalars ----

def random_days(count, seed, first="0001-01-01", last="9999-12-31"):
    generator = numpy.random.default_rng(seed)
    low = numpy.datetime64(first, "D").astype(numpy.int64)
    high = numpy.datetime64(last, "D").astype(numpy.int64)
    return generator.integers(low, high + 1, count).astype("datetime64[D]")


def test_contains_equals_the_scalar_lookup_over_all_years():
    dates = random_days(30_000, seed=1)
    # Holidays too, which random days rarely hit.
    de = holidaycal.country_holidays("DE", subdiv="BY", categories="all")
    dates = numpy.concatenate([dates, de.as_datetime64(1, 9999)[::50]])
    got = de.contains(dates)
    assert got.dtype == numpy.bool_ and got.shape == dates.shape
    assert got.tolist() == [d in de for d in dates.tolist()]
    assert got.any() and not got.all()
    square = dates[:30_000].reshape(-1, 2)
    assert de.contains(square).tolist() == got[:30_000].reshape(-1, 2).tolist()


def test_as_datetime64_holds_the_mappings_days():
    us = holidaycal.country_holidays("US", years=range(2019, 2023), categories="all")
    days = us.as_datetime64(2019, 2022)
    assert days.dtype == numpy.dtype("datetime64[D]")
    assert days.tolist() == list(us)
    assert us.as_datetime64(2020).tolist() == [d for d in us if d.year == 2020]


def test_working_day_arrays_equal_the_scalar_calls():
    calendar = holidaycal.WorkCalendar("DE", subdiv="BY", off=("public", "half"))
    dates = random_days(3_000, seed=2, first="0002-01-01", last="9998-12-31")
    ends = random_days(3_000, seed=3, first="0002-01-01", last="9998-12-31")
    near = dates + numpy.random.default_rng(4).integers(-400, 400, len(dates)).astype(
        "timedelta64[D]")
    counts = numpy.random.default_rng(5).integers(-60, 60, len(dates))
    assert calendar.is_working_day(dates).tolist() == [
        calendar.is_working_day(d) for d in dates.tolist()]
    for last in (ends, near):
        assert calendar.count(dates, last).tolist() == [
            calendar.count(a, b) for a, b in zip(dates.tolist(), last.tolist())]
    added = calendar.add(dates, counts)
    assert added.dtype == numpy.dtype("datetime64[D]")
    assert added.tolist() == [calendar.add(d, int(n)) for d, n in zip(dates.tolist(), counts)]
    # One date against many, and many against one.
    assert calendar.count("2026-01-01", near[:10]).tolist() == [
        calendar.count("2026-01-01", b) for b in near[:10].tolist()]
    assert calendar.add(dates[:10], 5).tolist() == [calendar.add(d, 5) for d in dates[:10].tolist()]


def test_counts_agree_with_numpy_given_the_calendars_holidays():
    calendar = holidaycal.WorkCalendar("US", weekend=("fri", "sat"), off=("public", "closure"))
    begins = random_days(20_000, seed=6, first="1990-01-01", last="2039-12-31")
    ends = begins + numpy.random.default_rng(7).integers(0, 500, len(begins)).astype(
        "timedelta64[D]")
    holidays = calendar.holidays_array(1990, 2041)
    assert calendar.weekmask == "1111001"
    assert calendar.count(begins, ends).tolist() == numpy.busday_count(
        begins, ends + 1, weekmask=calendar.weekmask, holidays=holidays).tolist()


@pytest.mark.parametrize("dates", [
    numpy.array(["2026-01-01", "NaT"], dtype="datetime64[D]"),
    numpy.array(["2026-01-01", "10000-01-01"], dtype="datetime64[D]"),
    numpy.array(["-0001-12-31"], dtype="datetime64[D]"),
    # Near the int64 limits, where adding the library's epoch would overflow.
    numpy.array([2**63 - 1, 2**63 - 20_000], dtype=numpy.int64).view("datetime64[D]"),
    numpy.array([-(2**63) + 1], dtype=numpy.int64).view("datetime64[D]"),
    pandas.DatetimeIndex(["2026-01-01", pandas.NaT]),
])
def test_nat_and_days_outside_the_calendar_raise(dates):
    de = holidaycal.country_holidays("DE")
    calendar = holidaycal.WorkCalendar("DE")
    for call in (lambda: de.contains(dates), lambda: calendar.is_working_day(dates),
                 lambda: calendar.count(dates, dates), lambda: calendar.add(dates, 1)):
        with pytest.raises(ValueError):
            call()


def test_adding_past_the_calendars_end_raises():
    calendar = holidaycal.WorkCalendar("DE")
    with pytest.raises(ValueError, match="Invalid argument to date encode"):
        calendar.add(numpy.array(["9999-12-30"], dtype="datetime64[D]"), 5)
    with pytest.raises(ValueError, match="Invalid argument to date encode"):
        calendar.add("9999-12-30", 5)


def test_pandas_inputs():
    de = holidaycal.country_holidays("DE")
    calendar = holidaycal.WorkCalendar("DE")
    index = pandas.date_range("2026-12-20 10:00", "2027-01-10 10:00", freq="D")
    expected = [d.date() in de for d in index]
    assert de.contains(index).tolist() == expected
    assert de.contains(pandas.Series(index)).tolist() == expected
    assert de.contains(index.tz_localize("Europe/Berlin").tz_convert("UTC")).tolist() == expected
    assert calendar.is_working_day(index).tolist() == [
        calendar.is_working_day(d) for d in index]
    # pandas' own business days given the calendar's holidays count the same.
    offset = pandas.offsets.CustomBusinessDay(holidays=calendar.holidays_array(2026, 2027))
    days = pandas.date_range("2026-12-01", "2027-01-31", freq=offset)
    assert len(days) == calendar.count("2026-12-01", "2027-01-31")


def test_without_numpy_the_scalar_calls_work_and_the_array_calls_say_what_is_missing():
    script = """
import sys
sys.modules["numpy"] = None
import datetime, holidaycal
de = holidaycal.country_holidays("DE", years=2026)
assert datetime.date(2026, 12, 25) in de and de["2026-12-25"] == "Erster Weihnachtstag"
assert holidaycal.WorkCalendar("DE").count("2026-01-01", "2026-01-31") == 21
try:
    de.contains([datetime.date(2026, 12, 25)])
except ImportError as error:
    print(error)
"""
    result = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True,
                            timeout=60, env=os.environ)
    assert result.returncode == 0, result.stderr
    assert "NumPy" in result.stdout


# ---- Threads ----

def test_walks_see_no_change_while_other_threads_fill_other_years():
    calendar = holidaycal.country_holidays("DE", subdiv="BY", categories="all", years=2026)
    failures = []
    stop = threading.Event()

    def walk():
        try:
            while not stop.is_set():
                keys = list(calendar)
                assert keys == sorted(keys) and len(keys) == len(set(keys))
                items = dict(calendar.items())
                assert all(calendar[k] == v for k, v in items.items())
                assert calendar.contains(numpy.array(keys, dtype="datetime64[D]")).all()
        except Exception as error:  # noqa: BLE001 - any failure is reported below
            failures.append(error)

    def look_up(years):
        try:
            for year in years:
                assert D(year, 12, 25) in calendar
                calendar.records(D(year, 1, 1))
        except Exception as error:  # noqa: BLE001
            failures.append(error)

    walkers = [threading.Thread(target=walk) for _ in range(3)]
    lookers = [threading.Thread(target=look_up, args=(range(start, 9999, 4),))
               for start in range(1, 5)]
    for thread in walkers + lookers:
        thread.start()
    for thread in lookers:
        thread.join()
    stop.set()
    for thread in walkers:
        thread.join()
    assert failures == []
    assert calendar.years == frozenset(range(1, 9999)) | {2026}
    assert len(calendar) == len(list(calendar))


def test_contains_of_years_being_filled_by_other_threads_equals_the_serial_answer():
    days = numpy.arange(numpy.datetime64("2026-01-01"), numpy.datetime64("2027-01-01"))
    dates = numpy.tile(days, 300)
    expected = holidaycal.country_holidays("DE", subdiv="SN").contains(dates)
    threads = 8
    for _ in range(40):
        # A table of its own each round, so that the year is new to it.
        table = holidaycal._holidaycal._Table("DE", "SN", ["public"], "law", "native")
        results = [None] * threads
        barrier = threading.Barrier(threads)

        def ask(i):
            barrier.wait()
            results[i] = table.contains(dates.view(numpy.int64))

        workers = [threading.Thread(target=ask, args=(i,)) for i in range(threads)]
        for thread in workers:
            thread.start()
        for thread in workers:
            thread.join()
        assert all(numpy.array_equal(r, expected) for r in results)
    assert expected.any()


def test_the_first_array_calls_on_several_threads_at_once_finish():
    # A fresh interpreter, so that NumPy's interface is readied by these calls.
    script = """
import threading, holidaycal
calendars = [holidaycal.country_holidays(c) for c in ("DE", "SE", "NO", "DK", "FI", "US", "FR", "IS")]
work = holidaycal.WorkCalendar("DE")
barrier = threading.Barrier(8)
lengths = [None] * 8
def first_call(i):
    barrier.wait()
    lengths[i] = len(calendars[i].as_datetime64(2026)) + len(work.holidays_array(2026))
threads = [threading.Thread(target=first_call, args=(i,)) for i in range(8)]
for thread in threads:
    thread.start()
for thread in threads:
    thread.join()
print(lengths == [len(c.as_datetime64(2026)) + len(work.holidays_array(2026)) for c in calendars])
"""
    for _ in range(5):
        result = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True,
                                timeout=60, env=os.environ)
        assert (result.returncode, result.stdout.strip()) == (0, "True"), result.stderr


# ---- Work calendars, files and closures ----

def test_a_work_calendar_file_with_closures(tmp_path):
    (tmp_path / "closures.ics").write_text(
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n"
        "BEGIN:VEVENT\r\nUID:move@example\r\nDTSTAMP:20260101T000000Z\r\n"
        "DTSTART;VALUE=DATE:20260302\r\nDTEND;VALUE=DATE:20260304\r\nSUMMARY:Office move\r\n"
        "END:VEVENT\r\nEND:VCALENDAR\r\n")
    (tmp_path / "extra.ics").write_text(
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n"
        "BEGIN:VEVENT\r\nUID:party@example\r\nDTSTAMP:20260101T000000Z\r\n"
        "DTSTART;VALUE=DATE:20260605\r\nSUMMARY:Summer party\r\n"
        "END:VEVENT\r\nEND:VCALENDAR\r\n")
    office = tmp_path / "office.toml"
    office.write_text(
        'version = 1\ncountry = "DE"\nregion = "BY"\noff = ["public", "half"]\n'
        'import = ["closures.ics"]\n'
        '[[closed]]\nname = "Christmas closure"\nrule = "12-28..12-30"\n'
        '[[open]]\nname = "Inventory Saturday"\ndate = 2026-03-07\n')
    calendar = holidaycal.WorkCalendar.from_file(office, closed=[tmp_path / "extra.ics"])
    assert (calendar.country, calendar.subdiv, calendar.off) == ("DE", "BY", ("public", "half"))
    cases = [
        ("2026-03-02", False),  # the imported closure
        ("2026-03-03", False),
        ("2026-03-04", True),  # DTEND is the day after
        ("2026-03-07", True),  # a Saturday worked
        ("2026-06-05", False),  # the extra closure
        ("2026-12-24", False),  # a half day counted off
        ("2026-12-29", False),
        ("2026-01-06", False),  # Bavaria's own holiday
        ("2026-01-07", True),
    ]
    assert [(d, calendar.is_working_day(d)) for d, _ in cases] == cases
    plain = holidaycal.WorkCalendar("DE", subdiv="BY", off=("public", "half"))
    assert calendar.count("2026-01-01", "2026-12-31") == plain.count(
        "2026-01-01", "2026-12-31") - 6 + 1  # six weekdays closed, a Saturday worked
    moved = calendar.explain("2026-03-02")
    assert not moved.working_day
    assert [(r.reason, r.name) for r in moved.reasons] == [("closed", "Office move")]
    assert "closures.ics" in moved.reasons[0].source
    saturday = calendar.explain("2026-03-07")
    assert [r.reason for r in saturday.reasons] == ["weekend", "open"]
    assert saturday.working_day


@pytest.mark.parametrize("text, message", [
    ('version = 1\ncountry = "DE"\ncolour = "red"\n', 'office.toml:3: unknown key "colour"'),
    ('version = 1\ncountry = "XX"\n', "office.toml:2:"),
    ('version = 1\ncountry = "DE"\n[[closed]]\nname = "x"\nrule = "13-01"\n', "office.toml:"),
])
def test_a_faulty_file_raises_with_its_place(tmp_path, text, message):
    (tmp_path / "office.toml").write_text(text)
    with pytest.raises(ValueError) as raised:
        holidaycal.WorkCalendar.from_file(tmp_path / "office.toml")
    assert message in str(raised.value)
    with pytest.raises(ValueError, match="cannot read it"):
        holidaycal.WorkCalendar.from_file(tmp_path / "missing.toml")


@pytest.mark.parametrize("day, arguments", [
    ("2026-06-19", ["-c", "SE", "--kinds", "public,defacto"]),
    ("2026-06-19", ["-c", "SE"]),
    ("2026-12-24", ["-c", "DE", "-r", "DE-BY", "--kinds", "public"]),
    ("2026-08-08", ["-c", "DE", "-r", "DE-BY-A"]),
    ("2026-03-17", ["-c", "US", "-r", "US-MA-025", "--weekend", "fri,sat"]),
    ("2026-01-07", ["-c", "DK"]),
])
def test_explain_says_what_the_command_line_says(day, arguments):
    options = dict(zip(arguments[::2], arguments[1::2]))
    calendar = holidaycal.WorkCalendar(
        options["-c"], subdiv=options.get("-r"),
        weekend=options.get("--weekend", "sat,sun"), off=options.get("--kinds", "public"))
    status, out = run_program("--explain", day, *arguments)
    explanation = calendar.explain(day)
    assert explanation.text == out == str(explanation)
    assert explanation.working_day == (status == 0)
    status, out = run_program("--explain", day, "--format", "json", *arguments)
    reasons = json.loads(out)["reasons"]
    assert [(r["reason"], r["name"], r["kind"]) for r in reasons] == [
        (r.reason, r.name, r.kind) for r in explanation.reasons]


def test_long_weekends_are_the_command_lines():
    calendar = holidaycal.WorkCalendar("DE", subdiv="BY")
    weekends = calendar.long_weekends(2026)
    status, out = run_program("--long-weekends", "2026", "-c", "DE", "-r", "BY", "--format", "json")
    assert status == 0
    expected = json.loads(out)
    assert [(r.first.isoformat(), r.last.isoformat(), r.days) for r in weekends.runs] == [
        (r["first"], r["last"], r["days"]) for r in expected["runs"]]
    assert [(b.date.isoformat(), b.days) for b in weekends.bridges] == [
        (b["date"], b["days"]) for b in expected["bridges"]]
    assert holidaycal.Bridge(D(2026, 5, 15), 4) in weekends.bridges


@pytest.mark.parametrize("arguments, message", [
    (dict(country="DE", weekend=("sat", "sunday", "someday")), 'Unknown weekday "someday"'),
    (dict(country="DE", weekend="mon,tue,wed,thu,fri,sat,sun"), "leaves no working day"),
    (dict(country="DE", off="nope"), 'Unknown kind "nope"'),
    (dict(country="DE", subdiv="XX"), 'Unknown region "XX" for Germany'),
])
def test_bad_work_calendar_settings_raise(arguments, message):
    with pytest.raises(ValueError, match=message):
        holidaycal.WorkCalendar(**arguments)


def test_scalar_working_days():
    se = holidaycal.WorkCalendar("SE", off=("public", "defacto"))
    cases = [
        ("count of a year", se.count("2026-01-01", "2026-12-31"), 251),
        ("backwards", se.count("2026-12-31", "2026-01-01"), -251),
        ("one day off", se.count("2026-06-19", "2026-06-19"), 0),
        ("add over Midsummer", se.add("2026-06-18", 1), D(2026, 6, 22)),
        ("add 0 on a day off", se.add("2026-06-20", 0), D(2026, 6, 22)),
        ("add back", se.add(D(2026, 6, 22), -1), D(2026, 6, 18)),
        ("a datetime's day", se.is_working_day(datetime.datetime(2026, 6, 19, 9)), False),
        ("names counted off", se.holiday_names("2026-06-19"), ["Midsommarafton"]),
        ("in English", se.holiday_names("2026-12-25", language="en"), ["Christmas Day"]),
    ]
    for what, got, expected in cases:
        assert got == expected, what


def test_the_readmes_python_examples_print_what_they_say():
    readme = os.path.join(os.path.dirname(__file__), "..", "..", "README.md")
    with open(readme, encoding="utf-8") as file:
        text = file.read()
    section = text[text.index("### Python\n"):text.index("## Developing\n")]
    blocks = [b.split("```", 1)[0] for b in section.split("```python\n")[1:]]
    assert len(blocks) == 3
    parser = doctest.DocTestParser()
    test = parser.get_doctest("\n".join(blocks), {}, "README", readme, 0)
    runner = doctest.DocTestRunner(optionflags=doctest.NORMALIZE_WHITESPACE)
    runner.run(test)
    assert runner.failures == 0 and runner.tries >= 10
