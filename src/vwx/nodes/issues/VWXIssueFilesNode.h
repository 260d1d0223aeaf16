#pragma once
// The attachments of one issue. The first flag tells which of its two lists
// the repository factory keeps it in.

#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CIssueFilesNode : public CNode
{
public:
  CIssueFilesNode(CReposNodeFactory* pFactory, unsigned int nIssueID, bool bFirst, bool bSecond);

  unsigned int GetIssueID() const { return m_nIssueID; }
  bool GetFirstFlag() const { return m_bFirst; }
  bool GetSecondFlag() const { return m_bSecond; }

private:
  unsigned int m_nIssueID;
  bool m_bFirst;
  bool m_bSecond;
};

} // namespace VWX
} // namespace KOLVEX
