#pragma once
// Texts across the C interface. Out: one C-library block per text, the
// caller's to free, multibyte in the caller's C locale and UTF-8 where that
// locale cannot spell the text (a program that never set a locale still
// gets its non-ASCII names). In: the C locale's reading, else strict UTF-8;
// a text neither reads is an error, never an empty text.

#include "VCMString.h"

namespace KOLVEX {
namespace SDK {

// Null only for a null source; "" gives a block holding the terminator.
char* AllocateText(const wchar_t* pszText);
// A null text reads as empty; an unreadable one raises EConversionError.
VCM::CString ReadText(const char* pszText);
// Trace arguments: a null text shows as "(null)", a secret as "***".
const char* TraceText(const char* pszText);
const char* TraceSecret(const char* pszText);

} // namespace SDK
} // namespace KOLVEX
