#pragma once
// The bytes of an item of a shelved or review changeset, fetched from the
// server into a file: a new temporary file of the core's own naming inside
// a folder the caller gives, or a file the caller names, replaced whole.
// The item's path comes from the server and is trusted for nothing but the
// extension of a temporary name (docs/core-stand-in.md).

#include "VCMString.h"
#include "VFHEncoding.h"
#include "VROChangeItem.h"

#include <cstdint>
#include <string>

namespace KOLVEX {
namespace VRO {

class CReposView;

class CHeldFiles
{
public:
  enum : uint16_t
  {
    METHOD_HELD_CONTENT = 155
  };
  enum : uint32_t
  {
    KIND_SHELVED = 0,
    KIND_REVIEW = 1
  };
  // As much as a submit may upload: no held file is larger.
  static constexpr uint32_t MAX_SIZE = 512u << 20;
  // The longest extension a temporary name keeps.
  static constexpr size_t MAX_EXTENSION = 16;

  explicit CHeldFiles(CReposView& view) : m_view(view) {}

  // Into a new file "kvx-<hex>.<extension>" (mode 0600) inside the folder;
  // its path in strFile. False, nothing left behind, when the server has no
  // such bytes, the item's path is not plain or the bytes are too large.
  bool FetchToTemp(uint32_t nKind, const TChangeItem& item, bool bServerSide, const VCM::CString& strTempDir,
                   VCM::CString& strFile, VFH::TEncoding& nEncoding);
  // Into the file named, through a temporary file beside it that then
  // takes its name.
  bool FetchTo(uint32_t nKind, const TChangeItem& item, bool bServerSide, const VCM::CString& strPath,
               VFH::TEncoding& nEncoding);

  // Whether every item of a path from the server is a plain name: not
  // empty, not "." or "..", no '/', '\' or NUL.
  static bool IsPlainServerPath(const std::string& strPath);
  // The path's last item's extension when it is 1 to 16 ASCII letters and
  // digits; empty otherwise.
  static std::string ExtensionOf(const std::string& strPath);

private:
  struct TContent;
  bool Ask(uint32_t nKind, const TChangeItem& item, bool bServerSide, TContent& content);
  // Writes the bytes to the open file; false when any piece failed or the
  // bytes do not match their digest.
  bool Download(const TContent& content, int nFile);

  CReposView& m_view;
};

} // namespace VRO
} // namespace KOLVEX
