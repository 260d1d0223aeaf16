// The selected pair of files: the diff pane, "Show Differences" in a diff
// window of its own, and a view of one side's file.
#include "VWCComparePanel.h"

#include "VFHFileReadStream.h"
#include "VRMConnectionProxyBase.h"
#include "VROReposViewProxy.h"
#include "VWCCompareTree.h"
#include "VWCCompareWnd.h"
#include "VWCIData.h"
#include "VWXApplication.h"
#include "VWXDiff.h"
#include "VWXDiffHeaders.h"
#include "VWXFloatingFrame.h"
#include "VWXFrameBase.h"

#include <wx/filefn.h>
#include <wx/splitter.h>

#include <sys/stat.h>

namespace KOLVEX {
namespace VWC {

namespace {

const VWX::EImageId IMG_FILE = static_cast<VWX::EImageId>(13);

// Null comes back for a missing side, a side without a view proxy, and a proxy that is not a
// connection of this kind. OnDiff and OnView stop on null; PopulateDiffWnd passes it on.
VRM::CConnectionProxyBase* ConnectionOf(IData* pSide)
{
  VRO::CReposViewProxy* pProxy = pSide != nullptr ? pSide->GetReposProxy() : nullptr;
  return pProxy != nullptr ? dynamic_cast<VRM::CConnectionProxyBase*>(pProxy->GetProxy()) : nullptr;
}

void RemoveFetched(const VCM::CString& strFile)
{
  // An empty name or a file already gone is passed over, so callers may clean up after a fetch
  // that failed halfway.
  if (!strFile.empty() && wxFileExists(strFile))
    wxRemoveFile(strFile);
}

// Raw bytes for a binary type, else text decoded from the type's encoding.
bool OpenStream(VFH::CFileReadStream& stream, const VCM::CString& strFile, const VDB::TMIMERecord& mime)
{
  if (mime.IsBinary())
    return stream.Open(strFile, VFH::CFileReadStream::OPEN_BINARY);
  if (!stream.Open(strFile, VFH::CFileReadStream::OPEN_TEXT))
    return false;
  stream.SetEncoding(mime.GetEncodingType(), VFH::encWide);
  return true;
}

} // namespace

bool CComparePanel::FetchPair(TFetched& left, TFetched& right, VCM::CString& strTitle)
{
  int nLeft = -1, nRight = -1;
  if (m_pLeft == nullptr || m_pRight == nullptr ||
      !m_pCompareWnd->GetSelectedFiles(nLeft, left.path, nRight, right.path))
    return false;
  if (!m_pLeft->GetFileInfo(nLeft, left.path, left.strFile, left.mime, left.strTitle))
    return false;
  if (!m_pRight->GetFileInfo(nRight, right.path, right.strFile, right.mime, right.strTitle))
  {
    // The left file has been fetched at this point. Its name stays in left.strFile, so
    // PopulateDiffWnd asks for its removal a second time, which the existence check turns into
    // nothing.
    RemoveFetched(left.strFile);
    return false;
  }
  strTitle = !left.path.IsEmpty() ? left.path.GeneratePath(L'/', false) : right.path.GeneratePath(L'/', false);
  return true;
}

// A failed fetch never leaves the previous file's differences showing.
void CComparePanel::PopulateDiffWnd()
{
  TFetched left, right;
  VCM::CString strTitle;
  bool bShown = false;
  if (FetchPair(left, right, strTitle))
  {
    // The streams end with this block, before the files are removed. Populate has to take what it
    // needs while it runs, since neither the streams nor the files stay for later.
    VFH::CFileReadStream leftStream, rightStream;
    if (OpenStream(leftStream, left.strFile, left.mime) && OpenStream(rightStream, right.strFile, right.mime))
    {
      const VWX::CDiffHeaders headers(strTitle, left.strTitle, right.strTitle);
      m_pDiff->Populate(ConnectionOf(m_pLeft), &leftStream, left.strFile, &rightStream, right.strFile, left.mime,
                        right.mime, headers, 0);
      bShown = true;
    }
  }
  // Both removals run on each outcome, shown or not; a name is empty where nothing was fetched.
  RemoveFetched(left.strFile);
  RemoveFetched(right.strFile);
  if (bShown)
    return;
  HideDiffPane();
  int nLeft = -1, nRight = -1;
  VCM::CFilePath leftPath, rightPath;
  // The selection is asked again, as GetFileInfo gets left.path and right.path by reference and
  // may change them.
  m_pCompareWnd->GetSelectedFiles(nLeft, leftPath, nRight, rightPath);
  const VCM::CString strName =
    !leftPath.IsEmpty() ? leftPath.GeneratePath(L'/', false) : rightPath.GeneratePath(L'/', false);
  if (VWX::CFrameBase* pFrame = Frame())
    pFrame->DisplayWarningMsg(
      wxString::Format(L"Cannot show the differences of '%s'.", static_cast<const wxString&>(strName)));
}

void CComparePanel::OnDiff(wxCommandEvent&)
{
  TFetched left, right;
  VCM::CString strTitle;
  VRM::CConnectionProxyBase* pConnection = ConnectionOf(m_pLeft);
  // The connection is tested first, so no file is fetched when there is nothing to run the diff.
  if (pConnection == nullptr || !FetchPair(left, right, strTitle))
  {
    wxGetApp().DisplayMessage(VCM::CString(L"Cannot Find File Revision Data."), wxOK | wxICON_ERROR | wxCENTRE, this,
                              VCM::CString(), VCM::CString());
    return;
  }
  // The frame is made only after both files are there, so the error path has no frame to destroy.
  VWX::CFloatingFrame* pFrame = new VWX::CFloatingFrame(false);
  const VWX::CDiffHeaders headers(strTitle, left.strTitle, right.strTitle);
  pConnection->RunDiff(this, VWX::CPerspectivePtr(pFrame), headers, left.strFile, right.strFile, left.mime,
                       right.mime, true);
  // An external program, or none for the file type, leaves the frame
  // without a window: it would stay behind hidden.
  if (!pFrame->IsShown())
    pFrame->Destroy();
  RemoveFetched(left.strFile);
  RemoveFetched(right.strFile);
}

// The file stays, read-only, in the application's temporary folder: an
// external editor or the desktop opens it after the call has returned.
void CComparePanel::OnView(wxCommandEvent& event)
{
  // The event table binds only the two view commands here, so an id other than the left one means
  // the right.
  const bool bLeft = event.GetId() == CCompareTree::ID_SHOW_LEFT_FILE;
  IData* pSide = bLeft ? m_pLeft : m_pRight;
  VRM::CConnectionProxyBase* pConnection = ConnectionOf(pSide);
  int nLeft = -1, nRight = -1;
  VCM::CFilePath leftPath, rightPath;
  // A null side gives a null connection, so this test also covers pSide for the calls below.
  if (pConnection == nullptr || !m_pCompareWnd->GetSelectedFiles(nLeft, leftPath, nRight, rightPath))
    return;
  TFetched file;
  file.path = bLeft ? leftPath : rightPath;
  // Only the chosen side's file is fetched, with that side's own index: the same pair may stand at
  // different positions in the two lists.
  if (!pSide->GetFileInfo(bLeft ? nLeft : nRight, file.path, file.strFile, file.mime, file.strTitle))
    return;
  ::chmod(file.strFile.utf8_str(), 0400);
  pConnection->RunEditor(m_perspective, file.strFile, file.path.GeneratePath(L'/', false), file.mime, false,
                         VRM::EDITOR_DEFAULT, IMG_FILE, VRW::TObjectRef<VRW::CWorkspace>(), VCM::CFilePath(),
                         nullptr);
}

} // namespace VWC
} // namespace KOLVEX
