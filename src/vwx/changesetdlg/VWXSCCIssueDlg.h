#pragma once
// "View/Modify Issues": the workspace's issue tree and lists shown from a
// changeset window, to look at issues and open them, with no choice to
// make. OK and a row's activation only close it: no issue is made active
// and nothing is asked of the server on OK.

#include "VWXActiveIssueSelectionDlg.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CSCCIssueDlg : public CActiveIssueSelectionDlg
{
public:
  CSCCIssueDlg(wxWindow* pParent, CReposNodeFactory* pFactory, unsigned int nMappingID);

  void DoOK() override;
};

} // namespace VWX
} // namespace KOLVEX
