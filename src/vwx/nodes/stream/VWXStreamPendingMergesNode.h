#pragma once
// The changes still to merge into one stream: the pending rows of every
// merge rule whose destination it is. Merge Change merges them through the
// repository's merge, asking first when they come from different streams.

#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CStreamPendingMergesNode : public CNode
{
public:
  static constexpr EImageId IMAGE = static_cast<EImageId>(112);
  static constexpr EImageId IMAGE_TASK = static_cast<EImageId>(121);
  static constexpr EImageId IMAGE_FEATURE = static_cast<EImageId>(138);
  static constexpr EImageId IMAGE_CHANGESET = static_cast<EImageId>(28);

  explicit CStreamPendingMergesNode(CStreamNodeFactory* pFactory);

  VCM::CString GetListColTxt(int nColumn) override;
  int Sort(CNodePtr a, CNodePtr b, char nColumn) override;
  VCM::CString GetChildTreeTxt(CNodePtr child) override;
  EImageId GetChildTreeImage(CNodePtr child, bool bState) override;
  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  EImageId GetChildListImage(CNodePtr child, bool bState) override;
  VCM::CString GetChildListColTxt(CNodePtr child, int nColumn) override;
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;
  bool OnListMultiCmd(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes, CPerspectivePtr perspective) override;
  bool OnListMultiUpdateUI(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes) override;
  void PopulateMultiListMenu(CCommonMenu& menu, const VCM::CArray<CNodePtr>& aNodes) override;
  void ConstructFilterObject(CPerspectivePtr perspective) override;

private:
  void MergeRows(const VCM::CArray<CNodePtr>& aNodes);
  void MoveRows(const VCM::CArray<CNodePtr>& aNodes, unsigned int nCommand);

  CStreamNodeFactory* m_pStreamFactory;
};

} // namespace VWX
} // namespace KOLVEX
