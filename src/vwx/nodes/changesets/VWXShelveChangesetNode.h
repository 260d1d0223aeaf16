#pragma once
// A changeset shelved in a stream, kept under its number. Its children are
// the shelveset's items as the server lists them; it opens in the
// changeset window for viewing and, with the repository's bit, can be
// deleted or released from its owner.

#include "VWXChangeRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CShelveChangesetNode : public CChangeRecordNode
{
public:
  // The columns of the stream's list of shelved changesets.
  static const int N_REFNO_COL = 0;
  static const int N_CLIENT_COL = 1;
  static const int N_DESC_COL = 2;
  static const int N_DATE_COL = 3;
  enum : unsigned int
  {
    ID_REMOVE_OWNERSHIP = 20209
  };

  CShelveChangesetNode(CStreamNodeFactory* pFactory, const VRO::TChange& change);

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
  void PopulateTreeMenu(CCommonMenu& menu) override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnTreeActivateItem(CPerspectivePtr perspective) override;

  // "shelveset/%d" with the number.
  VCM::CString GetRefText() const;

protected:
  CNodePtr MakeFetchedItemNode(const VRO::TChangeItem& item) override;

private:
  CStreamNodeFactory* GetStreamFactory() const;
  void DeleteShelveset();
  void RemoveOwnership();
};

} // namespace VWX
} // namespace KOLVEX
