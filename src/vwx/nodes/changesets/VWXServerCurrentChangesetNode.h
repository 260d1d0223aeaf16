#pragma once
// One workspace's local changeset as the server holds it: named by its
// client and description, its children the files and folders it changes
// with their lock types. With the repository's bit it can be deleted on
// the server, after a question.

#include "VWXChangeRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CServerCurrentChangesetNode : public CChangeRecordNode
{
public:
  // The columns of the stream's list of held changesets.
  static const int N_CLIENT_COL = 0;
  static const int N_DESC_COL = 1;

  CServerCurrentChangesetNode(CStreamNodeFactory* pFactory, const VRO::TChange& change);

  VCM::CString GetTitle() const override;
  VCM::CString GetListColTxt(int nColumn) override;
  VCM::CString GetTreeTxt() const override;
  EImageId GetTreeImage(bool bState) const override;
  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;

private:
  CStreamNodeFactory* GetStreamFactory() const;
  void DeleteOnServer();
};

} // namespace VWX
} // namespace KOLVEX
