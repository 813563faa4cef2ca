<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>TMainForm</name>
    <message>
        <source>By law</source>
        <translation>Selon la loi</translation>
    </message>
    <message>
        <source>List the public holidays that the country&apos;s law makes in that year, under their names of the time, in date order (with the USA&apos;s observed days)</source>
        <translation>Lister les jours fériés que la loi du pays fixe cette année-là, sous leurs noms de l&apos;époque, par ordre de date (avec les jours de report des États-Unis)</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>Région</translation>
    </message>
    <message>
        <source>By law, add the holidays that a state or territory keeps besides the country&apos;s</source>
        <translation>Selon la loi : ajouter les jours fériés qu&apos;un État ou un territoire a en plus de ceux du pays</translation>
    </message>
    <message>
        <source>Kinds</source>
        <translation>Types</translation>
    </message>
    <message>
        <source>By law, the kinds of days to list besides the public holidays</source>
        <translation>Selon la loi : les types de jours à lister en plus des jours fériés</translation>
    </message>
</context>
<context>
    <name>holidays::Countries</name>
    <message>
        <source>Finland</source>
        <translation>la Finlande</translation>
    </message>
    <message>
        <source>Iceland</source>
        <translation>l&apos;Islande</translation>
    </message>
    <message>
        <source>the Faroe Islands</source>
        <translation>les îles Féroé</translation>
    </message>
</context>
<context>
    <name>holidays::TMainForm</name>
    <message>
        <source>Kinds of days</source>
        <translation>Types de jours</translation>
    </message>
    <message>
        <source>(no region)</source>
        <translation>(aucune)</translation>
    </message>
    <message>
        <source>The whole country, without a region&apos;s own holidays</source>
        <translation>Tout le pays, sans les jours fériés propres à une région</translation>
    </message>
    <message>
        <source>Public holidays</source>
        <translation>Jours fériés</translation>
    </message>
    <message>
        <source>Local holidays</source>
        <translation>Jours fériés locaux</translation>
    </message>
    <message>
        <source>Days off by custom</source>
        <translation>Jours chômés par usage</translation>
    </message>
    <message>
        <source>Half days</source>
        <translation>Demi-journées</translation>
    </message>
    <message>
        <source>Office closings</source>
        <translation>Fermetures des administrations</translation>
    </message>
    <message>
        <source>Bank closing days</source>
        <translation>Fermetures des banques</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tous</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucun</translation>
    </message>
    <message>
        <source>By law, the kinds of days to list: %1</source>
        <translation>Selon la loi, les types de jours listés : %1</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Save as…</source>
        <translation>Enregistrer sous…</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Imprimer…</translation>
    </message>
    <message>
        <source>Year at a glance…</source>
        <translation>Vue de l&apos;année…</translation>
    </message>
    <message>
        <source>No designed table for %1: its holidays are listed by law only, so By law stays ticked while it is chosen</source>
        <translation>Pas de table fixe pour %1 : les jours fériés ne sont listés que selon la loi, donc « Selon la loi » reste cochée tant que ce pays est choisi</translation>
    </message>
</context>
<context>
    <name>holidays::TYearGrid</name>
    <message>
        <source>Arrow keys move a day or a week, Page Up and Page Down a month, Home and End to the year&apos;s ends</source>
        <translation>Les flèches avancent d&apos;un jour ou d&apos;une semaine, Page précédente et Page suivante d&apos;un mois, Début et Fin vont aux extrémités de l&apos;année</translation>
    </message>
</context>
<context>
    <name>holidays::TYearView</name>
    <message>
        <source>Print…</source>
        <translation>Imprimer…</translation>
    </message>
    <message>
        <source>Save as PDF…</source>
        <translation>Enregistrer en PDF…</translation>
    </message>
    <message>
        <source>Year at a glance – %1</source>
        <translation>Vue de l&apos;année – %1</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Enregistrer en PDF</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Previous year</source>
        <translation>Année précédente</translation>
    </message>
    <message>
        <source>Next year</source>
        <translation>Année suivante</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Jour</translation>
    </message>
</context>
<context>
    <name>holidays::YearMarks</name>
    <message>
        <source>Public holiday</source>
        <translation>Jour férié</translation>
    </message>
    <message>
        <source>public holiday</source>
        <translation>jour férié</translation>
    </message>
    <message>
        <source>Local holiday</source>
        <translation>Jour férié local</translation>
    </message>
    <message>
        <source>local holiday</source>
        <translation>jour férié local</translation>
    </message>
    <message>
        <source>Day off by custom</source>
        <translation>Jour chômé par usage</translation>
    </message>
    <message>
        <source>day off by custom</source>
        <translation>jour chômé par usage</translation>
    </message>
    <message>
        <source>Half day</source>
        <translation>Demi-journée</translation>
    </message>
    <message>
        <source>half day</source>
        <translation>demi-journée</translation>
    </message>
    <message>
        <source>Weekend</source>
        <translation>Week-end</translation>
    </message>
    <message>
        <source>weekend</source>
        <translation>week-end</translation>
    </message>
    <message>
        <source>Long weekend</source>
        <translation>Week-end prolongé</translation>
    </message>
    <message>
        <source>long weekend</source>
        <translation>week-end prolongé</translation>
    </message>
    <message>
        <source>Bridge day</source>
        <translation>Jour de pont</translation>
    </message>
    <message>
        <source>bridge day</source>
        <translation>jour de pont</translation>
    </message>
    <message>
        <source>observed for</source>
        <translation>reporté du</translation>
    </message>
    <message>
        <source>Office closing</source>
        <translation>Fermeture des administrations</translation>
    </message>
    <message>
        <source>office closing</source>
        <translation>fermeture des administrations</translation>
    </message>
    <message>
        <source>Bank closing day</source>
        <translation>Fermeture des banques</translation>
    </message>
    <message>
        <source>bank closing day</source>
        <translation>fermeture des banques</translation>
    </message>
    <message>
        <source>from</source>
        <translation>à partir de</translation>
    </message>
    <message>
        <source>by law</source>
        <translation>selon la loi</translation>
    </message>
    <message>
        <source>designed tables</source>
        <translation>tables fixes</translation>
    </message>
    <message>
        <source>Germany</source>
        <translation>Allemagne</translation>
    </message>
    <message>
        <source>Denmark</source>
        <translation>Danemark</translation>
    </message>
    <message>
        <source>Norway</source>
        <translation>Norvège</translation>
    </message>
    <message>
        <source>Sweden</source>
        <translation>Suède</translation>
    </message>
    <message>
        <source>USA</source>
        <translation>États-Unis</translation>
    </message>
    <message>
        <source>Greenland</source>
        <translation>Groenland</translation>
    </message>
    <message>
        <source>France</source>
        <translation>France</translation>
    </message>
    <message numerus="yes">
        <source>+%n more</source>
        <translation>
            <numerusform>+%n autre</numerusform>
            <numerusform>+%n autres</numerusform>
        </translation>
    </message>
</context>
</TS>
