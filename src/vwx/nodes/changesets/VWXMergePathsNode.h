#pragma once
// The merge rules between the streams of a repository: one child per rule,
// as the server lists them. Unless the user asked to see them all, only the
// rules of streams the user may read.

#include "VWXImageFactory.h"
#include "VWXMergeRulesListNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CMergePathsNode : public CMergeRulesListNode
{
public:
  // The columns of a rule's row.
  static constexpr int N_SRCSTREAM_COL = 0;
  static constexpr int N_DSTSTREAM_COL = 1;
  static constexpr int N_TYPE_COL = 2;
  static constexpr int N_PENDINGCOUNT_COL = 3;
  static constexpr unsigned int ID_SHOW_AVAILABLE_ONLY = 20267;

  explicit CMergePathsNode(CReposNodeFactory* pFactory);

  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  void PopulateTreeMenu(CCommonMenu& menu) override;

protected:
  CReposNodeFactory* GetReposFactory() const override;
  VRW::TObjectInvokeRef<VRO::CMergePathEnum> GetRules(VRO::CReposView& view) const override;
  void GetPresets(unsigned int& nSrcStreamID, unsigned int& nDstStreamID) const override;
};

} // namespace VWX
} // namespace KOLVEX
