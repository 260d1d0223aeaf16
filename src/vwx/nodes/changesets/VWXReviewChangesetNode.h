#pragma once
// A changeset of a stream up for review, kept under its number. Its list
// shows the changeset's items sorted by file; with the repository's bit it
// can be deleted, after a warning. Properties and activation open it in
// the changeset window for viewing: the review's actions are shown there
// but cannot be performed.

#include "VWXChangeRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CReviewChangesetNode : public CChangeRecordNode
{
public:
  CReviewChangesetNode(CStreamNodeFactory* pFactory, const VRO::TChange& change);

  int32_t GetDisplayWndType() override;
  IWndDetail* GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious, unsigned int nFlags) override;
  VCM::CString GetTitle() const override;
  VCM::CString GetListColTxt(int nColumn) override;
  VCM::CString GetTreeTxt() const override;
  EImageId GetTreeImage(bool bState) const override;
  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  int GetListColFormat(int nColumn) const override;
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  bool OnTreeActivateItem(CPerspectivePtr perspective) override;

private:
  CStreamNodeFactory* GetStreamFactory() const;
  void DeleteReview();
};

} // namespace VWX
} // namespace KOLVEX
