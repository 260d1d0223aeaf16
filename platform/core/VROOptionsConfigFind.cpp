// The find dialogs' history in the options file: group Find, keys Text1 to
// Text20.
#include "VROOptionsConfig.h"

#include <wx/fileconf.h>

namespace KOLVEX {
namespace VRO {

namespace {

wxString FindTextKey(int nIndex)
{
  return wxString::Format(L"/Find/Text%d", nIndex + 1);
}

} // namespace

void COptionsConfig::GetFindHistory(VCM::CArray<VCM::CString>& arrHistory) const
{
  arrHistory.RemoveAll(false);
  for (int i = 0; i < FIND_HISTORY_SIZE; ++i)
  {
    wxString strText;
    if (!m_pConfig->Read(FindTextKey(i), &strText) || strText.empty())
      break;
    arrHistory.Add(VCM::CString(strText));
  }
}

void COptionsConfig::SetFindHistory(const VCM::CArray<VCM::CString>& arrHistory)
{
  int nStored = 0;
  for (int i = 0; i < arrHistory.GetCount() && nStored < FIND_HISTORY_SIZE; ++i)
  {
    // An empty text would end the list on reading and lose what follows.
    if (arrHistory[i].empty())
      continue;
    m_pConfig->Write(FindTextKey(nStored++), wxString(arrHistory[i]));
  }
  for (int i = nStored; i < FIND_HISTORY_SIZE; ++i)
    m_pConfig->DeleteEntry(FindTextKey(i), false);
  Save();
}

} // namespace VRO
} // namespace KOLVEX
