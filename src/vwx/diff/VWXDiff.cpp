/*
 * Hosts a comparison of two file versions in one inner window, either for text or for images.
 * Populate lets ImageCheck try to load the versions as pictures and then hands over to
 * PopulateImage or PopulateText, which reuse a window of the same kind or replace one of the other
 * kind. At most one of the two inner window pointers is set after a fill, and the forwarding
 * methods test them to find out what is shown. The sizer is created with the panel but installed
 * only by the first fill, and the optional title bar is taken out of it and put back around each
 * fill.
 */
#include "VWXDiff.h"

#include "VWXDiffHeaderCtrl.h"
#include "VWXDiffHeaders.h"
#include "VWXImageDiffWnd.h"
#include "VWXImageLoad.h"
#include "VWXRawTempCopy.h"
#include "VWXTextDiffWnd.h"

#include <wx/image.h>
#include <wx/sizer.h>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t SETTINGS_GROUP[] = L"Diff Frame";
const int ID_SHOW_PREV_CHANGES = 20324;
const int ID_SHOW_NEXT_CHANGES = 20325;

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CDiff, wxPanel)
  EVT_MENU(ID_SHOW_PREV_CHANGES, CDiff::OnShowPrevChanges)
  EVT_MENU(ID_SHOW_NEXT_CHANGES, CDiff::OnShowNextChanges)
wxEND_EVENT_TABLE()
// clang-format on

CDiff::CDiff(wxWindow* pParent, bool bLargeToolbar)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE),
    IWndDetail(CPerspectivePtr(), WND_TYPE_DIFF, false), m_pTextDiffWnd(nullptr), m_pImageDiffWnd(nullptr),
    m_pTitle(nullptr),
    m_dlgConfig(VCM::CString(SETTINGS_GROUP), 0, 0), m_pSizer(new wxBoxSizer(wxVERTICAL)),
    m_bLargeToolbar(bLargeToolbar)
{
}

// The delegated constructor finishes the members first, so Populate already finds a sizer and null
// window pointers.
CDiff::CDiff(wxWindow* pParent, VRM::IConnectionProxyBase* pProxy, VFH::CReadStream* pStream1,
             const VCM::CString& strPath1, VFH::CReadStream* pStream2, const VCM::CString& strPath2,
             const VDB::TMIMERecord& type1, const VDB::TMIMERecord& type2, const CDiffHeaders& headers,
             bool bLargeToolbar, unsigned int nTopLine)
  : CDiff(pParent, bLargeToolbar)
{
  Populate(pProxy, pStream1, strPath1, pStream2, strPath2, type1, type2, headers, nTopLine);
}

// Once SetSizer has run, the panel owns the sizer and deletes it itself; deleting it here as well
// would free it twice.
CDiff::~CDiff()
{
  // Never filled: the sizer was never handed to the panel.
  if (GetSizer() != m_pSizer)
    delete m_pSizer;
}

void CDiff::Populate(VRM::IConnectionProxyBase* pProxy, VFH::CReadStream* pStream1, const VCM::CString& strPath1,
                     VFH::CReadStream* pStream2, const VCM::CString& strPath2, const VDB::TMIMERecord& type1,
                     const VDB::TMIMERecord& type2, const CDiffHeaders& headers, unsigned int nTopLine)
{
  wxImage image1;
  wxImage image2;
  // The inner window's fill clears the sizer; the title bar stays.
  if (m_pTitle != nullptr)
    m_pSizer->Detach(m_pTitle);
  // The pictures are filled by ImageCheck as a side effect and mean something only when it returns
  // true.
  if (ImageCheck(pStream1, strPath1, pStream2, strPath2, image1, image2))
    PopulateImage(image1, image2, headers);
  else
    PopulateText(pProxy, pStream1, strPath1, pStream2, strPath2, type1, type2, headers, nTopLine);
  if (m_pTitle != nullptr)
  {
    m_pTitle->SetLabel(headers.GetTitle());
    // Position 0 puts the title back above the inner window that was just added.
    m_pSizer->Insert(0, m_pTitle, 0, wxEXPAND, 0);
  }
  // Only the first fill installs the sizer; wxWidgets ignores a repeated call with the same one.
  SetSizer(m_pSizer);
  Layout();
}

void CDiff::ShowTitle(bool bShow)
{
  // A non-null m_pTitle means the title is on, so asking for the present state changes nothing.
  if (bShow == (m_pTitle != nullptr))
    return;
  if (bShow)
  {
    // The bar starts out blank and gets its text at the next Populate.
    m_pTitle = new CDiffHeaderCtrl(this, VCM::CString());
    m_pSizer->Insert(0, m_pTitle, 0, wxEXPAND, 0);
  }
  else
  {
    // The bar leaves the sizer before it is destroyed, so no layout can touch a dying window.
    m_pSizer->Detach(m_pTitle);
    m_pTitle->Destroy();
    m_pTitle = nullptr;
  }
  // Before the first fill the panel has no sizer, so there is nothing to lay out yet.
  if (GetSizer() == m_pSizer)
    Layout();
}

void CDiff::PopulateText(VRM::IConnectionProxyBase* pProxy, VFH::CReadStream* pStream1, const VCM::CString& strPath1,
                         VFH::CReadStream* pStream2, const VCM::CString& strPath2, const VDB::TMIMERecord& type1,
                         const VDB::TMIMERecord& type2, const CDiffHeaders& headers, unsigned int nTopLine)
{
  if (m_pTextDiffWnd != nullptr)
  {
    // Clear(false) empties the sizer but keeps the window alive for refilling; it is added again
    // at the end.
    m_pSizer->Clear(false);
    m_pTextDiffWnd->Populate(pProxy, pStream1, strPath1, pStream2, strPath2, type1, type2, headers, nTopLine);
  }
  else
  {
    // Whatever the panel held (an image comparison) goes.
    m_pSizer->Clear(true);
    // Clear(true) has destroyed the image window, so its pointer must not stay set: Show and the
    // next image fill would use it.
    m_pImageDiffWnd = nullptr;
    m_pTextDiffWnd = new CTextDiffWnd(this, pProxy, pStream1, strPath1, pStream2, strPath2, type1, type2, headers,
                                      m_bLargeToolbar, nTopLine);
  }
  m_pSizer->Add(m_pTextDiffWnd, 1, wxEXPAND, 0);
}

void CDiff::PopulateImage(wxImage& image1, wxImage& image2, const CDiffHeaders& headers)
{
  if (m_pImageDiffWnd != nullptr)
  {
    m_pSizer->Clear(false);
    m_pImageDiffWnd->Populate(&image1, &image2, headers);
  }
  else
  {
    // Whatever the panel held (a text comparison) goes.
    m_pTextDiffWnd = nullptr;
    // This destroys the windows still in the sizer. The title bar survives because Populate
    // detached it beforehand.
    m_pSizer->Clear(true);
    m_pImageDiffWnd = new CImageDiffWnd(this, &image1, &image2, headers, m_bLargeToolbar);
  }
  m_pSizer->Add(m_pImageDiffWnd, 1, wxEXPAND, 0);
}

// The version loaded first decides: the first one, unless only the second
// has a path. Once it is a picture the other side is loaded too, and shows
// nothing when it is not one.
bool CDiff::ImageCheck(VFH::CReadStream* pStream1, const VCM::CString& strPath1, VFH::CReadStream* pStream2,
                       const VCM::CString& strPath2, wxImage& image1, wxImage& image2)
{
  // With two paths or two streams the first version is tried first. With a null-length first path
  // and a filled second one, strName1 stays empty and the second version is tried first.
  VCM::CString strName1;
  VCM::CString strName2;
  if (!strPath1.empty())
    strName1 = strPath1;
  else if (!strPath2.empty())
    strName2 = strPath2;
  else
    CreateTempFile(pStream1, strName1);
  const bool bFirstIsOne = !strName1.empty();
  // Any result but IMAGE_LOADED, too large included, sends both versions to the text comparison.
  if (LoadImageForView(bFirstIsOne ? strName1 : strName2, bFirstIsOne ? image1 : image2).nResult != IMAGE_LOADED)
    return false;
  if (bFirstIsOne)
  {
    if (!strPath2.empty())
      strName2 = strPath2;
    else
      CreateTempFile(pStream2, strName2);
  }
  else
    CreateTempFile(pStream1, strName1);
  const VCM::CString& strOther = bFirstIsOne ? strName2 : strName1;
  wxImage& other = bFirstIsOne ? image2 : image1;
  const TImageLoadResult result = LoadImageForView(strOther, other);
  // A warning is given only for this second load, where the comparison stays an image comparison
  // with one side blank.
  if (result.nResult == IMAGE_TOO_LARGE)
    WarnImageTooLarge(strOther, result);
  if (result.nResult != IMAGE_LOADED)
    other = wxNullImage;
  return true;
}

void CDiff::CreateTempFile(VFH::CReadStream* pStream, VCM::CString& strPath)
{
  CopyStreamToTempFile(pStream, strPath);
}

bool CDiff::Show(bool bShow)
{
  const bool bResult = wxPanel::Show(bShow);
  // The inner window follows the panel's visibility, but the result returned is the panel's own.
  if (m_pImageDiffWnd != nullptr)
    m_pImageDiffWnd->Show(bShow);
  else if (m_pTextDiffWnd != nullptr)
    m_pTextDiffWnd->Show(bShow);
  return bResult;
}

void CDiff::EnsureLinesVisible(unsigned int nLine1, unsigned int nLine2)
{
  // Line positions exist only in a text comparison; with images or before the first fill the call
  // does nothing.
  if (m_pTextDiffWnd != nullptr)
    m_pTextDiffWnd->EnsureLinesVisible(nLine1, nLine2);
}

unsigned int CDiff::GetTopLine() const
{
  return m_pTextDiffWnd != nullptr ? m_pTextDiffWnd->GetTopLine() : 0;
}

VCM::CArray<wxAcceleratorEntry> CDiff::GetAcceleratorEntries() const
{
  return m_pTextDiffWnd != nullptr ? m_pTextDiffWnd->GetAcceleratorEntries() : VCM::CArray<wxAcceleratorEntry>();
}

void CDiff::OnShowPrevChanges(wxCommandEvent& /*event*/)
{
  if (m_pTextDiffWnd != nullptr)
    m_pTextDiffWnd->ShowPrevChanges();
}

void CDiff::OnShowNextChanges(wxCommandEvent& /*event*/)
{
  if (m_pTextDiffWnd != nullptr)
    m_pTextDiffWnd->ShowNextChanges();
}

} // namespace VWX
} // namespace KOLVEX
