// A history record's integrations in the form a list shows them.

#include "VROReposView.h"

#include <algorithm>
#include <vector>

namespace KOLVEX {
namespace VRO {

namespace {

// "1, 2" for short runs, "4-9" for three or more in a row; the numbers in
// ascending order, each once.
VCM::CString ChangesText(const VCM::CArray<unsigned int>& aChangeIDs)
{
  std::vector<unsigned int> changes;
  for (int i = 0; i < aChangeIDs.GetCount(); ++i)
    changes.push_back(aChangeIDs[i]);
  std::sort(changes.begin(), changes.end());
  changes.erase(std::unique(changes.begin(), changes.end()), changes.end());
  wxString strText;
  for (size_t nStart = 0; nStart < changes.size();)
  {
    size_t nEnd = nStart;
    while (nEnd + 1 < changes.size() && changes[nEnd + 1] == changes[nEnd] + 1)
      ++nEnd;
    if (!strText.empty())
      strText += L", ";
    if (nEnd - nStart >= 2)
    {
      strText += wxString::Format(L"%u-%u", changes[nStart], changes[nEnd]);
      nStart = nEnd + 1;
    }
    else
    {
      strText += wxString::Format(L"%u", changes[nStart]);
      ++nStart;
    }
  }
  return VCM::CString(strText);
}

} // namespace

bool CReposView::GetDisplayableIntegs(const VCM::TIntegrations& integrations,
                                      VCM::CArray<VCM::TDisplayIntegration>& aDisplay) const
{
  VCM::CArray<VCM::TDisplayIntegration> aMade;
  for (int i = 0; i < integrations.aIntegrations.GetCount(); ++i)
  {
    const VCM::TIntegration& source = integrations.aIntegrations[i];
    if (source.aChangeIDs.GetCount() == 0)
      return false;
    VCM::TDisplayIntegration entry;
    entry.nStreamID = source.nStreamID;
    entry.tPath = VCM::CFilePath(wxString(source.strPath));
    entry.strText = ChangesText(source.aChangeIDs);
    aMade.Add(entry);
  }
  aDisplay = aMade;
  return true;
}

} // namespace VRO
} // namespace KOLVEX
