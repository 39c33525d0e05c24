// Line reading for a duduzu-shell built without libedit: the prompt, then one
// line as the terminal's own line discipline edits it (erase and kill keys; no
// history, no completion).
#include <sys/types.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "line_editor.h"

namespace {

FILE* output = nullptr;
const char* prompt = "";
char* buffer = nullptr;  // getline's, kept from one line to the next
size_t capacity = 0;

}  // namespace

void EditorStart(FILE* terminal, const char* text, EditorNames) {
  output = terminal;
  prompt = text;
}

long EditorReadLine(char* line, long size) {
  if (fputs(prompt, output) == EOF || fflush(output) == EOF) return -1;
  clearerr(stdin);  // a signal may have cut the previous read short
  ssize_t length = getline(&buffer, &capacity, stdin);
  // A read cut by a signal drops what was typed, as libedit does.
  if (length < 0 || ferror(stdin)) return -1;
  if (length > 0 && buffer[length - 1] == '\n') --length;
  size_t kept = std::min(static_cast<size_t>(length), static_cast<size_t>(size) - 1);
  memcpy(line, buffer, kept);
  line[kept] = '\0';
  return static_cast<long>(length);
}

void EditorStop() {
  free(buffer);
  buffer = nullptr;
  capacity = 0;
}
