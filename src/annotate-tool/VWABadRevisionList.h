#pragma once
// A revision list whose runs cannot describe two texts: out of order,
// overlapping, or reaching past the largest line number. The annotate model
// refuses it rather than attributing lines by a guess; callers show their
// own failure text.

#include "KVXBaseException.h"
#include "VCMString.h"

namespace KOLVEX {
namespace VWA {

class EBadRevisionList : public EBaseException
{
public:
  EBadRevisionList(int nEntry, const VCM::CString& strReason) : m_nEntry(nEntry), m_strReason(strReason) {}
  VCM::CString GetErrorMessage() const override;
  // The index of the refused entry in the list, newest first.
  int GetEntry() const { return m_nEntry; }

private:
  int m_nEntry;
  VCM::CString m_strReason;
};

} // namespace VWA
} // namespace KOLVEX
