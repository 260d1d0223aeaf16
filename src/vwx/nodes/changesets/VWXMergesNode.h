#pragma once
// A repository's "Merging": the root of its Merge Manager, holding All
// Pending Merges and Merge Rules while the repository offers merging, and
// the one command of launching the merge wizard between two streams.

#include "VWXImageFactory.h"
#include "VWXNode.h"

class wxToolBarBase;

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CMergesNode : public CNode
{
public:
  static constexpr EImageId IMAGE = static_cast<EImageId>(114);
  static constexpr unsigned int ID_LAUNCH_MERGE_WIZARD = 20193;
  static constexpr int TB_IMAGE_MERGE_WIZARD = 38;

  explicit CMergesNode(CReposNodeFactory* pFactory);

  CReposNodeFactory* GetReposNodeFactory() const;
  void DoRefresh(VCM::CArray<CNodePtr>& aChildren) override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  using CNode::OnTreeCmd;
  // The perspective's commands whatever window has the focus: true when
  // taken.
  bool OnTreeCmd(unsigned int nCommand);
  void AddToolbarBtns(wxToolBarBase* pToolBar);

private:
  bool m_bRefreshing;
};

} // namespace VWX
} // namespace KOLVEX
