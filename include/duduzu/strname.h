/// \file
/// File-name composition and environment-variable substitution.
///
/// Results are heap strings owned by the caller (StrFree); inputs are never
/// changed or kept. A name's directory part runs up to and including its
/// last backslash, or, when it has none, its last forward slash; the file
/// part is the rest.
///
/// \code
/// char* out = StrComposeName(input, "out/", "_syn", "edf", 0);  // out/top_syn.edf
/// StrFree(&out);
/// \endcode
///
/// No function here reports anything or ends by a long jump.
#pragma once

#include "duduzu/export.h"

/// Composes a file name from pieces, any of which may be null. The old
/// extension of `name` is its file part from the last dot; its stem is the
/// file part without it. By `mode`:
/// | mode | result |
/// |------|--------|
/// | 0, 3 | dir + stem + suffix + ext |
/// | 1    | dir + stem + suffix + (ext, or the old extension when ext is null) |
/// | 2    | directory part of name + dir + stem + suffix + (ext or the old extension) |
/// | 4    | dir + directory part of name + suffix + ext (the file part is dropped) |
/// With a null `name` every mode gives dir + suffix + ext. With "src/top.v",
/// "out/", "_x" and "log": mode 0 gives "out/top_x.log", mode 2
/// "src/out/top_x.log", mode 4 "out/src/_x.log".
/// \param name the input file name; may be null.
/// \param dir put in as given, so it brings its own trailing separator; may be null.
/// \param suffix inserted after the stem; may be null.
/// \param ext the new extension, with or without its dot ("" gives a lone
///   dot); may be null.
/// \param mode 0 to 4.
/// \return the name (StrFree); null for another mode, when no piece at all
///   is present, or when memory is out.
/// \noreports
/// \nolongjump
DUDUZU_API char* StrComposeName(char* name, const char* dir, const char* suffix, const char* ext,
                                int mode);
/// The file part of `path` up to its first dot ("dir/a.tar.gz" gives "a").
/// \param path the name; null gives null.
/// \return the stem (StrFree); null as said or when memory is out.
/// \noreports
/// \nolongjump
DUDUZU_API char* StrComposeBaseName(const char* path);
/// Substitutes environment variables: each `$NAME`, NAME running to the next
/// slash, backslash or the end (another '$' included), is replaced by the
/// variable's value when it is set; unset ones stay as written. "$A/$B" with
/// only A=1 set gives "1/$B".
/// \param s the text, unchanged; null gives null.
/// \return the new text (StrFree); null when `s` holds no `$`, when nothing
///   was replaced, or when memory is out.
/// \noreports
/// \nolongjump
DUDUZU_API char* StrReplaceEnvVariable(char* s);
