/*
 * Checks the law edition's holiday lists, from whole lists for chosen years, through single rows
 * at their year bounds, to sweeps over every year from 1 to 9999. The calendar tests rely on two
 * steps: settings are stored first, and SetYear or MakeHoliDays then fills the list from them.
 * Other tests go below the calendar to the rule tables, and compare prepared or shortened answers
 * with a plain evaluation of the same rows. A digest test at the end pins the complete lists of
 * seven countries, so a change to one of their rows shows up there as well.
 */
#include "ExpectList.h"

#include <holidaycal/StdDato.h>

#include "rules/RuleSets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace holidaycal {
namespace {

using C = TCountryLocale;
using test::Entry;
using test::ExpectList;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

// Builds a filled law calendar of a country's public holidays, without Sundays, regions or other
// kinds. The settings have to be written before SetYear, because that call fills the list from
// what is stored by then. The caller owns the result and must keep the pointer while reading
// records from it.
std::unique_ptr<TStdDato> LawOf(C country, std::int32_t year)
{
    auto calendar = std::make_unique<TStdDato>();
    calendar->SetCountry(country);
    calendar->SetMarkSunday(false);
    calendar->SetRules(TRules::Law);
    calendar->SetYear(year);
    return calendar;
}

// Text for failure messages, such as "Germany 1990". The country must be one of the enumeration,
// because it indexes CountryNames.
std::string Trace(C country, int year)
{
    return std::string(CountryNames[country]) + " " + std::to_string(year);
}

// Compares complete lists, so an extra record fails just as a missing one does. The years are
// mostly those around a change in a country's rows, for example Sweden in 2004 and 2005, where
// Whit Monday goes and the National Day comes.
TEST(LawRules, GiveEveryWorkedExampleExactly)
{
    // One country and year with everything its law list must hold.
    struct Case
    {
        C Country;
        int Year;
        // Native name, English name and date of each record, in list order. The order is by date
        // and not by rule: France has Ascension Day on 7 May 1959 before Victory Day on 8 May, but
        // in 1982 Victory Day comes first, as Ascension Day is on 20 May. An empty list, as for
        // the USA in 1869, means that no row applies yet.
        std::vector<Entry> Holidays;
    };
    // clang-format off
    const Case kCases[] = {
    {C::Germany, 1985, {
        {"Neujahr", "New Year's Day", {1985, 1, 1}},
        {"Karfreitag", "Good Friday", {1985, 4, 5}},
        {"Ostermontag", "Easter Monday", {1985, 4, 8}},
        {"Tag der Arbeit", "Labor Day", {1985, 5, 1}},
        {"Christi Himmelfahrt", "Ascension Day", {1985, 5, 16}},
        {"Pfingstmontag", "Whit Monday", {1985, 5, 27}},
        {"Tag der deutschen Einheit", "German Unity Day", {1985, 6, 17}},
        {"Buß- und Bettag", "Repentance and Prayer Day", {1985, 11, 20}},
        {"Erster Weihnachtstag", "Christmas Day", {1985, 12, 25}},
        {"Zweiter Weihnachtstag", "Second Day of Christmas", {1985, 12, 26}},
    }},
    {C::Germany, 1990, {
        {"Neujahr", "New Year's Day", {1990, 1, 1}},
        {"Karfreitag", "Good Friday", {1990, 4, 13}},
        {"Ostermontag", "Easter Monday", {1990, 4, 16}},
        {"Tag der Arbeit", "Labor Day", {1990, 5, 1}},
        {"Christi Himmelfahrt", "Ascension Day", {1990, 5, 24}},
        {"Pfingstmontag", "Whit Monday", {1990, 6, 4}},
        {"Tag der deutschen Einheit", "German Unity Day", {1990, 6, 17}},
        {"Tag der Deutschen Einheit", "German Unity Day", {1990, 10, 3}},
        {"Buß- und Bettag", "Repentance and Prayer Day", {1990, 11, 21}},
        {"Erster Weihnachtstag", "Christmas Day", {1990, 12, 25}},
        {"Zweiter Weihnachtstag", "Second Day of Christmas", {1990, 12, 26}},
    }},
    {C::Germany, 2017, {
        {"Neujahr", "New Year's Day", {2017, 1, 1}},
        {"Karfreitag", "Good Friday", {2017, 4, 14}},
        {"Ostermontag", "Easter Monday", {2017, 4, 17}},
        {"Tag der Arbeit", "Labor Day", {2017, 5, 1}},
        {"Christi Himmelfahrt", "Ascension Day", {2017, 5, 25}},
        {"Pfingstmontag", "Whit Monday", {2017, 6, 5}},
        {"Tag der Deutschen Einheit", "German Unity Day", {2017, 10, 3}},
        {"Reformationstag", "Reformation Day", {2017, 10, 31}},
        {"Erster Weihnachtstag", "Christmas Day", {2017, 12, 25}},
        {"Zweiter Weihnachtstag", "Second Day of Christmas", {2017, 12, 26}},
    }},
    {C::Germany, 2026, {
        {"Neujahr", "New Year's Day", {2026, 1, 1}},
        {"Karfreitag", "Good Friday", {2026, 4, 3}},
        {"Ostermontag", "Easter Monday", {2026, 4, 6}},
        {"Tag der Arbeit", "Labor Day", {2026, 5, 1}},
        {"Christi Himmelfahrt", "Ascension Day", {2026, 5, 14}},
        {"Pfingstmontag", "Whit Monday", {2026, 5, 25}},
        {"Tag der Deutschen Einheit", "German Unity Day", {2026, 10, 3}},
        {"Erster Weihnachtstag", "Christmas Day", {2026, 12, 25}},
        {"Zweiter Weihnachtstag", "Second Day of Christmas", {2026, 12, 26}},
    }},
    {C::Denmark, 2023, {
        {"Nytårsdag", "New Year's Day", {2023, 1, 1}},
        {"Skærtorsdag", "Maundy Thursday", {2023, 4, 6}},
        {"Langfredag", "Good Friday", {2023, 4, 7}},
        {"Påskedag", "Easter Sunday", {2023, 4, 9}},
        {"Anden påskedag", "Easter Monday", {2023, 4, 10}},
        {"Store bededag", "Great Prayer Day", {2023, 5, 5}},
        {"Kristi himmelfartsdag", "Ascension Day", {2023, 5, 18}},
        {"Pinsedag", "Whit Sunday", {2023, 5, 28}},
        {"Anden pinsedag", "Whit Monday", {2023, 5, 29}},
        {"Juledag", "Christmas Day", {2023, 12, 25}},
        {"Anden juledag", "Second Day of Christmas", {2023, 12, 26}},
    }},
    {C::Denmark, 2024, {
        {"Nytårsdag", "New Year's Day", {2024, 1, 1}},
        {"Skærtorsdag", "Maundy Thursday", {2024, 3, 28}},
        {"Langfredag", "Good Friday", {2024, 3, 29}},
        {"Påskedag", "Easter Sunday", {2024, 3, 31}},
        {"Anden påskedag", "Easter Monday", {2024, 4, 1}},
        {"Kristi himmelfartsdag", "Ascension Day", {2024, 5, 9}},
        {"Pinsedag", "Whit Sunday", {2024, 5, 19}},
        {"Anden pinsedag", "Whit Monday", {2024, 5, 20}},
        {"Juledag", "Christmas Day", {2024, 12, 25}},
        {"Anden juledag", "Second Day of Christmas", {2024, 12, 26}},
    }},
    {C::Greenland, 2026, {
        {"Nytårsdag", "New Year's Day", {2026, 1, 1}},
        {"Skærtorsdag", "Maundy Thursday", {2026, 4, 2}},
        {"Langfredag", "Good Friday", {2026, 4, 3}},
        {"Påskedag", "Easter Sunday", {2026, 4, 5}},
        {"Anden påskedag", "Easter Monday", {2026, 4, 6}},
        {"Store bededag", "Great Prayer Day", {2026, 5, 1}},
        {"Kristi himmelfartsdag", "Ascension Day", {2026, 5, 14}},
        {"Pinsedag", "Whit Sunday", {2026, 5, 24}},
        {"Anden pinsedag", "Whit Monday", {2026, 5, 25}},
        {"Juledag", "Christmas Day", {2026, 12, 25}},
        {"Anden juledag", "Second Day of Christmas", {2026, 12, 26}},
    }},
    {C::Norway, 1946, {
        {"Første nyttårsdag", "New Year's Day", {1946, 1, 1}},
        {"Skjærtorsdag", "Maundy Thursday", {1946, 4, 18}},
        {"Langfredag", "Good Friday", {1946, 4, 19}},
        {"Første påskedag", "Easter Sunday", {1946, 4, 21}},
        {"Andre påskedag", "Easter Monday", {1946, 4, 22}},
        {"Kristi himmelfartsdag", "Ascension Day", {1946, 5, 30}},
        {"Første pinsedag", "Whit Sunday", {1946, 6, 9}},
        {"Andre pinsedag", "Whit Monday", {1946, 6, 10}},
        {"Første juledag", "Christmas Day", {1946, 12, 25}},
        {"Andre juledag", "Second Day of Christmas", {1946, 12, 26}},
    }},
    {C::Norway, 1947, {
        {"Første nyttårsdag", "New Year's Day", {1947, 1, 1}},
        {"Skjærtorsdag", "Maundy Thursday", {1947, 4, 3}},
        {"Langfredag", "Good Friday", {1947, 4, 4}},
        {"Første påskedag", "Easter Sunday", {1947, 4, 6}},
        {"Andre påskedag", "Easter Monday", {1947, 4, 7}},
        {"Arbeidernes dag", "Labor Day", {1947, 5, 1}},
        {"Kristi himmelfartsdag", "Ascension Day", {1947, 5, 15}},
        {"Grunnlovsdag", "Constitution Day", {1947, 5, 17}},
        {"Første pinsedag", "Whit Sunday", {1947, 5, 25}},
        {"Andre pinsedag", "Whit Monday", {1947, 5, 26}},
        {"Første juledag", "Christmas Day", {1947, 12, 25}},
        {"Andre juledag", "Second Day of Christmas", {1947, 12, 26}},
    }},
    {C::Sweden, 1952, {
        {"Nyårsdagen", "New Year's Day", {1952, 1, 1}},
        {"Trettondedag jul", "Epiphany", {1952, 1, 6}},
        {"Marie bebådelsedag", "Feast of the Annunciation", {1952, 3, 25}},
        {"Långfredagen", "Good Friday", {1952, 4, 11}},
        {"Påskdagen", "Easter Sunday", {1952, 4, 13}},
        {"Annandag påsk", "Easter Monday", {1952, 4, 14}},
        {"Första maj", "May Day", {1952, 5, 1}},
        {"Kristi himmelsfärdsdag", "Ascension Day", {1952, 5, 22}},
        {"Pingstdagen", "Whit Sunday", {1952, 6, 1}},
        {"Annandag pingst", "Whit Monday", {1952, 6, 2}},
        {"Midsommardagen", "Midsummer Day", {1952, 6, 24}},
        {"Juldagen", "Christmas Day", {1952, 12, 25}},
        {"Annandag jul", "Second Day of Christmas", {1952, 12, 26}},
    }},
    {C::Sweden, 1953, {
        {"Nyårsdagen", "New Year's Day", {1953, 1, 1}},
        {"Trettondedag jul", "Epiphany", {1953, 1, 6}},
        {"Marie bebådelsedag", "Feast of the Annunciation", {1953, 3, 22}},
        {"Långfredagen", "Good Friday", {1953, 4, 3}},
        {"Påskdagen", "Easter Sunday", {1953, 4, 5}},
        {"Annandag påsk", "Easter Monday", {1953, 4, 6}},
        {"Första maj", "May Day", {1953, 5, 1}},
        {"Kristi himmelsfärdsdag", "Ascension Day", {1953, 5, 14}},
        {"Pingstdagen", "Whit Sunday", {1953, 5, 24}},
        {"Annandag pingst", "Whit Monday", {1953, 5, 25}},
        {"Midsommardagen", "Midsummer Day", {1953, 6, 20}},
        {"Alla helgons dag", "All Saints' Day", {1953, 10, 31}},
        {"Juldagen", "Christmas Day", {1953, 12, 25}},
        {"Annandag jul", "Second Day of Christmas", {1953, 12, 26}},
    }},
    {C::Sweden, 2004, {
        {"Nyårsdagen", "New Year's Day", {2004, 1, 1}},
        {"Trettondedag jul", "Epiphany", {2004, 1, 6}},
        {"Långfredagen", "Good Friday", {2004, 4, 9}},
        {"Påskdagen", "Easter Sunday", {2004, 4, 11}},
        {"Annandag påsk", "Easter Monday", {2004, 4, 12}},
        {"Första maj", "May Day", {2004, 5, 1}},
        {"Kristi himmelsfärdsdag", "Ascension Day", {2004, 5, 20}},
        {"Pingstdagen", "Whit Sunday", {2004, 5, 30}},
        {"Annandag pingst", "Whit Monday", {2004, 5, 31}},
        {"Midsommardagen", "Midsummer Day", {2004, 6, 26}},
        {"Alla helgons dag", "All Saints' Day", {2004, 11, 6}},
        {"Juldagen", "Christmas Day", {2004, 12, 25}},
        {"Annandag jul", "Second Day of Christmas", {2004, 12, 26}},
    }},
    {C::Sweden, 2005, {
        {"Nyårsdagen", "New Year's Day", {2005, 1, 1}},
        {"Trettondedag jul", "Epiphany", {2005, 1, 6}},
        {"Långfredagen", "Good Friday", {2005, 3, 25}},
        {"Påskdagen", "Easter Sunday", {2005, 3, 27}},
        {"Annandag påsk", "Easter Monday", {2005, 3, 28}},
        {"Första maj", "May Day", {2005, 5, 1}},
        {"Kristi himmelsfärdsdag", "Ascension Day", {2005, 5, 5}},
        {"Pingstdagen", "Whit Sunday", {2005, 5, 15}},
        {"Nationaldagen", "National Day", {2005, 6, 6}},
        {"Midsommardagen", "Midsummer Day", {2005, 6, 25}},
        {"Alla helgons dag", "All Saints' Day", {2005, 11, 5}},
        {"Juldagen", "Christmas Day", {2005, 12, 25}},
        {"Annandag jul", "Second Day of Christmas", {2005, 12, 26}},
    }},
    {C::France, 1959, {
        {"Jour de l'an", "New Year's Day", {1959, 1, 1}},
        {"Lundi de Pâques", "Easter Monday", {1959, 3, 30}},
        {"Fête du Travail", "Labor Day", {1959, 5, 1}},
        {"Ascension", "Ascension Day", {1959, 5, 7}},
        {"Fête de la Victoire", "Victory Day", {1959, 5, 8}},
        {"Lundi de Pentecôte", "Whit Monday", {1959, 5, 18}},
        {"Fête nationale", "Bastille Day", {1959, 7, 14}},
        {"Assomption", "Assumption Day", {1959, 8, 15}},
        {"Toussaint", "All Saints' Day", {1959, 11, 1}},
        {"Armistice", "Armistice Day", {1959, 11, 11}},
        {"Noël", "Christmas Day", {1959, 12, 25}},
    }},
    {C::France, 1960, {
        {"Jour de l'an", "New Year's Day", {1960, 1, 1}},
        {"Lundi de Pâques", "Easter Monday", {1960, 4, 18}},
        {"Fête du Travail", "Labor Day", {1960, 5, 1}},
        {"Ascension", "Ascension Day", {1960, 5, 26}},
        {"Lundi de Pentecôte", "Whit Monday", {1960, 6, 6}},
        {"Fête nationale", "Bastille Day", {1960, 7, 14}},
        {"Assomption", "Assumption Day", {1960, 8, 15}},
        {"Toussaint", "All Saints' Day", {1960, 11, 1}},
        {"Armistice", "Armistice Day", {1960, 11, 11}},
        {"Noël", "Christmas Day", {1960, 12, 25}},
    }},
    {C::France, 1982, {
        {"Jour de l'an", "New Year's Day", {1982, 1, 1}},
        {"Lundi de Pâques", "Easter Monday", {1982, 4, 12}},
        {"Fête du Travail", "Labor Day", {1982, 5, 1}},
        {"Fête de la Victoire", "Victory Day", {1982, 5, 8}},
        {"Ascension", "Ascension Day", {1982, 5, 20}},
        {"Lundi de Pentecôte", "Whit Monday", {1982, 5, 31}},
        {"Fête nationale", "Bastille Day", {1982, 7, 14}},
        {"Assomption", "Assumption Day", {1982, 8, 15}},
        {"Toussaint", "All Saints' Day", {1982, 11, 1}},
        {"Armistice", "Armistice Day", {1982, 11, 11}},
        {"Noël", "Christmas Day", {1982, 12, 25}},
    }},
    {C::France, 2006, {
        {"Jour de l'an", "New Year's Day", {2006, 1, 1}},
        {"Lundi de Pâques", "Easter Monday", {2006, 4, 17}},
        {"Fête du Travail", "Labor Day", {2006, 5, 1}},
        {"Fête de la Victoire", "Victory Day", {2006, 5, 8}},
        {"Ascension", "Ascension Day", {2006, 5, 25}},
        {"Lundi de Pentecôte", "Whit Monday", {2006, 6, 5}},
        {"Fête nationale", "Bastille Day", {2006, 7, 14}},
        {"Assomption", "Assumption Day", {2006, 8, 15}},
        {"Toussaint", "All Saints' Day", {2006, 11, 1}},
        {"Armistice", "Armistice Day", {2006, 11, 11}},
        {"Noël", "Christmas Day", {2006, 12, 25}},
    }},
    {C::USA, 1869, {
    }},
    {C::USA, 1870, {
        {"Independence Day", "Independence Day", {1870, 7, 4}},
        {"Thanksgiving Day", "Thanksgiving Day", {1870, 11, 24}},
        {"Christmas Day", "Christmas Day", {1870, 12, 25}},
    }},
    {C::USA, 1940, {
        {"New Year's Day", "New Year's Day", {1940, 1, 1}},
        {"Washington's Birthday", "Washington's Birthday", {1940, 2, 22}},
        {"Decoration Day", "Decoration Day", {1940, 5, 30}},
        {"Independence Day", "Independence Day", {1940, 7, 4}},
        {"Labor Day", "Labor Day", {1940, 9, 2}},
        {"Armistice Day", "Armistice Day", {1940, 11, 11}},
        {"Thanksgiving Day", "Thanksgiving Day", {1940, 11, 21}},
        {"Christmas Day", "Christmas Day", {1940, 12, 25}},
    }},
    {C::USA, 1971, {
        {"New Year's Day", "New Year's Day", {1971, 1, 1}},
        {"Washington's Birthday", "Washington's Birthday", {1971, 2, 15}},
        {"Memorial Day", "Memorial Day", {1971, 5, 31}},
        {"Independence Day", "Independence Day", {1971, 7, 4}},
        {"Independence Day (observed)", "Independence Day (observed)", {1971, 7, 5}},
        {"Labor Day", "Labor Day", {1971, 9, 6}},
        {"Columbus Day", "Columbus Day", {1971, 10, 11}},
        {"Veterans Day", "Veterans Day", {1971, 10, 25}},
        {"Thanksgiving Day", "Thanksgiving Day", {1971, 11, 25}},
        {"Christmas Day (observed)", "Christmas Day (observed)", {1971, 12, 24}},
        {"Christmas Day", "Christmas Day", {1971, 12, 25}},
        {"New Year's Day (observed)", "New Year's Day (observed)", {1971, 12, 31}},
    }},
    {C::USA, 1976, {
        {"New Year's Day", "New Year's Day", {1976, 1, 1}},
        {"Washington's Birthday", "Washington's Birthday", {1976, 2, 16}},
        {"Memorial Day", "Memorial Day", {1976, 5, 31}},
        {"Independence Day", "Independence Day", {1976, 7, 4}},
        {"Independence Day (observed)", "Independence Day (observed)", {1976, 7, 5}},
        {"Labor Day", "Labor Day", {1976, 9, 6}},
        {"Columbus Day", "Columbus Day", {1976, 10, 11}},
        {"Veterans Day", "Veterans Day", {1976, 10, 25}},
        {"Thanksgiving Day", "Thanksgiving Day", {1976, 11, 25}},
        {"Christmas Day (observed)", "Christmas Day (observed)", {1976, 12, 24}},
        {"Christmas Day", "Christmas Day", {1976, 12, 25}},
        {"New Year's Day (observed)", "New Year's Day (observed)", {1976, 12, 31}},
    }},
    {C::USA, 2021, {
        {"New Year's Day", "New Year's Day", {2021, 1, 1}},
        {"Birthday of Martin Luther King, Jr.", "Birthday of Martin Luther King, Jr.", {2021, 1, 18}},
        {"Washington's Birthday", "Washington's Birthday", {2021, 2, 15}},
        {"Memorial Day", "Memorial Day", {2021, 5, 31}},
        {"Juneteenth National Independence Day (observed)", "Juneteenth National Independence Day (observed)", {2021, 6, 18}},
        {"Juneteenth National Independence Day", "Juneteenth National Independence Day", {2021, 6, 19}},
        {"Independence Day", "Independence Day", {2021, 7, 4}},
        {"Independence Day (observed)", "Independence Day (observed)", {2021, 7, 5}},
        {"Labor Day", "Labor Day", {2021, 9, 6}},
        {"Columbus Day", "Columbus Day", {2021, 10, 11}},
        {"Veterans Day", "Veterans Day", {2021, 11, 11}},
        {"Thanksgiving Day", "Thanksgiving Day", {2021, 11, 25}},
        {"Christmas Day (observed)", "Christmas Day (observed)", {2021, 12, 24}},
        {"Christmas Day", "Christmas Day", {2021, 12, 25}},
        {"New Year's Day (observed)", "New Year's Day (observed)", {2021, 12, 31}},
    }},
    {C::USA, 2022, {
        {"New Year's Day", "New Year's Day", {2022, 1, 1}},
        {"Birthday of Martin Luther King, Jr.", "Birthday of Martin Luther King, Jr.", {2022, 1, 17}},
        {"Washington's Birthday", "Washington's Birthday", {2022, 2, 21}},
        {"Memorial Day", "Memorial Day", {2022, 5, 30}},
        {"Juneteenth National Independence Day", "Juneteenth National Independence Day", {2022, 6, 19}},
        {"Juneteenth National Independence Day (observed)", "Juneteenth National Independence Day (observed)", {2022, 6, 20}},
        {"Independence Day", "Independence Day", {2022, 7, 4}},
        {"Labor Day", "Labor Day", {2022, 9, 5}},
        {"Columbus Day", "Columbus Day", {2022, 10, 10}},
        {"Veterans Day", "Veterans Day", {2022, 11, 11}},
        {"Thanksgiving Day", "Thanksgiving Day", {2022, 11, 24}},
        {"Christmas Day", "Christmas Day", {2022, 12, 25}},
        {"Christmas Day (observed)", "Christmas Day (observed)", {2022, 12, 26}},
    }},
    {C::USA, 2026, {
        {"New Year's Day", "New Year's Day", {2026, 1, 1}},
        {"Birthday of Martin Luther King, Jr.", "Birthday of Martin Luther King, Jr.", {2026, 1, 19}},
        {"Washington's Birthday", "Washington's Birthday", {2026, 2, 16}},
        {"Memorial Day", "Memorial Day", {2026, 5, 25}},
        {"Juneteenth National Independence Day", "Juneteenth National Independence Day", {2026, 6, 19}},
        {"Independence Day (observed)", "Independence Day (observed)", {2026, 7, 3}},
        {"Independence Day", "Independence Day", {2026, 7, 4}},
        {"Labor Day", "Labor Day", {2026, 9, 7}},
        {"Columbus Day", "Columbus Day", {2026, 10, 12}},
        {"Veterans Day", "Veterans Day", {2026, 11, 11}},
        {"Thanksgiving Day", "Thanksgiving Day", {2026, 11, 26}},
        {"Christmas Day", "Christmas Day", {2026, 12, 25}},
    }},
    {C::USA, 2027, {
        {"New Year's Day", "New Year's Day", {2027, 1, 1}},
        {"Birthday of Martin Luther King, Jr.", "Birthday of Martin Luther King, Jr.", {2027, 1, 18}},
        {"Washington's Birthday", "Washington's Birthday", {2027, 2, 15}},
        {"Memorial Day", "Memorial Day", {2027, 5, 31}},
        {"Juneteenth National Independence Day (observed)", "Juneteenth National Independence Day (observed)", {2027, 6, 18}},
        {"Juneteenth National Independence Day", "Juneteenth National Independence Day", {2027, 6, 19}},
        {"Independence Day", "Independence Day", {2027, 7, 4}},
        {"Independence Day (observed)", "Independence Day (observed)", {2027, 7, 5}},
        {"Labor Day", "Labor Day", {2027, 9, 6}},
        {"Columbus Day", "Columbus Day", {2027, 10, 11}},
        {"Veterans Day", "Veterans Day", {2027, 11, 11}},
        {"Thanksgiving Day", "Thanksgiving Day", {2027, 11, 25}},
        {"Christmas Day (observed)", "Christmas Day (observed)", {2027, 12, 24}},
        {"Christmas Day", "Christmas Day", {2027, 12, 25}},
        {"New Year's Day (observed)", "New Year's Day (observed)", {2027, 12, 31}},
    }},
    };
    // clang-format on
    for (const Case& c : kCases) {
        // The rows share one assertion, so the trace is what tells which country and year failed.
        SCOPED_TRACE(Trace(c.Country, c.Year));
        // The temporary calendar lives until the end of this statement, long enough for ExpectList
        // to read it by reference.
        ExpectList(*LawOf(c.Country, c.Year), c.Holidays);
    }
}

// Each bounded row in the year before its first, its first, its last and the year after: the
// dates of the records of that name, observed days aside.
TEST(LawRules, StartAndEndInTheirYears)
{
    // One row's name in one year, with the dates it must have there. A row whose rule changes
    // while its name stays needs the years on both sides of the change. Thanksgiving Day is on 24
    // November 1938, the fourth of four Thursdays, and on 23 November 1939, the fourth of five.
    struct Case
    {
        C Country;
        int Year;
        // Compared exactly, including case: "Tag der deutschen Einheit" on 17 June and "Tag der
        // Deutschen Einheit" on 3 October are two rows, and both are listed in 1990.
        const char* Native;
        // Empty means that no record of that name may appear in the year. The dates are results,
        // not rules: Easter 1989 is 26 March, and the Swedish Annunciation of that year is
        // expected two weeks before it, on 12 March.
        std::vector<TSplitDate> Dates;
    };
    // clang-format off
    const Case kCases[] = {
        {C::Germany, 1933, "Karfreitag", {}},
        {C::Germany, 1934, "Karfreitag", {{1934, 3, 30}}},
        {C::Germany, 1932, "Feiertag der nationalen Arbeit", {}},
        {C::Germany, 1933, "Feiertag der nationalen Arbeit", {{1933, 5, 1}}},
        {C::Germany, 1934, "Feiertag der nationalen Arbeit", {}},
        {C::Germany, 1933, "Nationaler Feiertag des deutschen Volkes", {}},
        {C::Germany, 1934, "Nationaler Feiertag des deutschen Volkes", {{1934, 5, 1}}},
        {C::Germany, 1945, "Nationaler Feiertag des deutschen Volkes", {{1945, 5, 1}}},
        {C::Germany, 1946, "Nationaler Feiertag des deutschen Volkes", {}},
        {C::Germany, 1945, "Tag der Arbeit", {}},
        {C::Germany, 1946, "Tag der Arbeit", {{1946, 5, 1}}},
        {C::Germany, 1953, "Tag der deutschen Einheit", {}},
        {C::Germany, 1954, "Tag der deutschen Einheit", {{1954, 6, 17}}},
        {C::Germany, 1990, "Tag der deutschen Einheit", {{1990, 6, 17}}},
        {C::Germany, 1991, "Tag der deutschen Einheit", {}},
        {C::Germany, 1989, "Tag der Deutschen Einheit", {}},
        {C::Germany, 1990, "Tag der Deutschen Einheit", {{1990, 10, 3}}},
        {C::Germany, 2016, "Reformationstag", {}},
        {C::Germany, 2017, "Reformationstag", {{2017, 10, 31}}},
        {C::Germany, 2018, "Reformationstag", {}},
        {C::Germany, 1980, "Buß- und Bettag", {}},
        {C::Germany, 1981, "Buß- und Bettag", {{1981, 11, 18}}},
        {C::Germany, 1994, "Buß- und Bettag", {{1994, 11, 16}}},
        {C::Germany, 1995, "Buß- und Bettag", {}},
        {C::Denmark, 1685, "Store bededag", {}},
        {C::Denmark, 1686, "Store bededag", {{1686, 5, 10}}},
        {C::Denmark, 2023, "Store bededag", {{2023, 5, 5}}},
        {C::Denmark, 2024, "Store bededag", {}},
        {C::Norway, 1946, "Arbeidernes dag", {}},
        {C::Norway, 1947, "Arbeidernes dag", {{1947, 5, 1}}},
        {C::Norway, 1946, "Grunnlovsdag", {}},
        {C::Norway, 1947, "Grunnlovsdag", {{1947, 5, 17}}},
        {C::Sweden, 1952, "Marie bebådelsedag", {{1952, 3, 25}}},
        {C::Sweden, 1953, "Marie bebådelsedag", {{1953, 3, 22}}},
        {C::Sweden, 1989, "Marie bebådelsedag", {{1989, 3, 12}}},
        {C::Sweden, 1990, "Marie bebådelsedag", {}},
        {C::Sweden, 1938, "Första maj", {}},
        {C::Sweden, 1939, "Första maj", {{1939, 5, 1}}},
        {C::Sweden, 2004, "Nationaldagen", {}},
        {C::Sweden, 2005, "Nationaldagen", {{2005, 6, 6}}},
        {C::Sweden, 2004, "Annandag pingst", {{2004, 5, 31}}},
        {C::Sweden, 2005, "Annandag pingst", {}},
        {C::Sweden, 1952, "Midsommardagen", {{1952, 6, 24}}},
        {C::Sweden, 1953, "Midsommardagen", {{1953, 6, 20}}},
        {C::Sweden, 1952, "Alla helgons dag", {}},
        {C::Sweden, 1953, "Alla helgons dag", {{1953, 10, 31}}},
        {C::Greenland, 1685, "Store bededag", {}},
        {C::Greenland, 1686, "Store bededag", {{1686, 5, 10}}},
        {C::France, 1810, "Jour de l'an", {}},
        {C::France, 1811, "Jour de l'an", {{1811, 1, 1}}},
        {C::France, 1885, "Lundi de Pâques", {}},
        {C::France, 1886, "Lundi de Pâques", {{1886, 4, 26}}},
        {C::France, 1918, "1er mai", {}},
        {C::France, 1919, "1er mai", {{1919, 5, 1}}},
        {C::France, 1940, "1er mai", {{1940, 5, 1}}},
        {C::France, 1941, "1er mai", {}},
        {C::France, 1940, "Fête du Travail et de la Concorde sociale", {}},
        {C::France, 1941, "Fête du Travail et de la Concorde sociale", {{1941, 5, 1}}},
        {C::France, 1945, "Fête du Travail et de la Concorde sociale", {{1945, 5, 1}}},
        {C::France, 1946, "Fête du Travail et de la Concorde sociale", {}},
        {C::France, 1945, "1er mai", {}},
        {C::France, 1946, "1er mai", {{1946, 5, 1}}},
        {C::France, 1947, "1er mai", {{1947, 5, 1}}},
        {C::France, 1948, "1er mai", {}},
        {C::France, 1947, "Fête du Travail", {}},
        {C::France, 1948, "Fête du Travail", {{1948, 5, 1}}},
        {C::France, 1952, "Fête de la Victoire", {}},
        {C::France, 1953, "Fête de la Victoire", {{1953, 5, 8}}},
        {C::France, 1959, "Fête de la Victoire", {{1959, 5, 8}}},
        {C::France, 1960, "Fête de la Victoire", {}},
        {C::France, 1981, "Fête de la Victoire", {}},
        {C::France, 1982, "Fête de la Victoire", {{1982, 5, 8}}},
        {C::France, 1801, "Ascension", {}},
        {C::France, 1802, "Ascension", {{1802, 5, 27}}},
        {C::France, 1885, "Lundi de Pentecôte", {}},
        {C::France, 1886, "Lundi de Pentecôte", {{1886, 6, 14}}},
        {C::France, 1879, "Fête nationale", {}},
        {C::France, 1880, "Fête nationale", {{1880, 7, 14}}},
        {C::France, 1801, "Assomption", {}},
        {C::France, 1802, "Assomption", {{1802, 8, 15}}},
        {C::France, 1801, "Toussaint", {}},
        {C::France, 1802, "Toussaint", {{1802, 11, 1}}},
        {C::France, 1921, "Armistice", {}},
        {C::France, 1922, "Armistice", {{1922, 11, 11}}},
        {C::France, 1801, "Noël", {}},
        {C::France, 1802, "Noël", {{1802, 12, 25}}},
        {C::USA, 1870, "New Year's Day", {}},
        {C::USA, 1871, "New Year's Day", {{1871, 1, 1}}},
        {C::USA, 1985, "Birthday of Martin Luther King, Jr.", {}},
        {C::USA, 1986, "Birthday of Martin Luther King, Jr.", {{1986, 1, 20}}},
        {C::USA, 1878, "Washington's Birthday", {}},
        {C::USA, 1879, "Washington's Birthday", {{1879, 2, 22}}},
        {C::USA, 1970, "Washington's Birthday", {{1970, 2, 22}}},
        {C::USA, 1971, "Washington's Birthday", {{1971, 2, 15}}},
        {C::USA, 1887, "Decoration Day", {}},
        {C::USA, 1888, "Decoration Day", {{1888, 5, 30}}},
        {C::USA, 1966, "Decoration Day", {{1966, 5, 30}}},
        {C::USA, 1967, "Decoration Day", {}},
        {C::USA, 1966, "Memorial Day", {}},
        {C::USA, 1967, "Memorial Day", {{1967, 5, 30}}},
        {C::USA, 1970, "Memorial Day", {{1970, 5, 30}}},
        {C::USA, 1971, "Memorial Day", {{1971, 5, 31}}},
        {C::USA, 2020, "Juneteenth National Independence Day", {}},
        {C::USA, 2021, "Juneteenth National Independence Day", {{2021, 6, 19}}},
        {C::USA, 1869, "Independence Day", {}},
        {C::USA, 1870, "Independence Day", {{1870, 7, 4}}},
        {C::USA, 1893, "Labor Day", {}},
        {C::USA, 1894, "Labor Day", {{1894, 9, 3}}},
        {C::USA, 1970, "Columbus Day", {}},
        {C::USA, 1971, "Columbus Day", {{1971, 10, 11}}},
        {C::USA, 1970, "Veterans Day", {{1970, 11, 11}}},
        {C::USA, 1971, "Veterans Day", {{1971, 10, 25}}},
        {C::USA, 1977, "Veterans Day", {{1977, 10, 24}}},
        {C::USA, 1978, "Veterans Day", {{1978, 11, 11}}},
        {C::USA, 1937, "Armistice Day", {}},
        {C::USA, 1938, "Armistice Day", {{1938, 11, 11}}},
        {C::USA, 1953, "Armistice Day", {{1953, 11, 11}}},
        {C::USA, 1954, "Armistice Day", {}},
        {C::USA, 1953, "Veterans Day", {}},
        {C::USA, 1954, "Veterans Day", {{1954, 11, 11}}},
        {C::USA, 1869, "Thanksgiving Day", {}},
        {C::USA, 1870, "Thanksgiving Day", {{1870, 11, 24}}},
        {C::USA, 1938, "Thanksgiving Day", {{1938, 11, 24}}},
        {C::USA, 1939, "Thanksgiving Day", {{1939, 11, 23}}},
        {C::USA, 1940, "Thanksgiving Day", {{1940, 11, 21}}},
        {C::USA, 1941, "Thanksgiving Day", {{1941, 11, 20}}},
        {C::USA, 1942, "Thanksgiving Day", {{1942, 11, 26}}},
        {C::USA, 1869, "Christmas Day", {}},
        {C::USA, 1870, "Christmas Day", {{1870, 12, 25}}},
    };
    // clang-format on
    for (const Case& c : kCases) {
        // The name is added to the trace because several rows of a country are checked in the same
        // year, such as the two May Day names of France in 1941.
        SCOPED_TRACE(Trace(c.Country, c.Year) + " " + c.Native);
        // The pointer needs a name here. Looping directly over the dereferenced result of LawOf
        // would destroy the calendar before the first record is read.
        const auto calendar = LawOf(c.Country, c.Year);
        std::vector<TSplitDate> dates;
        for (const THoliDay& h : *calendar) {
            // An exact match keeps observed days out, since their names carry a suffix. For
            // Juneteenth in 2021 this finds 19 June and not the observed record on 18 June.
            if (h.NativeName() == c.Native)
                dates.push_back(SplitDate(h.Date()));
        }
        // A day listed twice gives two dates and fails too.
        EXPECT_EQ(dates, c.Dates);
    }
}

// An observed record reduced to what the test compares, so that a whole year can be checked in one
// assertion.
struct Observed
{
    // The full name with its " (observed)" suffix, as the list has it.
    std::string Name;
    TSplitDate Date;

    // Needed by EXPECT_EQ to compare vectors of this type; both the name and the date must agree.
    friend bool operator==(const Observed&, const Observed&) = default;
    // GoogleTest finds this function by argument lookup and uses it to print mismatches. Without
    // it a failure would show raw bytes instead of text like "Veterans Day (observed) 1961-11-10".
    // Months and days are not padded.
    friend void PrintTo(const Observed& o, std::ostream* out)
    {
        *out << o.Name << " " << o.Date.Year << "-" << o.Date.Month << "-" << o.Date.Day;
    }
};

// The observed records of a US year, in list order; each must carry the same name in both
// languages.
std::vector<Observed> ObservedOf(int year)
{
    // Held in a variable because the loop below reads records that the calendar owns.
    const auto calendar = LawOf(C::USA, year);
    std::vector<Observed> observed;
    for (const THoliDay& h : *calendar) {
        // The suffix is the only mark used to tell an observed record from the holiday itself.
        if (h.NativeName().ends_with(" (observed)")) {
            // Checked here, in the helper, so each year asked for gets the check without repeating
            // it in the table. Being an EXPECT, it lets the list be completed after a mismatch.
            EXPECT_EQ(h.EnglishName(), h.NativeName());
            observed.push_back({h.NativeName(), SplitDate(h.Date())});
        }
    }
    // Empty for a year in which nothing was moved, such as 1949.
    return observed;
}

// A Sunday holiday is observed on the Monday after it and a Saturday holiday on the Friday before
// it, but the two moves start in different years. The cases therefore take years before, between
// and after the two starts, and add those where the move crosses into the neighbouring year.
TEST(LawRules, ObserveUsWeekendHolidaysFromTheirFirstYears)
{
    struct Case
    {
        int Year;
        // Every observed record of the year in list order. A moved 1 January belongs to the year
        // its observed day falls in: Saturday 1 January 1966 gives a record on 31 December 1965,
        // so it is listed under 1965.
        std::vector<Observed> Days;
    };
    // clang-format off
    const Case kCases[] = {
        // Sunday holidays before 1954 stay where they are: 25 December 1949, 1 January 1950.
        {1949, {}},
        {1950, {}},
        // Decoration Day, Sunday 30 May 1954: the first Sunday moved.
        {1954, {{"Decoration Day (observed)", {1954, 5, 31}},
                {"Independence Day (observed)", {1954, 7, 5}}}},
        // Saturday 4 July 1959 keeps no Friday, Sunday 22 February 1959 gets its Monday.
        {1959, {{"Washington's Birthday (observed)", {1959, 2, 23}}}},
        // Veterans Day, Saturday 11 November 1961: the first Saturday moved.
        {1961, {{"New Year's Day (observed)", {1961, 1, 2}},
                {"Veterans Day (observed)", {1961, 11, 10}}}},
        // Saturday 1 January 1966 is observed in the year before, not in 1966.
        {1965, {{"Decoration Day (observed)", {1965, 5, 31}},
                {"Independence Day (observed)", {1965, 7, 5}},
                {"Christmas Day (observed)", {1965, 12, 24}},
                {"New Year's Day (observed)", {1965, 12, 31}}}},
        {1966, {{"Christmas Day (observed)", {1966, 12, 26}}}},
        // 22 February and 30 May move too while they are fixed dates.
        {1970, {{"Washington's Birthday (observed)", {1970, 2, 23}},
                {"Memorial Day (observed)", {1970, 5, 29}},
                {"Independence Day (observed)", {1970, 7, 3}}}},
        {2022, {{"Juneteenth National Independence Day (observed)", {2022, 6, 20}},
                {"Christmas Day (observed)", {2022, 12, 26}}}},
        // 1 January 10000 is a Saturday.
        {9999, {{"Juneteenth National Independence Day (observed)", {9999, 6, 18}},
                {"Independence Day (observed)", {9999, 7, 5}},
                {"Christmas Day (observed)", {9999, 12, 24}},
                {"New Year's Day (observed)", {9999, 12, 31}}}},
    };
    // clang-format on
    for (const Case& c : kCases) {
        // The year is enough for the trace, as the USA is the only country here.
        SCOPED_TRACE(c.Year);
        EXPECT_EQ(ObservedOf(c.Year), c.Days);
    }
}

// Over every year: each list in date order, every record in its year, and each observed record
// on the weekday next to its own holiday (the day before or after, across a year end too).
TEST(LawRules, HoldTheirInvariantsInEveryYear)
{
    // Counts failing years over all countries together. At 20 the year loops stop, so that one
    // broken rule does not print thousands of messages.
    int failures = 0;
    for (int c = 0; c < kCountryCount; ++c) {
        const auto country = static_cast<C>(c);
        // One calendar serves all the years of a country, so the sweep also shows that each fill
        // replaces the list of the year before.
        TStdDato calendar;
        calendar.SetCountry(country);
        // Sundays have to be off: they are listed as a block in front of the holidays, and the
        // date order checked below would not hold with them.
        calendar.SetMarkSunday(false);
        calendar.SetRules(TRules::Law);
        // Years 1 and 9999 are the ends of the range that SetYear accepts.
        for (int year = 1; year <= 9999 && failures < 20; ++year) {
            calendar.SetYear(year);
            bool ok = true;
            // Stops at the first bad record, so a year is reported at most once.
            for (int i = 0; ok && i < calendar.Count(); ++i) {
                const THoliDay& h = calendar[i];
                // Equal dates are allowed, because two holidays can share a day. The test for i ==
                // 0 comes first so that the first record is not compared with one before it.
                ok = SplitDate(h.Date()).Year == year
                    && (i == 0 || calendar[i - 1].Date() <= h.Date());
                const std::string& name = h.NativeName();
                // The suffix is looked at only if the date checks passed, so that ok is not set
                // back to true by the assignment below.
                if (ok && name.ends_with(" (observed)")) {
                    // ISO numbering: Monday is 1, Friday 5, Saturday 6 and Sunday 7.
                    const std::uint16_t weekday = WeekdayIso(h.Date());
                    // Steps from the observed day back to its holiday. Monday 5 July 2021 leads to
                    // Sunday the 4th, and Friday 18 June 2021 to Saturday the 19th. Other weekdays
                    // take the second branch too, but the next statement rejects them.
                    const double holiday = weekday == 1 ? h.Date() - 1 : h.Date() + 1;
                    // An observed record must belong to the USA, lie on a Monday or Friday, and
                    // have its holiday on the matching Sunday or Saturday. The name is compared
                    // only within the year: 31 December 2021 stands for 1 January 2022, which this
                    // list does not contain, so there the weekdays have to do.
                    ok = country == C::USA && (weekday == 1 || weekday == 5)
                        && WeekdayIso(holiday) == (weekday == 1 ? 7 : 6)
                        && (SplitDate(holiday).Year != year
                            || calendar.GetHoliDayName(holiday) + " (observed)" == name);
                }
            }
            if (!ok) {
                // Names the country and year only; the rule that broke has to be found from that
                // year's list.
                ADD_FAILURE() << Trace(country, year);
                ++failures;
            }
        }
    }
}

// A country's list of every kind places the country-wide rows of the other kinds: in every year
// it gives exactly the rows whose bounds hold the year, whether the fills before asked for the
// year before, for years far apart or for the first time, and dates each on the day its rule
// gives, however the placing prepared it.
TEST(LawRules, PlaceTheOtherKindsRowsWithinTheirYearsOnTheirRulesDays)
{
    // Count the dated rows by the form in which they were prepared, so that the end of the test
    // can tell whether each form was met.
    int fixed = 0, fromEaster = 0, other = 0;
    for (int c = 0; c < kCountryCount; ++c) {
        // Dereferenced without a check, so every country of the enumeration must have an entry
        // here.
        const rules::TCountryRules* country = rules::CountryRulesOf(static_cast<C>(c));
        // Built once per country and then asked for every year, as opposed to being built anew
        // each time.
        const rules::TKindSelection selection({TKinds::All(), country->Kinds});
        // Kept across the year loop, so each call starts from the value the previous year's call
        // left. That covers the case of years asked for in sequence.
        std::size_t sweeping = 0;
        for (int y = kFirstYear; y <= kLastYear; ++y) {
            const auto year = static_cast<std::uint16_t>(y);
            // Two more starting values for the same year: 0, as on a first call, and one moved
            // away from the current value. With sweeping at 5 the second is 12 % 11 = 1. The
            // answer may not depend on which one is passed in.
            std::size_t fresh = 0, jumping = (sweeping + 7) % 11;
            const auto rows = selection.RowsWithin(year, sweeping);
            // Pointers are compared, not contents, so two rows with equal text still count as
            // different rows.
            std::vector<const rules::TKindRule*> placed, expected;
            for (const rules::TPlacedKindRow& p : rows)
                placed.push_back(p.Row);
            // The expected rows come from a plain scan of the table: rows without regions whose
            // years hold this one, both bounds included. It shares no code with the selection
            // under test.
            for (const rules::TKindRule& row : country->Kinds) {
                if (row.Regions.empty() && row.Rule.Years.First <= year
                    && year <= row.Rule.Years.Last)
                    expected.push_back(&row);
            }
            // The expected pointers are already in address order, because they were taken by
            // walking the table. Sorting the placed ones makes the two comparable, so the order
            // RowsWithin returns is not part of this check.
            std::sort(placed.begin(), placed.end());
            // Fatal, since the same defect would otherwise repeat through thousands of years. A
            // row placed twice fails as well.
            ASSERT_EQ(placed, expected) << Trace(static_cast<C>(c), y);
            // For the other two starting values only the number of rows is compared; the rows
            // themselves were checked above.
            ASSERT_EQ(selection.RowsWithin(year, fresh).size(), rows.size());
            ASSERT_EQ(selection.RowsWithin(year, jumping).size(), rows.size());
            // The dates are compared for a sample: every multiple of 97, such as 1940 and 2037,
            // and each year from 1990 to 2030. The row selection above is checked in all years.
            if (y % 97 != 0 && (y < 1990 || y > 2030))
                continue;
            // The start of the year and the day of Easter are worked out once and passed to both
            // ways of dating a row, so a difference can come only from the placing.
            const days::TYearStart start = days::YearStart(year);
            const std::int32_t easter = days::EasterDayNumber(year);
            for (const rules::TPlacedKindRow& p : rows) {
                // DayIn uses what was prepared when the row was placed, while DayOf evaluates the
                // rule's own date. Both must name the same day.
                ASSERT_EQ(p.DayIn(start, easter), rules::DayOf(p.Row->Rule.Date, start, easter))
                    << Trace(static_cast<C>(c), y) << " " << p.Row->Rule.English;
                (p.Form == rules::TPlacedKindRow::TForm::Fixed               ? fixed
                        : p.Form == rules::TPlacedKindRow::TForm::FromEaster ? fromEaster
                                                                             : other)++;
            }
        }
    }
    // Without these three checks the comparison could pass while one of the prepared forms was not
    // used at all.
    EXPECT_GT(fixed, 0);
    EXPECT_GT(fromEaster, 0);
    EXPECT_GT(other, 0);
}

// Only rows near the turn of the year look at the neighbouring years for observed days: every
// other row of every table must keep more than two days (the longest weekend move) from both
// ends of its year, in every year it could be asked for.
TEST(LawRules, LookAcrossTheYearsEndOnlyWhereADayCanCrossIt)
{
    using rules::NearTurnOfYear;
    // Checked at compile time, so the date builders and NearTurnOfYear have to stay constexpr. A
    // true answer may be more careful than needed: 1 February minus 20 days is 12 January, further
    // off than a weekend move reaches. Easter minus 90 days must be true, because the earliest
    // Easter, 22 March, is only 80 days after 1 January and the result falls in the year before.
    static_assert(NearTurnOfYear(rules::Fixed(1, 1)) && NearTurnOfYear(rules::Fixed(12, 31))
        && NearTurnOfYear(rules::NthWeekday(1, rules::kMonday, 1))
        && NearTurnOfYear(rules::Fixed(2, 1).Plus(-20)) && NearTurnOfYear(rules::EasterPlus(-90))
        && NearTurnOfYear(rules::Fixed(12, 29)) && NearTurnOfYear(rules::Fixed(1, 10).Plus(-7))
        && !NearTurnOfYear(rules::Fixed(12, 25)) && !NearTurnOfYear(rules::Fixed(1, 4))
        && !NearTurnOfYear(rules::Fixed(7, 4)) && !NearTurnOfYear(rules::EasterPlus(-2))
        && !NearTurnOfYear(rules::LastWeekday(rules::kThursday, 11).Plus(1)));
    // Gathers the rows of both editions and of the regions as pointers into the tables, without
    // copying them.
    std::vector<const rules::THolidayRule*> rows;
    for (int c = 0; c < kCountryCount; ++c) {
        const auto country = static_cast<C>(c);
        // Both editions go through the same check, since NearTurnOfYear looks at a rule's date and
        // not at the edition it came from.
        for (const TRules edition : {TRules::Fixed, TRules::Law}) {
            for (const rules::THolidayRule& rule : rules::RulesOf(country, edition))
                rows.push_back(&rule);
        }
        // Null for a country without a region table, such as Denmark.
        if (const rules::TRegionTable* regions = rules::RegionTableOf(country)) {
            for (std::size_t i = 0; i < regions->Regions().size(); ++i) {
                // A regional row wraps an ordinary rule; only that inner rule matters for the
                // date.
                for (const rules::TRegionalRule* row : regions->RowsOf(i))
                    rows.push_back(&row->Rule);
            }
        }
    }
    // Counts the rows actually tested, for the check after the loop.
    int far = 0;
    for (const rules::THolidayRule* rule : rows) {
        // Rows near the turn of the year are left out, because for them the neighbouring years are
        // looked at anyway. What has to be proved is that a false answer is right.
        if (NearTurnOfYear(rule->Date))
            continue;
        ++far;
        // Goes one year beyond the calendar's last, because the list of 9999 also depends on 1
        // January 10000, whose observed day is 31 December 9999.
        for (int year = 1; year <= 10'000; ++year) {
            const std::int32_t first = days::DayNumber(year, 1, 1);
            // Counted from 1 January as 0, so 25 December is 358 in a common year and 359 in a
            // leap year.
            const std::int32_t day =
                rules::DayOf(rule->Date, year, days::EasterDayNumber(year)) - first;
            // The days allowed run from 3 January to 29 December. In a common year 31 December is
            // 364, so the highest offset that passes is 362. Two days back from 3 January is 1
            // January, and two days on from 29 December is 31 December, so a move from either end
            // stays inside the year.
            if (day < 2 || day > days::DayNumber(year, 12, 31) - first - 2) {
                ADD_FAILURE() << rule->Native << " " << year;
                // One message per row is enough; the next row is still checked.
                break;
            }
        }
    }
    // Guards against an empty run: if NearTurnOfYear answered true for nearly everything, the loop
    // would skip the rows and pass.
    EXPECT_GT(far, 100);
}

// A region's rows are found through its own country's table: a region of another country, or a
// copy of a region's record, finds none.
TEST(LawRules, FindARegionsRowsThroughItsOwnTable)
{
    // Two countries that both have regions, so that a region of one can be offered to the table of
    // the other.
    const rules::TRegionTable* germany = rules::RegionTableOf(C::Germany);
    const rules::TRegionTable* usa = rules::RegionTableOf(C::USA);
    ASSERT_NE(germany, nullptr);
    ASSERT_NE(usa, nullptr);
    // Having no regions is reported as a null table, so callers have to test for it before use.
    EXPECT_EQ(rules::RegionTableOf(C::Denmark), nullptr);
    // Each region is passed as the table's own record. Equal data pointers show that the result
    // refers to the stored rows and does not copy them.
    for (std::size_t i = 0; i < usa->Regions().size(); ++i) {
        const rules::TRegionRows rows = usa->RowsFor(usa->Regions()[i]);
        EXPECT_EQ(rows.Code, usa->Regions()[i].Code);
        EXPECT_EQ(rows.Rows.data(), usa->RowsOf(i).data());
    }
    // The suffix for observed days can differ by region: Puerto Rico's native names take a Spanish
    // one, while the country-wide US names use " (observed)" in both languages.
    EXPECT_EQ(usa->RowsFor(*FindRegion(C::USA, "PR")).NativeObservedSuffix, " (observado)");
    const TRegion* bavaria = FindRegion(C::Germany, "BY");
    // Fatal, because the pointer is dereferenced in the lines below.
    ASSERT_NE(bavaria, nullptr);
    EXPECT_FALSE(germany->RowsFor(*bavaria).Rows.empty());
    // For a foreign region the result is an empty one, with no code, instead of a failure.
    EXPECT_TRUE(usa->RowsFor(*bavaria).Code.empty());
    // The copy has the same contents at another address. That it finds nothing shows that a region
    // is recognised by being the table's own record, so callers must pass on the reference or
    // pointer they were given and not a copy.
    const TRegion copy = *bavaria;
    EXPECT_TRUE(germany->RowsFor(copy).Rows.empty());
}

// Covers the Sunday and holiday switches, the lookups by day and by month, and the failure on a
// bad year, all under the law edition.
TEST(LawRules, FollowTheSwitchesAndFailLikeTheFixedEdition)
{
    // Sundays are left at their default, which is to mark them.
    TStdDato calendar;
    calendar.SetCountry(C::Denmark);
    calendar.SetRules(TRules::Law);
    EXPECT_EQ(calendar.Rules(), TRules::Law);
    calendar.SetYear(2024);
    // Every Sunday first, then the holidays.
    ASSERT_EQ(calendar.Count(), 52 + 10);
    // The check on the count before this is fatal, since the indexes used from here go up to 52.
    EXPECT_EQ(calendar[0].NativeName(), "Søndag");
    // Index 51 is the last Sunday: the first is 7 January 2024, and 51 weeks later is 29 December.
    EXPECT_EQ(SplitDate(calendar[51].Date()), (TSplitDate {2024, 12, 29}));
    // The holidays start over at 1 January after the Sundays, so the list as a whole is not in
    // date order while Sundays are marked.
    EXPECT_EQ(calendar[52].NativeName(), "Nytårsdag");
    // 31 March 2024 is also Easter Sunday. The lookup gives the Sunday word, whose record stands
    // earlier in the list.
    EXPECT_EQ(calendar.GetHoliDayName(ComposeDate(2024, 3, 31)), "Søndag");
    // The month's records keep the list order: five Sundays, the 1st, 8th, 15th, 22nd and 29th,
    // and then the 25th and 26th. The 0 stands for the calendar's own year.
    EXPECT_EQ(calendar.GetHoliDaysInMonth(12, 0)->NativeNames().ToArray(),
        (std::vector<std::string> {
            "Søndag", "Søndag", "Søndag", "Søndag", "Søndag", "Juledag", "Anden juledag"}));
    calendar.SetMarkSunday(false);
    // With both switches off the next fill has nothing to list and must leave the list empty
    // without failing.
    calendar.SetMarkHolidays(false);
    // An argument of 0 means the stored year, here 2024. SetYear below treats 0 differently, as a
    // bad year.
    calendar.MakeHoliDays(0);
    EXPECT_EQ(calendar.Count(), 0);
    calendar.SetMarkHolidays(true);
    // The values just outside both ends of the range, and a negative one.
    for (const std::int32_t year : {0, 10000, -1}) {
        SCOPED_TRACE(year);
        EXPECT_THAT(
            [&] { calendar.SetYear(year); }, ThrowsMessage<EConvertError>(StrEq(kBadEncode)));
        EXPECT_EQ(calendar.Count(), 0);
        // The year is stored before the fill fails, so after the exception the calendar reports
        // the refused year and not the last good one.
        EXPECT_EQ(calendar.Year(), year);
    }
}

// Changes the edition several times on one calendar and compares each result with a calendar that
// had the edition from the start, so a leftover from the other edition would show.
TEST(LawRules, SwitchBackAndForthOnOneCalendar)
{
    // The fixed counterpart of LawOf for Sweden. It does not set the edition and so relies on the
    // default, which is checked below.
    const auto fixedOf = [](int year) {
        auto calendar = std::make_unique<TStdDato>();
        calendar->SetCountry(C::Sweden);
        calendar->SetMarkSunday(false);
        calendar->SetYear(year);
        return calendar;
    };
    TStdDato calendar;
    calendar.SetCountry(C::Sweden);
    calendar.SetMarkSunday(false);
    EXPECT_EQ(calendar.Rules(), TRules::Fixed);
    calendar.SetYear(2026);
    // ToArray gives a separate vector, so these names stay as they are while the calendar is
    // filled again.
    const std::vector<std::string> fixed = calendar.NativeNames().ToArray();
    EXPECT_EQ(fixed, fixedOf(2026)->NativeNames().ToArray());
    // Writing the edition rebuilds nothing.
    calendar.SetRules(TRules::Law);
    // The names are still those of the fixed edition, although the calendar is already set to law.
    EXPECT_EQ(calendar.NativeNames().ToArray(), fixed);
    // Fills again for the stored year, 2026, now with the law edition.
    calendar.MakeHoliDays(0);
    const std::vector<std::string> law = calendar.NativeNames().ToArray();
    EXPECT_EQ(law, LawOf(C::Sweden, 2026)->NativeNames().ToArray());
    // The two lists must differ, or the comparisons in this test could not tell a switch that
    // worked from one that did nothing.
    EXPECT_NE(law, fixed);
    calendar.SetRules(TRules::Fixed);
    calendar.MakeHoliDays(0);
    // Going back must give the first list again, with nothing of the law edition left in it.
    EXPECT_EQ(calendar.NativeNames().ToArray(), fixed);
    calendar.SetRules(TRules::Law);
    // The year is the same as before, yet SetYear has to fill the list again. If it skipped an
    // unchanged year, the fixed names would still be there.
    calendar.SetYear(2026);
    EXPECT_EQ(calendar.NativeNames().ToArray(), law);
}

// Every law list of the designed countries, of every region and area, public holidays alone and
// every kind, over every year, folded into one FNV-1a digest per country and kinds of counts,
// names, dates, kinds, regions and times. The digests were taken before Finland, Iceland and the
// Faroe Islands came: a country added must leave the others' lists as they were, byte for byte.
TEST(LawRules, KeepTheDesignedCountriesLawListsByteForByte)
{
    // A country with its two expected digests. A wanted change to one of its law rows changes
    // them, and the values here then have to be replaced.
    struct Case
    {
        C Country;
        // The first is for public holidays alone, the second for every kind. If only the second
        // fails, the change lies in the other kinds' rows.
        std::uint64_t PublicOnly, AllKinds;
    };
    // clang-format off
    const Case kCases[] = {
        {C::Germany,   0x95aaaa78876b5081ULL, 0x8f694c9f14c15ffcULL},
        {C::Denmark,   0x828737c263b71497ULL, 0xa35bbb860dad1683ULL},
        {C::Norway,    0x1468a46688b45ebdULL, 0x16232359760d5a83ULL},
        {C::Sweden,    0xc935e4197950e6abULL, 0x84994c8b2b74ae0fULL},
        {C::USA,       0x4a35072b9278bda7ULL, 0x6f305984decc8756ULL},
        {C::Greenland, 0xa762b35019d7414eULL, 0x1f12da0fd220d383ULL},
        {C::France,    0xf1a660a6f436d0f1ULL, 0x6b08447d1450667cULL},
    };
    // clang-format on
    for (const Case& c : kCases) {
        // The country itself comes first, then its regions, then its areas. One digest runs
        // through all of them, so reordering, adding or removing a code changes the value even if
        // each list stays the same.
        std::vector<std::string> codes {""};
        for (const TRegion& region : Regions(c.Country))
            codes.emplace_back(region.Code);
        for (const TRegion& area : Areas(c.Country))
            codes.emplace_back(area.Code);
        for (const bool all : {false, true}) {
            // The FNV-1a start value. It is set once for each choice of kinds, outside the loop
            // over the codes, which is why a country has two digests and not two for each region.
            std::uint64_t digest = 14'695'981'039'346'656'037ULL;
            // Folds a block of bytes into the running digest, which it captures by reference. The
            // result depends on the order of the calls, so the fields must be mixed in the same
            // sequence each time.
            const auto mix = [&](const void* data, std::size_t size) {
                // Read as unsigned bytes, because names such as "Påskedag" contain bytes above
                // 127, which as signed values would change the upper bits of the digest as well.
                const auto* bytes = static_cast<const unsigned char*>(data);
                for (std::size_t i = 0; i < size; ++i) {
                    // Combining first and multiplying afterwards is what makes this FNV-1a. The
                    // multiplication is meant to overflow, which is well defined for an unsigned
                    // type and keeps the low 64 bits.
                    digest ^= bytes[i];
                    digest *= 1'099'511'628'211ULL;
                }
            };
            for (const std::string& code : codes) {
                // A new calendar for each code, so that no region or kind is left over from the
                // code before.
                TStdDato calendar;
                calendar.SetSettings({.Country = c.Country,
                    .Rules = TRules::Law,
                    .Region = code,
                    .Kinds = all ? TKinds::All() : TKinds(),
                    .MarkSunday = false});
                for (int year = 1; year <= 9999; ++year) {
                    calendar.SetYear(year);
                    const int count = calendar.Count();
                    // The count goes in first, so an empty year leaves its mark too, and records
                    // cannot shift from one year to the next unnoticed.
                    mix(&count, sizeof count);
                    for (const THoliDay& h : calendar) {
                        // The extra byte takes in the terminating zero, which separates the
                        // fields. Without it "ab" followed by "c" would give the same bytes as "a"
                        // followed by "bc".
                        mix(h.NativeName().c_str(), h.NativeName().size() + 1);
                        mix(h.EnglishName().c_str(), h.EnglishName().size() + 1);
                        // The variable is needed because mix takes an address. The raw bytes are
                        // folded in, so the expected digests assume the same size and byte order
                        // for double and int.
                        const double date = h.Date();
                        mix(&date, sizeof date);
                        // The kind goes in as its number, so renumbering THolidayKind would change
                        // the digests even though the lists look the same.
                        const auto kind = static_cast<int>(h.Kind());
                        mix(&kind, sizeof kind);
                        // The region and the time are mixed by their size alone and followed by an
                        // explicit zero byte, which does the work of the terminator in the names
                        // above.
                        mix(h.Region().data(), h.Region().size());
                        mix("", 1);
                        mix(h.Time().data(), h.Time().size());
                        mix("", 1);
                    }
                }
            }
            // The message says which of the two digests differs, but not which year or region. To
            // find that, the lists themselves have to be compared.
            EXPECT_EQ(digest, all ? c.AllKinds : c.PublicOnly)
                << CountryNames[c.Country] << (all ? " all kinds" : " public");
        }
    }
}

// A country value beyond the enumeration must not read past the tables.
TEST(LawRules, ListNothingForACountryOutsideTheEnumeration)
{
    TStdDato calendar;
    // The first value after the last country, the one a wrong loop bound would produce.
    calendar.SetCountry(static_cast<C>(kCountryCount));
    calendar.SetMarkSunday(false);
    calendar.SetRules(TRules::Law);
    // The fill must finish without an exception, since one thrown here would fail the test.
    calendar.SetYear(2026);
    EXPECT_EQ(calendar.Count(), 0);
    // There is no Sunday word for such a country either, and asking for it must be possible.
    EXPECT_EQ(calendar.SundayStr(), "");
}

} // namespace
} // namespace holidaycal
