#pragma once
// One place where a folder of a stream is shared, named with the first of
// its two texts.

#include "VCMString.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CLinkedFolderComponentNode : public CNode
{
public:
  CLinkedFolderComponentNode(CStreamNodeFactory* pFactory, const VCM::CString& strFirst,
                             const VCM::CString& strSecond);

  const VCM::CString& GetFirstText() const { return m_strFirst; }
  const VCM::CString& GetSecondText() const { return m_strSecond; }

  // "%d-%s": the number, then the text.
  static VCM::CString GetKey(const VCM::CString& strText, const unsigned int& nNumber);

private:
  VCM::CString m_strFirst;
  VCM::CString m_strSecond;
};

} // namespace VWX
} // namespace KOLVEX
