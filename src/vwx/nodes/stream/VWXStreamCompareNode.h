#pragma once
// A comparison of two streams, each given by its specification text.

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

private:
  VCM::CString m_strFirst;
  VCM::CString m_strSecond;
};

} // namespace VWX
} // namespace KOLVEX
