<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nb_NO">
<context>
    <name>TMainForm</name>
    <message>
        <source>By law</source>
        <translation>Etter loven</translation>
    </message>
    <message>
        <source>List the public holidays that the country&apos;s law makes in that year, under their names of the time, in date order (with the USA&apos;s observed days)</source>
        <translation>Vis helligdagene som landets lov fastsetter det året, under navnene de hadde da, i datorekkefølge (med USAs erstatningsdager)</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>Region</translation>
    </message>
    <message>
        <source>By law, add the holidays that a state or territory keeps besides the country&apos;s</source>
        <translation>Etter loven: legg til helligdagene som en delstat eller et område har i tillegg til landets</translation>
    </message>
    <message>
        <source>Kinds</source>
        <translation>Typer</translation>
    </message>
    <message>
        <source>By law, the kinds of days to list besides the public holidays</source>
        <translation>Etter loven: typene dager som vises i tillegg til helligdagene</translation>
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
        <translation>Færøyene</translation>
    </message>
</context>
<context>
    <name>holidays::TMainForm</name>
    <message>
        <source>Kinds of days</source>
        <translation>Typer dager</translation>
    </message>
    <message>
        <source>(no region)</source>
        <translation>(ingen region)</translation>
    </message>
    <message>
        <source>The whole country, without a region&apos;s own holidays</source>
        <translation>Hele landet, uten en regions egne helligdager</translation>
    </message>
    <message>
        <source>Public holidays</source>
        <translation>Helligdager</translation>
    </message>
    <message>
        <source>Local holidays</source>
        <translation>Lokale helligdager</translation>
    </message>
    <message>
        <source>Days off by custom</source>
        <translation>Fridager etter skikk</translation>
    </message>
    <message>
        <source>Half days</source>
        <translation>Halve dager</translation>
    </message>
    <message>
        <source>Office closings</source>
        <translation>Stengte offentlige kontorer</translation>
    </message>
    <message>
        <source>Bank closing days</source>
        <translation>Dager bankene er stengt</translation>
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
        <translation>Etter loven, typene dager som vises: %1</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Lagre som</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopier</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Merk alt</translation>
    </message>
    <message>
        <source>Save as…</source>
        <translation>Lagre som…</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Skriv ut…</translation>
    </message>
    <message>
        <source>Year at a glance…</source>
        <translation>Årsoversikt…</translation>
    </message>
    <message>
        <source>No designed table for %1: its holidays are listed by law only, so By law stays ticked while it is chosen</source>
        <translation>Ingen fast tabell for %1: helligdagene vises bare etter loven, så Etter loven forblir avkrysset mens landet er valgt</translation>
    </message>
</context>
<context>
    <name>holidays::TYearGrid</name>
    <message>
        <source>Arrow keys move a day or a week, Page Up and Page Down a month, Home and End to the year&apos;s ends</source>
        <translation>Piltastene flytter en dag eller en uke, Page Up og Page Down en måned, Home og End til årets begynnelse og slutt</translation>
    </message>
</context>
<context>
    <name>holidays::TYearView</name>
    <message>
        <source>Print…</source>
        <translation>Skriv ut…</translation>
    </message>
    <message>
        <source>Save as PDF…</source>
        <translation>Lagre som PDF…</translation>
    </message>
    <message>
        <source>Year at a glance – %1</source>
        <translation>Årsoversikt – %1</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Lagre som PDF</translation>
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
        <translation>Neste år</translation>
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
        <translation>Fridag etter skikk</translation>
    </message>
    <message>
        <source>day off by custom</source>
        <translation>fridag etter skikk</translation>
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
        <translation>Helg</translation>
    </message>
    <message>
        <source>weekend</source>
        <translation>helg</translation>
    </message>
    <message>
        <source>Long weekend</source>
        <translation>Langhelg</translation>
    </message>
    <message>
        <source>long weekend</source>
        <translation>langhelg</translation>
    </message>
    <message>
        <source>Bridge day</source>
        <translation>Inneklemt dag</translation>
    </message>
    <message>
        <source>bridge day</source>
        <translation>inneklemt dag</translation>
    </message>
    <message>
        <source>observed for</source>
        <translation>erstatning for</translation>
    </message>
    <message>
        <source>Office closing</source>
        <translation>Stengte offentlige kontorer</translation>
    </message>
    <message>
        <source>office closing</source>
        <translation>stengte offentlige kontorer</translation>
    </message>
    <message>
        <source>Bank closing day</source>
        <translation>Dag bankene er stengt</translation>
    </message>
    <message>
        <source>bank closing day</source>
        <translation>dag bankene er stengt</translation>
    </message>
    <message>
        <source>from</source>
        <translation>fra</translation>
    </message>
    <message>
        <source>by law</source>
        <translation>etter loven</translation>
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
        <translation>Frankrike</translation>
    </message>
    <message numerus="yes">
        <source>+%n more</source>
        <translation>
            <numerusform>+%n til</numerusform>
            <numerusform>+%n til</numerusform>
        </translation>
    </message>
</context>
</TS>
