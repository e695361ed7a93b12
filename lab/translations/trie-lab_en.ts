<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>LabTexts</name>
    <message numerus="yes">
        <source>%Ln occurrence(s)</source>
        <translation>
            <numerusform>%Ln occurrence</numerusform>
            <numerusform>%Ln occurrences</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln distinct word(s)</source>
        <translation>
            <numerusform>%Ln distinct word</numerusform>
            <numerusform>%Ln distinct words</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StepTexts</name>
    <message numerus="yes">
        <source>the empty word now %n time(s)</source>
        <translation>
            <numerusform>the empty word now %n time</numerusform>
            <numerusform>the empty word now %n times</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>«%1» now %n time(s)</source>
        <translation>
            <numerusform>«%1» now %n time</numerusform>
            <numerusform>«%1» now %n times</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>«%1» deleted: it was counted %n time(s)</source>
        <translation>
            <numerusform>«%1» deleted: it was counted %n time</numerusform>
            <numerusform>«%1» deleted: it was counted %n times</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>it begins %n distinct word(s)</source>
        <translation>
            <numerusform>it begins %n distinct word</numerusform>
            <numerusform>it begins %n distinct words</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>«%1» is a word, counted %n time(s)</source>
        <translation>
            <numerusform>«%1» is a word, counted %n time</numerusform>
            <numerusform>«%1» is a word, counted %n times</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 and %n more</numerusform>
            <numerusform>%1 and %n more</numerusform>
        </translation>
    </message>
</context>
</TS>
