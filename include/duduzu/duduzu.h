/// \file
/// The whole public interface of libduduzu in one include.
///
/// Each family has its own header, which can also be included alone:
/// session.h (session variables, reports, the main-output rule, long jumps),
/// list.h, listset.h, listsort.h (DomList), str.h, strlist.h, strname.h
/// (strings), mint.h (bit vectors), param.h (parameters), file.h and
/// redirect.h (files, messages set-up, redirection), qelmsg.h (message
/// control), userobj.h (user objects), system.h, intutil.h, pool.h.
///
/// \code
/// #include "duduzu/duduzu.h"
/// DomList* words = StrToTokenList("a b c", " ");
/// ListDelete(&words, ListElemFree);
/// \endcode
#pragma once

#include "duduzu/file.h"
#include "duduzu/intutil.h"
#include "duduzu/list.h"
#include "duduzu/listset.h"
#include "duduzu/listsort.h"
#include "duduzu/mint.h"
#include "duduzu/param.h"
#include "duduzu/pool.h"
#include "duduzu/qelmsg.h"
#include "duduzu/redirect.h"
#include "duduzu/session.h"
#include "duduzu/str.h"
#include "duduzu/strlist.h"
#include "duduzu/strname.h"
#include "duduzu/system.h"
#include "duduzu/userobj.h"
