#pragma once
// A comparison of two streams, each given by the text that names it (a
// stream's path, with a changeset or a time when one is meant); it floats
// or docks as the stream compare windows do.

#include "VCMString.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CStreamCompareNode : public CNode
{
public:
  CStreamCompareNode(CReposNodeFactory* pFactory, const VCM::CString& strFirst, const VCM::CString& strSecond);

  const VCM::CString& GetFirst() const { return m_strFirst; }
  const VCM::CString& GetSecond() const { return m_strSecond; }

  int32_t GetDisplayWndType() override;
  // No window yet: the compare panel of two stream snapshots is not built,
  // and the node must not fall back on a list of its (absent) children.
  IWndDetail* GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious, unsigned int nFlags) override;

private:
  VCM::CString m_strFirst;
  VCM::CString m_strSecond;
};

} // namespace VWX
} // namespace KOLVEX
