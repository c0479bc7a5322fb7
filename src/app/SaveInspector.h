#pragma once
// `tomokaze save dump [FILE]` and `tomokaze save check [FILE]`: the save inspector for
// players' support and for developers. FILE defaults to the save file of the data
// directory; check also names its last-good copy ("tessel.last-good.log" beside it).
// Both read the files into memory and decode that copy; neither ever writes or
// replaces a file.
#include <iosfwd>
#include <string>

#include "lib/SaveDataBase.h"

// argv[0] is "save", argv[1] the sub-command. Exit status: 0 done, 1 the file does
// not open (whatever its last-good copy does), 2 a usage error.
int RunSaveCommand(int argc, char** argv);
int RunSaveCommand(int argc, char** argv, std::ostream& out, std::ostream& err);

// The store's pairs as an indented JSON object in file order; list values (the
// {"target":[...]} texts) are shown decoded.
std::string ReadableSaveJson(const SaveDataBase::Entries& entries);
