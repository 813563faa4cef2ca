// The compiled half of the Python package: the calendar's years as Python dictionaries behind a
// mapping type whose lookups stay in C, and the array and working-day calls, which run on the
// library with the interpreter's lock released.

#define PY_SSIZE_T_CLEAN
#include <Python.h>
// datetime.h after Python.h, as CPython requires.
#include <datetime.h>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <holidaycal/Export.h>
#include <holidaycal/StdDato.h>
#include <holidaycal/TextForms.h>
#include <holidaycal/WorkCalendar.h>
#include <holidaycal/WorkCalendarFile.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace py = pybind11;
using namespace holidaycal;

namespace {

// datetime64[D] counts days from 1970-01-01; the library from 1899-12-30.
constexpr std::int64_t kEpochOffset = 25569;
// NumPy stores NaT as the smallest int64, so a missing date reaches this module as an ordinary
// number and has to be told apart by value.
constexpr std::int64_t kNotATime = std::numeric_limits<std::int64_t>::min();
// The ends of the range as library day numbers: 0001-01-01 is -693593, which is -719162 in
// datetime64 terms once kEpochOffset is taken off. kFirstDay is also the zero of the bit index in
// THolidayTable, so the two must move together.
const std::int64_t kFirstDay = static_cast<std::int64_t>(ComposeDate(kFirstYear, 1, 1));
const std::int64_t kLastDay = static_cast<std::int64_t>(ComposeDate(kLastYear, 12, 31));

// A datetime64[D] value as a library day; NaT and days outside 0001..9999 throw.
TDateTime DayOfDatetime64(std::int64_t value)
{
    // NaT would fail the range test below as well, being smaller than any day; testing it first
    // gives it a message of its own.
    if (value == kNotATime)
        throw EConvertError("NaT is no date");
    // Compared before the offset is added, which would overflow near the int64 limits.
    if (value < kFirstDay - kEpochOffset || value > kLastDay - kEpochOffset)
        throw EConvertError(kBadEncode);
    // The sum cannot overflow here, since value already lies in the range of days. Example: 0
    // gives 25569, which is 1970-01-01.
    return static_cast<TDateTime>(value + kEpochOffset);
}

// The inverse of DayOfDatetime64, for whole days. Example: 2026-12-25 is 46381 in the library and
// 46381 - 25569 = 20812 in datetime64.
std::int64_t Datetime64OfDay(TDateTime day)
{
    return static_cast<std::int64_t>(day) - kEpochOffset;
}

// Gives a new reference, or null with the Python error set. It needs the interpreter's lock, and
// the PyDateTime_IMPORT of the module's start, through whose table PyDate_FromDate calls.
PyObject* NewDate(TDateTime day)
{
    const TSplitDate split = SplitDate(day);
    return PyDate_FromDate(split.Year, split.Month, split.Day);
}

py::object DateObject(TDateTime day)
{
    // Steals because NewDate already gives an owned reference; borrowing it would add a second
    // count that nobody drops, and the date would leak.
    return py::reinterpret_steal<py::object>(NewDate(day));
}

py::object TextOrNone(std::string_view text)
{
    // The length is passed along because a string_view need not end in a NUL. Both arms must come
    // to one type, hence the py::object around the string.
    return text.empty() ? py::none() : py::object(py::str(text.data(), text.size()));
}

// The fields of a record as Python sees them, in this order: the one place a field is added.
struct TRecordField
{
    const char* Name;
    // A plain function pointer, so the lambdas below may capture nothing and must return exactly
    // py::object; those that build a py::str therefore spell out their return type.
    py::object (*Value)(const THoliDay&);
};
// The order is a contract with the package: RecordTuple fills its tuples by this table and
// RECORD_FIELDS publishes the names from the same rows, so a new row shows up in both at once and
// a moved one shifts the positions in both.
const TRecordField kRecordFields[] = {
    {"date", [](const THoliDay& h) { return DateObject(h.Date()); }},
    {"native", [](const THoliDay& h) -> py::object { return py::str(h.NativeName()); }},
    {"english", [](const THoliDay& h) -> py::object { return py::str(h.EnglishName()); }},
    {"kind", [](const THoliDay& h) -> py::object { return py::str(KindName(h.Kind()).data()); }},
    {"time", [](const THoliDay& h) { return TextOrNone(h.Time()); }},
    {"region", [](const THoliDay& h) { return TextOrNone(h.Region()); }},
    {"where_native", [](const THoliDay& h) { return TextOrNone(h.WhereNative()); }},
    {"where_english", [](const THoliDay& h) { return TextOrNone(h.WhereEnglish()); }},
    {"observed_for",
        [](const THoliDay& h) {
            return h.ObservedFor() ? DateObject(*h.ObservedFor()) : py::object(py::none());
        }},
    {"key", [](const THoliDay& h) { return TextOrNone(h.Key()); }},
};

// Calls each row's getter in table order, so position i of the tuple belongs to name i of
// RECORD_FIELDS. It creates Python objects and so needs the interpreter's lock.
py::tuple RecordTuple(const THoliDay& holiday)
{
    py::tuple fields(std::size(kRecordFields));
    for (std::size_t i = 0; i < std::size(kRecordFields); ++i)
        fields[i] = kRecordFields[i].Value(holiday);
    return fields;
}

// A calendar's years for any number of mappings and threads. One calendar, refilled year after
// year under a lock, answers every question; what a year gives is kept as a bit per day, which the
// array calls read without the interpreter's lock, and as the Python dictionary of the year, made
// and read with that lock held. Neither changes once made.
class THolidayTable
{
public:
    // FFilled and FDicts are indexed by the year itself, so slot 0 stays unused. FDays needs a bit
    // for each of 3652059 days: 3652058 / 64 + 1 = 57064 words, the last day being bit 26 of the
    // last word. The atomics cannot be moved, so these vectors keep the size they get here.
    THolidayTable(const TCalendarSettings& settings, TLanguage language)
        : FLanguage(language)
        , FFilled(kLastYear + 1)
        , FDays(static_cast<std::size_t>(kLastDay - kFirstDay) / 64 + 1)
        , FDicts(kLastYear + 1, nullptr)
    {
        // Sunday marking is switched off whatever the caller set, since marked Sundays would enter
        // the list as records and so turn up as holidays in the bits, the dictionaries and the
        // record lists.
        TCalendarSettings listing = settings;
        listing.MarkSunday = false;
        CheckSettings(listing);
        FCalendar.SetSettings(listing);
    }
    // Needs the interpreter's lock, as it drops references. Years nobody looked up are still null
    // in FDicts, hence Py_XDECREF; FNames holds no null, because Name erases an entry whose string
    // could not be made. The order of the loops does not matter, as the dictionaries hold
    // references of their own to the strings.
    ~THolidayTable()
    {
        for (PyObject* dict : FDicts)
            Py_XDECREF(dict);
        for (auto& [text, name] : FNames)
            Py_DECREF(name);
    }
    THolidayTable(const THolidayTable&) = delete;
    THolidayTable& operator=(const THolidayTable&) = delete;

    TLanguage Language() const { return FLanguage; }

    // Makes sure the years' days are known and visible to this thread. Throws
    // EConvertError(kBadEncode) outside 1..9999.
    void FillYears(std::int32_t firstYear, std::int32_t lastYear)
    {
        // Testing one end on each side is enough for a span in ascending order; with firstYear
        // past lastYear the loop does nothing.
        if (firstYear < kFirstYear || lastYear > kLastYear)
            throw EConvertError(kBadEncode);
        // Taken at the first year found missing and then kept to the end, so a call over years
        // that are all known never touches the mutex, and one that fills many locks once.
        std::optional<std::unique_lock<std::mutex>> lock;
        for (std::int32_t year = firstYear; year <= lastYear; ++year) {
            // The acquire pairs with the release store at the end of FillLocked: a thread that
            // sees true here also sees the year's bits, although Has reads them relaxed and
            // without a lock.
            if (FFilled[static_cast<std::size_t>(year)].load(std::memory_order_acquire))
                continue;
            if (!lock)
                lock.emplace(FMutex);
            // Another thread may have filled the year between the test above and the lock;
            // FillLocked looks at the flag again and then leaves the bits alone.
            FillLocked(year);
        }
    }

    // Whether the day `index` days after 0001-01-01, of a filled year, has a holiday.
    bool Has(std::uint64_t index) const
    {
        // The caller must have gone through FillYears for the day's year first: in a year not yet
        // filled the bit reads as no holiday, not as an error. The shift binds before the mask, so
        // index 70 reads bit 6 of word 1.
        return (FDays[index / 64].load(std::memory_order_relaxed) >> (index % 64) & 1u) != 0;
    }

    // The year's records in date order (list order on one day).
    std::vector<THoliDay> Records(std::int32_t year)
    {
        if (year < kFirstYear || year > kLastYear)
            throw EConvertError(kBadEncode);
        // The records are copied out because FCalendar is shared and the next question from any
        // thread refills it with another year. Sorting then works on the copy, after the mutex is
        // released. This method uses no Python object and may run with or without the
        // interpreter's lock.
        std::vector<THoliDay> records;
        {
            const std::lock_guard lock(FMutex);
            FillLocked(year);
            for (const THoliDay& h : FCalendar)
                records.push_back(h);
        }
        // The fixed tables keep each country's own order; a mapping walks its days in date order.
        std::stable_sort(records.begin(), records.end(),
            [](const THoliDay& a, const THoliDay& b) { return a.Date() < b.Date(); });
        return records;
    }

    // The year's dates and names, several names of one day joined by "; "; with the GIL held.
    // A borrowed reference; throws py::error_already_set or EConvertError.
    PyObject* YearDict(std::int32_t year)
    {
        // The interpreter's lock guards FDicts, so a finished year costs one array read and no
        // mutex. The year is used as an index before any range check, so callers bring one of
        // 1..9999: MapFill tests it, and a datetime.date holds no other.
        if (PyObject* dict = FDicts[static_cast<std::size_t>(year)])
            return dict;
        // Made first: the steps after it make no object the garbage collector tracks, so no
        // Python code runs between them and the scratch buffers stay this call's.
        py::dict dict;
        // Members rather than locals, so that their memory is reused from year to year.
        auto& days = FScratchDays;
        auto& text = FScratchText;
        auto& names = FScratchNames;
        days.clear();
        text.clear();
        {
            // The order of locks is the interpreter's first, then FMutex. Code that runs under
            // FMutex must therefore never wait for the interpreter's lock, or it would deadlock
            // with a thread standing here; this is why the Python objects are made after this
            // block.
            const std::lock_guard lock(FMutex);
            FillLocked(year);
            names.clear();
            // The names are held as views, so they are joined into text, which copies them, before
            // the mutex goes and another thread can refill the calendar.
            for (const THoliDay& h : FCalendar)
                names.emplace_back(static_cast<std::int32_t>(h.Date()),
                    FLanguage == TLanguage::hdEnglish ? h.EnglishName() : h.NativeName());
            // The merging below compares a record with the last day alone, so equal days must be
            // neighbours. The fixed tables do not come in date order; the law's list is taken as
            // it comes.
            if (FCalendar.Rules() == TRules::Fixed)
                std::stable_sort(names.begin(), names.end(),
                    [](const auto& a, const auto& b) { return a.first < b.first; });
            // Two names "A" and "B" on one day: the first opens an entry with From 0 and sets To
            // to 1; the second finds the same day, appends "; " and itself, and moves To to 4, so
            // the entry covers "A; B".
            for (const auto& [day, name] : names) {
                if (!days.empty() && days.back().Day == day) {
                    text += "; ";
                } else {
                    // Offsets and not views, because text may move in memory as it grows.
                    days.push_back({day, text.size(), 0});
                }
                text += name;
                days.back().To = text.size();
            }
        }
        // The day's names become one string object, shared through FNames. PyDict_SetItem takes
        // references of its own, so the key is dropped at the end of each round and the borrowed
        // result of Name needs no release.
        for (const TDayNames& d : days) {
            const auto key = py::reinterpret_steal<py::object>(NewDate(d.Day));
            if (!key
                || PyDict_SetItem(dict.ptr(), key.ptr(),
                       Name(std::string_view(text).substr(d.From, d.To - d.From)))
                    < 0)
                throw py::error_already_set();
        }
        // Stored after the last entry went in: a failure above throws, the unfinished dictionary
        // is freed with its holder, and the slot stays null so that the next lookup tries again.
        // From here on the table owns the reference and the dictionary is never changed.
        FDicts[static_cast<std::size_t>(year)] = dict.release().ptr();
        return FDicts[static_cast<std::size_t>(year)];
    }

private:
    // Fills the year's days under FMutex, leaving FCalendar filled with the year.
    void FillLocked(std::int32_t year)
    {
        // Done even for a year whose bits are known, because Records and YearDict go on to read
        // the list from FCalendar, which may still hold another year.
        FCalendar.SetYear(year);
        // Relaxed is enough here: the flag is set only under FMutex, which this thread holds.
        if (FFilled[static_cast<std::size_t>(year)].load(std::memory_order_relaxed))
            return;
        for (const THoliDay& h : FCalendar) {
            const auto index =
                static_cast<std::size_t>(static_cast<std::int64_t>(h.Date()) - kFirstDay);
            // Atomic although writers are serialised: readers hold no mutex, and a year does not
            // end on a word's edge, so a reader of a filled year may load the very word in which a
            // neighbouring year's bits are being set.
            FDays[index / 64].fetch_or(
                std::uint64_t {1} << (index % 64), std::memory_order_relaxed);
        }
        // Must stay the last step. Set earlier, the flag would let another thread read the year's
        // bits while some are still missing.
        FFilled[static_cast<std::size_t>(year)].store(true, std::memory_order_release);
    }

    // One string object for each text of names, whichever years it recurs in; borrowed.
    PyObject* Name(std::string_view text)
    {
        // The transparent hash and equality let a string_view be looked up without building a
        // std::string; one is made for a new text alone.
        auto it = FNames.find(text);
        if (it == FNames.end()) {
            it = FNames.emplace(std::string(text), nullptr).first;
            // With "replace", bytes that are not valid UTF-8 become U+FFFD in the name instead of
            // failing the whole year.
            it->second =
                PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace");
            if (it->second == nullptr) {
                // The entry was inserted with a null value; left behind, it would be handed out as
                // a string by the next lookup and released as one by the destructor.
                FNames.erase(it);
                throw py::error_already_set();
            }
        }
        return it->second;
    }

    TLanguage FLanguage;
    // Guards FCalendar and the filling of the bits. FDicts, FNames and the scratch buffers are
    // guarded by the interpreter's lock instead, so a method that touches them must not run with
    // that lock released.
    std::mutex FMutex;
    TStdDato FCalendar; // under FMutex
    std::vector<std::atomic<bool>> FFilled; // by year
    std::vector<std::atomic<std::uint64_t>> FDays; // a bit per day from 0001-01-01
    std::vector<PyObject*> FDicts; // under the GIL, by year
    struct TDayNames
    {
        // One day's entry in YearDict: the library's day number and the half-open range From..To
        // of its joined names.
        std::int32_t Day;
        std::size_t From, To; // into the text
    };
    // YearDict's, under the GIL.
    std::vector<TDayNames> FScratchDays;
    std::string FScratchText;
    std::vector<std::pair<std::int32_t, std::string_view>> FScratchNames;
    struct TTextHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const
        {
            return std::hash<std::string_view> {}(text);
        }
    };
    std::unordered_map<std::string, PyObject*, TTextHash, std::equal_to<>> FNames; // under the GIL
};

// Converts a key that is no datetime.date exactly; set by the package at import.
PyObject* gKeyConverter = nullptr;

// ---- The mapping type, in the C API so that `in`, [] and get cost a dictionary lookup. ----

constexpr std::size_t kYearWords = (kLastYear + 64) / 64;

// Python allocates this as zeroed memory and runs no C++ constructor or destructor on it, so its
// fields must be plain data for which all zeros is a valid empty state. MapInit fills it and
// MapDealloc releases it.
struct TMapObject
{
    PyObject_HEAD PyObject* Owner; // the _Table keeping Table alive
    // Borrowed from Owner; it must not be used after Owner is dropped or exchanged.
    THolidayTable* Table;
    // The days of the years held, kept as a running sum. A date lies in one year, so no day is
    // counted twice.
    Py_ssize_t Count;
    // The years this mapping holds: the one year of most mappings alone, else a bit a year; a
    // mapping stays small enough for the interpreter's own allocator.
    int OnlyYear; // 0 for none
    std::uint64_t* Filled; // kYearWords words, once a second year is held

    bool Holds(int year) const
    {
        // Once Filled exists it alone decides. OnlyYear keeps its old value then and is not to be
        // read, so code that asks for the years tests Filled first, as FilledYears does.
        return Filled != nullptr ? (Filled[year / 64] >> (year % 64) & 1u) != 0 : year == OnlyYear;
    }
    // False for memory exhausted, with the error set.
    bool Hold(int year)
    {
        // Example: 2026 on an empty mapping goes into OnlyYear without an allocation. A following
        // 2027 allocates the words, moves 2026 over as bit 42 of word 31 and then sets bit 43 of
        // the same word.
        if (Filled == nullptr) {
            if (OnlyYear == 0) {
                OnlyYear = year;
                return true;
            }
            // The words must start at zero, hence the calloc. When it fails, OnlyYear still stands
            // and the mapping holds what it held before.
            Filled = static_cast<std::uint64_t*>(PyMem_Calloc(kYearWords, sizeof(std::uint64_t)));
            if (Filled == nullptr) {
                PyErr_NoMemory();
                return false;
            }
            Filled[OnlyYear / 64] |= std::uint64_t {1} << (OnlyYear % 64);
        }
        Filled[year / 64] |= std::uint64_t {1} << (year % 64);
        return true;
    }
    // Forgets the years and nothing else; Owner and Table stay with the caller. PyMem_Free takes
    // null, so this works on a mapping that never had the words.
    void Release()
    {
        PyMem_Free(Filled);
        Filled = nullptr;
        OnlyYear = 0;
        Count = 0;
    }
};

// The key as an exact datetime.date (a new reference), or null with an error set.
PyObject* DateKey(PyObject* key)
{
    // The common case, tested first. The reference is added so that callers release the result in
    // the same way whichever branch it came from.
    if (PyDate_CheckExact(key)) {
        Py_INCREF(key);
        return key;
    }
    // Subclasses such as pandas.Timestamp and pandas.NaT go to the converter, which knows them.
    if (PyDateTime_CheckExact(key))
        return PyDate_FromDate(
            PyDateTime_GET_YEAR(key), PyDateTime_GET_MONTH(key), PyDateTime_GET_DAY(key));
    // The converter is installed by _set_hooks; until then keys other than a plain date or
    // datetime are refused.
    if (gKeyConverter == nullptr) {
        PyErr_SetString(PyExc_TypeError, "no key converter");
        return nullptr;
    }
    PyObject* date = PyObject_CallOneArg(gKeyConverter, key);
    // The result is tested because MapLookup reads the year out of it with a macro that does no
    // checking of its own; None or a subclass from the converter must not get that far.
    if (date != nullptr && !PyDate_CheckExact(date)) {
        Py_DECREF(date);
        PyErr_SetString(PyExc_TypeError, "the key converter gave no date");
        return nullptr;
    }
    return date;
}

// The dictionary of the year, filled into the mapping on first use; borrowed, or null.
PyObject* MapYear(TMapObject* self, int year)
{
    // Reached when __init__ never ran, for instance in a subclass that does not call its parent's,
    // as the memory starts zeroed.
    if (self->Table == nullptr) {
        PyErr_SetString(PyExc_RuntimeError, "the mapping has no calendar");
        return nullptr;
    }
    PyObject* dict = nullptr;
    // The callers are C slots of the interpreter, through which no C++ exception may pass, and
    // pybind11's translator does not cover them. Each exception is therefore turned into a Python
    // error here.
    try {
        dict = self->Table->YearDict(year);
    } catch (const py::error_already_set& e) {
        // restore() is no const member, so it is called on a copy, which gives the error back to
        // Python unchanged.
        py::error_already_set(e).restore();
        return nullptr;
    } catch (const std::exception& e) {
        PyErr_SetString(PyExc_ValueError, e.what());
        return nullptr;
    }
    // This is how a lookup makes the mapping grow: the first key of a year adds all of that year's
    // days to len() and to iteration. The count follows a successful Hold, so the two agree when
    // memory runs out.
    if (!self->Holds(year)) {
        if (!self->Hold(year))
            return nullptr;
        self->Count += PyDict_GET_SIZE(dict);
    }
    return dict;
}

// The name of the day under the key (borrowed), null without an error for none, or null with one.
PyObject* MapLookup(TMapObject* self, PyObject* key, PyObject** date)
{
    *date = DateKey(key);
    // The date belongs to the caller in every outcome and may be null, so callers release it with
    // Py_XDECREF. The borrowed name outlives it, since the table's dictionary holds the string and
    // the mapping keeps the table alive.
    if (*date == nullptr)
        return nullptr;
    PyObject* dict = MapYear(self, PyDateTime_GET_YEAR(*date));
    if (dict == nullptr)
        return nullptr;
    // Unlike PyDict_GetItem this variant keeps an error apart from a missing day, which the
    // callers then tell by PyErr_Occurred.
    return PyDict_GetItemWithError(dict, *date);
}

// The slot answers 1 for found, 0 for not found and -1 with an error set. A key that cannot be
// turned into a date thus raises instead of counting as absent.
int MapContains(PyObject* self, PyObject* key)
{
    PyObject* date = nullptr;
    PyObject* name = MapLookup(reinterpret_cast<TMapObject*>(self), key, &date);
    Py_XDECREF(date);
    if (name != nullptr)
        return 1;
    return PyErr_Occurred() ? -1 : 0;
}

PyObject* MapSubscript(PyObject* self, PyObject* key)
{
    PyObject* date = nullptr;
    PyObject* name = MapLookup(reinterpret_cast<TMapObject*>(self), key, &date);
    // The KeyError carries the converted date, so a datetime key is reported as the day that was
    // really looked up.
    if (name == nullptr && !PyErr_Occurred())
        PyErr_SetObject(PyExc_KeyError, date != nullptr ? date : key);
    Py_XDECREF(date);
    // The slot must return a reference of its own, while the name is borrowed from the year's
    // dictionary. Null stays null and means the error just set.
    Py_XINCREF(name);
    return name;
}

PyObject* MapGet(PyObject* self, PyObject* const* args, Py_ssize_t count)
{
    if (count < 1 || count > 2) {
        PyErr_SetString(PyExc_TypeError, "get() takes a key and an optional default");
        return nullptr;
    }
    PyObject* date = nullptr;
    PyObject* name = MapLookup(reinterpret_cast<TMapObject*>(self), args[0], &date);
    Py_XDECREF(date);
    if (name == nullptr) {
        if (PyErr_Occurred())
            return nullptr;
        // The default is borrowed like a found name, so the one Py_INCREF below serves both.
        name = count == 2 ? args[1] : Py_None;
    }
    Py_INCREF(name);
    return name;
}

Py_ssize_t MapLength(PyObject* self)
{
    // Fills nothing: a mapping made without years has length 0 until the first lookup.
    return reinterpret_cast<TMapObject*>(self)->Count;
}

// The years the mapping holds, ascending.
std::vector<int> FilledYears(const TMapObject* self)
{
    std::vector<int> years;
    if (self->Filled == nullptr) {
        if (self->OnlyYear != 0)
            years.push_back(self->OnlyYear);
        return years;
    }
    for (std::size_t w = 0; w < kYearWords; ++w) {
        // Clearing the lowest set bit each round visits the set bits alone, in ascending order.
        // Bits 42 and 43 of word 31 give 31 * 64 + 42 = 2026 and then 2027.
        for (std::uint64_t word = self->Filled[w]; word != 0; word &= word - 1)
            years.push_back(
                static_cast<int>(w * 64 + static_cast<unsigned>(std::countr_zero(word))));
    }
    return years;
}

// Over a list of the dates held when the walk starts: years filled meanwhile by other lookups,
// on this thread or another, leave the walk as it was.
PyObject* MapIter(PyObject* object)
{
    auto* self = reinterpret_cast<TMapObject*>(object);
    PyObject* keys = PyList_New(0);
    if (keys == nullptr)
        return nullptr;
    // FilledYears returns a vector of its own, so years added while the list is built do not
    // disturb the loop.
    for (const int year : FilledYears(self)) {
        PyObject* dict = MapYear(self, year);
        Py_ssize_t position = 0;
        PyObject* key = nullptr;
        PyObject* value = nullptr;
        // PyDict_Next lends its references and needs a dictionary that does not change meanwhile,
        // which holds for the table's finished years.
        while (dict != nullptr && PyDict_Next(dict, &position, &key, &value)) {
            if (PyList_Append(keys, key) < 0) {
                Py_DECREF(keys);
                return nullptr;
            }
        }
    }
    // The iterator keeps the list alive, so this function's reference can go at once.
    PyObject* iterator = PyObject_GetIter(keys);
    Py_DECREF(keys);
    return iterator;
}

// Declared ahead for MapInit, which fills the years it is given through the same checks.
PyObject* MapFill(PyObject* object, PyObject* year);

// The package's tables by their settings as given, and the function that makes one on a miss (and
// keeps it there); set at import. The defaults of the settings, as the package writes them.
PyObject* gTables = nullptr;
PyObject* gTableFactory = nullptr;
PyObject* gDefaultCategories = nullptr;
PyObject* gDefaultLanguage = nullptr;
PyObject* gDefaultEdition = nullptr;

// The table of the settings, a new reference, or null with an error set.
PyObject* TableOf(PyObject* country, PyObject* subdiv, PyObject* categories, PyObject* language,
    PyObject* edition)
{
    // The hooks are set in one call of _set_hooks, so this test also covers the default objects
    // MapInit may have passed: before that call they are null, and PyTuple_Pack must not see them.
    if (gTables == nullptr || gTableFactory == nullptr) {
        PyErr_SetString(PyExc_RuntimeError, "no table factory");
        return nullptr;
    }
    PyObject* key = PyTuple_Pack(5, country, subdiv, categories, language, edition);
    if (key == nullptr)
        return nullptr;
    PyObject* table = PyDict_GetItemWithError(gTables, key); // a list of categories: TypeError
    Py_DECREF(key);
    // A hit costs one tuple and one dictionary lookup. The dictionary's reference is borrowed, so
    // one is added for the caller.
    if (table != nullptr) {
        Py_INCREF(table);
        return table;
    }
    if (PyErr_Occurred()) {
        // A TypeError stands for an unhashable setting and is left to the factory; any other error
        // goes back to the caller.
        if (!PyErr_ExceptionMatches(PyExc_TypeError))
            return nullptr;
        PyErr_Clear(); // unhashable: the factory keys it by its normalised form
    }
    return PyObject_CallFunctionObjArgs(
        gTableFactory, country, subdiv, categories, language, edition, nullptr);
}

// (country, subdiv=None, years=None, categories=("public",), language="native", edition="law"):
// years a year or an iterable of them, filled at once. In C, as a lookup is: a forecasting
// pipeline builds calendars per call.
int MapInit(PyObject* object, PyObject* args, PyObject* kwargs)
{
    auto* self = reinterpret_cast<TMapObject*>(object);
    static const char* keywords[] = {
        "country", "subdiv", "years", "categories", "language", "edition", nullptr};
    // Everything here is borrowed, either from the call's arguments or from the globals, so no
    // path of this function releases it.
    PyObject* country = nullptr;
    PyObject* subdiv = Py_None;
    PyObject* years = Py_None;
    PyObject* categories = gDefaultCategories;
    PyObject* language = gDefaultLanguage;
    PyObject* edition = gDefaultEdition;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O|OOOOO", const_cast<char**>(keywords),
            &country, &subdiv, &years, &categories, &language, &edition))
        return -1;
    // Got and checked before the mapping is touched, so a call that fails on its settings leaves
    // an already initialised mapping as it was.
    PyObject* owner = TableOf(country, subdiv, categories, language, edition);
    if (owner == nullptr)
        return -1;
    THolidayTable* table = nullptr;
    try {
        table = py::cast<THolidayTable*>(py::handle(owner));
    } catch (const std::exception&) {
        Py_DECREF(owner);
        PyErr_SetString(PyExc_TypeError, "the table factory gave no _Table");
        return -1;
    }
    // A second __init__ on the same object is allowed: the old owner is released, and the years
    // and the count, which described the old table, are cleared.
    Py_XSETREF(self->Owner, owner);
    self->Table = table;
    self->Release();
    if (years == Py_None)
        return 0;
    // A single year is recognised before an iterable is tried. Example: 2026 goes straight to
    // MapFill, [2025, 2026] to the loop below.
    if (PyIndex_Check(years)) {
        PyObject* done = MapFill(object, years);
        Py_XDECREF(done);
        return done != nullptr ? 0 : -1;
    }
    PyObject* iterator = PyObject_GetIter(years);
    if (iterator == nullptr)
        return -1;
    while (PyObject* year = PyIter_Next(iterator)) {
        PyObject* done = MapFill(object, year);
        Py_DECREF(year);
        // A bad year in the middle ends the call with its error; the years before it remain held.
        if (done == nullptr) {
            Py_DECREF(iterator);
            return -1;
        }
        Py_DECREF(done);
    }
    Py_DECREF(iterator);
    // PyIter_Next gives null both at the end and on an error raised by the iterator, so the error
    // state decides between them.
    return PyErr_Occurred() ? -1 : 0;
}

void MapDealloc(PyObject* object)
{
    auto* self = reinterpret_cast<TMapObject*>(object);
    Py_CLEAR(self->Owner);
    self->Release();
    // Freed through the object's actual type, since the type may be subclassed in Python and a
    // subclass brings its own tp_free.
    Py_TYPE(object)->tp_free(object);
}

PyObject* MapTable(PyObject* object, void*)
{
    auto* self = reinterpret_cast<TMapObject*>(object);
    // None for an object whose __init__ never ran.
    PyObject* owner = self->Owner != nullptr ? self->Owner : Py_None;
    Py_INCREF(owner);
    return owner;
}

PyObject* MapYears(PyObject* object, void*)
{
    PyObject* years = PyFrozenSet_New(nullptr);
    for (const int year : FilledYears(reinterpret_cast<TMapObject*>(object))) {
        PyObject* number = PyLong_FromLong(year);
        // Adding to a frozenset is permitted as long as no other code has seen it, as here.
        // PySet_Add takes its own reference, so the number is released on both paths.
        if (number == nullptr || PySet_Add(years, number) < 0) {
            Py_XDECREF(number);
            Py_DECREF(years);
            return nullptr;
        }
        Py_DECREF(number);
    }
    return years;
}

// Fills a year into the mapping, as a lookup in it would. A year is any whole number but a bool,
// NumPy's integers too.
PyObject* MapFill(PyObject* object, PyObject* year)
{
    // A bool is an int in Python and would pass the index test as year 0 or 1, so it is refused
    // first.
    if (PyBool_Check(year) || !PyIndex_Check(year)) {
        PyErr_SetString(PyExc_TypeError, "a year is a whole number");
        return nullptr;
    }
    PyObject* number = PyNumber_Index(year);
    if (number == nullptr)
        return nullptr;
    int overflow = 0;
    const long value = PyLong_AsLongAndOverflow(number, &overflow);
    Py_DECREF(number);
    // -1 is also a possible value, so the error state is asked too; -1 itself goes on and fails
    // the range test below.
    if (value == -1 && PyErr_Occurred())
        return nullptr;
    // long is 64 bits wide on some platforms and 32 on others; with both tests a number beyond 32
    // bits is an OverflowError on either. Example: 2**40 raises OverflowError, while 10000 fits
    // and raises ValueError below.
    if (overflow != 0 || value < std::numeric_limits<std::int32_t>::min()
        || value > std::numeric_limits<std::int32_t>::max()) {
        PyErr_SetString(PyExc_OverflowError, kBadEncode);
        return nullptr;
    }
    if (value < kFirstYear || value > kLastYear) {
        PyErr_SetString(PyExc_ValueError, kBadEncode);
        return nullptr;
    }
    // The dictionary is borrowed from the table, so it is tested and not released.
    if (MapYear(reinterpret_cast<TMapObject*>(object), static_cast<int>(value)) == nullptr)
        return nullptr;
    Py_RETURN_NONE;
}

// MapGet has the signature METH_FASTCALL asks for, which differs from PyCFunction. The step
// through void (*)() makes that cast deliberate to compilers that warn of mismatched function
// types; the flag tells the interpreter how to call it.
PyMethodDef kMapMethods[] = {
    {"get", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(MapGet)), METH_FASTCALL,
        "get(key, default=None): the names of the day, or default when it has none."},
    {"_fill", MapFill, METH_O, "_fill(year): holds the year, as a lookup in it would."},
    {nullptr, nullptr, 0, nullptr},
};

PyGetSetDef kMapGetSet[] = {
    {"_table", MapTable, nullptr, nullptr, nullptr},
    {"years", MapYears, nullptr, "The years the mapping holds, as a frozenset.", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PySequenceMethods kMapSequence = {};
PyMappingMethods kMapMapping = {};
PyTypeObject kMapType {};

void ReadyMapType(py::module_& module)
{
    // Without this slot Python would answer "in" by walking the iterator, which is linear and sees
    // just the years already held; with it the key's year is filled on demand.
    kMapSequence.sq_contains = MapContains;
    kMapMapping.mp_length = MapLength;
    kMapMapping.mp_subscript = MapSubscript;
    kMapType.ob_base.ob_base.ob_refcnt = 1; // a static type, never freed
    kMapType.tp_name = "holidaycal._holidaycal.HolidayMap";
    kMapType.tp_basicsize = sizeof(TMapObject);
    // Subclassing is allowed, so an object here may be of a Python class that changes or skips
    // __init__.
    kMapType.tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_BASETYPE;
    kMapType.tp_doc = "A calendar's holidays as a read-only mapping from dates to names.";
    kMapType.tp_as_sequence = &kMapSequence;
    kMapType.tp_as_mapping = &kMapMapping;
    kMapType.tp_iter = MapIter;
    kMapType.tp_methods = kMapMethods;
    kMapType.tp_getset = kMapGetSet;
    kMapType.tp_init = MapInit;
    // Gives zeroed memory, on which the null tests in MapYear, MapInit and MapTable rest.
    kMapType.tp_new = PyType_GenericNew;
    kMapType.tp_dealloc = MapDealloc;
    if (PyType_Ready(&kMapType) < 0)
        throw py::error_already_set();
    Py_INCREF(&kMapType);
    module.add_object("HolidayMap", py::handle(reinterpret_cast<PyObject*>(&kMapType)));
}

// ---- Arrays ----

using TDayArray = py::array_t<std::int64_t, py::array::c_style | py::array::forcecast>;

// ---- Settings from Python's words ----

TCountryLocale CountryOf(const std::string& text)
{
    if (const auto country = CountryFromText(text))
        return *country;
    throw EConvertError("Unknown country \"" + text + "\": choose one of " + CountryCodes());
}

// The union of what each word stands for. The words are parsed one at a time so that the message
// can quote the offending part, and an empty list is an error instead of a calendar without
// holidays.
TKinds KindsOf(const std::vector<std::string>& words)
{
    TKinds kinds = TKinds::None();
    for (const std::string& word : words) {
        std::string bad;
        const auto some = KindsFromText(word, &bad);
        if (!some)
            throw EConvertError(
                "Unknown kind \"" + bad + "\": choose from " + KindNamesText() + ", or all");
        for (int i = 0; i < kKindCount; ++i) {
            if (some->Contains(static_cast<THolidayKind>(i)))
                kinds = kinds.With(static_cast<THolidayKind>(i));
        }
    }
    if (kinds.Empty())
        throw EConvertError("No kind given: choose from " + KindNamesText() + ", or all");
    return kinds;
}

TRules RulesOf(const std::string& edition)
{
    if (edition == "law")
        return TRules::Law;
    if (edition == "fixed")
        return TRules::Fixed;
    throw EConvertError("Unknown edition \"" + edition + "\": choose law or fixed");
}

TLanguage LanguageOf(const std::string& language)
{
    if (language == "native")
        return TLanguage::hdNative;
    if (language == "en")
        return TLanguage::hdEnglish;
    throw EConvertError("Unknown language \"" + language + "\": choose native or en");
}

TCalendarSettings SettingsOf(const std::string& country, const std::string& region,
    const std::vector<std::string>& kinds, const std::string& edition)
{
    // The values follow the order of the structure's members. The region is passed on as text,
    // unchecked at this point; the last value leaves Sundays unmarked.
    return {CountryOf(country), RulesOf(edition), region, KindsOf(kinds), false};
}

TWeekend WeekendOf(const std::vector<std::string>& days)
{
    // A single entry goes to the parser for whole lists, so ["sat,sun"] and ["none"] work as well
    // as ["sat", "sun"], whose entries are read below as one weekday each. An empty list gives a
    // week without weekend days.
    if (days.size() == 1) {
        std::string bad;
        if (const auto weekend = WeekendFromText(days.front(), &bad))
            return *weekend;
        throw EConvertError(
            "Unknown weekday \"" + bad + "\": give days as mon,tue,wed,thu,fri,sat,sun, or none");
    }
    TWeekend weekend = TWeekend::None();
    for (const std::string& day : days) {
        const auto isoWeekday = WeekdayFromText(day);
        if (!isoWeekday)
            throw EConvertError(
                "Unknown weekday \"" + day + "\": give days as mon,tue,wed,thu,fri,sat,sun");
        weekend = weekend.With(*isoWeekday);
    }
    return weekend;
}

// ---- Working days ----

// A work calendar for several threads: its queries fill its year summaries, so one at a time.
class TSharedWorkCalendar
{
public:
    explicit TSharedWorkCalendar(const TWorkCalendarDescription& description)
        : FDescription(description)
        , FCalendar(description)
    { }

    // The result is returned by value, so nothing refers into the calendar after the mutex is
    // released; a call should not hand out pointers or views into it.
    template <typename Call> auto Locked(Call&& call) const
    {
        const std::lock_guard lock(FMutex);
        return call(FCalendar);
    }
    // The interpreter's lock is released before the mutex is awaited, so a long query does not
    // stop the other Python threads, and the mutex is released before the interpreter's lock is
    // taken back. The call must not touch Python objects. An exception it throws passes through
    // both, and Python's lock is held again when pybind11 sees it.
    template <typename Call> auto Released(Call&& call) const
    {
        const py::gil_scoped_release release;
        return Locked(std::forward<Call>(call));
    }
    // Never changed after construction, so the properties read it without the mutex.
    const TWorkCalendarDescription& Description() const { return FDescription; }

private:
    TWorkCalendarDescription FDescription;
    mutable std::mutex FMutex;
    TWorkCalendar FCalendar;
};

std::unique_ptr<TSharedWorkCalendar> MakeWorkCalendar(const std::optional<std::string>& file,
    const std::optional<std::string>& country, const std::optional<std::string>& region,
    const std::optional<std::string>& edition, const std::optional<std::vector<std::string>>& off,
    const std::optional<std::vector<std::string>>& weekend, const std::vector<std::string>& closed)
{
    // The file, where given, is the base; each argument present then replaces its own part, and
    // one left out keeps the file's value or the default.
    TWorkCalendarDescription description;
    if (file)
        description = ReadWorkCalendarFile(*file);
    TCalendarSettings& settings = description.Settings;
    if (country) {
        settings.Country = CountryOf(*country);
        // A region belongs to its country, so a new country without one drops the file's. Example:
        // a file for DE and BY with country "FR" gives all of France, not a region BY of it.
        if (!region)
            settings.Region.clear();
    }
    if (region)
        settings.Region = *region;
    if (edition)
        settings.Rules = RulesOf(*edition);
    if (off)
        settings.Kinds = KindsOf(*off);
    if (weekend)
        description.Weekend = WeekendOf(*weekend);
    for (const std::string& path : closed) {
        std::vector<TOwnDay> days = ReadClosures(path);
        // These come on top of the file's own days and after them, file by file in the order
        // given.
        description.OwnDays.insert(description.OwnDays.end(), days.begin(), days.end());
    }
    settings.MarkSunday = false;
    return std::make_unique<TSharedWorkCalendar>(description);
}

py::tuple ExplainDay(const TSharedWorkCalendar& calendar, TDateTime day, TLanguage language)
{
    // The query runs without the interpreter's lock and returns a copy of its answer; the Python
    // objects below are made with the lock held again.
    const TDayExplanation explanation =
        calendar.Released([&](const TWorkCalendar& c) { return c.Explain(day); });
    py::list reasons;
    for (const TDayReason& r : explanation.Reasons) {
        const bool holiday = r.Kind == TDayReason::TKind::Holiday;
        // The package reads these by position: reason, name, English name, kind, region, time,
        // source, counts as off, native place, English place. The kind is None for a reason that
        // is no holiday, where the field has no meaning.
        reasons.append(py::make_tuple(std::string(DayReasonName(r.Kind)), r.Name,
            TextOrNone(r.EnglishName),
            holiday ? py::object(py::str(KindName(r.HolidayKind).data())) : py::object(py::none()),
            TextOrNone(r.Region), TextOrNone(r.Time), TextOrNone(r.Source), r.CountsAsOff,
            TextOrNone(r.WhereNative), TextOrNone(r.WhereEnglish)));
    }
    std::ostringstream text;
    ExportExplanation(text, TExportFormat::Text, language, explanation);
    return py::make_tuple(explanation.WorkingDay, reasons, text.str());
}

} // namespace

PYBIND11_MODULE(_holidaycal, module)
{
    module.doc() = "The holiday calendar's library, as the holidaycal package uses it.";
    // Loads the table of functions behind the date macros. It has to run before the first date is
    // made or tested, and reports failure by leaving the pointer null with an error set.
    PyDateTime_IMPORT;
    if (PyDateTimeAPI == nullptr)
        throw py::error_already_set();

    // Covers the functions bound through pybind11, so that the library's errors arrive as
    // ValueError with their own text. Other exceptions pass on to the translators registered
    // earlier. The mapping's slots do not come this way; MapYear converts for them.
    py::register_exception_translator([](std::exception_ptr error) {
        try {
            if (error)
                std::rethrow_exception(error);
        } catch (const holidaycal::Exception& e) {
            PyErr_SetString(PyExc_ValueError, e.what());
        }
    });

    module.attr("BAD_ENCODE") = kBadEncode;
    module.attr("FIRST_DAY") = kFirstDay - kEpochOffset;
    module.attr("LAST_DAY") = kLastDay - kEpochOffset;
    py::list fields;
    for (const TRecordField& field : kRecordFields)
        fields.append(field.Name);
    module.attr("RECORD_FIELDS") = py::tuple(fields);

    module.def(
        "countries",
        [] {
            std::vector<std::pair<std::string, std::vector<std::string>>> result;
            for (const TCountryLocale country : Countries()) {
                std::vector<std::string> codes;
                for (const auto& list : {Regions(country), Areas(country)}) {
                    // Cuts after the first hyphen: "DE-BY" becomes "BY" and "US-MA-025" becomes
                    // "MA-025". A code without a hyphen stays whole, since npos + 1 is 0.
                    for (const TRegion& region : list)
                        codes.emplace_back(region.Code.substr(region.Code.find('-') + 1));
                }
                result.emplace_back(std::string(CountryCode(country)), std::move(codes));
            }
            return result;
        },
        "Every country's code with the codes of its regions and areas, without the country's.");
    module.def(
        "kinds", [] { return std::vector<std::string>(kKindNames.begin(), kKindNames.end()); },
        "The kinds of days, in the library's order.");
    module.def(
        "day_from_text",
        [](const std::string& text) -> std::int64_t {
            if (const auto day = DateFromText(text))
                return Datetime64OfDay(*day);
            throw py::value_error("Not a date as YYYY-MM-DD: \"" + text + "\"");
        },
        "The days since 1970-01-01 of YYYY-MM-DD; ValueError for other text.");
    module.def(
        "_set_hooks",
        [](py::object converter, py::dict tables, py::object factory, py::tuple categories,
            py::str language, py::str edition) {
            for (auto [global, value] :
                {std::pair {&gKeyConverter, converter.ptr()}, {&gTables, tables.ptr()},
                    {&gTableFactory, factory.ptr()}, {&gDefaultCategories, categories.ptr()},
                    {&gDefaultLanguage, language.ptr()}, {&gDefaultEdition, edition.ptr()}}) {
                // The globals own their objects. The new reference is taken before the old one is
                // dropped, so setting the same object twice does not free it in between.
                Py_INCREF(value);
                Py_XSETREF(*global, value);
            }
        },
        "Sets the function the mapping turns keys other than datetime.date into dates with, the "
        "tables by settings and the function that makes one, and the settings' defaults.");

    module.def(
        "_ready_numpy", [] { py::detail::npy_api::get(); },
        "Imports NumPy's C interface, which the first array otherwise does: once, under the "
        "package's lock, since that import lets other threads run while it holds a C++ guard "
        "they would wait on with the interpreter's lock.");

    ReadyMapType(module);

    py::class_<THolidayTable, std::shared_ptr<THolidayTable>>(module, "_Table")
        .def(py::init([](const std::string& country, const std::string& region,
                          const std::vector<std::string>& kinds, const std::string& edition,
                          const std::string& language) {
            return std::make_shared<THolidayTable>(
                SettingsOf(country, region, kinds, edition), LanguageOf(language));
        }))
        .def_property_readonly("language",
            [](const THolidayTable& table) {
                return table.Language() == TLanguage::hdEnglish ? "en" : "native";
            })
        .def("records",
            [](THolidayTable& table, const std::vector<int>& years) {
                py::list records;
                for (const int year : years) {
                    for (const THoliDay& h : table.Records(year))
                        records.append(RecordTuple(h));
                }
                return records;
            })
        .def("records_on",
            [](THolidayTable& table, std::int64_t day) {
                const TDateTime date = DayOfDatetime64(day);
                py::list records;
                // The table answers by year, so the day's records are picked out of a copy of its
                // whole year.
                for (const THoliDay& h : table.Records(SplitDate(date).Year)) {
                    if (h.Date() == date)
                        records.append(RecordTuple(h));
                }
                return records;
            })
        .def("contains",
            [](THolidayTable& table, const TDayArray& days) {
                py::array_t<bool> result(days.request().shape);
                const std::int64_t* in = days.data();
                bool* out = result.mutable_data();
                const auto count = static_cast<std::size_t>(days.size());
                // From here on the code works on raw pointers taken beforehand. The guard is
                // declared after the result, so the interpreter's lock is held again before an
                // array can be released, also when an exception leaves the function.
                const py::gil_scoped_release release;
                if (count == 0)
                    return result;
                // The span of years first, filled (and so made visible to this thread) before
                // any day's bit is read: another thread may be filling one of them meanwhile.
                // Unsigned, so that days outside wrap to beyond the span.
                const auto first = static_cast<std::uint64_t>(kFirstDay - kEpochOffset);
                // The distance from the first to the last day, 3652058, which is the largest valid
                // index.
                const auto span = static_cast<std::uint64_t>(kLastDay - kFirstDay);
                std::uint64_t low = span, high = 0;
                bool outside = false;
                for (std::size_t i = 0; i < count; ++i) {
                    // The day before 0001-01-01 gives -1, which wraps to the largest 64-bit value;
                    // NaT wraps to far beyond the span too. One comparison thus catches both
                    // sides.
                    const std::uint64_t index = static_cast<std::uint64_t>(in[i]) - first;
                    outside |= index > span;
                    low = std::min(low, index);
                    high = std::max(high, index);
                }
                if (outside) {
                    // The slow second pass runs for bad input alone, and gives the error for the
                    // earliest bad element, NaT with its own message.
                    for (std::size_t i = 0; i < count; ++i)
                        DayOfDatetime64(in[i]); // throws for the first outside
                }
                // All years from the earliest to the latest day are filled, not just those that
                // occur: an array with a day of 1900 and one of 2030 fills 131 years on first use.
                table.FillYears(SplitDate(static_cast<TDateTime>(low) + kFirstDay).Year,
                    SplitDate(static_cast<TDateTime>(high) + kFirstDay).Year);
                for (std::size_t i = 0; i < count; ++i)
                    out[i] = table.Has(static_cast<std::uint64_t>(in[i]) - first);
                return result;
            })
        .def("days", [](THolidayTable& table, int firstYear, int lastYear) {
            std::vector<std::int64_t> days;
            {
                // Ends with this block, so the array below is made with the interpreter's lock
                // held.
                const py::gil_scoped_release release;
                for (int year = firstYear; year <= lastYear; ++year) {
                    for (const THoliDay& h : table.Records(year)) {
                        const std::int64_t day = Datetime64OfDay(h.Date());
                        // Records come in date order, so holidays sharing a day are neighbours and
                        // the day is listed once.
                        if (days.empty() || days.back() != day)
                            days.push_back(day);
                    }
                }
            }
            // Built without an owner, the array copies the values, so the vector may go away on
            // return.
            return py::array_t<std::int64_t>(static_cast<py::ssize_t>(days.size()), days.data());
        });

    py::class_<TSharedWorkCalendar>(module, "_WorkCalendar")
        .def(py::init(&MakeWorkCalendar), py::arg("file"), py::arg("country"), py::arg("region"),
            py::arg("edition"), py::arg("off"), py::arg("weekend"), py::arg("closed"))
        .def_property_readonly("country",
            [](const TSharedWorkCalendar& c) {
                return std::string(CountryCode(c.Description().Settings.Country));
            })
        .def_property_readonly("region",
            [](const TSharedWorkCalendar& c) {
                return TextOrNone(c.Description().Settings.Region);
            })
        .def_property_readonly("edition",
            [](const TSharedWorkCalendar& c) {
                return c.Description().Settings.Rules == TRules::Law ? "law" : "fixed";
            })
        .def_property_readonly("off",
            [](const TSharedWorkCalendar& c) {
                std::vector<std::string> kinds;
                for (int i = 0; i < kKindCount; ++i) {
                    if (c.Description().Settings.Kinds.Contains(static_cast<THolidayKind>(i)))
                        kinds.emplace_back(kKindNames[static_cast<std::size_t>(i)]);
                }
                return kinds;
            })
        .def_property_readonly("weekmask",
            [](const TSharedWorkCalendar& c) {
                std::string mask;
                // Monday first, '1' for a day worked, the form NumPy's busday functions take: a
                // Saturday and Sunday weekend gives "1111100".
                for (int isoWeekday = 1; isoWeekday <= 7; ++isoWeekday)
                    mask += c.Description().Weekend.Contains(isoWeekday) ? '0' : '1';
                return mask;
            })
        .def("is_working_day",
            [](const TSharedWorkCalendar& c, std::int64_t day) {
                const TDateTime date = DayOfDatetime64(day);
                return c.Released([&](const TWorkCalendar& w) { return w.IsWorkingDay(date); });
            })
        .def("count",
            [](const TSharedWorkCalendar& c, std::int64_t first, std::int64_t last) {
                const TDateTime from = DayOfDatetime64(first), to = DayOfDatetime64(last);
                return c.Released(
                    [&](const TWorkCalendar& w) { return w.CountWorkingDays(from, to); });
            })
        .def("add",
            [](const TSharedWorkCalendar& c, std::int64_t day, std::int64_t n) {
                const TDateTime from = DayOfDatetime64(day);
                return Datetime64OfDay(
                    c.Released([&](const TWorkCalendar& w) { return w.AddWorkingDays(from, n); }));
            })
        .def("is_working_day_array",
            [](const TSharedWorkCalendar& c, const TDayArray& days) {
                py::array_t<bool> result(days.request().shape);
                const std::int64_t* in = days.data();
                bool* out = result.mutable_data();
                const auto count = static_cast<std::size_t>(days.size());
                // One lock for the whole array, not one per element, so other threads' queries on
                // this calendar wait until it is done. A bad date throws in the middle, and the
                // partly filled result is discarded.
                c.Released([&](const TWorkCalendar& w) {
                    for (std::size_t i = 0; i < count; ++i)
                        out[i] = w.IsWorkingDay(DayOfDatetime64(in[i]));
                    return 0;
                });
                return result;
            })
        .def("count_array",
            [](const TSharedWorkCalendar& c, const TDayArray& firsts, const TDayArray& lasts) {
                // The arrays are paired element by element in C order, without broadcasting. Just
                // the total sizes are compared; the result takes the shape of the first.
                if (firsts.size() != lasts.size())
                    throw py::value_error("begins and ends differ in length");
                py::array_t<std::int64_t> result(firsts.request().shape);
                const std::int64_t* from = firsts.data();
                const std::int64_t* to = lasts.data();
                std::int64_t* out = result.mutable_data();
                const auto count = static_cast<std::size_t>(firsts.size());
                c.Released([&](const TWorkCalendar& w) {
                    for (std::size_t i = 0; i < count; ++i)
                        out[i] =
                            w.CountWorkingDays(DayOfDatetime64(from[i]), DayOfDatetime64(to[i]));
                    return 0;
                });
                return result;
            })
        .def("add_array",
            [](const TSharedWorkCalendar& c, const TDayArray& days,
                const py::array_t<std::int64_t, py::array::c_style | py::array::forcecast>& ns) {
                // As in count_array, the total sizes must agree and the result has the shape of
                // the dates.
                if (days.size() != ns.size())
                    throw py::value_error("dates and counts differ in length");
                py::array_t<std::int64_t> result(days.request().shape);
                const std::int64_t* in = days.data();
                const std::int64_t* n = ns.data();
                std::int64_t* out = result.mutable_data();
                const auto count = static_cast<std::size_t>(days.size());
                c.Released([&](const TWorkCalendar& w) {
                    for (std::size_t i = 0; i < count; ++i)
                        out[i] = Datetime64OfDay(w.AddWorkingDays(DayOfDatetime64(in[i]), n[i]));
                    return 0;
                });
                return result;
            })
        .def("holiday_names",
            [](const TSharedWorkCalendar& c, std::int64_t day, const std::string& language) {
                const TDateTime date = DayOfDatetime64(day);
                const TLanguage lang = LanguageOf(language);
                return c.Released(
                    [&](const TWorkCalendar& w) { return w.HolidayNames(date, lang); });
            })
        .def("explain",
            [](const TSharedWorkCalendar& c, std::int64_t day, const std::string& language) {
                return ExplainDay(c, DayOfDatetime64(day), LanguageOf(language));
            })
        .def("long_weekends",
            [](const TSharedWorkCalendar& c, std::int32_t year) {
                // Computed without the interpreter's lock into a plain structure; the tuples are
                // built from it afterwards, with the lock held.
                const TLongWeekends weekends =
                    c.Released([&](const TWorkCalendar& w) { return w.LongWeekends(year); });
                py::list runs, bridges;
                for (const TDayOffRun& run : weekends.Runs)
                    runs.append(
                        py::make_tuple(DateObject(run.First), DateObject(run.Last), run.Length));
                for (const TBridgeDay& bridge : weekends.Bridges)
                    bridges.append(py::make_tuple(DateObject(bridge.Day), bridge.Length));
                return py::make_tuple(runs, bridges);
            })
        .def("days_off", [](const TSharedWorkCalendar& c, int firstYear, int lastYear) {
            const TDateTime first = ComposeDate(firstYear, 1, 1);
            const TDateTime last = ComposeDate(lastYear, 12, 31);
            std::vector<std::int64_t> days;
            for (const TDayOff& off :
                c.Released([&](const TWorkCalendar& w) { return w.DaysOff(first, last); })) {
                const std::int64_t day = Datetime64OfDay(off.Date);
                // A date that comes several times in a row, for instance with two holidays on it,
                // is listed once. The test looks at the last day alone, so it relies on equal
                // dates being neighbours.
                if (days.empty() || days.back() != day)
                    days.push_back(day);
            }
            return py::array_t<std::int64_t>(static_cast<py::ssize_t>(days.size()), days.data());
        });
}
