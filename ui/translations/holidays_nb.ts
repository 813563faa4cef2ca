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
</context>
<context>
    <name>holidays::TYearView</name>
    <message>
        <source>◀ Previous year</source>
        <translation>◀ Forrige år</translation>
    </message>
    <message>
        <source>Next year ▶</source>
        <translation>Neste år ▶</translation>
    </message>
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
        <source>Closure</source>
        <translation>Stengning</translation>
    </message>
    <message>
        <source>closure</source>
        <translation>stengning</translation>
    </message>
    <message>
        <source>Bank holiday</source>
        <translation>Bankene stengt</translation>
    </message>
    <message>
        <source>bank holiday</source>
        <translation>bankene stengt</translation>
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
</context>
</TS>
