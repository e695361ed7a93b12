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
        <source>begins %Ln distinct word(s)</source>
        <extracomment>The verb of the clause that follows a prefix or a node, with its number of words.</extracomment>
        <translation>
            <numerusform>begins %Ln distinct word</numerusform>
            <numerusform>begins %Ln distinct words</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln letter(s)</source>
        <translation>
            <numerusform>%Ln letter</numerusform>
            <numerusform>%Ln letters</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln node(s)</source>
        <comment>letters in</comment>
        <translation>
            <numerusform>%Ln node</numerusform>
            <numerusform>%Ln nodes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln node(s)</source>
        <translation>
            <numerusform>%Ln node</numerusform>
            <numerusform>%Ln nodes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Saved %Ln step(s) as %1, a page each</source>
        <translation>
            <numerusform>Saved %Ln step as %1, a page each</numerusform>
            <numerusform>Saved %Ln steps as %1, a page each</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The steps of the empty word (%Ln)</source>
        <translation>
            <numerusform>The step of the empty word (%Ln)</numerusform>
            <numerusform>The steps of the empty word (%Ln)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The steps of «%1» (%Ln)</source>
        <translation>
            <numerusform>The step of «%1» (%Ln)</numerusform>
            <numerusform>The steps of «%1» (%Ln)</numerusform>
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
    <message numerus="yes">
        <source>%n key(s) pressed meanwhile, taken once it is done</source>
        <translation>
            <numerusform>%n key pressed meanwhile, taken once it is done</numerusform>
            <numerusform>%n keys pressed meanwhile, taken once it is done</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n key(s) pressed meanwhile not taken</source>
        <translation>
            <numerusform>%n key pressed meanwhile not taken</numerusform>
            <numerusform>%n keys pressed meanwhile not taken</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TCanvasAccessible</name>
    <message numerus="yes">
        <source>It begins %Ln distinct word(s)</source>
        <translation>
            <numerusform>It begins %Ln distinct word</numerusform>
            <numerusform>It begins %Ln distinct words</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln occurrence(s)</source>
        <translation>
            <numerusform>%Ln occurrence</numerusform>
            <numerusform>%Ln occurrences</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TDrawingPainter</name>
    <message numerus="yes">
        <source>Compressed trie of %Ln word(s) in %1 nodes</source>
        <translation>
            <numerusform>Compressed trie of %Ln word in %1 nodes</numerusform>
            <numerusform>Compressed trie of %Ln words in %1 nodes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Trie of %Ln word(s) in %1 nodes</source>
        <translation>
            <numerusform>Trie of %Ln word in %1 nodes</numerusform>
            <numerusform>Trie of %Ln words in %1 nodes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Compressed subtree %1 of a trie: %Ln word(s) in %2 nodes</source>
        <translation>
            <numerusform>Compressed subtree %1 of a trie: %Ln word in %2 nodes</numerusform>
            <numerusform>Compressed subtree %1 of a trie: %Ln words in %2 nodes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Subtree %1 of a trie: %Ln word(s) in %2 nodes</source>
        <translation>
            <numerusform>Subtree %1 of a trie: %Ln word in %2 nodes</numerusform>
            <numerusform>Subtree %1 of a trie: %Ln words in %2 nodes</numerusform>
        </translation>
    </message>
</context>
</TS>
