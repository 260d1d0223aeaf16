#pragma once
// A changeset submitted to a stream, kept under its ID text; its row in a
// changeset list shows its number, description, client and date. Its
// children are the changeset's items as the server lists them.

#include "VWXChangeRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CChangesetNode : public CChangeRecordNode
{
public:
  // The columns of the changeset lists.
  static const int N_REFNO_COL = 0;
  static const int N_DESC_COL = 1;
  static const int N_CLIENT_COL = 2;
  static const int N_DATE_COL = 3;
  static const int N_STREAM_COL = 4;

  CChangesetNode(CStreamNodeFactory* pFactory, const VRO::TChange& change);

  VCM::CString GetListColTxt(int nColumn) override;
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;
  // The row opened in a changeset list shows the changeset's window.
  bool OnListActivateItem(CPerspectivePtr perspective) override;
};

} // namespace VWX
} // namespace KOLVEX
