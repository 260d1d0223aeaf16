#pragma once
// The rows of the renamed files a consistency check found, each checked
// until the user clears it. Replaced rows are kept until the node goes,
// as a list may still hold them, and are deleted with it.

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VWXConsistencyRowRelease.h"
#include "VWXConsistencyResultRenamedFileNodePtr.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CConsistencyRenamedResultsNode : public CNode
{
public:
  static const int N_COL_NEW_PATH = 0;
  static const int N_COL_ORIG_PATH = 1;

  CConsistencyRenamedResultsNode();
  ~CConsistencyRenamedResultsNode() override;

  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  void DoRefresh(VCM::CArray<CNodePtr>& aChildren) override;
  void DoDelete() override;

  // One row per pair of the same index; the lists have the same length
  // (the shorter one decides when they have not).
  void SetResults(const VCM::CArray<VCM::CFilePath>& aNewPaths, const VCM::CArray<VCM::CFilePath>& aOriginalPaths);
  // The checked rows' two paths, at the same index, in the order given.
  void GetSelectedFiles(VCM::CArray<VCM::CFilePath>& aNewPaths, VCM::CArray<VCM::CFilePath>& aOriginalPaths) const;

private:
  void RetireRows();

  VCM::CArray<CConsistencyResultRenamedFileNodePtr> m_aRows;
  CConsistencyRowRelease m_tRetired;
};

} // namespace VWX
} // namespace KOLVEX
