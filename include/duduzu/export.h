/// \file
/// Symbol export of libduduzu.
///
/// The library is built with hidden visibility: only the names marked with
/// #DUDUZU_API are part of its interface.
#pragma once

/// Marks a function, variable or class as exported from libduduzu; every other
/// name of the library stays internal to it.
#define DUDUZU_API __attribute__((visibility("default")))
