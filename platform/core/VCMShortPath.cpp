#include "VCMShortPath.h"

#include <wx/tokenzr.h>

namespace KOLVEX {
namespace VCM {

namespace {

const wchar_t ELLIPSIS[] = L"...";
const size_t ELLIPSIS_LENGTH = 3;

// The longest run of whole last parts that, after the head and "...",
// keeps the text within nMax; empty when not even the last part does.
wxString FittingTail(const wxArrayString& aParts, const wxString& strHead, size_t nMax, wchar_t cSeparator)
{
  wxString strTail;
  for (size_t i = aParts.size(); i-- > 1;)
  {
    const wxString strCandidate = cSeparator + aParts[i] + strTail;
    if (strHead.length() + ELLIPSIS_LENGTH + strCandidate.length() > nMax)
      break;
    strTail = strCandidate;
  }
  return strTail;
}

} // namespace

CString GetShortPath(const CString& strText, size_t nMax, wchar_t cSeparator)
{
  if (strText.length() <= nMax)
    return strText;
  if (nMax <= ELLIPSIS_LENGTH)
    return CString(strText.Right(nMax));
  const wxArrayString aParts = wxStringTokenize(strText, wxString(cSeparator), wxTOKEN_RET_EMPTY_ALL);
  if (aParts.size() > 1)
  {
    const wxString strHead = aParts[0] + cSeparator;
    const wxString strTail = FittingTail(aParts, strHead, nMax, cSeparator);
    if (!strTail.empty())
      return CString(strHead + ELLIPSIS + strTail);
    const wxString strLast = aParts.Last();
    if (ELLIPSIS_LENGTH + 1 + strLast.length() <= nMax)
      return CString(ELLIPSIS + wxString(cSeparator) + strLast);
  }
  return CString(ELLIPSIS + strText.Right(nMax - ELLIPSIS_LENGTH));
}

CFilePath GetShortFilePath(const CFilePath& path, size_t nMax)
{
  return CFilePath(GetShortPath(path.GeneratePath(L'/'), nMax, L'/'));
}

} // namespace VCM
} // namespace KOLVEX
