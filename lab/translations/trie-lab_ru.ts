<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>LabTexts</name>
    <message numerus="yes">
        <source>%Ln occurrence(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln distinct word(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>The trie is empty: type or open a text first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>«%1» is a word, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The root begins %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>«%1» is not a word but begins %2 (%3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no branch &apos;%1&apos; at the root</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no branch &apos;%1&apos; after «%2»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The root: it begins %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Node «%1»: count %2; it begins %3 (%4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1-%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>… and %1 more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type, paste or open a text: its trie is drawn as it changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Building the trie…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drawn: %1, %2 nodes, in %3 ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Build cancelled: the drawing shows the text as it was before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The trie could not be built: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an unknown error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opened %1 (UTF-8)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opened %1 (Windows-1251)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opened %1 up to its first zero byte: the rest is not loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is larger than 32 MiB and was not opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not opened: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved the drawing as %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The drawing could not be saved as %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no drawing to save yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open a text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the whole drawing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the drawing as in view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SVG drawing (*.svg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG picture (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 letters, held in %2 nodes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 × %2 B = %3 B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (instead of %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trie lab draws the trie of a text&apos;s words as a tree: search it by prefix, click its nodes, compare it with its compressed form, and see what it costs.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TLabWindow</name>
    <message>
        <source>Trie lab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text whose words make the trie: a word is a run of the letters a to z within a line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type or paste a text here, or open a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Fold A–Z to a–z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count capital letters as small ones, so that The and the are one word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The drawing appears here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The trie of the text, drawn as a tree</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Query:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type a prefix: its path lights up letter by letter, and the words that begin with it are listed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Query</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a prefix, such as th</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only this &amp;subtree</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw only the subtree below the query&apos;s prefix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Compressed view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw the trie as a compressed (radix) trie: every chain of one-child nodes that ends no word becomes one node</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Words:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The words that begin with the prefix, alphabetically, with their counts: choose one to mark it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only the first thousand words are listed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What the trie holds and what it costs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Words (occurrences):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every word of the text, counted as often as it occurs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Words (occurrences)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distinct words:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Words counted once each: the words the trie holds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distinct words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nodes:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nodes of the trie, the root included</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nodes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The length of the longest word: the depth of the deepest node</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Letters of distinct words:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All the letters of the distinct words added up, against the nodes that hold them: what shared prefixes save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Letters of distinct words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trie bytes:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The nodes times the bytes of one node</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trie bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bytes of distinct words:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The bytes of the distinct words themselves, one byte a letter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bytes of distinct words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compressed nodes:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nodes of the compressed (radix) trie, where every chain of one-child nodes that ends no word is one node</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compressed nodes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Go</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open a text file (UTF-8 or Windows-1251)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save drawing…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the whole drawing as SVG or PNG, with its marks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save &amp;view…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save what is in view of the drawing as SVG or PNG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close the window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom &amp;in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make the drawing larger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom &amp;out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make the drawing smaller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Fit to window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the whole drawing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Actual size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the drawing at 100 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Larger font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Larger letters and nodes, for a projector</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw the trie as a compressed (radix) trie</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to the text pane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Drawing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to the drawing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Query</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to the query box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to the list of words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel build</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop building the trie; the drawing stays as it was</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About Trie lab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What this program is</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What just happened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How much of the text is in the trie</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Build progress</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
