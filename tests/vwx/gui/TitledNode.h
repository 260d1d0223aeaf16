#pragma once
// A test node that is nothing but its title, which is also its tree text.

#include "VWXNode.h"

namespace KOLVEX {
namespace TEST {

class CTitledNode : public VWX::CNode
{
public:
  explicit CTitledNode(const wchar_t* pszTitle) : m_strTitle(pszTitle) {}
  VCM::CString GetTitle() const override { return m_strTitle; }

private:
  VCM::CString m_strTitle;
};

} // namespace TEST
} // namespace KOLVEX
