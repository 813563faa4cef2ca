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
        <translation>Färöarna</translation>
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
    <message>
        <source>No designed table for %1: its holidays are listed by law only, so By law stays ticked while it is chosen</source>
        <translation>Ingen fast tabell för %1: helgdagarna visas bara enligt lag, så Enligt lag förblir markerad medan landet är valt</translation>
    </message>
</context>
<context>
    <name>holidays::TYearGrid</name>
    <message>
        <source>Arrow keys move a day or a week, Page Up and Page Down a month, Home and End to the year&apos;s ends</source>
        <translation>Piltangenterna flyttar en dag eller en vecka, Page Up och Page Down en månad, Home och End till årets början och slut</translation>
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
    <message>
        <source>Previous year</source>
        <translation>Föregående år</translation>
    </message>
    <message>
        <source>Next year</source>
        <translation>Nästa år</translation>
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
    <message>
        <source>Office closing</source>
        <translation>Stängd myndighet</translation>
    </message>
    <message>
        <source>office closing</source>
        <translation>stängd myndighet</translation>
    </message>
    <message>
        <source>Bank closing day</source>
        <translation>Bankfri dag</translation>
    </message>
    <message>
        <source>bank closing day</source>
        <translation>bankfri dag</translation>
    </message>
    <message>
        <source>from</source>
        <translation>från</translation>
    </message>
    <message>
        <source>by law</source>
        <translation>enligt lag</translation>
    </message>
    <message>
        <source>designed tables</source>
        <translation>fasta tabeller</translation>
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
        <translation>Grönland</translation>
    </message>
    <message>
        <source>France</source>
        <translation>Frankrike</translation>
    </message>
    <message numerus="yes">
        <source>+%n more</source>
        <translation>
            <numerusform>+%n till</numerusform>
            <numerusform>+%n till</numerusform>
        </translation>
    </message>
</context>
</TS>
