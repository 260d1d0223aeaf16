#pragma once
// One check row per issue type of a connection, the type's ID behind each
// row: the issue permissions control ticks the types a submit requires.

#include "VCMArray.h"

#include <wx/checklst.h>

#include <cstdint>
#include <unordered_map>

namespace KOLVEX {
namespace VRM {
class IConnectionProxyBase;
}
namespace VWX {

class CIssueTypesCheckListBox : public wxCheckListBox
{
public:
  CIssueTypesCheckListBox(wxWindow* pParent, VRM::IConnectionProxyBase* pProxy);

  // Fills the rows from the connection's issue types; none when offline.
  void Initialise();
  // Ticks exactly the rows of these types.
  void SetCheckedTypes(const VCM::CArray<uint32_t>& aTypeIDs);
  void GetCheckedTypes(VCM::CArray<uint32_t>& aTypeIDs) const;

private:
  VRM::IConnectionProxyBase* m_pProxy;
  VCM::CArray<uint32_t> m_aTypeIDs;
  std::unordered_map<uint32_t, unsigned int> m_rowOfType;
};

} // namespace VWX
} // namespace KOLVEX
