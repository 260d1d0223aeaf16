#pragma once
// Creates a merge rule between two streams, or edits the filters and the
// options of an existing one. The dialog ends with OK only once the server
// took the rule; every refusal is told and keeps the user's input. An
// existing rule's streams are fixed: only its filters and options change.

#include "VCMString.h"
#include "VWXDialog.h"

#include <memory>

class wxCheckBox;
class wxCommandEvent;
class wxTextCtrl;
class wxUpdateUIEvent;

namespace KOLVEX {
namespace VRO {
class CStreamEnum;
struct TMergePath;
} // namespace VRO

namespace VWX {

class CReposNodeFactory;
class CResourceFile;

class CMergePathDlg : public CDialog
{
public:
  // The resource file and the dialog object in it.
  static const wchar_t PSZ_RES_ID[];

  // nMergePathID 0 creates a rule with the given presets (0 for none);
  // otherwise that rule is edited and its own streams replace the presets.
  CMergePathDlg(wxWindow* pParent, CReposNodeFactory* pFactory, unsigned int nMergePathID, unsigned int nSrcStreamID,
                unsigned int nDstStreamID);
  ~CMergePathDlg() override;

  // wxID_OK once the server took the rule; wxID_CANCEL after Cancel, when
  // the edited rule is gone, or at once when the resource could not be
  // loaded.
  int ShowModal() override;

  // Whether both streams are chosen and differ; tells the user what is
  // missing otherwise.
  bool IsOk() const;
  void SetLabels();
  static VCM::CString GetStreamLabel(VRO::CStreamEnum* pStreams, unsigned int nStreamID);
  // The pending box only while auto-merge is off.
  void EnableDisableCtrls();

  unsigned int GetSrcStreamID() const { return m_nSrcStreamID; }
  unsigned int GetDstStreamID() const { return m_nDstStreamID; }

  void OnCheckBox(wxCommandEvent& event);
  void OnSourceStream(wxCommandEvent& event);
  void OnTargetStream(wxCommandEvent& event);
  void OnOK(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnUpdateNew(wxUpdateUIEvent& event);
  void OnUpdateOK(wxUpdateUIEvent& event);

private:
  void FindControls();
  void LoadRule();
  // The picker's stream, or nStreamID when the user cancelled it.
  unsigned int PickStream(unsigned int nStreamID);
  // The options and filters of the boxes into the record; other bits kept.
  void StoreInto(VRO::TMergePath& rule) const;
  // Whether the dialog may end; tells the user why not otherwise.
  bool Accepted(unsigned char nStatus, bool bAdd) const;

  unsigned int m_nSrcStreamID;
  unsigned int m_nDstStreamID;
  wxTextCtrl* m_pEdtSourceStream = nullptr;
  wxTextCtrl* m_pEdtTargetStream = nullptr;
  wxTextCtrl* m_pEdtIncludeFilter = nullptr;
  wxTextCtrl* m_pEdtExcludeFilter = nullptr;
  wxCheckBox* m_pChkAuto = nullptr;
  wxCheckBox* m_pChkPending = nullptr;
  unsigned int m_nMergePathID;
  CReposNodeFactory* m_pReposFactory;
  bool m_bAuto = false;
  bool m_bPending = false;
  std::unique_ptr<CResourceFile> m_pResource;
  bool m_bLoaded = false;
};

} // namespace VWX
} // namespace KOLVEX
