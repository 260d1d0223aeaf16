#pragma once
// One issue. So far it holds the field values, which the issue
// filter searches.

#include "VCMProperties.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CIssueNode : public CNode
{
public:
  CIssueNode(CNodeFactory* pFactory, const VCM::CString& strName, const VCM::CProperties& fields);

  const VCM::CProperties& GetProperties() const { return m_tFields; }

private:
  VCM::CProperties m_tFields;
};

} // namespace VWX
} // namespace KOLVEX
