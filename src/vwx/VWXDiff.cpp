/*
 * Reads two streams to their end while the window is built, keeps both texts and shows them in
 * equal, read-only halves. The streams are not needed after construction.
 */
#include "VWXDiff.h"

#include "VFHReadStream.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>

namespace KOLVEX {
namespace VWX {

namespace {

wxString ReadAll(VFH::CReadStream* pStream)
{
  // A null stream gives an empty text. Bytes are gathered before decoding, so a character split
  // between two blocks is still read whole.
  std::string strBytes;
  if (pStream != nullptr)
  {
    char aBlock[4096];
    unsigned int nRead = 0;
    while ((nRead = pStream->Read(aBlock, sizeof(aBlock), false)) > 0)
      strBytes.append(aBlock, nRead);
  }
  wxString strText = wxString::FromUTF8(strBytes.data(), strBytes.size());
  // FromUTF8 returns an empty string for invalid input. The bytes 63 61 66 E9 are not UTF-8, so
  // they are read again as ISO 8859-1 and give "café".
  if (strText.empty() && !strBytes.empty())
    strText = wxString(strBytes.data(), wxConvISO8859_1, strBytes.size());
  return strText;
}

} // namespace

CDiff::CDiff(wxWindow* pParent, VRM::IConnectionProxyBase*, VFH::CReadStream* pStream1, const VCM::CString& strName1,
             VFH::CReadStream* pStream2, const VCM::CString& strName2, const VDB::TMIMERecord&,
             const VDB::TMIMERecord&, const CDiffHeaders&, bool, unsigned int)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, L"Diff"),
    IWndDetail(CPerspectivePtr(), WND_TYPE_DIFF, false)
{
  m_aTexts[0] = ReadAll(pStream1);
  m_aTexts[1] = ReadAll(pStream2);
  wxBoxSizer* pSizer = new wxBoxSizer(wxHORIZONTAL);
  pSizer->Add(MakeSide(strName1, m_aTexts[0]), 1, wxEXPAND, 0);
  pSizer->Add(MakeSide(strName2, m_aTexts[1]), 1, wxEXPAND | wxLEFT, 4);
  SetSizer(pSizer);
}

wxWindow* CDiff::MakeSide(const VCM::CString& strName, const wxString& strText)
{
  wxPanel* pSide = new wxPanel(this);
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(new wxStaticText(pSide, wxID_ANY, strName), 0, wxALL, 2);
  // Without wrapping, each line of the text stays on one row.
  pSizer->Add(new wxTextCtrl(pSide, wxID_ANY, strText, wxDefaultPosition, wxDefaultSize,
                             wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP),
              1, wxEXPAND, 0);
  pSide->SetSizer(pSizer);
  return pSide;
}

} // namespace VWX
} // namespace KOLVEX
