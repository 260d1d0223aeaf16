#pragma once
// A shelveset of the user's own, a row of "My Shelved Changesets". It
// opens in the changeset window for viewing and can be deleted or
// released from the user's ownership; the server decides both.

#include "VROChange.h"
#include "VWXDescribedChangesetNode.h"
#include "VWXHeldChangesetRules.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;
class CStreamNodeFactory;

class CMyShelvesetNode : public CDescribedChangesetNode
{
public:
  // The columns, also those of "My Shelved Changesets".
  static const int N_COL_REF = 0;
  static const int N_COL_DISPLAY = 1;
  static const int N_COL_STREAM = 2;
  static const int N_COL_USER = 3;
  enum : unsigned int
  {
    ID_REMOVE_OWNERSHIP = 20209
  };

  // Kept by the changeset's ID text.
  CMyShelvesetNode(CReposNodeFactory* pFactory, const VRO::TChange& change);

  const VRO::TChange& GetChange() const { return m_tChange; }
  void SetChange(const VRO::TChange& change)
  {
    m_tChange = change;
    SetDescription(change.pszDescription);
  }

  int32_t GetDisplayWndType() override;
  IWndDetail* GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious, unsigned int nFlags) override;
  VCM::CString GetListColTxt(int nColumn) override;
  void PopulateTreeMenu(CCommonMenu& menu) override;
  bool OnListUpdateUI(unsigned int nCommand) override;
  bool OnListCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnListActivateItem(CPerspectivePtr perspective) override;

  // "shelveset/%u" with the number.
  VCM::CString GetRefText() const;
  // Whether the last Delete or Remove ownership changed the server; a
  // list that shows the row reads itself again only then, so that a
  // refused row stays as it was.
  bool ServerChanged() const { return m_bServerChanged; }

private:
  CReposNodeFactory* GetReposFactory() const;
  // The node factory of the shelveset's stream; null offline or when the
  // stream is gone.
  CStreamNodeFactory* FindStreamFactory() const;
  void RefreshMine(bool bDeferred);
  void Open(CPerspectivePtr perspective);
  void DeleteShelveset();
  void RemoveOwnership();
  void Apply(EShelvesetStep eStep);

  VRO::TChange m_tChange;
  bool m_bServerChanged = false;
};

} // namespace VWX
} // namespace KOLVEX
