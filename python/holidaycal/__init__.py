"""Public holidays of ten countries for any year from 1 to 9999, and working days on them.

    >>> import datetime, holidaycal
    >>> de = holidaycal.country_holidays("DE", subdiv="BY", years=2026)
    >>> datetime.date(2026, 12, 25) in de
    True
    >>> de["2026-01-06"]
    'Heilige Drei Könige'
    >>> se = holidaycal.WorkCalendar("SE")
    >>> se.count("2026-01-01", "2026-12-31")
    254

A calendar is a read-only mapping from dates to names that fills a year on its first lookup, as
python-holidays does; its array calls (``contains``, ``WorkCalendar.is_working_day`` and the
others given NumPy arrays of ``datetime64[D]`` or pandas indexes) run in the library without a
Python loop. NumPy and pandas are needed only for those.
"""

from __future__ import annotations

import collections
import datetime as _datetime
import threading as _threading
from collections.abc import Iterable, Mapping
from typing import Any, NamedTuple, Optional, Union

from . import _holidaycal

__all__ = [
    "Holiday",
    "HolidayCalendar",
    "Reason",
    "Explanation",
    "Run",
    "Bridge",
    "LongWeekends",
    "WorkCalendar",
    "country_holidays",
    "list_supported_countries",
    "list_supported_categories",
]

#: One record of a calendar, every field the library gives.
Holiday = collections.namedtuple("Holiday", _holidaycal.RECORD_FIELDS)
Holiday.__doc__ = "A holiday record: " + ", ".join(_holidaycal.RECORD_FIELDS) + "."

_ORDINAL_1970 = _datetime.date(1970, 1, 1).toordinal()


_numpy_lock = _threading.Lock()
_numpy_ready = False


def _numpy():
    """NumPy, with its C interface readied for the module's arrays before any is made: the first
    array would ready it under a guard that lets other threads run and then deadlock on it."""
    global _numpy_ready
    try:
        import numpy
    except ImportError as error:  # pragma: no cover - exercised only without NumPy
        raise ImportError("holidaycal's array calls need NumPy (Debian: python3-numpy)") from error
    if not _numpy_ready:
        with _numpy_lock:
            if not _numpy_ready:
                _holidaycal._ready_numpy()
                _numpy_ready = True
    return numpy


def _as_date(value: Any) -> _datetime.date:
    """The day a key names: a date, a datetime or pandas Timestamp (its day), an ISO text
    YYYY-MM-DD or a numpy.datetime64."""
    if isinstance(value, _datetime.datetime):
        if value != value:  # pandas.NaT, a datetime unequal to itself
            raise ValueError("NaT is no date")
        return value.date()
    if isinstance(value, _datetime.date):
        return _datetime.date(value.year, value.month, value.day)
    if isinstance(value, str):
        return _date_of_day(_holidaycal.day_from_text(value))
    if type(value).__name__ == "datetime64":
        numpy = _numpy()
        if numpy.isnat(value):
            raise ValueError("NaT is no date")
        return _date_of_day(int(value.astype("datetime64[D]").astype(numpy.int64)))
    raise TypeError(f"not a date: {type(value).__name__}")


def _date_of_day(day: int) -> _datetime.date:
    if not _holidaycal.FIRST_DAY <= day <= _holidaycal.LAST_DAY:
        raise ValueError(_holidaycal.BAD_ENCODE)
    return _datetime.date.fromordinal(day + _ORDINAL_1970)


def _day(value: Any) -> int:
    """Days since 1970-01-01 of what _as_date takes."""
    return _as_date(value).toordinal() - _ORDINAL_1970


def _days(values: Any):
    """An int64 array of days since 1970-01-01 of a datetime64 array, a pandas index or series,
    or a sequence of what _as_date takes."""
    numpy = _numpy()
    array = numpy.asarray(values)
    if array.dtype.kind == "M":
        days = array.astype("datetime64[D]", copy=False)
    elif array.dtype.kind in "OU":
        days = numpy.array([_day(v) for v in array.ravel()], dtype=numpy.int64).reshape(
            array.shape
        )
        return days
    else:
        raise TypeError(f"not an array of dates: {array.dtype}")
    return numpy.ascontiguousarray(days).view(numpy.int64)


def _is_array(value: Any) -> bool:
    return not isinstance(value, (str, _datetime.date)) and (
        hasattr(value, "__array__") or isinstance(value, (list, tuple))
    ) and type(value).__name__ != "datetime64"


def _year(year: Any) -> int:
    year = int(year)
    if not -(2**31) <= year < 2**31:
        raise OverflowError(_holidaycal.BAD_ENCODE)
    if not 1 <= year <= 9999:
        raise ValueError(_holidaycal.BAD_ENCODE)
    return year


def _words(value: Union[str, Iterable[str], None], default: tuple) -> list:
    if value is None:
        return list(default)
    if isinstance(value, str):
        return [value]
    return list(value)


# Calendars of the same settings share their years, which never change once made: by the
# arguments as given, and by their normalised form.
_tables: dict = {}


def _table(country: str, subdiv: Optional[str], categories: Any, language: str, edition: str):
    if not isinstance(country, str):
        raise TypeError(f"a country is a code or name: {type(country).__name__}")
    words = _words(categories, ("public",))
    key = (country, subdiv or "", tuple(words), language, edition)
    table = _tables.get(key)
    if table is None:
        table = _tables.setdefault(
            key, _holidaycal._Table(country, subdiv or "", words, edition, language)
        )
    # By the key as given only where it is hashed by its value: a list is unhashable, and each
    # generator a key of its own, which would grow the cache without bound.
    if categories is None or type(categories) in (str, tuple, frozenset):
        try:
            _tables.setdefault((country, subdiv, categories, language, edition), table)
        except TypeError:  # a tuple holding a list
            pass
    return table


_HolidayMap = _holidaycal.HolidayMap


class HolidayCalendar(_HolidayMap, Mapping):
    """A country's holidays as a read-only ``Mapping[date, str]``.

    Keys may be ``datetime.date``, ``datetime.datetime`` and pandas ``Timestamp`` (their day), ISO
    texts ``"YYYY-MM-DD"`` and ``numpy.datetime64``. A day's several names are joined by ``"; "``.
    A lookup in a year not yet held fills that year; ``len``, iteration (in date order) and
    ``items`` cover the years held, and an iteration walks the dates held when it started, even
    while other threads fill other years.

    ``HolidayCalendar(country, subdiv=None, years=None, categories=("public",),
    language="native", edition="law")``: as ``country_holidays``.
    """

    __slots__ = ()

    def __repr__(self) -> str:
        return f"{type(self).__name__}({dict(self.items())!r})"

    def get_list(self, key: Any) -> list:
        """The names of the day in list order; empty for a day without any."""
        return [getattr(r, self._name_field) for r in self.records(key)]

    @property
    def _name_field(self) -> str:
        return "english" if self._table.language == "en" else "native"

    def records(self, key: Any = None) -> list:
        """The records of the day, or without a key of every year held, in date order."""
        if key is None:
            return [Holiday(*r) for r in self._table.records(sorted(self.years))]
        day = _as_date(key)
        self._fill(day.year)
        return [Holiday(*r) for r in self._table.records_on(_day(day))]

    def contains(self, dates: Any):
        """A bool array: whether each date of a ``datetime64`` array (or pandas index) is a
        holiday. Runs in the library without a Python loop; NaT and dates outside 0001..9999
        raise ValueError."""
        return self._table.contains(_days(dates))

    def as_datetime64(self, first_year: int, last_year: Optional[int] = None):
        """The holidays of the years as a sorted ``datetime64[D]`` array, for
        ``numpy.busday_count(..., holidays=)`` and pandas' ``CustomBusinessDay(holidays=)``."""
        first = _year(first_year)
        last = first if last_year is None else _year(last_year)
        _numpy()
        return self._table.days(first, last).view("datetime64[D]")


def country_holidays(
    country: str,
    subdiv: Optional[str] = None,
    years: Union[int, Iterable[int], None] = None,
    categories: Union[str, Iterable[str]] = ("public",),
    language: str = "native",
    edition: str = "law",
) -> HolidayCalendar:
    """A country's holidays as a read-only mapping from dates to names.

    ``country``: a code or English name ("DE", "Germany"); ``subdiv``: a region or area in any form
    the library takes ("BY", "DE-BY", "DE-BY-A", "Bayern"); ``categories``: kinds of days
    (``list_supported_categories()``) or "all"; ``language``: "native" or "en"; ``edition``:
    "law" or "fixed" (the designed tables, public holidays only, no regions). Bad input raises
    ValueError with the library's message; a year outside 1..9999 ValueError or OverflowError.
    """
    return HolidayCalendar(country, subdiv, years, categories, language, edition)


_DEFAULT_CATEGORIES = ("public",)


def list_supported_countries() -> dict:
    """Every country's code with its regions' and areas' codes, as ``subdiv`` takes them."""
    return {code: list(subdivs) for code, subdivs in _holidaycal.countries()}


def list_supported_categories() -> tuple:
    """The kinds of days a calendar can list."""
    return tuple(_holidaycal.kinds())


class Reason(NamedTuple):
    """One thing that makes a day off or a working day."""

    reason: str  # "weekend", "holiday", "closed" (an own day off) or "open" (an own working day)
    name: str
    english: Optional[str]
    kind: Optional[str]  # a holiday's kind
    region: Optional[str]
    time: Optional[str]
    source: Optional[str]  # where an own day was written
    counts_as_off: bool
    where_native: Optional[str]
    where_english: Optional[str]


class Explanation(NamedTuple):
    """Why a day is or is not a working day; ``text`` as the command line's ``--explain``."""

    date: _datetime.date
    working_day: bool
    reasons: list
    text: str

    def __str__(self) -> str:
        return self.text


class Run(NamedTuple):
    first: _datetime.date
    last: _datetime.date
    days: int


class Bridge(NamedTuple):
    date: _datetime.date
    days: int


class LongWeekends(NamedTuple):
    """A year's runs of three or more days off, and its bridge days."""

    runs: list
    bridges: list


class WorkCalendar:
    """A country's (or region's) working days: a weekend and the kinds of days counted as off,
    with one's own days off from iCalendar files (``closed``) or a work calendar file
    (``from_file``).

    Each date argument takes what a ``HolidayCalendar`` key takes; ``is_working_day``, ``count``
    and ``add`` also take arrays of ``datetime64[D]`` (or pandas indexes) and then return arrays,
    computed in the library without a Python loop.
    """

    def __init__(
        self,
        country: str,
        subdiv: Optional[str] = None,
        weekend: Union[str, Iterable[str]] = ("sat", "sun"),
        off: Union[str, Iterable[str]] = ("public",),
        edition: str = "law",
        closed: Iterable[str] = (),
    ) -> None:
        self._calendar = _holidaycal._WorkCalendar(
            None,
            country,
            subdiv,
            edition,
            _words(off, ("public",)),
            _words(weekend, ("sat", "sun")),
            [str(path) for path in closed],
        )

    @classmethod
    def from_file(cls, path: Any, closed: Iterable[str] = ()) -> "WorkCalendar":
        """The work calendar a TOML file describes, with the days off of ``closed`` iCalendar
        files as well. A fault raises ValueError "FILE:LINE: what is wrong"."""
        calendar = cls.__new__(cls)
        calendar._calendar = _holidaycal._WorkCalendar(
            str(path), None, None, None, None, None, [str(p) for p in closed]
        )
        return calendar

    country = property(lambda self: self._calendar.country, doc="The country's code.")
    subdiv = property(lambda self: self._calendar.region, doc="The region or area, or None.")
    off = property(lambda self: tuple(self._calendar.off), doc="The kinds counted as off.")
    weekmask = property(
        lambda self: self._calendar.weekmask,
        doc='The weekend as numpy.busday_count takes it: "1111100" for Saturday and Sunday.',
    )

    def is_working_day(self, date: Any):
        """Whether the date is a working day; a bool array for an array of dates."""
        if _is_array(date):
            return self._calendar.is_working_day_array(_days(date))
        return self._calendar.is_working_day(_day(date))

    def count(self, begin: Any, end: Any):
        """The working days from begin to end, both included; negative when end comes first.
        An int64 array for arrays of begins and ends (either may be one date)."""
        if _is_array(begin) or _is_array(end):
            numpy = _numpy()
            begins, ends = numpy.broadcast_arrays(
                _days(begin) if _is_array(begin) else numpy.int64(_day(begin)),
                _days(end) if _is_array(end) else numpy.int64(_day(end)),
            )
            return self._calendar.count_array(begins, ends)
        return self._calendar.count(_day(begin), _day(end))

    def add(self, date: Any, n: Any):
        """The date n working days after date (before it for a negative n; for 0 the date or
        the next working day). A datetime64[D] array for an array of dates or counts."""
        if _is_array(date) or _is_array(n):
            numpy = _numpy()
            days, counts = numpy.broadcast_arrays(
                _days(date) if _is_array(date) else numpy.int64(_day(date)),
                numpy.asarray(n, dtype=numpy.int64),
            )
            return self._calendar.add_array(days, counts).view("datetime64[D]")
        return _date_of_day(self._calendar.add(_day(date), int(n)))

    def holiday_names(self, date: Any, language: str = "native") -> list:
        """The names of the days off counted on the date, in list order."""
        return self._calendar.holiday_names(_day(date), language)

    def explain(self, date: Any, language: str = "native") -> Explanation:
        """Every reason the date is or is not a working day: its weekend day, each holiday on it
        (with whether its kind counts as off), each own day."""
        working, reasons, text = self._calendar.explain(_day(date), language)
        return Explanation(_as_date(date), working, [Reason(*r) for r in reasons], text)

    def long_weekends(self, year: int) -> LongWeekends:
        """The runs of three or more days off with a day in the year, and its bridge days."""
        runs, bridges = self._calendar.long_weekends(_year(year))
        return LongWeekends([Run(*r) for r in runs], [Bridge(*b) for b in bridges])

    def holidays_array(self, first_year: int, last_year: Optional[int] = None):
        """The days off of the years that the weekend leaves working days, as a sorted
        ``datetime64[D]`` array: with ``weekmask`` what ``numpy.busday_count`` and pandas'
        ``CustomBusinessDay`` need to count as this calendar does (own working days aside)."""
        first = _year(first_year)
        last = first if last_year is None else _year(last_year)
        _numpy()
        return self._calendar.days_off(first, last).view("datetime64[D]")


_holidaycal._set_hooks(_as_date, _tables, _table, _DEFAULT_CATEGORIES, "native", "law")
