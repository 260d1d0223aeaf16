/*
 * Default forms that reduce the longer and shorter calls to the pure four-argument ones, so a
 * receiver may implement just those. The eight-argument forms drop the ids and revisions.
 */
#include "VWCCompareOutputBase.h"

namespace KOLVEX {
namespace VWC {

void CCompareOutputBase::AddFolder(int nLeft, int nRight, const VCM::CString& strName, TState state,
                                   const unsigned& /*nLeftID*/, const unsigned& /*nRightID*/,
                                   const unsigned& /*nLeftRevision*/, const unsigned& /*nRightRevision*/)
{
  AddFolder(nLeft, nRight, strName, state);
}

void CCompareOutputBase::AddFolder(int nLeft, const VCM::CString& strName, TState state)
{
  // Position -1 marks the right side as missing. This goes directly to the four-argument form, so
  // an override of the eight-argument one does not see it.
  AddFolder(nLeft, -1, strName, state);
}

void CCompareOutputBase::AddFile(int nLeft, int nRight, const VCM::CString& strName, TState state,
                                 const unsigned& /*nLeftID*/, const unsigned& /*nRightID*/,
                                 const unsigned& /*nLeftRevision*/, const unsigned& /*nRightRevision*/)
{
  AddFile(nLeft, nRight, strName, state);
}

void CCompareOutputBase::AddFile(int nLeft, const VCM::CString& strName, TState state)
{
  AddFile(nLeft, -1, strName, state);
}

} // namespace VWC
} // namespace KOLVEX
