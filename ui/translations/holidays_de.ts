<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TMainForm</name>
    <message>
        <source>By law</source>
        <translation>Nach Gesetz</translation>
    </message>
    <message>
        <source>List the public holidays that the country&apos;s law makes in that year, under their names of the time, in date order (with the USA&apos;s observed days)</source>
        <translation>Die Feiertage auflisten, die das Gesetz des Landes in diesem Jahr festlegt, unter ihren damaligen Namen, nach Datum geordnet (mit den Ersatztagen der USA)</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>Region</translation>
    </message>
    <message>
        <source>By law, add the holidays that a state or territory keeps besides the country&apos;s</source>
        <translation>Nach Gesetz: die Feiertage hinzufügen, die ein Bundesland oder Gebiet zusätzlich zu denen des Landes hat</translation>
    </message>
    <message>
        <source>Kinds</source>
        <translation>Arten</translation>
    </message>
    <message>
        <source>By law, the kinds of days to list besides the public holidays</source>
        <translation>Nach Gesetz: die Arten von Tagen, die neben den gesetzlichen Feiertagen aufgelistet werden</translation>
    </message>
</context>
<context>
    <name>holidays::Countries</name>
    <message>
        <source>Finland</source>
        <translation>Finnland</translation>
    </message>
    <message>
        <source>Iceland</source>
        <translation>Island</translation>
    </message>
    <message>
        <source>the Faroe Islands</source>
        <translation>die Färöer</translation>
    </message>
</context>
<context>
    <name>holidays::TMainForm</name>
    <message>
        <source>Kinds of days</source>
        <translation>Arten von Tagen</translation>
    </message>
    <message>
        <source>(no region)</source>
        <translation>(keine Region)</translation>
    </message>
    <message>
        <source>The whole country, without a region&apos;s own holidays</source>
        <translation>Das ganze Land, ohne die eigenen Feiertage einer Region</translation>
    </message>
    <message>
        <source>Public holidays</source>
        <translation>Gesetzliche Feiertage</translation>
    </message>
    <message>
        <source>Local holidays</source>
        <translation>Örtliche Feiertage</translation>
    </message>
    <message>
        <source>Days off by custom</source>
        <translation>Freie Tage nach Brauch</translation>
    </message>
    <message>
        <source>Half days</source>
        <translation>Halbe Tage</translation>
    </message>
    <message>
        <source>Office closings</source>
        <translation>Behördenschließungen</translation>
    </message>
    <message>
        <source>Bank closing days</source>
        <translation>Bankfeiertage</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>By law, the kinds of days to list: %1</source>
        <translation>Nach Gesetz, die aufgelisteten Arten von Tagen: %1</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
    <message>
        <source>Save as…</source>
        <translation>Speichern unter…</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Drucken…</translation>
    </message>
    <message>
        <source>Year at a glance…</source>
        <translation>Jahresübersicht…</translation>
    </message>
    <message>
        <source>No designed table for %1: its holidays are listed by law only, so By law stays ticked while it is chosen</source>
        <translation>Keine feste Tabelle für %1: die Feiertage gibt es nur nach Gesetz, daher bleibt „Nach Gesetz“ angekreuzt, solange das Land gewählt ist</translation>
    </message>
</context>
<context>
    <name>holidays::TYearGrid</name>
    <message>
        <source>Arrow keys move a day or a week, Page Up and Page Down a month, Home and End to the year&apos;s ends</source>
        <translation>Pfeiltasten: einen Tag oder eine Woche weiter, Bild auf und Bild ab: einen Monat, Pos1 und Ende: an Anfang und Ende des Jahres</translation>
    </message>
</context>
<context>
    <name>holidays::TYearView</name>
    <message>
        <source>Print…</source>
        <translation>Drucken…</translation>
    </message>
    <message>
        <source>Save as PDF…</source>
        <translation>Als PDF speichern…</translation>
    </message>
    <message>
        <source>Year at a glance – %1</source>
        <translation>Jahresübersicht – %1</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Als PDF speichern</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Previous year</source>
        <translation>Voriges Jahr</translation>
    </message>
    <message>
        <source>Next year</source>
        <translation>Nächstes Jahr</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
</context>
<context>
    <name>holidays::YearMarks</name>
    <message>
        <source>Public holiday</source>
        <translation>Gesetzlicher Feiertag</translation>
    </message>
    <message>
        <source>public holiday</source>
        <translation>gesetzlicher Feiertag</translation>
    </message>
    <message>
        <source>Local holiday</source>
        <translation>Örtlicher Feiertag</translation>
    </message>
    <message>
        <source>local holiday</source>
        <translation>örtlicher Feiertag</translation>
    </message>
    <message>
        <source>Day off by custom</source>
        <translation>Freier Tag nach Brauch</translation>
    </message>
    <message>
        <source>day off by custom</source>
        <translation>freier Tag nach Brauch</translation>
    </message>
    <message>
        <source>Half day</source>
        <translation>Halber Tag</translation>
    </message>
    <message>
        <source>half day</source>
        <translation>halber Tag</translation>
    </message>
    <message>
        <source>Weekend</source>
        <translation>Wochenende</translation>
    </message>
    <message>
        <source>weekend</source>
        <translation>Wochenende</translation>
    </message>
    <message>
        <source>Long weekend</source>
        <translation>Langes Wochenende</translation>
    </message>
    <message>
        <source>long weekend</source>
        <translation>langes Wochenende</translation>
    </message>
    <message>
        <source>Bridge day</source>
        <translation>Brückentag</translation>
    </message>
    <message>
        <source>bridge day</source>
        <translation>Brückentag</translation>
    </message>
    <message>
        <source>observed for</source>
        <translation>Ersatz für</translation>
    </message>
    <message>
        <source>Office closing</source>
        <translation>Behördenschließung</translation>
    </message>
    <message>
        <source>office closing</source>
        <translation>Behördenschließung</translation>
    </message>
    <message>
        <source>Bank closing day</source>
        <translation>Bankfeiertag</translation>
    </message>
    <message>
        <source>bank closing day</source>
        <translation>Bankfeiertag</translation>
    </message>
    <message>
        <source>from</source>
        <translation>ab</translation>
    </message>
    <message>
        <source>by law</source>
        <translation>nach Gesetz</translation>
    </message>
    <message>
        <source>designed tables</source>
        <translation>feste Tabellen</translation>
    </message>
    <message>
        <source>Germany</source>
        <translation>Deutschland</translation>
    </message>
    <message>
        <source>Denmark</source>
        <translation>Dänemark</translation>
    </message>
    <message>
        <source>Norway</source>
        <translation>Norwegen</translation>
    </message>
    <message>
        <source>Sweden</source>
        <translation>Schweden</translation>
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
        <translation>Frankreich</translation>
    </message>
    <message numerus="yes">
        <source>+%n more</source>
        <translation>
            <numerusform>+%n weiterer</numerusform>
            <numerusform>+%n weitere</numerusform>
        </translation>
    </message>
</context>
</TS>
