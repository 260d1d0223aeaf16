/*
 * Builds pairs of synthetic folder trees in memory and puts them on disk. Make draws a shape of
 * names and contents, gets the second one either from seeded edits of the first or from another
 * top prefix, and flattens both. Flatten fills the walk's list and the paths for the disk in one
 * pass, so both describe the same tree. Write relies on the order of that pass: a folder's path
 * comes after its parent's.
 */
#include "pairtrees.h"

#include "kolvex/wire/WIRESHA1.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

namespace KOLVEX {
namespace BENCH {

namespace {

// 10 top folders of 10 each, each of those holding 49 folders: 5,110 folders
// below the root; 20 files in each of the 4,900 lowest and 20 in each of the
// 100 middle ones: 100,000 files.
constexpr int TOP = 10;
constexpr int MIDDLE = 10;
constexpr int LOW = 49;
constexpr int FILES = 20;

// The padding makes text order equal to number order up to 999: "m007" sorts before "m010".
std::string Name(const char* pszPrefix, int n)
{
  char szName[32];
  std::snprintf(szName, sizeof(szName), "%s%03d", pszPrefix, n);
  return szName;
}

// A tree as paths: each folder's sub-folders and files by name.
struct TShape
{
  std::map<std::string, std::vector<std::string>> folders;
  std::map<std::string, std::map<std::string, std::string>> files;
};

// Also creates both of the folder's own entries, so that Flatten's at() finds them when it has no
// sub-folders or no files.
void AddFolder(TShape& shape, const std::string& strParent, const std::string& strName)
{
  const std::string strPath = strParent.empty() ? strName : strParent + "/" + strName;
  shape.folders[strParent].push_back(strName);
  shape.folders[strPath];
  shape.files[strPath];
}

TShape Shape(const char* pszTop)
{
  TShape shape;
  shape.folders[""];
  shape.files[""];
  for (int t = 0; t < TOP; ++t)
  {
    const std::string strTop = Name(pszTop, t);
    AddFolder(shape, "", strTop);
    for (int m = 0; m < MIDDLE; ++m)
    {
      const std::string strMiddle = strTop + "/" + Name("m", m);
      AddFolder(shape, strTop, Name("m", m));
      for (int f = 0; f < FILES; ++f)
        shape.files[strMiddle][Name("g", f) + ".txt"] = "middle " + strMiddle + " " + std::to_string(f) + "\n";
      for (int l = 0; l < LOW; ++l)
      {
        AddFolder(shape, strMiddle, Name("l", l));
        const std::string strLow = strMiddle + "/" + Name("l", l);
        for (int f = 0; f < FILES; ++f)
          shape.files[strLow][Name("f", f) + ".txt"] = "low " + strLow + " " + std::to_string(f) + "\n";
      }
    }
  }
  return shape;
}

// Numbers in list order, as nNextID is shared by the whole recursion: the root gets 1 with parent
// 0, "a000" 2, its "m000" 3, the "l000" in that 4 and the first file there 5. A parent is thus
// listed before its children.
void Flatten(const TShape& shape, const std::string& strFolder, uint32_t nParent, uint32_t& nNextID,
             CPairTrees::TTree& tree)
{
  VRO::TFileHashInfo folder;
  folder.bFolder = 1;
  folder.nID = nNextID++;
  folder.nParentID = nParent;
  const size_t nSlash = strFolder.rfind('/');
  folder.strName = wxString::FromUTF8(nSlash == std::string::npos ? strFolder : strFolder.substr(nSlash + 1));
  tree.list.Add(folder);
  if (!strFolder.empty())
    tree.aFolders.push_back(strFolder);
  std::vector<std::string> aSub = shape.folders.at(strFolder);
  std::sort(aSub.begin(), aSub.end());
  for (const std::string& strSub : aSub)
    Flatten(shape, strFolder.empty() ? strSub : strFolder + "/" + strSub, folder.nID, nNextID, tree);
  // Files come after the whole recursion into the sub-folders; the map already holds them by name.
  for (const auto& [strName, strContent] : shape.files.at(strFolder))
  {
    VRO::TFileHashInfo file;
    file.nID = nNextID++;
    file.nParentID = folder.nID;
    // The same for every file, so a changed file shows in its digest and not in its revision.
    file.nRevision = 1;
    file.strName = wxString::FromUTF8(strName);
    const WIRE::TRaw20 digest = WIRE::CSHA1::Of(strContent.data(), strContent.size());
    std::copy(digest.begin(), digest.end(), file.aHash);
    tree.list.Add(file);
    tree.aFiles.push_back({strFolder + "/" + strName, strContent});
  }
}

CPairTrees::TTree Listed(const TShape& shape)
{
  CPairTrees::TTree tree;
  uint32_t nNextID = 1;
  Flatten(shape, "", 0, nNextID, tree);
  return tree;
}

} // namespace

void CPairTrees::Make(int nChangedPerMille, int nRemovedPerMille, int nAddedPerMille, bool bUnrelated, TTree& left,
                      TTree& right)
{
  const TShape leftShape = Shape("a");
  left = Listed(leftShape);
  if (bUnrelated)
  {
    // Only the top names differ ("b000" against "a000"); the names further down repeat, but under
    // other paths.
    right = Listed(Shape("b"));
    return;
  }
  TShape rightShape = leftShape;
  // The fixed seed gives the same edits on every run with the same standard library.
  std::mt19937 random(114);
  std::uniform_int_distribution<int> perMille(0, 999);
  int nAdded = 0;
  for (auto& [strFolder, files] : rightShape.files)
  {
    for (auto it = files.begin(); it != files.end();)
    {
      // One draw decides a file's fate, so it is never both removed and changed. With 5 removed
      // and 10 changed per mille, 0 to 4 removes, 5 to 14 changes and 15 to 999 leaves it.
      const int nDraw = perMille(random);
      if (nDraw < nRemovedPerMille)
      {
        it = files.erase(it);
        continue;
      }
      if (nDraw < nRemovedPerMille + nChangedPerMille)
        it->second += "changed\n";
      ++it;
    }
    if (strFolder.empty())
      continue;
    // New files land among the others, so that the walk meets them there.
    for (int f = 0; f < FILES; ++f)
      if (perMille(random) < nAddedPerMille)
      {
        // nAdded runs on over all folders, so no new name occurs twice. At 5 per mille, 5,010
        // folders of 20 draws each give about 501 new files.
        files[Name("n", nAdded) + ".txt"] = "added " + std::to_string(nAdded) + "\n";
        ++nAdded;
      }
  }
  right = Listed(rightShape);
}

bool CPairTrees::Write(const TTree& tree, const std::string& strRoot)
{
  std::error_code error;
  std::filesystem::create_directories(strRoot, error);
  if (error)
    return false;
  for (const std::string& strFolder : tree.aFolders)
  {
    // Makes one level only, which is enough because aFolders has parents first.
    std::filesystem::create_directory(strRoot + "/" + strFolder, error);
    if (error)
      return false;
  }
  for (const TFile& file : tree.aFiles)
  {
    std::ofstream out(strRoot + "/" + file.strPath, std::ios::binary);
    out << file.strContent;
    if (!out)
      return false;
  }
  return true;
}

void CPairTrees::Remove(const std::string& strRoot)
{
  // A root that was never written is no error: remove_all then removes nothing.
  std::error_code error;
  std::filesystem::remove_all(strRoot, error);
}

} // namespace BENCH
} // namespace KOLVEX
