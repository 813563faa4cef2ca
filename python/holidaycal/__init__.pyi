import datetime
from collections.abc import Iterable, Iterator, Mapping
from typing import Any, NamedTuple, Optional, SupportsIndex, Union

import numpy
import numpy.typing

_DateLike = Union[datetime.date, str, numpy.datetime64]
_Dates = Union[numpy.typing.NDArray[numpy.datetime64], Any]

class Holiday(NamedTuple):
    date: datetime.date
    native: str
    english: str
    kind: str
    time: Optional[str]
    region: Optional[str]
    where_native: Optional[str]
    where_english: Optional[str]
    observed_for: Optional[datetime.date]
    key: Optional[str]

class HolidayCalendar(Mapping[_DateLike, str]):
    def __init__(
        self,
        country: str,
        subdiv: Optional[str] = ...,
        years: Union[SupportsIndex, Iterable[SupportsIndex], None] = ...,
        categories: Union[str, Iterable[str]] = ...,
        language: str = ...,
        edition: str = ...,
    ) -> None: ...
    def __getitem__(self, key: _DateLike) -> str: ...
    def __contains__(self, key: object) -> bool: ...
    def __iter__(self) -> Iterator[datetime.date]: ...
    def __len__(self) -> int: ...
    def get(self, key: _DateLike, default: Any = ...) -> Any: ...
    @property
    def years(self) -> frozenset[int]: ...
    def get_list(self, key: _DateLike) -> list[str]: ...
    def records(self, key: Optional[_DateLike] = ...) -> list[Holiday]: ...
    def contains(self, dates: _Dates) -> numpy.typing.NDArray[numpy.bool_]: ...
    def as_datetime64(
        self, first_year: int, last_year: Optional[int] = ...
    ) -> numpy.typing.NDArray[numpy.datetime64]: ...

def country_holidays(
    country: str,
    subdiv: Optional[str] = ...,
    years: Union[SupportsIndex, Iterable[SupportsIndex], None] = ...,
    categories: Union[str, Iterable[str]] = ...,
    language: str = ...,
    edition: str = ...,
) -> HolidayCalendar: ...
def list_supported_countries() -> dict[str, list[str]]: ...
def list_supported_categories() -> tuple[str, ...]: ...

class Reason(NamedTuple):
    reason: str
    name: str
    english: Optional[str]
    kind: Optional[str]
    region: Optional[str]
    time: Optional[str]
    source: Optional[str]
    counts_as_off: bool
    where_native: Optional[str]
    where_english: Optional[str]

class Explanation(NamedTuple):
    date: datetime.date
    working_day: bool
    reasons: list[Reason]
    text: str

class Run(NamedTuple):
    first: datetime.date
    last: datetime.date
    days: int

class Bridge(NamedTuple):
    date: datetime.date
    days: int

class LongWeekends(NamedTuple):
    runs: list[Run]
    bridges: list[Bridge]

class WorkCalendar:
    def __init__(
        self,
        country: str,
        subdiv: Optional[str] = ...,
        weekend: Union[str, Iterable[str]] = ...,
        off: Union[str, Iterable[str]] = ...,
        edition: str = ...,
        closed: Iterable[str] = ...,
    ) -> None: ...
    @classmethod
    def from_file(cls, path: Any, closed: Iterable[str] = ...) -> WorkCalendar: ...
    @property
    def country(self) -> str: ...
    @property
    def subdiv(self) -> Optional[str]: ...
    @property
    def off(self) -> tuple[str, ...]: ...
    @property
    def weekmask(self) -> str: ...
    def is_working_day(self, date: Union[_DateLike, _Dates]) -> Any: ...
    def count(self, begin: Union[_DateLike, _Dates], end: Union[_DateLike, _Dates]) -> Any: ...
    def add(self, date: Union[_DateLike, _Dates], n: Any) -> Any: ...
    def holiday_names(self, date: _DateLike, language: str = ...) -> list[str]: ...
    def explain(self, date: _DateLike, language: str = ...) -> Explanation: ...
    def long_weekends(self, year: int) -> LongWeekends: ...
    def holidays_array(
        self, first_year: int, last_year: Optional[int] = ...
    ) -> numpy.typing.NDArray[numpy.datetime64]: ...
