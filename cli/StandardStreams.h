// Descriptors 0, 1 and 2 held open, so that no file trie-words opens can take one of their numbers
// and receive what was meant for a standard stream.
#pragma once

// Puts /dev/null, opened the wrong way round, on each standard descriptor that is closed: it then
// fails as a closed one would, and keeps its number. True if standard output was closed, which the
// caller reports. Throws Failure if /dev/null cannot be opened.
bool HoldStandardStreams();
