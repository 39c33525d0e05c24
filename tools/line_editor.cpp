// Line editing for duduzu-shell through libedit's readline interface.
#include "line_editor.h"

#include <editline/readline.h>

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

const char* prompt = "";
EditorNames names;
char historyPath[PATH_MAX];  // empty: no history file

// The i-th completion candidate for the word at the cursor: a command name
// while the cursor is in the first word, else the i-th option of the command.
const char* candidate(int i) {
  static char option[256];
  const char* line = rl_line_buffer + strspn(rl_line_buffer, " \t");
  size_t nameLength = strcspn(line, " \t");
  if (line - rl_line_buffer + static_cast<long>(nameLength) >= rl_point) return names.command(i);
  char command[256];
  if (nameLength >= sizeof command) return nullptr;
  memcpy(command, line, nameLength);
  command[nameLength] = '\0';
  const char* p = names.options(command);
  for (int k = -1; p && *p;) {
    p += strspn(p, " ");
    size_t n = strcspn(p, " ");
    if (*p == '-' && ++k == i && n < sizeof option) {
      memcpy(option, p, n);
      option[n] = '\0';
      return option;
    }
    p += n;
  }
  return nullptr;
}

char* generate(const char* text, int state) {
  static int next;
  if (state == 0) next = 0;
  for (const char* name; (name = candidate(next++)) != nullptr;)
    if (strncmp(name, text, strlen(text)) == 0) return strdup(name);
  return nullptr;
}

char** complete(const char* text, int start, int) {
  // Options only after the command name; other words complete as file names.
  bool first = strspn(rl_line_buffer, " \t") >= static_cast<size_t>(start);
  if (!first && text[0] != '-') return nullptr;
  rl_attempted_completion_over = 1;
  return rl_completion_matches(text, generate);
}

}  // namespace

void EditorStart(FILE* terminal, const char* text, EditorNames editorNames) {
  prompt = text;
  names = editorNames;
  rl_instream = stdin;
  rl_outstream = terminal;
  rl_readline_name = "duduzu-shell";
  rl_attempted_completion_function = complete;
  using_history();
  stifle_history(1000);
  const char* home = getenv("HOME");
  if (home && *home &&
      snprintf(historyPath, sizeof historyPath, "%s/.duduzu_shell_history", home) <
          static_cast<int>(sizeof historyPath))
    read_history(historyPath);
  else
    historyPath[0] = '\0';
}

long EditorReadLine(char* line, long size) {
  char* typed = readline(prompt);
  if (!typed) return -1;
  long length = static_cast<long>(strlen(typed));
  snprintf(line, static_cast<size_t>(size), "%s", typed);
  if (typed[strspn(typed, " \t")] != '\0') add_history(typed);
  free(typed);
  return length;
}

void EditorStop() {
  if (historyPath[0]) write_history(historyPath);
  clear_history();
}
