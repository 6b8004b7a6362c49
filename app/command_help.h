// The command line's help: every command and option, the curve table's columns, the sign of a
// slope, the tables written and the exit statuses, in the user's words.
#pragma once

// The text of `superelevation --help`.
const char* CommandLineHelp();
