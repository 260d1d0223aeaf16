#pragma once
// "Issue Action Selection": the user picks one or more of an issue type's
// actions, either among those given or among all the type's others. OK is
// enabled while a row is selected; a double click on a row is OK.

#include "VCMArray.h"
#include "VWXListPickerDlg.h"

#include <vector>

namespace KOLVEX {
namespace VRM {
class CConnectionProxy;
}
namespace VWX {

class CIssueActionSelectionDlg : public CListPickerDlg
{
public:
  // bAllExcept: every action of the type but those of aActionIDs, else
  // those of aActionIDs in their order; bSingle: one row at most.
  CIssueActionSelectionDlg(wxWindow* pParent, VRM::CConnectionProxy* pConnection, unsigned int nTypeID,
                           const VCM::CArray<unsigned int>& aActionIDs, bool bAllExcept, bool bSingle);

  void GetSelectedActions(VCM::CArray<unsigned int>& aOut) const;
  // The action IDs of the rows, in order.
  const std::vector<unsigned int>& GetListedActions() const { return m_aListed; }

private:
  void Fill(VRM::CConnectionProxy* pConnection, unsigned int nTypeID, const VCM::CArray<unsigned int>& aActionIDs,
            bool bAllExcept);

  std::vector<unsigned int> m_aListed;
};

} // namespace VWX
} // namespace KOLVEX
