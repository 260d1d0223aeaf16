#include "VCMResources.h"

#include <wx/intl.h>

#include <dlfcn.h>

#include <cstdlib>
#include <string>

namespace KOLVEX {
namespace VCM {

namespace {

const char CATALOG_NAME[] = "kolvex";

std::string LoadedLibraryDir()
{
  Dl_info tInfo;
  if (::dladdr(reinterpret_cast<void*>(&GetResourceDir), &tInfo) == 0 || tInfo.dli_fname == nullptr)
    return std::string();
  std::string strPath = tInfo.dli_fname;
  const size_t nSlash = strPath.rfind('/');
  return nSlash == std::string::npos ? std::string(".") : strPath.substr(0, nSlash);
}

} // namespace

void AddCatalog(wxLocale* pLocale)
{
  if (pLocale != nullptr && pLocale->IsOk())
    pLocale->AddCatalog(CATALOG_NAME);
}

CString GetResourceDir()
{
  const char* pszDir = std::getenv("KOLVEX_RES_DIR");
  if (pszDir != nullptr && *pszDir != '\0')
    return CString(wxString::FromUTF8(pszDir));
  return CString(wxString::FromUTF8(LoadedLibraryDir().c_str()) + "/../share/kolvex/res");
}

CString GetResourcePath(int nTheme, void* /*hModule*/, const CString& /*strLocale*/, bool bFileSystem)
{
  if (nTheme < 0 || nTheme > 2)
    nTheme = 0;
  CString strPath;
  strPath.DoFormatUnicode(L"%s/kolvex-theme%d.zip", GetResourceDir().wc_str(), nTheme);
  if (bFileSystem)
    strPath += L"#zip:";
  return strPath;
}

} // namespace VCM
} // namespace KOLVEX
