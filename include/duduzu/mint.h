/// \file
/// Mint: a bit vector of any length that is also an unsigned integer of any
/// width, with logic operations, comparisons, counts and text forms in four
/// bases.
///
/// A Mint is a plain array of 32-bit cells (`unsigned int*`), least
/// significant cell first. It does not know its length: every function takes
/// the cell count, which the caller keeps beside the Mint. Bits are numbered
/// from 1: bit b lies in cell (b - 1) / 32 at position (b - 1) % 32, so bit 1
/// is the lowest bit of cell 0 and bit 33 the lowest of cell 1.
///
/// All 32 bits of every cell count. A Mint used for a width that is not a
/// multiple of 32 has unused high bits in its top cell, and no function masks
/// them: the complementing operations (MintNOT, MintNOTNoCreate,
/// MintNORNoCreate, MintXNOR, MintXNORNoCreate) set them, and the counts,
/// MintNotNull, the comparisons and MintToStr then see them. Clear them
/// yourself when they matter: `m[cells - 1] &= (1u << (width % 32)) - 1;`
/// (when width % 32 is not 0).
///
/// Ownership: created Mints are zero-filled, belong to the caller and are
/// released with `vzl_free`; there is no separate release function.
///
/// \code
/// unsigned int* m = nullptr; int cells = 0;
/// if (MintFromStr("8'hA5", &m, &cells, 16)) MintPrintBitsEqualTo1(MainEVarOutFile, m, cells);
/// vzl_free(m);
/// \endcode
///
/// No function of this header ends by a long jump, and none checks bit
/// numbers or cell counts: they are the caller's to respect.
#pragma once

#include <cstdio>

#include "duduzu/export.h"
#include "duduzu/list.h"

/// A new zero Mint of `cells` + 1 cells (one spare cell beyond those asked for).
/// \param cells the cell count.
/// \return the Mint (`vzl_free`); null after the report.
/// \reports Error "Memory Full (%s)\n" with "Function MintCreateNoInit".
/// \nolongjump
DUDUZU_API unsigned int* MintCreateNoInit(int cells);
/// A new Mint of exactly `cells` cells, each set to `value`.
/// \param cells the cell count.
/// \param value the value of every cell.
/// \return the Mint (`vzl_free`); null after the report.
/// \reports Error "Memory Full (%s)\n" with "Function MintCreateInitValue".
/// \nolongjump
DUDUZU_API unsigned int* MintCreateInitValue(int cells, unsigned int value);
/// A new zero Mint of exactly `cells` cells: MintCreateInitValue(cells, 0).
/// \param cells the cell count.
/// \return the Mint (`vzl_free`); null after the report.
/// \reports Error "Memory Full (%s)\n" with "Function MintCreateInitValue".
/// \nolongjump
DUDUZU_API unsigned int* MintCreateInit0(int cells);
/// A new Mint of exactly `cells` cells equal to the first `cells` cells of `m`.
/// \param m the source, unchanged.
/// \param cells the cell count.
/// \return the copy (`vzl_free`); null after the report.
/// \reports Error "Memory Full (%s)\n" with "Function MintCopy".
/// \nolongjump
DUDUZU_API unsigned int* MintCopy(unsigned int* m, int cells);
/// Copies `cells` cells of `m` into `result`.
/// \param m the source, unchanged.
/// \param result the destination, changed.
/// \param cells the cell count.
/// \return 1 when any copied cell is non-zero, else 0 (0 for 0 cells).
/// \noreports
/// \nolongjump
DUDUZU_API int MintCopyNoCr(unsigned int* m, unsigned int* result, int cells);
/// Sets every one of the `cells` cells to `value`.
/// \param m the Mint, changed.
/// \param cells the cell count; 0 does nothing.
/// \param value the value of every cell.
/// \noreports
/// \nolongjump
DUDUZU_API void MintInitWithValue(unsigned int* m, int cells, unsigned int value);

/// Reads one bit.
/// \param m the Mint.
/// \param bit the bit number, from 1.
/// \return 1 when set, else 0.
/// \noreports
/// \nolongjump
DUDUZU_API int MintBitValue(unsigned int* m, int bit);
/// Sets one bit.
/// \param m the Mint, changed.
/// \param bit the bit number, from 1.
/// \noreports
/// \nolongjump
DUDUZU_API void MintSetBitValue(unsigned int* m, int bit);
/// Clears one bit.
/// \param m the Mint, changed.
/// \param bit the bit number, from 1.
/// \noreports
/// \nolongjump
DUDUZU_API void MintResetBitValue(unsigned int* m, int bit);
/// Inverts one bit.
/// \param m the Mint, changed.
/// \param bit the bit number, from 1.
/// \noreports
/// \nolongjump
DUDUZU_API void MintInvBitValue(unsigned int* m, int bit);

/// Whether any cell is non-zero.
/// \param m the Mint.
/// \param cells the cell count.
/// \return 1 or 0 (0 for 0 cells).
/// \noreports
/// \nolongjump
DUDUZU_API int MintNotNull(unsigned int* m, int cells);
/// Whether all cells are equal (compared from the top down).
/// \param a first Mint.
/// \param b second Mint.
/// \param cells the cell count.
/// \return 1 or 0 (1 for 0 cells or fewer).
/// \noreports
/// \nolongjump
/// \cost Linear in the cells, at the pace of memcmp: the cells go in blocks
///   from the top down, each block twice as long as the one above it, so a
///   difference near the top ends the comparison after little work.
DUDUZU_API int MintIdentical(unsigned int* a, unsigned int* b, int cells);
/// Whether `a` < `b` as unsigned integers.
/// \param a first Mint.
/// \param b second Mint.
/// \param cells the cell count.
/// \return 1 or 0 (0 for equal Mints and for 0 cells).
/// \noreports
/// \nolongjump
DUDUZU_API int MintLess(unsigned int* a, unsigned int* b, int cells);
/// Whether every bit set in `a` is set in `b`.
/// \param a the included Mint.
/// \param b the including Mint.
/// \param cells the cell count.
/// \return 1 or 0 (1 for 0 cells).
/// \noreports
/// \nolongjump
DUDUZU_API int MintIncluded(unsigned int* a, unsigned int* b, int cells);
/// Number of set bits of one cell value.
/// \param cell the value.
/// \return the count.
/// \noreports
/// \nolongjump
/// \cost Constant (the processor's population count when it has one).
DUDUZU_API int MintCardinalOneCell(unsigned int cell);
/// Number of set bits of the whole Mint (unused top bits included).
/// \param m the Mint.
/// \param cells the cell count.
/// \return the count (0 for 0 cells or fewer).
/// \noreports
/// \nolongjump
/// \cost Linear in the cells, 64 bits per step; the processor's population
///   count instruction is used when it has one (chosen when the library loads).
DUDUZU_API int MintCardinalAllCells(unsigned int* m, int cells);
/// Finds a set bit: the most significant non-zero cell and, in it, the
/// lowest set bit. Clearing the bit (`m[*cellIndex] &= ~*bitMask`) and
/// calling again visits every set bit once.
/// \param m the Mint.
/// \param cells the cell count.
/// \param cellIndex receives the cell's index from 0; untouched when none.
/// \param bitMask receives a mask of that one bit; untouched when none.
/// \return 1 when a bit was found, 0 for a zero Mint.
/// \noreports
/// \nolongjump
DUDUZU_API int MintLocateFirst1(unsigned int* m, int cells, int* cellIndex, unsigned int* bitMask);

/// A new Mint holding the complement of `a`. Every bit of the first `cells`
/// cells is inverted, the unused high bits of the top cell included (so they
/// become 1 where `a` had 0); the spare cell beyond them stays 0.
/// \param a the operand, unchanged.
/// \param cells the cell count.
/// \return `cells` + 1 cells (`vzl_free`); null after the report.
/// \reports Error "Memory Full (%s)\n" with "Function MintCreateNoInit".
/// \nolongjump
DUDUZU_API unsigned int* MintNOT(unsigned int* a, int cells);
/// A new Mint holding `a` AND `b`, cell by cell.
/// \param a first operand, unchanged.
/// \param b second operand, unchanged.
/// \param cells the cell count.
/// \return `cells` + 1 cells, the spare one 0 (`vzl_free`); null after the report.
/// \reports Error "Memory Full (%s)\n" with "Function MintCreateNoInit".
/// \nolongjump
DUDUZU_API unsigned int* MintAND(unsigned int* a, unsigned int* b, int cells);
/// A new Mint holding `a` OR `b`, cell by cell.
/// \param a first operand, unchanged.
/// \param b second operand, unchanged.
/// \param cells the cell count.
/// \return `cells` + 1 cells, the spare one 0 (`vzl_free`); null after the report.
/// \reports Error "Memory Full (%s)\n" with "Function MintCreateNoInit".
/// \nolongjump
DUDUZU_API unsigned int* MintOR(unsigned int* a, unsigned int* b, int cells);
/// A new Mint holding NOT (`a` XOR `b`). Bits equal in both operands become 1,
/// the unused high bits of the top cell included when both have them 0; the
/// spare cell stays 0.
/// \param a first operand, unchanged.
/// \param b second operand, unchanged.
/// \param cells the cell count.
/// \return `cells` + 1 cells (`vzl_free`); null after the report.
/// \reports Error "Memory Full (%s)\n" with "Function MintCreateNoInit".
/// \nolongjump
DUDUZU_API unsigned int* MintXNOR(unsigned int* a, unsigned int* b, int cells);

/// `result` = NOT `a` over all 32 bits of each cell, so the unused high bits
/// of the top cell are set where `a` had them clear. `result` may be `a`.
/// \param a the operand.
/// \param result the destination, changed.
/// \param cells the cell count.
/// \return 1 when any result cell is non-zero, else 0 (0 for 0 cells).
/// \noreports
/// \nolongjump
DUDUZU_API int MintNOTNoCreate(unsigned int* a, unsigned int* result, int cells);
/// `result` = `a` AND `b`; `result` may be `a` or `b`.
/// \param a first operand.
/// \param b second operand.
/// \param result the destination, changed.
/// \param cells the cell count.
/// \return 1 when any result cell is non-zero, else 0.
/// \noreports
/// \nolongjump
DUDUZU_API int MintANDNoCreate(unsigned int* a, unsigned int* b, unsigned int* result, int cells);
/// `result` = `a` OR `b`; `result` may be `a` or `b`.
/// \param a first operand.
/// \param b second operand.
/// \param result the destination, changed.
/// \param cells the cell count.
/// \return 1 when any result cell is non-zero, else 0.
/// \noreports
/// \nolongjump
DUDUZU_API int MintORNoCreate(unsigned int* a, unsigned int* b, unsigned int* result, int cells);
/// `result` = NOT (`a` OR `b`) over all 32 bits of each cell: the unused high
/// bits of the top cell become 1 where both operands have them 0. `result`
/// may be `a` or `b`.
/// \param a first operand.
/// \param b second operand.
/// \param result the destination, changed.
/// \param cells the cell count.
/// \return 1 when any result cell is non-zero, else 0.
/// \noreports
/// \nolongjump
DUDUZU_API int MintNORNoCreate(unsigned int* a, unsigned int* b, unsigned int* result, int cells);
/// `result` = `a` XOR `b`; `result` may be `a` or `b`.
/// \param a first operand.
/// \param b second operand.
/// \param result the destination, changed.
/// \param cells the cell count.
/// \noreports
/// \nolongjump
DUDUZU_API void MintXORNoCreate(unsigned int* a, unsigned int* b, unsigned int* result, int cells);
/// `result` = NOT (`a` XOR `b`) over all 32 bits of each cell: the unused
/// high bits of the top cell become 1 where both operands agree (normally
/// both 0). `result` may be `a` or `b`.
/// \param a first operand.
/// \param b second operand.
/// \param result the destination, changed.
/// \param cells the cell count.
/// \noreports
/// \nolongjump
DUDUZU_API void MintXNORNoCreate(unsigned int* a, unsigned int* b, unsigned int* result, int cells);

/// Adds `value` to one cell, modulo 2^32.
/// \param cell the cell, changed.
/// \param value the addend.
/// \return 1 when the sum overflowed the cell, else 0.
/// \noreports
/// \nolongjump
DUDUZU_API unsigned int MintAddOneCell(unsigned int* cell, unsigned int value);
/// Adds 1 to the Mint as an integer.
/// \param m the Mint, changed.
/// \param cells the cell count; at least 1.
/// \return 1 when it overflowed past the top cell (the Mint is then all
///   zero), else 0.
/// \noreports
/// \nolongjump
DUDUZU_API unsigned int MintIncrement(unsigned int* m, int cells);

/// Writes " %d" with `offset` + position + 1 for each set bit of one cell,
/// lowest first, \mainout; no newline.
/// \param f the destination stream.
/// \param cell the cell value.
/// \param offset added to every bit number (32 * cell index for a Mint).
/// \reports One status report per number when `f` is #MainEVarOutFile.
/// \nolongjump
/// \cost One step and one write per set bit.
DUDUZU_API void PrintBitsEqualTo1(FILE* f, unsigned int cell, int offset);
/// Writes the numbers (from 1) of all set bits of the Mint in ascending
/// order, each as " %d", \mainout; no newline.
/// \param f the destination stream.
/// \param m the Mint.
/// \param cells the cell count.
/// \reports One status report per number when `f` is #MainEVarOutFile.
/// \nolongjump
/// \cost One test per cell, then one step and one write per set bit.
DUDUZU_API void MintPrintBitsEqualTo1(FILE* f, unsigned int* m, int cells);

/// Reads a Mint from text. What each base reads (letters of prefixes in
/// either case; the width of a sized constant is skipped and has no effect):
/// | base | forms read |
/// |------|------------|
/// | 2    | "%B" + digits; width'b + digits ("8'b1010", "'b1"); bare digits |
/// | 8    | "%O" + digits; bare digits (no apostrophe form) |
/// | 10   | "%D" + digits; bare digits (no apostrophe form) |
/// | 16   | "%H" + digits; width'h + digits ("8'hFF", "'hff"); bare digits |
/// | 0    | bare decimal when it starts with a digit; else "%B", "%O", "%D" or "%H" + digits |
///
/// In base 0 the prefix must be followed by at least one character, and
/// "8'hFF" or "FF" are refused.
/// An empty digit string reads as zero (except in base 0). The Mint has as
/// many cells as the binary form needs (at least 1) plus a spare zero cell,
/// as MintCreateNoInit makes it.
/// \param text the text; must not be null.
/// \param result receives the new Mint (`vzl_free`) on success; untouched on
///   refusal; null after the memory report.
/// \param cells receives its cell count on success; untouched on refusal.
/// \param base 0, 2, 8, 10 or 16.
/// \return 1 on success; 0, without a message, for text that does not fit
///   the base, any other base, octal, decimal or hexadecimal text whose
///   binary form would pass 9999 digits (more than 3333 octal or 2499
///   hexadecimal digits, a decimal value of 2^9999 or more, or 10000 decimal
///   characters; binary text has no such limit), and after the memory report.
/// \reports Error "Memory Full (%s)\n" with "Function MintCreateNoInit" when
///   the Mint cannot be allocated.
/// \nolongjump
/// \cost Linear in the text for bases 2, 8 and 16; quadratic for decimal.
DUDUZU_API int MintFromStr(char const* text, unsigned int** result, int* cells, int base);
/// Writes the value of `m` in `base`, most significant digit first, without
/// leading zeros (zero is "0"), hexadecimal in upper case. A positive `width`
/// sets the number of digits: shorter text is padded with zeros on the left;
/// longer text keeps only its first `width` characters, the leading
/// (most significant) digits, so 255 in base 10 with width 1 gives "2".
/// `prefix` puts "%D", "%B", "%O" or "%H" in front, which MintFromStr with
/// base 0 reads back.
/// \param m the Mint, unchanged.
/// \param cells its cell count.
/// \param width digit count, or 0 or less for the natural length.
/// \param base 0 or 10 decimal, 2, 8 or 16; any other base writes the empty text.
/// \param prefix non-zero to add the base prefix.
/// \param text destination of max(digits, width) + 3 characters.
/// \reports Error "Memory Full (%s)\n" with "Function MintCopy" when a
///   decimal conversion cannot get its working copy; `text` is then empty.
/// \nolongjump
/// \cost Linear in the cells for bases 2, 8 and 16; quadratic for decimal.
DUDUZU_API void MintToStr(unsigned int* m, int cells, int width, int base, int prefix, char* text);
/// One step of a decimal conversion: `*cell` = low 32 bits of `*cell` * 10 + `carry`.
/// \param cell the cell, changed.
/// \param carry added after the multiplication.
/// \return the high part (the carry into the next cell).
/// \noreports
/// \nolongjump
DUDUZU_API unsigned int MintMultiplyOneCellBy10(unsigned int* cell, unsigned int carry);
/// One step of a decimal conversion: `*cell` = (`remainder` * 2^32 + `*cell`) / 10.
/// \param cell the cell, changed.
/// \param remainder the remainder of the previous cell; below 10.
/// \return the new remainder (0 to 9).
/// \noreports
/// \nolongjump
DUDUZU_API unsigned int MintDivideOneCellBy10(unsigned int* cell, unsigned int remainder);

/// Writes every cell as "%u," from the top cell down, \mainout; no newline.
/// \param f the destination stream.
/// \param m the Mint.
/// \param cells the cell count; 0 writes nothing.
/// \reports One status report per cell when `f` is #MainEVarOutFile.
/// \nolongjump
DUDUZU_API void MintPrint(FILE* f, unsigned int* m, int cells);
/// Writes the hexadecimal text of each Mint of a list (as MintToStr makes it,
/// without width or prefix) followed by a newline, \mainout.
/// \param f the destination stream.
/// \param list a list of Mints of `cells` cells; null or empty writes nothing.
/// \param cells the cell count of every Mint.
/// \reports One status report "%s\n" per Mint when `f` is #MainEVarOutFile;
///   error "Memory Full (%s)\n" with "Function MintListPrint" when the text
///   buffer cannot be had (nothing is written).
/// \nolongjump
DUDUZU_API void MintListPrint(FILE* f, DomList* list, int cells);
/// Whether one of the first `count` elements of `list` equals `m` (null
/// elements are skipped). The list's own count is not consulted.
/// \param m the sought Mint.
/// \param cells the cell count compared; 0 makes any non-null element match.
/// \param list a list of Mints; must not be null when count > 0.
/// \param count how many elements to look at; at most the list's count.
/// \return 1 or 0 (0 for count 0).
/// \noreports
/// \nolongjump
DUDUZU_API int MintExistsInHeap(unsigned int* m, int cells, DomList* list, int count);
