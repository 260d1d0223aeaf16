#pragma once
// A shelveset of the user's own. So far it holds its name and the changeset's full
// description.

#include "VROChange.h"
#include "VWXDescribedChangesetNode.h"

namespace KOLVEX {
namespace VWX {

class CMyShelvesetNode : public CDescribedChangesetNode
{
public:
  CMyShelvesetNode(CNodeFactory* pFactory, const VCM::CString& strName, const VCM::CString& strDescription)
    : CDescribedChangesetNode(NODE_TYPE_MY_SHELVESET, pFactory, strName, strDescription)
  {
  }
  // A row of the user's shelvesets, kept by the changeset's ID text.
  CMyShelvesetNode(CNodeFactory* pFactory, const VRO::TChange& change)
    : CDescribedChangesetNode(NODE_TYPE_MY_SHELVESET, pFactory, change.pszID, change.pszDescription), m_tChange(change)
  {
  }

  const VRO::TChange& GetChange() const { return m_tChange; }
  void SetChange(const VRO::TChange& change)
  {
    m_tChange = change;
    SetDescription(change.pszDescription);
  }

private:
  VRO::TChange m_tChange;
};

} // namespace VWX
} // namespace KOLVEX
