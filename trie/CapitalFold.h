// 'A'..'Z' read as 'a'..'z', for the counts that take capitals as small letters: every later stage
// then sees one kind of letter only.
#pragma once

#include <span>

// Turns every byte 'A'..'Z' of Bytes into its small letter; every other byte stays.
void FoldCapitals(std::span<char> Bytes);
