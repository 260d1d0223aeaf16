#pragma once
// The client's resource archives and message catalog.

#include "VCMString.h"

class wxLocale;

namespace KOLVEX {
namespace VCM {

// Adds the client's message catalog to the locale; without a catalog for the
// locale's language the locale is left as it is.
void AddCatalog(wxLocale* pLocale);

// The resource archive of a GUI theme: "<dir>/kolvex-theme<N>.zip", and with
// bFileSystem the file-system location "<dir>/kolvex-theme<N>.zip#zip:", to
// which an entry name is appended directly. A theme outside 0 to 2 is theme
// 0. <dir> is KOLVEX_RES_DIR when set, else share/kolvex/res beside the
// directory this library was loaded from. The module handle and the locale
// are accepted for the callers' sake: one archive serves every language.
CString GetResourcePath(int nTheme, void* hModule, const CString& strLocale, bool bFileSystem);

// The directory the archives are looked for in.
CString GetResourceDir();

} // namespace VCM
} // namespace KOLVEX
