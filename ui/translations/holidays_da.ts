<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="da_DK">
<context>
    <name>TMainForm</name>
    <message>
        <source>By law</source>
        <translation>Efter loven</translation>
    </message>
    <message>
        <source>List the public holidays that the country&apos;s law makes in that year, under their names of the time, in date order (with the USA&apos;s observed days)</source>
        <translation>Vis de helligdage, som landets lov fastsætter det år, under deres navne fra dengang, i datoorden (med USA&apos;s erstatningsdage)</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>Region</translation>
    </message>
    <message>
        <source>By law, add the holidays that a state or territory keeps besides the country&apos;s</source>
        <translation>Efter loven: tilføj de helligdage, som en delstat eller et område har ud over landets</translation>
    </message>
    <message>
        <source>Kinds</source>
        <translation>Slags</translation>
    </message>
    <message>
        <source>By law, the kinds of days to list besides the public holidays</source>
        <translation>Efter loven: de slags dage, der vises ud over helligdagene</translation>
    </message>
</context>
<context>
    <name>holidays::Countries</name>
    <message>
        <source>Finland</source>
        <translation>Finland</translation>
    </message>
    <message>
        <source>Iceland</source>
        <translation>Island</translation>
    </message>
    <message>
        <source>the Faroe Islands</source>
        <translation>Færøerne</translation>
    </message>
</context>
<context>
    <name>holidays::TMainForm</name>
    <message>
        <source>Kinds of days</source>
        <translation>Slags dage</translation>
    </message>
    <message>
        <source>(no region)</source>
        <translation>(ingen region)</translation>
    </message>
    <message>
        <source>The whole country, without a region&apos;s own holidays</source>
        <translation>Hele landet, uden en regions egne helligdage</translation>
    </message>
    <message>
        <source>Public holidays</source>
        <translation>Helligdage</translation>
    </message>
    <message>
        <source>Local holidays</source>
        <translation>Lokale helligdage</translation>
    </message>
    <message>
        <source>Days off by custom</source>
        <translation>Fridage efter skik</translation>
    </message>
    <message>
        <source>Half days</source>
        <translation>Halve dage</translation>
    </message>
    <message>
        <source>Office closings</source>
        <translation>Lukning af offentlige kontorer</translation>
    </message>
    <message>
        <source>Bank closing days</source>
        <translation>Bankernes lukkedage</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>none</source>
        <translation>ingen</translation>
    </message>
    <message>
        <source>By law, the kinds of days to list: %1</source>
        <translation>Efter loven, de slags dage der vises: %1</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Gem som</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopiér</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Vælg alt</translation>
    </message>
    <message>
        <source>Save as…</source>
        <translation>Gem som…</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Udskriv…</translation>
    </message>
    <message>
        <source>Year at a glance…</source>
        <translation>Årsoversigt…</translation>
    </message>
    <message>
        <source>No designed table for %1: its holidays are listed by law only, so By law stays ticked while it is chosen</source>
        <translation>Ingen fast tabel for %1: helligdagene vises kun efter loven, så Efter loven forbliver afkrydset, mens landet er valgt</translation>
    </message>
</context>
<context>
    <name>holidays::TYearGrid</name>
    <message>
        <source>Arrow keys move a day or a week, Page Up and Page Down a month, Home and End to the year&apos;s ends</source>
        <translation>Piletasterne flytter en dag eller en uge, Page Up og Page Down en måned, Home og End til årets begyndelse og slutning</translation>
    </message>
</context>
<context>
    <name>holidays::TYearView</name>
    <message>
        <source>Print…</source>
        <translation>Udskriv…</translation>
    </message>
    <message>
        <source>Save as PDF…</source>
        <translation>Gem som PDF…</translation>
    </message>
    <message>
        <source>Year at a glance – %1</source>
        <translation>Årsoversigt – %1</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Gem som PDF</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Previous year</source>
        <translation>Forrige år</translation>
    </message>
    <message>
        <source>Next year</source>
        <translation>Næste år</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Dag</translation>
    </message>
</context>
<context>
    <name>holidays::YearMarks</name>
    <message>
        <source>Public holiday</source>
        <translation>Helligdag</translation>
    </message>
    <message>
        <source>public holiday</source>
        <translation>helligdag</translation>
    </message>
    <message>
        <source>Local holiday</source>
        <translation>Lokal helligdag</translation>
    </message>
    <message>
        <source>local holiday</source>
        <translation>lokal helligdag</translation>
    </message>
    <message>
        <source>Day off by custom</source>
        <translation>Fridag efter skik</translation>
    </message>
    <message>
        <source>day off by custom</source>
        <translation>fridag efter skik</translation>
    </message>
    <message>
        <source>Half day</source>
        <translation>Halv dag</translation>
    </message>
    <message>
        <source>half day</source>
        <translation>halv dag</translation>
    </message>
    <message>
        <source>Weekend</source>
        <translation>Weekend</translation>
    </message>
    <message>
        <source>weekend</source>
        <translation>weekend</translation>
    </message>
    <message>
        <source>Long weekend</source>
        <translation>Forlænget weekend</translation>
    </message>
    <message>
        <source>long weekend</source>
        <translation>forlænget weekend</translation>
    </message>
    <message>
        <source>Bridge day</source>
        <translation>Inklemt dag</translation>
    </message>
    <message>
        <source>bridge day</source>
        <translation>inklemt dag</translation>
    </message>
    <message>
        <source>observed for</source>
        <translation>erstatning for</translation>
    </message>
    <message>
        <source>Office closing</source>
        <translation>Lukning af offentlige kontorer</translation>
    </message>
    <message>
        <source>office closing</source>
        <translation>lukning af offentlige kontorer</translation>
    </message>
    <message>
        <source>Bank closing day</source>
        <translation>Bankernes lukkedag</translation>
    </message>
    <message>
        <source>bank closing day</source>
        <translation>bankernes lukkedag</translation>
    </message>
    <message>
        <source>from</source>
        <translation>fra</translation>
    </message>
    <message>
        <source>by law</source>
        <translation>efter loven</translation>
    </message>
    <message>
        <source>designed tables</source>
        <translation>faste tabeller</translation>
    </message>
    <message>
        <source>Germany</source>
        <translation>Tyskland</translation>
    </message>
    <message>
        <source>Denmark</source>
        <translation>Danmark</translation>
    </message>
    <message>
        <source>Norway</source>
        <translation>Norge</translation>
    </message>
    <message>
        <source>Sweden</source>
        <translation>Sverige</translation>
    </message>
    <message>
        <source>USA</source>
        <translation>USA</translation>
    </message>
    <message>
        <source>Greenland</source>
        <translation>Grønland</translation>
    </message>
    <message>
        <source>France</source>
        <translation>Frankrig</translation>
    </message>
    <message numerus="yes">
        <source>+%n more</source>
        <translation>
            <numerusform>+%n mere</numerusform>
            <numerusform>+%n mere</numerusform>
        </translation>
    </message>
</context>
</TS>
