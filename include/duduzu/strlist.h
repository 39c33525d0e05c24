/// \file
/// String lists and indexed names: splitting strings into lists of heap
/// strings, finding and appending, printing (also wrapped to a width), and
/// names such as "bit12" or "d<3>".
///
/// A string list is a DomList of heap strings. Every list these functions
/// create, and every string they put into a list, belongs to the caller:
/// release a list with ListDelete(&list, ListElemFree). Input strings are
/// copied, never kept. When an allocation fails these functions answer null
/// (0 for StrInsertInList) after releasing whatever they had built.
///
/// \code
/// DomList* bits = StrCreateListHDLIndexStr("d", 0, 7);  // "d<0>" .. "d<7>"
/// StrListPrint(MainEVarOutFile, bits, " ");
/// ListDelete(&bits, ListElemFree);
/// \endcode
///
/// Functions that add to a list can end by a long jump with status 3
/// (\ref long_jumps), after releasing the list they were building (the
/// caller's list of StrInsertInList is left unchanged). List creation can give the fatal
/// "Data corruption (ListCreateWithSize) - Memory Full\n" report, after which
/// they return null.
#pragma once

#include <cstdio>

#include "duduzu/export.h"
#include "duduzu/list.h"

/// The fields of `s` between occurrences of `sep`. Empty fields count ("a,,b"
/// gives "a", "", "b"), except an empty last field, which is never added, so
/// a trailing separator adds nothing and "" gives an empty list.
/// \param s the text; must not be null.
/// \param sep the separator; '\0' never matches (the whole text is one field).
/// \param skip when not null, fields equal to it ignoring case are left out.
/// \return a new string list (ListDelete with ListElemFree); null when memory is out.
/// \longjump{3}
DUDUZU_API DomList* StrStringToList(const char* s, char sep, const char* skip);
/// The tokens of `s` separated by runs of characters of `delims` (never empty
/// tokens). A caller's own `strtok` scan is not disturbed.
/// \param s the text; null gives null.
/// \param delims the delimiter characters; null gives null.
/// \return a new string list (ListDelete with ListElemFree); null as said or
///   when memory is out.
/// \longjump{3}
DUDUZU_API DomList* StrToTokenList(const char* s, const char* delims);
/// As StrToTokenList, but tokens from one starting with a double quote to one
/// ending with a double quote become one word: quotes kept, the tokens joined
/// by one blank (`set "a  b" c` gives `set`, `"a b"`, `c`). A group still
/// open at the end of `s` is dropped.
/// \param s the text; null gives null.
/// \param delims the delimiter characters; null gives null.
/// \return a new string list (ListDelete with ListElemFree); null as said or
///   when memory is out.
/// \longjump{3}
DUDUZU_API DomList* StrToWordList(const char* s, const char* delims);

/// Position of the last element equal to `s`, case included.
/// \param list a string list; null or empty gives 0.
/// \param s the sought text.
/// \return the position (from 1), or 0 when absent.
/// \noreports
/// \nolongjump
DUDUZU_API int StrStringInList(DomList* list, char* s);
/// Appends a heap copy of `s` (no duplicate test); the list owns the copy.
/// \param list a string list; must not be null.
/// \param s the text; must not be null.
/// \return the new count, which is the copy's position; 0 when memory is out.
/// \longjump{3}
DUDUZU_API int StrInsertInList(DomList* list, char* s);

/// Prints the elements separated by `sep`, with ListPrint and StrPrint, so
/// both elements and separators follow the \ref main_output.
/// \param f the destination stream.
/// \param list a string list; null or empty prints nothing.
/// \param sep text between two elements.
/// \reports Status reports (one per element and per separator) when `f` is
///   #MainEVarOutFile.
/// \nolongjump
DUDUZU_API void StrListPrint(FILE* f, DomList* list, const char* sep);
/// A new heap string of the elements joined by `sep` and wrapped at `width`,
/// every line starting with `indent`. A separator before a line break stays
/// at the end of its line; an element longer than a line goes alone on a
/// fresh line. When the text would pass 1020 characters it ends with "..."
/// and the remaining elements are left out.
/// \param list a string list; null counts as empty.
/// \param sep separator; must not be null.
/// \param indent start of every line; must not be null.
/// \param width line width; a negative width never wraps.
/// \return the text (StrFree); null when memory is out.
/// \noreports
/// \nolongjump
DUDUZU_API char* StrListNicePrint(DomList* list, const char* sep, const char* indent, int width);

/// A new heap string: `base` followed by `i` in decimal ("bit12").
/// \param base the name; null gives the number alone.
/// \param i the index; negative is refused.
/// \return the name (StrFree); null after the report or when memory is out.
/// \reports Fatal "Data corruption (StrAppendIndexToStr) - Negative index\n"
///   for a negative index.
/// \nolongjump
DUDUZU_API char* StrAppendIndexToStr(const char* base, int i);
/// StrAppendIndexToStr for a long index.
/// \param base the name; null gives the number alone.
/// \param i the index; negative is refused.
/// \return the name (StrFree); null after the report or when memory is out.
/// \reports Fatal "Data corruption (StrAppendIndexToStr) - Negative index\n"
///   for a negative index.
/// \nolongjump
DUDUZU_API char* StrAppendIndexToStr(const char* base, long i);
/// Appends `i` in decimal to the heap string `*p` (through StrSafeCatPX).
/// \param p address of a heap-string pointer; a null `*p` becomes the number alone.
/// \param i the index; negative is refused and `*p` left as it is.
/// \reports Fatal "Data corruption (StrCatIndexToStrPX) - Negative index\n"
///   for a negative index.
/// \nolongjump
DUDUZU_API void StrCatIndexToStrPX(char** p, long i);
/// The list of StrAppendIndexToStr(base, i) for i = from .. to, ascending.
/// \param base the name; null gives the bare numbers.
/// \param from first index; not negative, not above `to`.
/// \param to last index; not negative.
/// \return a new string list (ListDelete with ListElemFree); null after the
///   report or when memory is out.
/// \reports Fatal "Data corruption (StrCreateListIndexedStr) - Incorrect indices\n"
///   for a descending or negative range.
/// \longjump{3}
DUDUZU_API DomList* StrCreateListIndexedStr(const char* base, int from, int to);
/// The list of bus names "base<i>" for i = from .. to, ascending; the range
/// 0 .. 0 gives the single element `base` without brackets.
/// \param base the name; must not be null.
/// \param from first index; not negative, not above `to`.
/// \param to last index; not negative.
/// \return a new string list (ListDelete with ListElemFree); null after the
///   report or when memory is out.
/// \reports Fatal "Data corruption (StrCreateListHDLIndexStr) - Incorrect indices\n"
///   for a descending or negative range.
/// \longjump{3}
DUDUZU_API DomList* StrCreateListHDLIndexStr(const char* base, int from, int to);
