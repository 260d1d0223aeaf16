/*
 * Creates or edits the rule for merging one stream into another. A merge path ID of 0 means a new
 * rule: only then can the streams be picked, and OK adds instead of updating. The constructor
 * loads the resource, finds and binds the controls and then fills them from the server. The chosen
 * streams live in the ID members, and their text boxes only show the paths. OnOK takes a fresh
 * copy of an existing rule, puts the edited values into it and closes with OK only when the server
 * accepts it.
 */
#include "VWXMergePathDlg.h"

#include "KVXBaseException.h"
#include "VROMergePath.h"
#include "VROMergePathEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXApplication.h"
#include "VWXFrame.h"
#include "VWXImageFactory.h"
#include "VWXReposNodeFactory.h"
#include "VWXResourceFile.h"
#include "VWXStreamSelectionDlg.h"

#include <wx/checkbox.h>
#include <wx/log.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

namespace {

// OK with an exclamation mark, no parent, no caption, never remembered.
const long WARNING_STYLE = wxOK | wxICON_EXCLAMATION;
// Bits of the rule's nFlags, to be combined and tested with masks.
const uint32_t FLAG_AUTO = 1;
const uint32_t FLAG_PENDING = 2;
// Keys of the two texts in the rule's propFilters, not bits.
const uint16_t PROP_INCLUDE = 1;
const uint16_t PROP_EXCLUDE = 2;
const unsigned char STATUS_OK = 0;
const unsigned char STATUS_NO_PERMISSION = 4;
const unsigned char STATUS_EXISTS = 5;
// What a call that never reached the server answers.
const unsigned char STATUS_LOST = 0xFF;

const wchar_t TXT_NO_STREAM[] = L"[Select a stream using the browse button]";

void Warn(const VCM::CString& strText)
{
  wxGetApp().DisplayMessage(strText, WARNING_STYLE, nullptr, VCM::CString(), VCM::CString());
}

VRW::TObjectInvokeRef<VRO::CReposView> OnlineView(CReposNodeFactory* pFactory)
{
  VRO::CReposViewProxy* pProxy = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  return pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
}

// Answers an empty reference when there is no connection, so callers test IsOk before they look up
// a rule.
VRW::TObjectInvokeRef<VRO::CMergePathEnum> AllRules(CReposNodeFactory* pFactory)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = OnlineView(pFactory);
  return view.IsOk() ? view->GetMergePathEnum(0, 0, false) : VRW::TObjectInvokeRef<VRO::CMergePathEnum>();
}

void SetBit(uint32_t& nFlags, uint32_t nBit, bool bOn)
{
  // Leaves all other bits alone: with nFlags 6, switching bit 2 off gives 4, and switching bit 1
  // on gives 7.
  nFlags = bOn ? (nFlags | nBit) : (nFlags & ~nBit);
}

VCM::CString TextOf(const wxTextCtrl* pText)
{
  return pText != nullptr ? VCM::CString(pText->GetValue()) : VCM::CString();
}

} // namespace

const wchar_t CMergePathDlg::PSZ_RES_ID[] = L"MergePathDlg";

// The two stream IDs preselect the streams of a new rule. For an existing rule, LoadRule replaces
// them with the rule's own.
CMergePathDlg::CMergePathDlg(wxWindow* pParent, CReposNodeFactory* pFactory, unsigned int nMergePathID,
                             unsigned int nSrcStreamID, unsigned int nDstStreamID)
  : m_nSrcStreamID(nSrcStreamID), m_nDstStreamID(nDstStreamID), m_nMergePathID(nMergePathID), m_pReposFactory(pFactory)
{
  {
    // Mutes wxWidgets' log messages only until the block ends, so the error logged below is still
    // shown.
    wxLogNull tQuiet;
    m_pResource = std::make_unique<CResourceFile>(PSZ_RES_ID);
  }
  if (!m_pResource->CreateDialog(this, pParent))
  {
    wxLogError(L"The dialog resource '%s' could not be loaded.", PSZ_RES_ID);
    // Leaves before any control is looked up or bound. ShowModal then finds m_bLoaded unset.
    return;
  }
  m_bLoaded = true;
  FindControls();
  // Bound without an id, so that both check boxes reach the same handler.
  Bind(wxEVT_CHECKBOX, &CMergePathDlg::OnCheckBox, this);
  Bind(wxEVT_BUTTON, &CMergePathDlg::OnSourceStream, this, XRCID("btnSrcStream"));
  Bind(wxEVT_BUTTON, &CMergePathDlg::OnTargetStream, this, XRCID("btnDstStream"));
  Bind(wxEVT_BUTTON, &CMergePathDlg::OnOK, this, XRCID("btnOK"));
  Bind(wxEVT_BUTTON, &CMergePathDlg::OnCancel, this, XRCID("btnCancel"));
  Bind(wxEVT_UPDATE_UI, &CMergePathDlg::OnUpdateNew, this, XRCID("btnSrcStream"));
  Bind(wxEVT_UPDATE_UI, &CMergePathDlg::OnUpdateNew, this, XRCID("btnDstStream"));
  Bind(wxEVT_UPDATE_UI, &CMergePathDlg::OnUpdateOK, this, XRCID("btnOK"));
  // LoadRule needs the controls found above and sets the stream labels itself, so SetLabels is
  // called here only for a new rule with a preselected stream.
  if (m_nMergePathID != 0)
    LoadRule();
  else if (m_nSrcStreamID != 0 || m_nDstStreamID != 0)
    SetLabels();
  // Comes after LoadRule, which may have changed m_bAuto.
  EnableDisableCtrls();
  if (CFrame* pFrame = CFrame::GetMainFrame())
    SetIcons(pFrame->GetImageFactory()->GetKolvexIcon());
  Fit();
}

CMergePathDlg::~CMergePathDlg() {}

int CMergePathDlg::ShowModal()
{
  // A dialog without its resource answers as if cancelled, so callers need no check of their own.
  return m_bLoaded ? CDialog::ShowModal() : wxID_CANCEL;
}

void CMergePathDlg::FindControls()
{
  // Each lookup gives null when the control is missing or of another class, which is why the other
  // methods test these pointers before use.
  m_pEdtSourceStream = wxDynamicCast(FindWindow(XRCID("edtSourceStream")), wxTextCtrl);
  m_pEdtTargetStream = wxDynamicCast(FindWindow(XRCID("edtTargetStream")), wxTextCtrl);
  m_pEdtIncludeFilter = wxDynamicCast(FindWindow(XRCID("edtIncludeFilter")), wxTextCtrl);
  m_pEdtExcludeFilter = wxDynamicCast(FindWindow(XRCID("edtExcludeFilter")), wxTextCtrl);
  m_pChkAuto = wxDynamicCast(FindWindow(XRCID("chkAuto")), wxCheckBox);
  m_pChkPending = wxDynamicCast(FindWindow(XRCID("chkPending")), wxCheckBox);
  // The stream boxes only display paths; the streams are changed through the browse buttons.
  for (wxTextCtrl* pStream : {m_pEdtSourceStream, m_pEdtTargetStream})
    if (pStream != nullptr)
      pStream->Disable();
  for (wxTextCtrl* pFilter : {m_pEdtIncludeFilter, m_pEdtExcludeFilter})
    if (pFilter != nullptr)
      pFilter->Enable();
  // The validator keeps the address of the member and copies its value into the box when the
  // dialog is initialised. LoadRule can therefore set m_bAuto and m_bPending without touching the
  // boxes.
  if (m_pChkAuto != nullptr)
    m_pChkAuto->SetValidator(wxGenericValidator(&m_bAuto));
  if (m_pChkPending != nullptr)
    m_pChkPending->SetValidator(wxGenericValidator(&m_bPending));
}

// Nothing is loaded offline or when the rule is gone: both streams stay
// unchosen, so only Cancel is left.
void CMergePathDlg::LoadRule()
{
  VRO::TMergePath rule;
  try
  {
    VRW::TObjectInvokeRef<VRO::CMergePathEnum> rules = AllRules(m_pReposFactory);
    if (!rules.IsOk() || !rules->GetByID(m_nMergePathID, rule))
      return;
  }
  catch (const EBaseException&)
  {
    return;
  }
  m_bAuto = (rule.nFlags & FLAG_AUTO) != 0;
  m_bPending = (rule.nFlags & FLAG_PENDING) != 0;
  m_nSrcStreamID = rule.nSrcStreamID;
  m_nDstStreamID = rule.nDstStreamID;
  VCM::CString strFilter;
  // ChangeValue, unlike SetValue, sends no text event, so loading does not look like typing.
  if (m_pEdtIncludeFilter != nullptr && rule.propFilters.GetString(PROP_INCLUDE, strFilter))
    m_pEdtIncludeFilter->ChangeValue(strFilter);
  strFilter = VCM::CString();
  if (m_pEdtExcludeFilter != nullptr && rule.propFilters.GetString(PROP_EXCLUDE, strFilter))
    m_pEdtExcludeFilter->ChangeValue(strFilter);
  SetLabels();
}

void CMergePathDlg::SetLabels()
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = OnlineView(m_pReposFactory);
  VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
  // Without the stream list the boxes keep their present text; the stream IDs are not affected.
  if (pStreams == nullptr)
    return;
  if (m_pEdtSourceStream != nullptr)
    m_pEdtSourceStream->ChangeValue(GetStreamLabel(pStreams, m_nSrcStreamID));
  if (m_pEdtTargetStream != nullptr)
    m_pEdtTargetStream->ChangeValue(GetStreamLabel(pStreams, m_nDstStreamID));
}

VCM::CString CMergePathDlg::GetStreamLabel(VRO::CStreamEnum* pStreams, unsigned int nStreamID)
{
  VCM::CString strPath;
  if (pStreams != nullptr && nStreamID != 0)
    strPath = pStreams->GetPathFromID(nStreamID, false);
  // An ID of 0 and an ID for which no path is found both show the hint to use the browse button.
  return strPath.empty() ? VCM::CString(TXT_NO_STREAM) : strPath;
}

void CMergePathDlg::EnableDisableCtrls()
{
  if (m_pChkPending != nullptr)
    m_pChkPending->Enable(!m_bAuto);
}

void CMergePathDlg::OnCheckBox(wxCommandEvent& event)
{
  // Read from the boxes, because the validators do not copy a click into the members at once.
  m_bAuto = m_pChkAuto != nullptr && m_pChkAuto->GetValue();
  if (m_bAuto)
  {
    // Automatic and pending exclude each other. Ticking automatic while pending is ticked clears
    // pending and then disables it; unticking automatic enables it again, but it stays clear.
    m_bPending = false;
    if (m_pChkPending != nullptr)
      m_pChkPending->SetValue(false);
  }
  else
    m_bPending = m_pChkPending != nullptr && m_pChkPending->GetValue();
  EnableDisableCtrls();
  // Lets further handlers see the event too.
  event.Skip();
}

unsigned int CMergePathDlg::PickStream(unsigned int nStreamID)
{
  CStreamSelectionDlg tPicker(this, m_pReposFactory, nStreamID);
  // Cancelling gives back the ID passed in, so the callers see no change and do not fetch the
  // labels again.
  return tPicker.ShowModal() == wxID_OK ? tPicker.GetStreamID() : nStreamID;
}

void CMergePathDlg::OnSourceStream(wxCommandEvent&)
{
  const unsigned int nPicked = PickStream(m_nSrcStreamID);
  if (nPicked == m_nSrcStreamID)
    return;
  m_nSrcStreamID = nPicked;
  SetLabels();
}

void CMergePathDlg::OnTargetStream(wxCommandEvent&)
{
  const unsigned int nPicked = PickStream(m_nDstStreamID);
  if (nPicked == m_nDstStreamID)
    return;
  m_nDstStreamID = nPicked;
  SetLabels();
}

bool CMergePathDlg::IsOk() const
{
  // The order gives each case its own message: with both streams unchosen the source is asked for
  // first, and equality is tested only between two chosen streams.
  if (m_nSrcStreamID == 0)
    Warn(L"You must select a source stream");
  else if (m_nDstStreamID == 0)
    Warn(L"You must select a target stream");
  else if (m_nSrcStreamID == m_nDstStreamID)
    Warn(L"The source and target streams must be different");
  else
    return true;
  return false;
}

// Writes only what the dialog edits: two flag bits and two filter texts. The stream IDs are left
// to OnOK, which sets them for a new rule alone.
void CMergePathDlg::StoreInto(VRO::TMergePath& rule) const
{
  SetBit(rule.nFlags, FLAG_AUTO, m_pChkAuto != nullptr && m_pChkAuto->GetValue());
  SetBit(rule.nFlags, FLAG_PENDING, m_pChkPending != nullptr && m_pChkPending->GetValue());
  rule.propFilters.SetString(PROP_INCLUDE, TextOf(m_pEdtIncludeFilter));
  rule.propFilters.SetString(PROP_EXCLUDE, TextOf(m_pEdtExcludeFilter));
}

bool CMergePathDlg::Accepted(unsigned char nStatus, bool bAdd) const
{
  if (nStatus == STATUS_OK)
    return true;
  // This status has its own text only when adding. Status 5 on an update falls through to the
  // general message, which names the number.
  if (bAdd && nStatus == STATUS_EXISTS)
    Warn(L"This Merge Rule already exists");
  else if (nStatus == STATUS_NO_PERMISSION)
    Warn(L"You do not have permission to change merge rules of this stream.");
  else
  {
    VCM::CString strText;
    strText.DoFormatUnicode(L"Failed to save the Merge Rule. The server refused it (status %d).",
                            static_cast<int>(nStatus));
    Warn(strText);
  }
  return false;
}

// An edited rule that another user deleted is not made again: OK would
// undo that deletion.
void CMergePathDlg::OnOK(wxCommandEvent&)
{
  if (!IsOk())
    return;
  VRO::TMergePath rule;
  // Any status but STATUS_OK keeps the dialog open, so this start value cannot pass as success.
  unsigned char nStatus = STATUS_LOST;
  bool bAdd = m_nMergePathID == 0;
  try
  {
    VRW::TObjectInvokeRef<VRO::CMergePathEnum> rules = AllRules(m_pReposFactory);
    if (!rules.IsOk())
      return;
    // When editing, GetByID also fills rule with the server's present values, so whatever
    // StoreInto does not set goes back unchanged in the update.
    if (!bAdd && !rules->GetByID(m_nMergePathID, rule))
    {
      Warn(L"The Merge Rule no longer exists.");
      EndModal(wxID_CANCEL);
      return;
    }
    // Only a new rule takes its streams from the dialog; an existing one keeps those just read.
    if (bAdd)
    {
      rule.nSrcStreamID = m_nSrcStreamID;
      rule.nDstStreamID = m_nDstStreamID;
    }
    StoreInto(rule);
    nStatus = bAdd ? rules->Add(rule) : rules->Update(rule);
  }
  catch (const EBaseException&)
  {
    nStatus = STATUS_LOST;
  }
  // After a refusal the dialog stays open with the user's input, to be changed or tried again.
  if (Accepted(nStatus, bAdd))
    EndModal(wxID_OK);
}

void CMergePathDlg::OnCancel(wxCommandEvent&)
{
  EndModal(wxID_CANCEL);
}

void CMergePathDlg::OnUpdateNew(wxUpdateUIEvent& event)
{
  // The streams of an existing rule are fixed: both browse buttons are enabled only for a new one.
  event.Enable(m_nMergePathID == 0);
}

void CMergePathDlg::OnUpdateOK(wxUpdateUIEvent& event)
{
  // Two equal streams still enable the button; IsOk refuses them with a message that says why.
  event.Enable(m_nSrcStreamID != 0 && m_nDstStreamID != 0);
}

} // namespace VWX
} // namespace KOLVEX
