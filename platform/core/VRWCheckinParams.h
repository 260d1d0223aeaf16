#pragma once
// How one file is checked in: by default it is no longer checked out
// afterwards.

#include "VCMString.h"

namespace KOLVEX {
namespace VRW {

class CCheckinParams
{
public:
  CCheckinParams() = default;

  void KeepCheckedOut(bool bKeep) { m_bKeepCheckedOut = bKeep; }
  bool IsKeptCheckedOut() const { return m_bKeepCheckedOut; }
  void SetComment(const VCM::CString& strComment) { m_strComment = strComment; }
  const VCM::CString& GetComment() const { return m_strComment; }

private:
  bool m_bKeepCheckedOut = false;
  VCM::CString m_strComment;
};

} // namespace VRW
} // namespace KOLVEX
