#pragma once
// A getting-started page of the server level (navigating the client,
// streams, merging, projects), shown in a window of its own from the Help
// menu. The server node factory owns one of each kind.

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CGettingStartedNode : public CNode
{
public:
  explicit CGettingStartedNode(const VCM::CString& strTitle) : m_strTitle(strTitle) {}
  VCM::CString GetTitle() const override { return m_strTitle; }

private:
  VCM::CString m_strTitle;
};

} // namespace VWX
} // namespace KOLVEX
