#pragma once
// The reviews assigned to the user in one repository: one row per review
// issue whose changeset is still held for review. Shown only while it has
// rows; it offers no commands of its own.

#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CMyReviewsNode : public CNode
{
public:
  explicit CMyReviewsNode(CReposNodeFactory* pFactory);
  ~CMyReviewsNode() override;

  // "My Reviews (n)" and bold while the user has reviews.
  VCM::CString GetTreeTxt() const override;
  bool IsBold() override;
  int GetReviewsCount();
  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  int Sort(CNodePtr a, CNodePtr b, char nColumn) override;
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnlyDisplayedWithChildren() const override;
  void ConstructFilterObject(CPerspectivePtr perspective) override;

private:
  CReposNodeFactory* GetReposFactory() const;
};

} // namespace VWX
} // namespace KOLVEX
