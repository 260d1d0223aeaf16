#pragma once
// One attachment of an issue. The first flag tells which of its two caches the
// repository factory keeps it in; the second is the request's and changes with it.

#include "VROIssueFile.h"
#include "VWXRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CIssueFileNode : public TRecordNode<VRO::TIssueFile>
{
public:
  CIssueFileNode(CReposNodeFactory* pFactory, const VRO::TIssueFile& record, bool bFirst, bool bSecond);

  bool GetFirstFlag() const { return m_bFirst; }
  bool GetSecondFlag() const { return m_bSecond; }
  void SetSecondFlag(bool bFlag) { m_bSecond = bFlag; }

private:
  bool m_bFirst;
  bool m_bSecond;
};

} // namespace VWX
} // namespace KOLVEX
