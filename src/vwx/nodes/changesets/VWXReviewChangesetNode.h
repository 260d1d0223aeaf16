#pragma once
// A changeset of a stream up for review, kept under its number. Its list
// shows the changeset's items sorted by file; with the repository's bit it
// can be deleted, after a warning. Properties opens it in the changeset
// window for viewing: the review's actions cannot be performed there.

#include "VWXChangeRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CReviewChangesetNode : public CChangeRecordNode
{
public:
  CReviewChangesetNode(CStreamNodeFactory* pFactory, const VRO::TChange& change);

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

private:
  CStreamNodeFactory* GetStreamFactory() const;
  void DeleteReview();
  void OpenForViewing(CPerspectivePtr perspective);
};

} // namespace VWX
} // namespace KOLVEX
