// The interactive side of duduzu-shell, only used when standard input is a
// terminal. Built with libedit (line_editor.cpp): line editing, history kept in
// a file under $HOME across sessions, and completion of command and option
// names. Built without it (line_editor_plain.cpp): plain lines, edited by the
// terminal itself.
#pragma once

#include <cstdio>

// The names completion offers: every command name, and for a command the
// options it declares (its descriptor string, such as "-from I -to I -prefix").
struct EditorNames {
  const char* (*command)(int i);                // the i-th command name, null past the last
  const char* (*options)(const char* command);  // its option descriptor, null if unknown
};

// Sets up line editing with `prompt`; the prompt and the echo of the keys go
// to `terminal`. Loads the history file ($HOME/.duduzu_shell_history; libedit
// only).
void EditorStart(FILE* terminal, const char* prompt, EditorNames names);

// Reads one line into `line` (capacity `size`, terminated). Returns the line's
// length, which is `size` or more when it did not fit (then `line` holds its
// start), or -1 when the input ended (Ctrl-D on an empty line), a signal
// interrupted the reading or the prompt could not be written (plain lines). A
// non-blank line goes into the history (libedit).
long EditorReadLine(char* line, long size);

// Writes the history file back and ends line editing.
void EditorStop();
