#pragma once
// How the annotate window colours its lines: an interpreter groups the
// changes of a model into at most a given number of chunks, answers a
// line's chunk, names each chunk for the legend and makes one brush per
// chunk. The window makes a fresh one per view, calls Initialise and then
// InitialiseBrushes; all of it on the GUI thread.

#include "VCMArray.h"
#include "VCMString.h"
#include "VWAChange.h"
#include "VWALine.h"

#include <wx/brush.h>
#include <wx/colour.h>

namespace KOLVEX {
namespace VWA {

class CFileData;

enum TChunkColourType
{
  // One colour of the fixed 16-name palette per chunk.
  CHUNK_COLOUR_PALETTE = 0,
  // The recent gradient for the leading chunks, the older one for the rest.
  CHUNK_COLOUR_GRADIENTS = 1
};

class CDataInterpreter
{
public:
  CDataInterpreter(const VCM::CString& strName, TChunkColourType nColourType);
  virtual ~CDataInterpreter();
  CDataInterpreter(const CDataInterpreter&) = delete;
  CDataInterpreter& operator=(const CDataInterpreter&) = delete;

  virtual void Initialise(const CFileData& data, unsigned int nMaxChunks) = 0;
  // Empties the array and adds solid brushes: the 16 palette colours, or
  // count brushes over the two gradients (count replaced by the chunk count
  // once an interpreter has set one), every channel modulo 256.
  virtual void InitialiseBrushes(VCM::CArray<wxBrush>& aBrushes, unsigned int nCount);
  virtual int GetChunkIndex(TLine line, TChange change) = 0;
  // Empty for an index that names no chunk.
  virtual VCM::CString GetChunkName(unsigned int nIndex) = 0;
  virtual VCM::CString GetDisplayName() const;

  // The colour the toolkit's colour database gives the name.
  static wxColour NamedColour(const wxString& strName);

protected:
  VCM::CString m_strDisplayName;
  TChunkColourType m_nColourType;
  // -1 until set.
  int32_t m_nChunkCount;
  int32_t m_nRecentCount;
  wxColour m_colRecentStart;
  wxColour m_colRecentEnd;
  wxColour m_colOlderStart;
  wxColour m_colOlderEnd;

private:
  void AddRecentBrushes(VCM::CArray<wxBrush>& aBrushes, unsigned int nRecent) const;
  void AddOlderBrushes(VCM::CArray<wxBrush>& aBrushes, unsigned int nRecent, unsigned int nCount) const;
};

} // namespace VWA
} // namespace KOLVEX
