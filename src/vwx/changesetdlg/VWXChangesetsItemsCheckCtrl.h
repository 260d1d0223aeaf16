#pragma once
// The local changesets of a workspace as tabs, each an item check list,
// leaving one changeset out (the one the items are to go into). The tabs
// cannot be closed: every tab named by the queries is a list that exists.

#include "VCMArray.h"
#include "VCMString.h"
#include "VWXNotebookBase.h"

namespace KOLVEX {
namespace VWX {

class CChangesetItemsCheckCtrl;
class CMappingNodeFactory;

class CChangesetsItemsCheckCtrl : public CNotebookBase
{
public:
  CChangesetsItemsCheckCtrl(wxWindow* pParent, CMappingNodeFactory* pFactory, VCM::CString strLeaveOut);

  // The checked items of the first tab whose changeset identifier is
  // exactly that text; false, with the array empty, when no tab has it.
  bool GetSelectedChangeItems(VCM::CString strChangeID, VCM::CArray<unsigned int>& aItems);
  // The changeset identifier of every tab, in tab order; always true.
  bool GetChangeIDs(VCM::CArray<VCM::CString>& aIDs);
  CChangesetItemsCheckCtrl* GetCheckCtrl(int nTab) const { return m_arrCheckCtrls[nTab]; }

private:
  VCM::CArray<CChangesetItemsCheckCtrl*> m_arrCheckCtrls;
};

} // namespace VWX
} // namespace KOLVEX
