#pragma once
// The consistency wizard's welcome choices with no window: the six kinds
// to look for and Force, as they start from the stored word or for adding
// files, and the word and the core's options they give back. The welcome
// page's check boxes edit them.

namespace KOLVEX {
namespace VWX {

struct TConsistencyCheckChoices
{
  bool bNew = false;
  bool bEdited = false;
  bool bMissing = false;
  bool bUnchanged = false;
  bool bReadonly = false;
  bool bWritable = false;
  bool bForce = true;

  // For adding files: new files, forced, nothing else. Otherwise the kinds
  // of the stored word, forced exactly when its unforced bit is clear;
  // writable files only where the workspace keeps checked-in files
  // read-only, since nowhere else can there be any.
  static TConsistencyCheckChoices Initial(bool bNewFilesMode, unsigned int nStored, bool bKeepsReadOnly);

  // The core's options of the ticked kinds; Force apart.
  unsigned int AnalyseOptions() const;
  // The word to store: the ticked kinds, and the unforced bit without
  // Force.
  unsigned int FlagWord() const;
};

} // namespace VWX
} // namespace KOLVEX
