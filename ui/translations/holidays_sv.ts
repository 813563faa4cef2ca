<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv_SE">
<context>
    <name>TMainForm</name>
    <message>
        <source>By law</source>
        <translation>Enligt lag</translation>
    </message>
    <message>
        <source>List the public holidays that the country&apos;s law makes in that year, under their names of the time, in date order (with the USA&apos;s observed days)</source>
        <translation>Visa de helgdagar som landets lag fastställer det året, under deras dåtida namn, i datumordning (med USA:s ersättningsdagar)</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>Region</translation>
    </message>
    <message>
        <source>By law, add the holidays that a state or territory keeps besides the country&apos;s</source>
        <translation>Enligt lag: lägg till de helgdagar som en delstat eller ett område har utöver landets</translation>
    </message>
    <message>
        <source>Kinds</source>
        <translation>Slag</translation>
    </message>
    <message>
        <source>By law, the kinds of days to list besides the public holidays</source>
        <translation>Enligt lag: de slags dagar som visas utöver helgdagarna</translation>
    </message>
</context>
<context>
    <name>holidays::TMainForm</name>
    <message>
        <source>Kinds of days</source>
        <translation>Slags dagar</translation>
    </message>
    <message>
        <source>(no region)</source>
        <translation>(ingen region)</translation>
    </message>
    <message>
        <source>The whole country, without a region&apos;s own holidays</source>
        <translation>Hela landet, utan en regions egna helgdagar</translation>
    </message>
    <message>
        <source>Public holidays</source>
        <translation>Allmänna helgdagar</translation>
    </message>
    <message>
        <source>Local holidays</source>
        <translation>Lokala helgdagar</translation>
    </message>
    <message>
        <source>Days off by custom</source>
        <translation>Lediga dagar enligt sed</translation>
    </message>
    <message>
        <source>Half days</source>
        <translation>Halvdagar</translation>
    </message>
    <message>
        <source>Office closings</source>
        <translation>Stängda myndigheter</translation>
    </message>
    <message>
        <source>Bank closing days</source>
        <translation>Bankfria dagar</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alla</translation>
    </message>
    <message>
        <source>none</source>
        <translation>inga</translation>
    </message>
    <message>
        <source>By law, the kinds of days to list: %1</source>
        <translation>Enligt lag, de slags dagar som visas: %1</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Spara som</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopiera</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Markera allt</translation>
    </message>
    <message>
        <source>Save as…</source>
        <translation>Spara som…</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Skriv ut…</translation>
    </message>
    <message>
        <source>Year at a glance…</source>
        <translation>Årsöversikt…</translation>
    </message>
</context>
<context>
    <name>holidays::TYearView</name>
    <message>
        <source>◀ Previous year</source>
        <translation>◀ Föregående år</translation>
    </message>
    <message>
        <source>Next year ▶</source>
        <translation>Nästa år ▶</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Skriv ut…</translation>
    </message>
    <message>
        <source>Save as PDF…</source>
        <translation>Spara som PDF…</translation>
    </message>
    <message>
        <source>Year at a glance – %1</source>
        <translation>Årsöversikt – %1</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Spara som PDF</translation>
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
        <translation>Allmän helgdag</translation>
    </message>
    <message>
        <source>public holiday</source>
        <translation>allmän helgdag</translation>
    </message>
    <message>
        <source>Local holiday</source>
        <translation>Lokal helgdag</translation>
    </message>
    <message>
        <source>local holiday</source>
        <translation>lokal helgdag</translation>
    </message>
    <message>
        <source>Day off by custom</source>
        <translation>Ledig dag enligt sed</translation>
    </message>
    <message>
        <source>day off by custom</source>
        <translation>ledig dag enligt sed</translation>
    </message>
    <message>
        <source>Half day</source>
        <translation>Halvdag</translation>
    </message>
    <message>
        <source>half day</source>
        <translation>halvdag</translation>
    </message>
    <message>
        <source>Closure</source>
        <translation>Stängning</translation>
    </message>
    <message>
        <source>closure</source>
        <translation>stängning</translation>
    </message>
    <message>
        <source>Bank holiday</source>
        <translation>Bankfri dag</translation>
    </message>
    <message>
        <source>bank holiday</source>
        <translation>bankfri dag</translation>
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
        <translation>Långhelg</translation>
    </message>
    <message>
        <source>long weekend</source>
        <translation>långhelg</translation>
    </message>
    <message>
        <source>Bridge day</source>
        <translation>Klämdag</translation>
    </message>
    <message>
        <source>bridge day</source>
        <translation>klämdag</translation>
    </message>
    <message>
        <source>observed for</source>
        <translation>ersätter</translation>
    </message>
</context>
</TS>
