// trie-words --merge: lists that trie-words printed added up into one, as if their texts had been
// counted together, in memory bounded by --memory whatever their number and size.
#pragma once

#include "cli/common/Options.h"
#include "cli/print/Output.h"

// Reads and checks every list, Given.Files, and prints their sum as the options ask; throws
// Failure, status 2 for a list that is not as trie-words prints one.
void MergeLists(const Options &Given, Output &Out);
