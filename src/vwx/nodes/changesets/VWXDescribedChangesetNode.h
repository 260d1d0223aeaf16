#pragma once
// What the changeset nodes of the changeset lists, reviews and shelvesets
// share so far: the full description of their changeset, which the
// changeset filter searches. Each node class grows in its own subsystem.

#include "VCMString.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CDescribedChangesetNode : public CNode
{
public:
  CDescribedChangesetNode(TNodeType nType, CNodeFactory* pFactory, const VCM::CString& strName,
                          const VCM::CString& strDescription);

  const VCM::CString& GetDescription() const { return m_strDescription; }
  void SetDescription(const VCM::CString& strDescription) { m_strDescription = strDescription; }

  // The description of a changeset node of any of the classes that hold
  // one; false for every other node.
  static bool FindDescription(CNodePtr node, VCM::CString& strDescription);

private:
  VCM::CString m_strDescription;
};

} // namespace VWX
} // namespace KOLVEX
