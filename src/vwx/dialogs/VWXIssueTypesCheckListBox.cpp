/*
 * Fills a check list with the issue types of a connection and translates between ticked rows and
 * type IDs. Initialise builds two lookups together, an array from row to ID and a map from ID to
 * row, and the setter and getter each use one of them. Both therefore work on the rows as they
 * stood at the last Initialise, which has to run before types can be ticked.
 */
#include "VWXIssueTypesCheckListBox.h"

#include "KVXBaseException.h"
#include "VRMConnection.h"
#include "VRMIConnectionProxyBase.h"
#include "VROIssueType.h"
#include "VROIssueTypeEnum.h"

namespace KOLVEX {
namespace VWX {

CIssueTypesCheckListBox::CIssueTypesCheckListBox(wxWindow* pParent, VRM::IConnectionProxyBase* pProxy)
  : wxCheckListBox(pParent, wxID_ANY, wxDefaultPosition, wxSize(-1, 120)), m_pProxy(pProxy)
{
}

void CIssueTypesCheckListBox::Initialise()
{
  Clear();
  m_aTypeIDs.RemoveAll(false);
  m_rowOfType.clear();
  try
  {
    VRW::TObjectInvokeRef<VRM::CConnection> connection =
      m_pProxy != nullptr ? m_pProxy->GetConnectionOnline() : VRW::TObjectInvokeRef<VRM::CConnection>();
    VRO::CIssueTypeEnum* pTypes = connection.IsOk() ? connection->GetIssueTypeEnum() : nullptr;
    VRO::TIssueType type;
    unsigned int nPosition = 0;
    wxArrayString aNames;
    for (bool b = pTypes != nullptr && pTypes->GetFirst(type, nPosition); b; b = pTypes->GetNext(type, nPosition))
    {
      // The row is the count of names before this one is added, so types 7 and 3 get rows 0 and 1.
      m_rowOfType[type.nId] = static_cast<unsigned int>(aNames.GetCount());
      m_aTypeIDs.Add(type.nId);
      aNames.Add(type.strName.wc_str());
    }
    if (!aNames.IsEmpty())
      Append(aNames);
  }
  catch (const EBaseException&)
  {
    // Offline: no types to offer; the control shows an empty list.
  }
}

void CIssueTypesCheckListBox::SetCheckedTypes(const VCM::CArray<uint32_t>& aTypeIDs)
{
  for (unsigned int i = 0; i < GetCount(); ++i)
    Check(i, false);
  for (int i = 0; i < aTypeIDs.GetCount(); ++i)
  {
    // An ID with no row is skipped: with rows for 7 and 3, passing 3 and 9 ticks row 1 only, and
    // GetCheckedTypes then returns just 3.
    const auto row = m_rowOfType.find(aTypeIDs[i]);
    if (row != m_rowOfType.end())
      Check(row->second, true);
  }
}

void CIssueTypesCheckListBox::GetCheckedTypes(VCM::CArray<uint32_t>& aTypeIDs) const
{
  aTypeIDs.RemoveAll(false);
  for (unsigned int i = 0; i < GetCount() && i < static_cast<unsigned int>(m_aTypeIDs.GetCount()); ++i)
    if (IsChecked(i))
      aTypeIDs.Add(m_aTypeIDs[static_cast<int>(i)]);
}

} // namespace VWX
} // namespace KOLVEX
