/// \file
/// Character strings: heap copies, comparisons with fixed rules for null
/// arguments, case folding, reading and printing, safe concatenation and copy,
/// and radix digit strings (binary, octal, decimal, hexadecimal, sized
/// constants such as 8'hFF).
///
/// A heap string is allocated zero-filled with `vzl_calloc`, exactly its
/// length plus one. Every function here that returns a new string returns a
/// heap string that the caller owns and releases with StrFree (or
/// `vzl_free`); none keeps a pointer to its arguments. The `TX` functions
/// work in a caller's fixed buffer of `size` bytes, terminator included; the
/// `PX` functions take the address of a heap-string pointer (null meaning "no
/// string yet") and may replace it, freeing the old block themselves.
///
/// \code
/// char* path = StrCopy("out/");
/// StrSafeCatPX(&path, "top.v");  // path is now a new block holding "out/top.v"
/// StrFree(&path);                // path is null again
/// \endcode
///
/// No function of this header ends by a long jump. Allocation failures give
/// null results (or leave `*p` unchanged) without a report.
#pragma once

#include <cstdio>

#include "duduzu/export.h"

/// A new heap string equal to `s`.
/// \param s the text; must not be null.
/// \return the copy, owned by the caller (StrFree); null when memory is out.
/// \noreports
/// \nolongjump
DUDUZU_API char* StrCopy(const char* s);
/// Frees a heap string and sets the caller's pointer to null.
/// \param p address of the pointer; must not be null; `*p` may be null.
/// \noreports
/// \nolongjump
DUDUZU_API void StrFree(char** p);

/// Case-sensitive three-way comparison (bytes as unsigned values).
/// \param a first string; null gives 1.
/// \param b second string; null gives 1.
/// \return -1, 0 or 1; 1 when either argument is null (both included).
/// \noreports
/// \nolongjump
DUDUZU_API int StrCmpRobust(const char* a, const char* b);
/// Three-way comparison ignoring case (the lower-case forms are compared, so
/// '_' sorts before every letter).
/// \param a first string; may be null.
/// \param b second string; may be null.
/// \return negative, 0 or positive; 0 when both are null, 1 when exactly one is.
/// \noreports
/// \nolongjump
DUDUZU_API int StrCmpNoCase(const char* a, const char* b);
/// Compares at most `n` characters ignoring case.
/// \param a first string; must not be null.
/// \param b second string; must not be null.
/// \param n the number of characters.
/// \return negative, 0 or positive.
/// \noreports
/// \nolongjump
DUDUZU_API int StrCmpNoCaseN(const char* a, const char* b, int n);
/// Equality ignoring case.
/// \param a first string; may be null.
/// \param b second string; may be null.
/// \return 1 when equal ignoring case or both null, else 0.
/// \noreports
/// \nolongjump
DUDUZU_API int StrIdentical(const char* a, const char* b);
/// Equality byte for byte, case included.
/// \param a first string; may be null.
/// \param b second string; may be null.
/// \return 1 when equal or both null, else 0.
/// \noreports
/// \nolongjump
DUDUZU_API int StrCaseIdentical(const char* a, const char* b);
/// Position of `s` among the following strings, ignoring case.
/// \param s the text; null gives 0.
/// \param count how many `const char*` arguments follow; below 1 gives 0.
/// \param ... the candidates; a null candidate never matches. No more than
///   `count` are read.
/// \return the position (from 1) of the first equal candidate, or 0.
/// \noreports
/// \nolongjump
DUDUZU_API int StrInEnumOfStrNC(const char* s, int count, ...);
/// Whether the first character is a letter (`isalpha`).
/// \param s the text; must not be null; empty gives 0.
/// \return non-zero for a letter, else 0.
/// \noreports
/// \nolongjump
DUDUZU_API int StrFirstCharIsAlpha(char* s);

/// Turns lower-case letters into upper case, in place.
/// \param s the text, changed; null or empty does nothing.
/// \noreports
/// \nolongjump
DUDUZU_API void StrUpper(char* s);
/// Turns upper-case letters into lower case, in place.
/// \param s the text, changed; null or empty does nothing.
/// \noreports
/// \nolongjump
DUDUZU_API void StrLower(char* s);
/// Applies `tolower` to every character, in place, and returns `s` (for use
/// inside an expression).
/// \param s the text, changed; null gives null.
/// \return `s`.
/// \noreports
/// \nolongjump
DUDUZU_API char* ToLowerStr(char* s);
/// Reverses the characters in place (the terminator stays).
/// \param s the text, changed; must not be null.
/// \noreports
/// \nolongjump
DUDUZU_API void StrReverse(char* s);
/// Fills `buf` with `n` copies of `c` and the terminator; empty when n < 1.
/// \param n the number of characters.
/// \param c the character.
/// \param buf destination of at least n + 1 bytes.
/// \noreports
/// \nolongjump
DUDUZU_API void StrInitChar(int n, char c, char* buf);
/// Prepends `prefix` to `dst` in place.
/// \param prefix the text put in front; unchanged.
/// \param dst the text, changed; must have room for both lengths plus one.
/// \noreports
/// \nolongjump
DUDUZU_API void StrLeftCat(char* prefix, char* dst);

/// Reads one word, ended by a white-space character, character by character
/// (white space is not skipped at the start, so a leading blank gives an
/// empty word). A word longer than fits is cut: the rest is read and dropped
/// up to the white space, and `buf` then holds its first n - 2 characters.
/// The stream is left just behind the ending white space.
/// \param buf destination of `n` bytes.
/// \param n size of `buf`; at least 2.
/// \param f the stream.
/// \return the white-space character that ended the word; '\0' at the end of
///   the stream, the characters read so far being kept in `buf`.
/// \noreports
/// \nolongjump
DUDUZU_API char StrReadName(char* buf, int n, FILE* f);
/// Reads the next run of non-white-space characters (after skipping white
/// space) into `buf`; `buf` is empty when nothing could be read.
/// \param buf destination; must hold the longest word the stream can hold
///   (nothing else is checked).
/// \param f the stream.
/// \noreports
/// \nolongjump
DUDUZU_API void StrRead(char* buf, FILE* f);
/// Writes `s` unchanged (never as a format) \mainout. It also serves as the
/// element printer of string lists.
/// \param f the destination stream.
/// \param s the text; must not be null.
/// \reports Status "%s" with `s` when `f` is #MainEVarOutFile.
/// \nolongjump
DUDUZU_API void StrPrint(FILE* f, const char* s);

/// Last occurrence of `c` in `s`.
/// \param s the text; null gives null.
/// \param c the character; '\0' gives null.
/// \return a pointer into `s`, or null when `c` does not occur.
/// \noreports
/// \nolongjump
DUDUZU_API char* StrChr(char* s, char c);
/// The last backslash of `s`, or when there is none its last forward slash.
/// \param s the text; null gives null.
/// \return a pointer into `s`, or null when neither occurs.
/// \noreports
/// \nolongjump
DUDUZU_API char* StrChrSlash(const char* s);
/// A new heap string: `s` without any occurrence of `c`.
/// \param s the text, unchanged; must not be null.
/// \param c the character to drop; '\0' drops nothing.
/// \return the new string (StrFree); null when memory is out.
/// \noreports
/// \nolongjump
DUDUZU_API char* StrRemoveChar(char* s, char c);
/// A new heap string: `s` without the run of `c` at its start (later
/// occurrences stay).
/// \param s the text, unchanged; must not be null.
/// \param c the character to drop; '\0' drops nothing.
/// \return the new string (StrFree); null when memory is out.
/// \noreports
/// \nolongjump
DUDUZU_API char* StrRemoveCharInFront(char* s, char c);
/// Advances `*pp` past slashes: behind each single '/' in turn, until a run
/// of two or more, behind which it stops ("a/b//c/d" gives "c/d", "a/b/c"
/// gives "c"). Only the pointer moves: no character is changed, allocated or
/// freed, so the block's owner still frees it through its own pointer.
/// \param pp address of a pointer into a string; must not be null.
/// \noreports
/// \nolongjump
DUDUZU_API void StrRemoveDoubleSlash(char** pp);

/// Appends `src` to the heap string `*p`: `*p` becomes a new block holding
/// both and the old block is freed (after the copy, so `src` may point into
/// it). A null `*p` becomes a copy of `src`. Never keep other pointers into
/// the old string.
/// \param p address of a heap-string pointer (null or a heap string); changed.
/// \param src the text to append; null is refused with the report.
/// \reports Fatal "Data corruption (StrSafeCatPX) - Null string\n" for a null
///   `src`; `*p` is left unchanged.
/// \nolongjump
DUDUZU_API void StrSafeCatPX(char** p, const char* src);
/// Appends `src` to the fixed buffer `dst`, keeping what fits: the result is
/// always terminated within `size` bytes.
/// \param dst the buffer, changed; its current length must be below `size`.
/// \param src the text to append; null does nothing, silently.
/// \param size the buffer's size in bytes, terminator included.
/// \reports Warning "Name truncation in StrSafeCatTX : %s\n" with `dst` as it
///   was before, whenever the result would reach size - 1 characters (also
///   when it fits exactly); fatal "Data corruption (StrSafeCatTX) - Null string\n"
///   for a null `dst`, which is then left alone.
/// \nolongjump
DUDUZU_API void StrSafeCatTX(char* dst, const char* src, int size);
/// Copies `src` into the fixed buffer `dst`, or refuses it whole: it never
/// truncates.
/// \param dst the buffer, changed on success.
/// \param src the text; null makes `dst` (when not null) empty and succeeds.
/// \param size the buffer's size in bytes, terminator included.
/// \param flag ignored (callers pass 1).
/// \return 1 copied, 0 refused.
/// \reports Fatal "Data corruption (StrSafeCopyTX) - Null string\n" for a
///   null `dst`; fatal "Data corruption (StrSafeCopyTX) - String overflow\n"
///   when `src` does not fit (`dst` unchanged).
/// \nolongjump
DUDUZU_API int StrSafeCopyTX(char* dst, const char* src, int size, int flag);

/// The number of characters "%d" prints for a non-negative number.
/// \param n the number.
/// \return the digit count (1 for 0 to 9, 10 for 2147483647), -1 for a negative n.
/// \noreports
/// \nolongjump
DUDUZU_API int StrIntNbOfChar(int n);

/// Whether a character is a binary digit.
/// \param c the character.
/// \return 1 for '0' and '1', else 0.
/// \noreports
/// \nolongjump
DUDUZU_API int CharIsBinary(char c);
/// Whether a character is an octal digit.
/// \param c the character.
/// \return 1 for '0' to '7', else 0.
/// \noreports
/// \nolongjump
DUDUZU_API int CharIsOctal(char c);
/// Whether `s` is a binary digit string: bare digits ("1010"), or a sized
/// constant of an optional decimal width, an apostrophe, 'b' or 'B' and the
/// digits ("4'b1010", "'B"). The width is not compared with the digits.
/// \param s the text; must not be null. The empty string is accepted.
/// \return 1 or 0.
/// \noreports
/// \nolongjump
DUDUZU_API int StrIsBinary(const char* s);
/// Whether every character is '0' to '7' (no sized-constant form).
/// \param s the text; must not be null. The empty string is accepted.
/// \return 1 or 0.
/// \noreports
/// \nolongjump
DUDUZU_API int StrIsOctal(const char* s);
/// Whether every character is a decimal digit (no sign, no blank).
/// \param s the text; must not be null. The empty string is accepted.
/// \return 1 or 0.
/// \noreports
/// \nolongjump
DUDUZU_API int StrIsDecimal(const char* s);
/// Whether `s` is a hexadecimal digit string (either case), bare or as a
/// sized constant with 'h' or 'H' ("8'hfF", "'hFF").
/// \param s the text; must not be null. The empty string is accepted.
/// \return 1 or 0.
/// \noreports
/// \nolongjump
DUDUZU_API int StrIsHexa(const char* s);

/// Expands octal digits into binary digits, 3 per digit, leading zeros
/// included ("07" gives "000111"). The input is not checked: validate it with
/// StrIsOctal first.
/// \param oct bare octal digits.
/// \param bin destination of 3 characters per digit plus the terminator.
/// \noreports
/// \nolongjump
DUDUZU_API void StrOctalToBin(const char* oct, char* bin);
/// Expands hexadecimal digits (either case) into binary digits, 4 per digit,
/// leading zeros included. Validate with StrIsHexa first (bare digits only).
/// \param hex bare hexadecimal digits.
/// \param bin destination of 4 characters per digit plus the terminator.
/// \noreports
/// \nolongjump
DUDUZU_API void StrHexaToBin(const char* hex, char* bin);
/// Writes a decimal number of any length in binary, most significant bit
/// first, never shorter than the decimal text: zeros are added on the left up
/// to its length ("10" gives "1010", "0001" gives "0001"). Validate with
/// StrIsDecimal first. `bin` is empty when the working memory cannot be had.
/// \param dec bare decimal digits.
/// \param bin destination of one character per bit (at least the decimal
///   length) plus the terminator.
/// \noreports
/// \nolongjump
DUDUZU_API void StrDecimalToBin(const char* dec, char* bin);
/// Regroups binary digits into octal digits from the right: the first group
/// holds n mod 3 bits (3 when that is 0), the others 3.
/// \param bin binary digits.
/// \param oct destination of one digit per group plus the terminator.
/// \param n the number of bits, which must be the length of `bin`; below 1
///   the length is used.
/// \noreports
/// \nolongjump
DUDUZU_API void StrBinToOctal(const char* bin, char* oct, int n);
/// Regroups binary digits into upper-case hexadecimal digits from the right:
/// the first group holds n mod 4 bits (4 when that is 0), the others 4.
/// \param bin binary digits.
/// \param hex destination of one digit per group plus the terminator.
/// \param n the number of bits, which must be the length of `bin`; below 1
///   the length is used.
/// \noreports
/// \nolongjump
DUDUZU_API void StrBinToHexa(const char* bin, char* hex, int n);

/// Reads a decimal string as an unsigned 32-bit value.
/// \param out receives the value on success; unchanged otherwise.
/// \param s the text; the empty string reads as 0.
/// \return 1 on success, 0 after an error report.
/// \reports Error "Not an unsigned integer : %s\n" with `s` when it is not all
///   digits; error "Overflow unsigned integer : %s\n" with `s` when the value
///   passes 4294967295.
/// \nolongjump
DUDUZU_API int StrToUInt(unsigned int* out, char* s);
/// Whether every character is '0' (the empty string counts).
/// \param s the text; null gives 0.
/// \return 1 or 0.
/// \noreports
/// \nolongjump
DUDUZU_API int StrIsAllZero(char* s);
/// Whether every character at positions `from` to `to` - 1 is '1'; an empty
/// range (from >= to) gives 1 without reading.
/// \param s the text; null gives 0.
/// \param from first position (from 0); must lie within `s`.
/// \param to position behind the last; must lie within `s`.
/// \return 1 or 0.
/// \noreports
/// \nolongjump
DUDUZU_API int StrIsAllOne(char* s, int from, int to);
