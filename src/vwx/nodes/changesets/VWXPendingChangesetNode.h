#pragma once
// A pending changeset of a workspace. So far its record and resolve data;
// its items and commands come with the changeset lists.

#include "VROChange.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CChangesetDlgResolveData;
class CMappingNodeFactory;

class CPendingChangesetNode : public CNode
{
public:
  CPendingChangesetNode(CMappingNodeFactory* pFactory, const VRO::TChange& change,
                        CChangesetDlgResolveData* pResolveData, bool bFlag);

  const VRO::TChange& GetChange() const { return m_tChange; }
  CChangesetDlgResolveData* GetResolveData() const { return m_pResolveData; }
  bool GetFlag() const { return m_bFlag; }
  void UpdateChange(const VRO::TChange& change, CChangesetDlgResolveData* pResolveData, bool bFlag);

private:
  VRO::TChange m_tChange;
  CChangesetDlgResolveData* m_pResolveData;
  bool m_bFlag;
};

} // namespace VWX
} // namespace KOLVEX
