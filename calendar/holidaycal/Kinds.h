#pragma once

// The kinds of days a holiday list can hold besides the public holidays: days off by custom or by
// a statute that treats them like Sundays, half days, local holidays, one-off closings and bank
// closing days.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace holidaycal {

// Threads: constant data and values; everything here may be used on several threads at once.

enum class THolidayKind : std::uint8_t {
    Public, // a public holiday by law for the whole country or region (or the area asked for)
    Local, // a public holiday by law in a named part of the region only
    Defacto, // no holiday by law, but a day off for most employees
    Half, // a working day on which work ends early
    Closure, // a one-off closing of government offices by order
    Bank // a weekday on which the banks or the central bank's payment system are closed
};

inline constexpr int kKindCount = 6;

// What each kind is, in a line, in the enumeration's order: for help texts.
inline constexpr std::array<std::string_view, kKindCount> kKindDefinitions = {
    "a public holiday by law, for the whole country or the region or area asked for",
    "a public holiday by law in a named part of the region only, which the record names",
    "no holiday by law, but a day off for most employees (Sweden's eves)",
    "a working day on which work ends early, from the time the record gives where known",
    "a one-off closing of government offices by order (US federal closing days)",
    "a weekday on which the banks or the central bank's payment system are closed"};

// "public", "local", "defacto", "half", "closure", "bank", in the enumeration's order.
inline constexpr std::array<std::string_view, kKindCount> kKindNames = {
    "public", "local", "defacto", "half", "closure", "bank"};

// The kind's name; empty for a value outside the enumeration.
constexpr std::string_view KindName(THolidayKind kind)
{
    const auto index = static_cast<std::size_t>(kind);
    return index < kKindNames.size() ? kKindNames[index] : std::string_view {};
}

// The kind a name names, exactly as KindName writes it; empty for another text.
constexpr std::optional<THolidayKind> KindFromName(std::string_view name)
{
    for (std::size_t i = 0; i < kKindNames.size(); ++i) {
        if (kKindNames[i] == name)
            return static_cast<THolidayKind>(i);
    }
    return std::nullopt;
}

// A record's kind as a text line says it: "bank", "half 14:00" (a half day's time where it has
// one), "local: Stadt Augsburg" (where a local holiday holds, where known).
inline std::string KindText(THolidayKind kind, std::string_view time, std::string_view where = {})
{
    std::string text(KindName(kind));
    if (kind == THolidayKind::Half && !time.empty()) {
        text += ' ';
        text += time;
    }
    if (kind == THolidayKind::Local && !where.empty()) {
        text += ": ";
        text += where;
    }
    return text;
}

// What a text line of a record of another kind than public ends with: " [bank]", " [half 14:00]",
// " [local: Stadt Augsburg]"; empty for a public holiday.
inline std::string KindMark(THolidayKind kind, std::string_view time, std::string_view where = {})
{
    if (kind == THolidayKind::Public)
        return {};
    return " [" + KindText(kind, time, where) + "]";
}

// A set of kinds.
class TKinds
{
public:
    // Public holidays only, as every list was before kinds.
    constexpr TKinds() = default;
    static constexpr TKinds None() { return TKinds(0); }
    static constexpr TKinds All() { return TKinds((1u << kKindCount) - 1); }
    constexpr TKinds With(THolidayKind kind) const
    {
        return TKinds(static_cast<std::uint8_t>(FBits | Bit(kind)));
    }
    constexpr bool Contains(THolidayKind kind) const { return (FBits & Bit(kind)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    // Only public holidays: the lists of the tables before kinds.
    constexpr bool PublicOnly() const { return FBits == Bit(THolidayKind::Public); }
    constexpr bool operator==(const TKinds&) const = default;

private:
    constexpr explicit TKinds(std::uint8_t bits)
        : FBits(bits)
    { }
    static constexpr std::uint8_t Bit(THolidayKind kind)
    {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(kind));
    }
    std::uint8_t FBits = 1; // Public
};

// What a record of a table row says beside its names: from when the day is off ("14:00"; "last
// half" for a half-day closing order; empty where the sources give no time), for a local holiday
// where it holds, in the country's language and in English, and the row's key. Constant data of
// the tables.
struct THolidayDetails
{
    std::string_view Time = {};
    std::string_view WhereNative = {}, WhereEnglish = {};
    // The holiday's key: a short lower-case ASCII slug ("corpus-christi") that every row of the
    // same holiday shares, in every period and edition, whatever its name.
    std::string_view Key = {};
};

} // namespace holidaycal
