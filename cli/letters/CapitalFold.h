// 'A'..'Z' read as 'a'..'z', done on each buffer as it is read, so that every later stage sees one
// kind of letter only.
#pragma once

#include <span>

// Turns every byte 'A'..'Z' of Bytes into its small letter; every other byte stays.
void FoldCapitals(std::span<char> Bytes);
