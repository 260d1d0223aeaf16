#pragma once
// A page of the stream picker that offers one project item, as the
// picker's project pages will: the tests add it to a picker through
// AddPickerPage while those pages are not built. It holds no stream of its
// own: the stream it answers is the item's linked stream.

#include "VCMFilePath.h"
#include "VCMString.h"
#include "VROStream.h"
#include "VROStreamData.h"
#include "VWXStreamSelectionInterface.h"

#include <wx/panel.h>

namespace KOLVEX {
namespace TEST {

class CItemPage : public wxPanel, public VWX::CStreamSelectionInterface
{
public:
  CItemPage(wxWindow* pParent, const VRO::TStreamData& item, bool bValid)
    : wxPanel(pParent), CStreamSelectionInterface(nullptr, 0), m_tItem(item), m_bValid(bValid)
  {
  }
  bool Initialise() override { return true; }
  bool SetSelection(const unsigned int&, const VCM::CFilePath&) override { return false; }
  bool SetSelection(const VRO::TStreamData&, const VCM::CFilePath&) override { return false; }
  bool GetSelection(VCM::CFilePath& recommended, VCM::CString& strName, VCM::CFilePath& folder, bool, VCM::CString&,
                    bool) override
  {
    VRO::TStream stream;
    stream.strName = m_tItem.strName;
    recommended = stream.GetRecommendedPath(nullptr);
    strName = m_tItem.strName;
    folder = VCM::CFilePath();
    return true;
  }
  VCM::CString GetSelectedDisplayName() override { return m_tItem.strName; }
  unsigned int GetSelectedStreamID() override { return m_tItem.nStreamId; }
  bool GetSelectedStream(unsigned int& nStreamID, unsigned int& nItemID, unsigned int&, VCM::CFilePath&) override
  {
    nStreamID = m_tItem.nStreamId;
    nItemID = m_tItem.nId;
    return true;
  }
  bool GetSelectedData(VRO::TStreamData& item, bool) override
  {
    item = m_tItem;
    return m_bValid;
  }
  bool RefreshSelectedNode(int) override { return false; }

private:
  VRO::TStreamData m_tItem;
  bool m_bValid;
};

} // namespace TEST
} // namespace KOLVEX
