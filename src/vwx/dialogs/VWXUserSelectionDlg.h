#pragma once
// "User Selection" or "User/Group Selection": the user picks users or
// groups of the server. It lists either every user (and group) but the
// IDs given, or exactly the IDs given in their order, where
// 0xFFFFFFFD is the pseudo group "[No Group]" and 0xFFFFFFFC
// "[Create New]". OK is enabled while a row is selected; a double click on
// a row is OK.

#include "VCMArray.h"
#include "VCMString.h"
#include "VWXListPickerDlg.h"

#include <vector>

namespace KOLVEX {
namespace VRM {
class IConnectionProxyBase;
}
namespace VWX {

class CUserSelectionDlg : public CListPickerDlg
{
public:
  static constexpr unsigned int N_NO_GROUP_ID = 0xFFFFFFFD;
  static constexpr unsigned int N_CREATE_NEW_ID = 0xFFFFFFFC;

  CUserSelectionDlg(wxWindow* pParent, VRM::IConnectionProxyBase* pProxy, const VCM::CArray<unsigned int>& aIDs,
                    bool bListAll, bool bOfferEveryone, bool bOfferNone, bool bSingleSelection, bool bWithGroups);

  // The first selected row's user; false when it is a group or none is
  // selected.
  bool GetSelectedUser(unsigned int& nID) const;
  // The first selected row's group (a pseudo group too).
  bool GetSelectedGroup(unsigned int& nID) const;

private:
  struct TRow
  {
    unsigned int nID;
    bool bGroup;
    VCM::CString strName;
    VCM::CString strDescription;
  };
  void Fill(VRM::IConnectionProxyBase* pProxy, const VCM::CArray<unsigned int>& aIDs, bool bListAll,
            bool bOfferEveryone, bool bOfferNone, bool bWithGroups);
  const TRow* FirstSelected() const;

  std::vector<TRow> m_aRows;
};

} // namespace VWX
} // namespace KOLVEX
