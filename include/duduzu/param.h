/// \file
/// Parameters: name/value records (DomParam), parameter lists, the parsing
/// and checking of a command's parameter string against its descriptor
/// strings, and the process-wide table of parameter defaults.
///
/// A parameter list is a DomList of DomParam pointers that owns its records:
/// every function here that removes or replaces a record releases it.
/// Release a whole list with `ListDelete(&list, ListElemFree)` (the records
/// are single heap blocks); a single record with ParamFree. Names are
/// compared ignoring case everywhere, and so are values. Values handed out by
/// lookups are fresh heap strings owned by the caller (StrFree or `vzl_free`).
/// Names are not kept unique: lookups take the first match from the front.
///
/// \code
/// DomList* params = nullptr;
/// if (ParamCheckParamList(cmd, args, "S", "-depth I -v", &params)) run(params);
/// ListDelete(&params, ListElemFree);  // also after a rejection
/// \endcode
///
/// A record holds at most 254 name characters and 1019 value characters.
/// Longer text is refused whole, never cut: the function that would have
/// made the record reports the error "Parameter name too long (%d
/// characters, at most 254) : %s\n" (length, name) or "Parameter value too
/// long (%d characters, at most 1019) for %s\n" (length, name) and leaves its
/// list as it was. A record that cannot be allocated gives the error
/// "Memory Full (%s)\n" with the function's name.
///
/// Functions that append to a list can end by a long jump with status 3
/// (\ref long_jumps).
#pragma once

#include "duduzu/export.h"
#include "duduzu/list.h"

/// A parameter: a name and a value, both NUL-terminated text. The name comes
/// first, so a record pointer is also its name as a C string.
class DomParam {
 public:
  char CharParamQual[255];  ///< The name, at most 254 characters; empty for a positional value.
  char CharParam[1020];     ///< The value, at most 1019 characters; empty when there is none.
};

/// A new record holding copies of `name` and `value`.
/// \param name the name; null gives an empty name.
/// \param value the value; null gives an empty value.
/// \return the record, owned by the caller (ParamFree); null after a report.
/// \reports The too-long errors of this header; error "Memory Full (%s)\n"
///   with "ParamCreateParam".
/// \nolongjump
DUDUZU_API DomParam* ParamCreateParam(const char* name, const char* value);
/// A new record with the same name and value.
/// \param param the record; null gives null.
/// \return the copy, owned by the caller (ParamFree); null after the report.
/// \reports Error "Memory Full (%s)\n" with "ParamCopy".
/// \nolongjump
DUDUZU_API DomParam* ParamCopy(DomParam* param);
/// Releases a record and sets the caller's pointer to null.
/// \param param address of the record pointer; `*param` may be null.
/// \noreports
/// \nolongjump
DUDUZU_API void ParamFree(DomParam** param);
/// Whether the record's name equals `name` ignoring case. It has the shape of
/// an equality callback (record first, name second).
/// \param param the record; must not be null.
/// \param name the name; null matches nothing.
/// \return 1 or 0.
/// \noreports
/// \nolongjump
DUDUZU_API int ParamIdenticalName(DomParam* param, const char* name);

/// The value of the first parameter named `name` (ignoring case).
/// \param list the list; null gives null.
/// \param name the name ("" finds the first positional value).
/// \return a new copy of the value (StrFree); null when absent (or when
///   memory is out).
/// \noreports
/// \nolongjump
DUDUZU_API char* ParamFindNamedParam(DomList* list, const char* name);
/// Compares a parameter's value with `value`, ignoring case.
/// \param list the list; null gives 0.
/// \param name the name.
/// \param value the expected value.
/// \return 1 when present with that value, 0 when present with another one
///   (or for a null list), 2 when absent.
/// \noreports
/// \nolongjump
DUDUZU_API int ParamFindParamValue(DomList* list, const char* name, const char* value);
/// Whether every record's name is among the allowed names (ignoring case).
/// \param list the list; null or empty gives 1.
/// \param count how many names follow.
/// \param ... the allowed names (`const char*`).
/// \return 1, or 0 at the first record whose name is not allowed.
/// \noreports
/// \nolongjump
DUDUZU_API int ParamCheckInList(DomList* list, int count, ...);
/// Whether every required name is matched by a record of its own (a name
/// given twice needs two records).
/// \param list the list; null gives 1 only when count is 0.
/// \param count how many names follow; 0 gives 1.
/// \param ... the required names (`const char*`).
/// \return 1 or 0.
/// \noreports
/// \nolongjump
DUDUZU_API int ParamCheckAtLeastInList(DomList* list, int count, ...);
/// Checks a parameter against its allowed values, or adds it with its
/// default when it is absent.
/// \param list the list; null gives 0 at once. Changed only when the default is added.
/// \param name the parameter's name.
/// \param defaultValue used when the parameter is absent; may be null.
/// \param count how many allowed values follow.
/// \param ... the allowed values (`const char*`), compared ignoring case.
/// \return present: the position (from 1) of its value among the allowed
///   ones, or 0 after the error; absent: 1 (the default, when allowed, is
///   appended; a null default adds nothing), or 0 after the error for a
///   default that is not allowed.
/// \reports Error "Unknown parameter value : %s\n" with "allowed values for
///   -<name> are <v1>/<v2>/..." for a value not allowed, or with "bad default
///   value <default> for parameter <name>" for a default not allowed; error
///   "Memory Full (%s)\n" with "ParamCheckParamValue" when that text cannot be
///   made (result 0).
/// \longjump{3}
///   Only when the list cannot grow for the default; the list is then unchanged.
DUDUZU_API int ParamCheckParamValue(DomList* list, const char* name, const char* defaultValue,
                                    int count, ...);
/// Reads a yes/no parameter.
/// \param list the list; may be null.
/// \param name the parameter's name.
/// \param defaultValue the answer when the parameter is absent or not yes/no.
/// \return 1 for "yes", 0 for "no" (either case), else `defaultValue`.
/// \reports Warning "allowed values for -%s for are yes/no ; Default value is
///   used!" (no newline) with the name, for any other value.
/// \nolongjump
DUDUZU_API int ParamCheckParamYesNo(DomList* list, const char* name, int defaultValue);

/// Removes and releases the first record named `name`; the order of the others is kept.
/// \param list the list, changed; null does nothing.
/// \param name the name.
/// \noreports
/// \nolongjump
DUDUZU_API void ParamRemoveExistingParam(DomList* list, const char* name);
/// As ParamRemoveExistingParam, but only when that record's value equals
/// `value` ignoring case.
/// \param list the list, changed; null does nothing.
/// \param name the name.
/// \param value the value the record must have.
/// \noreports
/// \nolongjump
DUDUZU_API void ParamRemoveExistingParamIfValue(DomList* list, char* name, char* value);
/// Sets a parameter: the first record named `name` is replaced in place by a
/// record (`name`, `value`), taking the letter case of `name`; without one, a
/// record is appended.
/// \param list the list, changed; null does nothing.
/// \param name the name.
/// \param value the value; null gives an empty value.
/// \reports The too-long and memory errors of ParamCreateParam (the list is
///   then unchanged).
/// \longjump{3}
DUDUZU_API void ParamChangeParamValue(DomList* list, const char* name, const char* value);
/// Substitutes environment variables (as StrReplaceEnvVariable does) in every
/// value, each record keeping its place.
/// \param list the list, changed; null gives 0.
/// \return the number of records changed.
/// \reports The too-long errors of ParamCreateParam when a substituted value
///   does not fit (that record keeps its value).
/// \nolongjump
DUDUZU_API int ParamExpandEnvVar(DomList* list);
/// Renames a parameter: the record named `oldName` is released and a record
/// (`newName`, its value) is appended at the end.
/// \param list the list, changed; null or an absent `oldName` does nothing.
/// \param oldName the current name.
/// \param newName the new name.
/// \reports The errors of ParamCreateParam (the list is then unchanged).
/// \longjump{3}
DUDUZU_API void ParamMoveParamName(DomList* list, const char* oldName, const char* newName);
/// Changes a value: when parameter `name` holds `oldValue` (ignoring case),
/// its record is released and (`name`, `newValue`) appended at the end.
/// \param list the list, changed; null does nothing.
/// \param name the name.
/// \param oldValue the value it must hold.
/// \param newValue the new value.
/// \reports The errors of ParamCreateParam (the list is then unchanged).
/// \longjump{3}
DUDUZU_API void ParamMoveParamValue(DomList* list, const char* name, const char* oldValue,
                                    const char* newValue);
/// Copies parameter `name` from one list to the end of another, replacing a
/// record of that name there.
/// \param from the source, unchanged; null does nothing.
/// \param to the destination, changed; null does nothing.
/// \param name the name; absent from `from`: nothing happens.
/// \reports Warning "Overwritting parameter %s\n" with the name when `to`
///   held it with another value; the errors of ParamCreateParam.
/// \longjump{3}
DUDUZU_API void ParamMoveFromList(DomList* from, DomList* to, const char* name);
/// As ParamMoveFromList, with `defaultValue` as the value when `from` lacks
/// the parameter.
/// \param from the source, unchanged; null does nothing.
/// \param to the destination, changed; null does nothing.
/// \param name the name.
/// \param defaultValue the value when absent from `from`; null then does nothing.
/// \reports As ParamMoveFromList.
/// \longjump{3}
DUDUZU_API void ParamMoveFromListWithDefault(DomList* from, DomList* to, const char* name,
                                             const char* defaultValue);
/// Points `*text` at a constant empty string when the list holds a record.
/// The string `*text` pointed to is neither changed nor released, and the
/// constant must never be released.
/// \param text address of a string pointer; changed as said.
/// \param list the list; null or empty leaves `*text` alone.
/// \noreports
/// \nolongjump
DUDUZU_API void ParamExpandParam(char** text, DomList* list);

/// Prints each record as two status reports, "CharParamQual = %s\n" with the
/// name and "CharParam     = %s\n" with the value.
/// \param list the list; null or empty prints nothing.
/// \reports Status, as said.
/// \nolongjump
DUDUZU_API void DomParamLPrint(DomList* list);
/// Prints each record as one status report "%s\t%s\n" (name, value).
/// \param list the list; null or empty prints nothing.
/// \reports Status, as said.
/// \nolongjump
DUDUZU_API void ParamNicePrint(DomList* list);

/// Reads the next word of a command string, without its quotes: white space
/// is skipped, a word starting with a double quote runs to the next double
/// quote (or the end) and may hold blanks; any other word runs to the next
/// white space. `*cursor` is left behind the word (behind its closing quote).
/// \param cursor address of the caller's pointer into the string; advanced.
/// \return the word (StrFree), at most 999 characters; null at the end of the
///   string, for an empty quoted word (`""`, which is consumed), and when
///   memory is out (the word is consumed too, without a report: see
///   ParamExtractWordFromStrQuote for a form that allocates nothing).
/// \reports Warning "Name truncation in StrSafeCatTX : %s\n" (with an empty
///   argument) when the text of a quoted word has 999 characters or more, and
///   when an unquoted word has more than 999; the word is cut to 999.
/// \nolongjump
DUDUZU_API char* ParamExtractWordFromStr(char** cursor);
/// As ParamExtractWordFromStr, but a quoted word keeps its opening quote and,
/// when present, its closing one (`""` gives the two quotes).
/// \param cursor address of the caller's pointer into the string; advanced.
/// \return the word (StrFree); null at the end of the string, and when memory
///   is out (the word is consumed too, without a report).
/// \reports As ParamExtractWordFromStr.
/// \nolongjump
DUDUZU_API char* ParamExtractWordFromStrWithQuote(char** cursor);
/// Writes the next word, quotes kept, into the caller's buffer (no length limit).
/// \param cursor address of the caller's pointer into the string; advanced.
/// \param word address of the buffer pointer; the buffer must hold the word
///   and its terminator. The pointer itself is not moved.
/// \return 1 for a complete word; 0 at the end of the string (empty buffer)
///   and for a quoted word without its closing quote (its text is still in
///   the buffer).
/// \noreports
/// \nolongjump
DUDUZU_API int ParamExtractWordFromStrQuote(char** cursor, char** word);

/// Parses a command's parameter string into a parameter list and checks it
/// against the command's two descriptor strings.
///
/// <b>Parameter strings.</b> Words as ParamExtractWordFromStrWithQuote reads
/// them (white-space separated; a double-quoted word may hold blanks and
/// keeps its quotes; at most 999 characters). The words before the first one
/// starting with '-' are positional values; a word starting with '-' is an
/// option, and the word after it is the option's value unless it also starts
/// with '-' or the string ends. After an option's value the next word must be
/// an option: "-a 1 2" and "-a x top" are syntax errors. A negative number
/// after an option is therefore read as an option ("-n -5" gives n and 5,
/// both without a value).
///
/// <b>The list.</b> One record per positional value and per option, in the
/// order typed. A positional value is stored under the empty name (find the
/// first with ParamFindNamedParam(list, "")). An option is stored under its
/// name without the dash, in the case typed, with its value ("" for none).
/// So "top -depth 3 -v" gives ("", "top"), ("depth", "3"), ("v", ""). A
/// string with no word gives no list at all (`*list` null).
///
/// <b>Descriptor strings</b> use the same grammar. Each positional word
/// declares one required positional argument, in order, and is its type
/// code; each option declares an option of that name, the word after it
/// being its type code; an option with no word after it is a flag. The
/// declarations of `descriptor1` come before those of `descriptor2`.
/// Type codes, case-sensitive: "S" accepts any value; "I" accepts digits
/// only (the empty value too); no code (a flag) accepts only the empty value;
/// any other code accepts nothing. Example: positional "S S" and options
/// "-depth I -v" declare two text arguments, an integer option -depth and a
/// flag -v.
///
/// <b>The check.</b> The positional values must match the declared
/// positional arguments one for one (none missing, none extra) and pass
/// their types. Options are optional; each is looked up among the declared
/// options ignoring case and its value must pass that type. An undeclared
/// option is not an error: it is reported with a warning and stays in the
/// list. The same option twice, spelled exactly alike, rejects ("-v -v"
/// rejects, "-v -V" passes). An empty parameter string passes unless a
/// positional argument is declared; two empty descriptors accept only an
/// empty parameter string. The commands "run", "kerb", "macro" and "env"
/// (any case) skip the check: any well-formed string passes.
///
/// <b>Releasing.</b> Whatever the result, a non-null `*list` belongs to the
/// caller: a rejected call (result 0) hands back the parsed list too. Release
/// it with `ListDelete(&list, ListElemFree)`. `*list` is null only for an
/// empty string, a syntax error or a refused record in `parameters`, or when
/// the list could not be made.
///
/// \param command the command's name (for the unchecked commands); may be null.
/// \param parameters the parameter string, unchanged; null parses as empty.
/// \param descriptor1 the first descriptor string (usually the positional
///   types); null counts as empty.
/// \param descriptor2 the second descriptor string (usually the options);
///   null counts as empty.
/// \param list receives the parsed list (any previous value is overwritten,
///   not released).
/// \return 1 accepted, 0 rejected (syntax error in any string, a refused
///   record, or a failed check). A rejection gives no message of its own:
///   the caller reports it.
/// \reports Warning "skipping parameter : %s\n" with the name of each
///   undeclared option; the too-long errors of this header for a name or
///   value that does not fit a record (the call then fails); warning
///   "Name truncation in StrSafeCatTX : %s\n" for a long word, as
///   ParamExtractWordFromStr gives it; error "Memory Full (%s)\n" with
///   "ParamCheckParamList" when the descriptors cannot be held (result 0,
///   `*list` kept for the caller);
///   fatal "Data corruption (ListCreateWithSize) - Memory Full\n" when the
///   list cannot be created (result 0, `*list` null).
/// \longjump{3}
///   When the parsed list cannot grow, it is released (`*list` null) before the jump.
/// \cost Linear in the words of the three strings (declarations and repeated
///   options are found by hashing).
DUDUZU_API int ParamCheckParamList(char* command, char* const parameters, char* const descriptor1,
                                   char* const descriptor2, DomList** list);
/// Compares a parameter string with a list: every parameter of `list` that
/// the string also names must have the same value there, and every parameter
/// of the string must be in `list` with the same value (names and values
/// ignoring case).
/// \param list the reference list; may be null (then any parameter fails).
/// \param parameters the parameter string, parsed as for ParamCheckParamList.
/// \return 1 when they agree; 0 for a mismatch, a syntax error or an empty string.
/// \reports Status "Illegal parameter value for %s\n" with the name of the
///   first mismatch: in the order of `list` for a differing value, then in
///   the order of the string for a parameter that `list` lacks.
/// \longjump{3}
DUDUZU_API int ParamTopCheckParamList(DomList* list, char* parameters);

/// Sets the default `name` to `value`, replacing an earlier one (which the
/// new setting moves to the end of the table, in the letter case of `name`).
/// An empty or null value removes the default.
///
/// The table keeps its defaults in setting order and indexes them by name
/// (folded as strcasecmp folds it in the C locale: A-Z only), so that no
/// function here scans it to find a name.
/// \param name the name. A null name matches no default: its setting adds a
///   default with an empty name and removes none.
/// \param value the value; null or "" removes.
/// \reports The errors of ParamCreateParam (the old default then stays);
///   the fatal "Data corruption (ListCreateWithSize) - Memory Full\n" when the
///   first setting cannot create the table (nothing is set).
/// \longjump{3}
///   A new name when the table cannot grow (its list or its index): the fatal
///   "Data corruption (ListAddElt) - Memory Full\n" is reported and the
///   table is left as it was.
/// \cost Amortised constant for a new name. Replacing or removing a default
///   is linear in the number of defaults (its record is found in the list by
///   address, and those set after it move up one place).
DUDUZU_API void ParamDefSetStr(const char* name, const char* value);
/// The value of default `name`.
/// \param name the name.
/// \return a new copy (StrFree); null when there is none, and null when the
///   copy cannot be allocated (silently: see the guide's failures that do
///   not report).
/// \noreports
/// \nolongjump
/// \cost Constant on average (a hash probe), plus the copy.
DUDUZU_API char* ParamDefGetStr(const char* name);
/// Sets default `name` to the decimal text of `value`; a negative value
/// removes the default.
/// \param name the name.
/// \param value the value.
/// \reports As ParamDefSetStr.
/// \longjump{3}
///   As ParamDefSetStr.
/// \cost As ParamDefSetStr.
DUDUZU_API void ParamDefSetInt(const char* name, int value);
/// Default `name` read with `atoi` (text without leading digits gives 0).
/// \param name the name.
/// \return the number, or -1 when there is no default or its text cannot be
///   copied (memory).
/// \noreports
/// \nolongjump
/// \cost As ParamDefGetStr.
DUDUZU_API int ParamDefGetInt(const char* name);
/// Default `name` read with `atof`, in single precision.
/// \param name the name.
/// \return the number, or -1.0 when there is no default or its text cannot
///   be copied (memory).
/// \noreports
/// \nolongjump
/// \cost As ParamDefGetStr.
DUDUZU_API float ParamDefGetFloat(const char* name);
/// Releases the table of defaults and its index; the next setting starts a
/// new one. Call it at the end of the session (before or after ListKill,
/// which releases them too).
/// \noreports
/// \nolongjump
/// \cost Linear in the number of defaults.
DUDUZU_API void ParamDefFree(void);
/// Reports the status "--- Global Param List:\n", then one status "%s\t%s\n"
/// (name, value) per default in table order.
/// \reports Status, as said.
/// \nolongjump
DUDUZU_API void ParamDefPrint(void);
/// The per-default lines of ParamDefPrint, without its heading.
/// \reports Status "%s\t%s\n" per default.
/// \nolongjump
DUDUZU_API void ParamDefPrintFormatted(void);
