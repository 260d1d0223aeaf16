#pragma once
// The client's file-type application settings, kept in the options file
// (docs/options.md): file types by MIME type and file-name patterns, and
// for each its diff, merge and editor applications in the user's order with
// one default per kind. Each object reads the file when it is made; make a
// fresh one for every lookup.

#include "VCMArray.h"
#include "VCMString.h"
#include "VRODiffFonts.h"
#include "VROMIMEApp.h"
#include "VROMIMEAppFilter.h"
#include "VROMergeFonts.h"
#include "VROSyntaxHighlighting.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class wxFileConfig;

namespace KOLVEX {
namespace VRO {

class CMIMEAppConfig
{
public:
  enum TAppKind
  {
    APP_DIFF,
    APP_MERGE,
    APP_EDITOR
  };

  CMIMEAppConfig();
  ~CMIMEAppConfig();
  CMIMEAppConfig(const CMIMEAppConfig&) = delete;
  CMIMEAppConfig& operator=(const CMIMEAppConfig&) = delete;

  // The settings key of the file type "type/subtype" for the path. An
  // entry's extension is a bare extension ("txt": names ending in ".txt")
  // or patterns ("*.c;*.h"), both without case; empty or "*" alone covers
  // every name. Entries of the file's type come first, in this order: its
  // subtype with a matching extension, subtype "*" with one, its subtype
  // covering every name, "*" covering every name; then in the same order
  // the entries of type "*", which an entry stored without a type is read
  // as. The first in the settings' order wins within a step. False when
  // none applies, and then the filter holds the MIME type's type and
  // subtype with an empty extension.
  bool GetMIMEFilterFromType(const VCM::CString& strMIMEType, const VCM::CString& strPath,
                             TMIMEAppFilter& filter) const;

  // False (app unchanged) when the key has no default of the kind or the
  // default names no application of it.
  bool GetDefaultDiffApp(const TMIMEAppFilter& filter, TMIMEApp& app) const;
  bool GetDefaultMergeApp(const TMIMEAppFilter& filter, TMIMEApp& app) const;
  bool GetDefaultEditorApp(const TMIMEAppFilter& filter, TMIMEApp& app) const;

  // The kind's applications of the key in the settings' order: the first,
  // then GetNextMIMEApp until it answers false.
  bool GetFirstMIMEDiffApp(const TMIMEAppFilter& filter, TMIMEApp& app);
  bool GetFirstMIMEMergeApp(const TMIMEAppFilter& filter, TMIMEApp& app);
  bool GetFirstMIMEEditorApp(const TMIMEAppFilter& filter, TMIMEApp& app);
  bool GetNextMIMEApp(TMIMEApp& app);

  // Writing, for the options pages; each call saves the file. Adding a key
  // that is already stored, or a key without a type, adds nothing and
  // answers false. Keys compare without case, the extension too.
  bool AddMIMEFilter(const TMIMEAppFilter& filter);
  void AddMIMEApp(TAppKind nKind, const TMIMEAppFilter& filter, const TMIMEApp& app);
  void SetDefaultApp(TAppKind nKind, const TMIMEAppFilter& filter, const VCM::CString& strName);
  // Gives the stored entry of the old key the new key, with everything kept
  // under it. False, nothing changed, when the old key is not stored or the
  // new key names another entry; a key given for itself answers true.
  bool UpdateMIMEFilter(const TMIMEAppFilter& oldFilter, const TMIMEAppFilter& newFilter);
  // Replaces the key's editor applications by the list, in its order; the
  // first becomes the default editor (none for an empty list). False,
  // nothing stored, for a key that is not stored.
  bool SetEditorApps(const TMIMEAppFilter& filter, const VCM::CArray<TMIMEApp>& aApps);
  bool SetDiffApps(const TMIMEAppFilter& filter, const VCM::CArray<TMIMEApp>& aApps);
  bool SetMergeApps(const TMIMEAppFilter& filter, const VCM::CArray<TMIMEApp>& aApps);
  // Every stored key once, in the settings' order: the first, then
  // GetNextMIMEFilter until it answers false. The list is read by the
  // first call; writes through this object after it are not seen.
  bool GetFirstMIMEFilter(TMIMEAppFilter& filter);
  bool GetNextMIMEFilter(TMIMEAppFilter& filter);
  // Removes the key's entry with everything kept under it; the entries
  // after it move up so that the numbering keeps no gap. False, nothing
  // changed, for a key that is not stored.
  bool DeleteMIMEFilter(const TMIMEAppFilter& filter);
  // Removes one value of the key's entry ("SyntaxHighlighting": the
  // server's choice holds again). A value that is not there answers true;
  // a key that is not stored false.
  bool DeleteEntry(const TMIMEAppFilter& filter, const VCM::CString& strKey);
  // For a key without editors, the next GetFirstMIMEEditorApp of this
  // object lists the built-in editor and then the desktop's default
  // application; nothing is written. The flag is kept for the callers and
  // changes nothing.
  void InitialiseEditors(const TMIMEAppFilter& filter, bool bReplace);
  // The same for the diff and the merge applications: the built-in tool
  // alone.
  void InitialiseDiffApps(const TMIMEAppFilter& filter);
  void InitialiseMergeApps(const TMIMEAppFilter& filter);
  // The two editors every file type can use.
  static TMIMEApp GetKolvexEditorApp();
  static TMIMEApp GetDesktopEditorApp();
  // The built-in diff and merge tools.
  static TMIMEApp GetKolvexDiffApp();
  static TMIMEApp GetKolvexMergeApp();

  // A test seam: the next call of the named setter ("SetEditorApps",
  // "AddMIMEFilter", "UpdateMIMEFilter", or any setter of the diff options
  // and the diff and merge fonts by its name) on any object of the process
  // answers false and stores nothing.
  static void FailNextCall(const wchar_t* pszSetter);
  // The other half of the seam: while recording, the names of those
  // setters as they are called, refused ones included. Starting or
  // stopping clears the list.
  static void RecordCalls(bool bRecord);
  static std::vector<std::wstring> GetRecordedCalls();

  // The file type's display settings, read by the text diff and the
  // editor: the command that converts a version before it is shown (empty:
  // none) and whether XML is shown pretty-printed (false when not stored).
  // A setter adds the key when it is new and saves the file; it answers
  // whether the value was stored.
  VCM::CString GetDiffPreProcessCmd(const TMIMEAppFilter& filter) const;
  bool SetDiffPreProcessCmd(const TMIMEAppFilter& filter, const VCM::CString& strCommand);
  bool FormatXML(const TMIMEAppFilter& filter) const;
  bool SetFormatXML(const TMIMEAppFilter& filter, bool bFormat);
  // The highlighting the user chose for the file type in the client: false
  // (choice unchanged) when none is stored, and then the editor follows the
  // server's choice. The setter stores a choice of 0 to 7.
  bool GetSyntaxHighlighting(const TMIMEAppFilter& filter, TSyntaxHighlighting& nChoice) const;
  bool SetSyntaxHighlighting(const TMIMEAppFilter& filter, TSyntaxHighlighting nChoice);
  // Whether the entry holds a highlighting value at all, one outside the
  // list (a hand-edited or newer file) included.
  bool HasSyntaxHighlighting(const TMIMEAppFilter& filter) const;

  // The file type's diff options. A key without an entry, or an entry
  // without the value, gives the diff views' own defaults: line numbers and
  // white space off, white space ignored, case compared, spaces for tabs,
  // tab size 4, intra-line percentage 70, font scheme 1. A setter stores
  // only into an existing entry and only a value in range (tab size 0 to
  // 64, percentage 0 to 100), saves the file and answers whether the value
  // is stored.
  bool ShowMIMELineNo(const TMIMEAppFilter& filter) const;
  bool ShowMIMEWhitespace(const TMIMEAppFilter& filter) const;
  bool IgnoreMIMEWhitespace(const TMIMEAppFilter& filter) const;
  bool IgnoreMIMECase(const TMIMEAppFilter& filter) const;
  bool InsertTabSpaces(const TMIMEAppFilter& filter) const;
  int GetMIMETabSize(const TMIMEAppFilter& filter) const;
  int GetMIMEIntraLinePercent(const TMIMEAppFilter& filter) const;
  bool SetShowMIMELineNo(const TMIMEAppFilter& filter, bool bShow);
  bool SetShowMIMEWhitespace(const TMIMEAppFilter& filter, bool bShow);
  bool SetIgnoreMIMEWhitespace(const TMIMEAppFilter& filter, bool bIgnore);
  bool SetIgnoreMIMECase(const TMIMEAppFilter& filter, bool bIgnore);
  bool SetInsertTabSpaces(const TMIMEAppFilter& filter, bool bInsert);
  bool SetMIMETabSize(const TMIMEAppFilter& filter, int nSize);
  bool SetMIMEIntraLinePercent(const TMIMEAppFilter& filter, int nPercent);

  // 0 the file type's own fonts, 1 default, 2 classic, 3 gray, 4 dark; a
  // stored number is given back as it stands. The fonts read false when
  // none are stored or the stored text is damaged, leaving fonts unchanged.
  int GetMIMEDiffFontsScheme(const TMIMEAppFilter& filter) const;
  bool SetMIMEDiffFontsScheme(const TMIMEAppFilter& filter, int nScheme);
  bool GetMIMEDiffFonts(const TMIMEAppFilter& filter, TDiffFonts& fonts) const;
  bool SetMIMEDiffFonts(const TMIMEAppFilter& filter, const TDiffFonts& fonts);

  static TDiffFonts GetDiffDefaultFontsScheme();
  static TDiffFonts GetDiffClassicFontsScheme();
  static TDiffFonts GetDiffGrayFontsScheme();
  static TDiffFonts GetDiffDarkFontsScheme();
  // The fonts of a scheme by its stored number: 2 classic, 3 gray, 4 dark,
  // any other the default.
  static TDiffFonts GetDiffBuiltInFontsScheme(int nScheme);

  // The merge view's look of the file type: scheme 0 its own fonts
  // (MergeFonts), any other the default one.
  int GetMIMEMergeFontsScheme(const TMIMEAppFilter& filter) const;
  bool SetMIMEMergeFontsScheme(const TMIMEAppFilter& filter, int nScheme);
  // False, fonts unchanged, when the entry or any of its values is missing
  // or damaged.
  bool GetMIMEMergeFonts(const TMIMEAppFilter& filter, TMergeFonts& fonts) const;
  bool SetMIMEMergeFonts(const TMIMEAppFilter& filter, const TMergeFonts& fonts);
  // The fixed-pitch family's font (face empty) over the default colours.
  static TMergeFonts GetMergeDefaultFontsScheme();

private:
  bool ReadOption(const TMIMEAppFilter& filter, const wchar_t* pszKey, bool bDefault) const;
  long ReadOption(const TMIMEAppFilter& filter, const wchar_t* pszKey, long nDefault) const;
  bool WriteOption(const TMIMEAppFilter& filter, const wchar_t* pszKey, bool bValue);
  bool WriteOption(const TMIMEAppFilter& filter, const wchar_t* pszKey, long nValue);

  // The group of the key, empty when the settings have none.
  wxString FindGroup(const TMIMEAppFilter& filter) const;
  std::vector<TMIMEAppFilter> ReadFilters() const;
  std::vector<TMIMEApp> ReadApps(const wxString& strGroup, TAppKind nKind) const;
  bool GetDefaultApp(TAppKind nKind, const TMIMEAppFilter& filter, TMIMEApp& app) const;
  bool GetFirstApp(TAppKind nKind, const TMIMEAppFilter& filter, TMIMEApp& app);
  bool SetApps(TAppKind nKind, const wchar_t* pszSetter, const TMIMEAppFilter& filter,
               const VCM::CArray<TMIMEApp>& aApps);
  // Adds the key whatever it holds: the other setters store into keys the
  // landed files have, entries without a type among them.
  bool StoreFilter(const TMIMEAppFilter& filter);
  void Initialise(TAppKind nKind, const TMIMEAppFilter& filter);
  bool IsInitialised(TAppKind nKind, const TMIMEAppFilter& filter) const;
  static std::vector<TMIMEApp> DefaultApps(TAppKind nKind);
  // Whether a test asked the setter to fail now; the request is used up.
  static bool TakeFault(const wchar_t* pszSetter);

  std::unique_ptr<wxFileConfig> m_pConfig;
  std::vector<TMIMEApp> m_aListed;
  size_t m_nNext;
  // Keys by kind whose empty list reads as the kind's built-in entries.
  std::vector<std::pair<TAppKind, TMIMEAppFilter>> m_aInitialised;
  std::vector<TMIMEAppFilter> m_aFilterList;
  size_t m_nNextFilter;
};

} // namespace VRO
} // namespace KOLVEX
