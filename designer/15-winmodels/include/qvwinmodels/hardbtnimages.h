// The names the hard-key manager's object tabs show for images and the
// files they store: a built-in image of the panel (by its display name),
// an image file, or an image list (an ".ao" settings file naming a set of
// built-in images). Image lists live in two folders: the common folder
// (file names beginning with "~", shown as "(Image List) NAME") and the
// user's own folder (shown as "(Image List*) NAME"). Every path made from
// a name stays inside its folder: a name that would lead out of it is
// refused (an empty path).
#pragma once

#include <vector>

#include "qvcore/cstring.h"

class CDrawObj;

namespace qv::windows::hardkeys {

inline constexpr const char* kImageListPrefix = "(Image List) ";
inline constexpr const char* kUserImageListPrefix = "(Image List*) ";

// The part after the last separator ("\" or "/") when it comes after the
// first character; else the path as it is.
CString StripImageFolder(const CString& path);
// "~Fire.ao" -> "(Image List) Fire"; "Mine.ao" -> "(Image List*) Mine".
CString GetImageListDisplayName(const CString& fileName);
// The list file of a displayed list, in the common or the user folder;
// "None" and image names come back unchanged; "" for a name that leaves
// its folder.
CString GetImageListFileName(const CString& displayName, const CString& commonFolder, const CString& userFolder);
// The built-in image of that file name in the images folder (its panel
// sub folder between); a name with a folder of its own, or one the panel
// does not know, comes back unchanged.
CString GetBuiltInImagePath(const CString& name, const CString& imagesFolder);
// The built-in image of the display name in the object's image size
// (its "ImageSize=" option, else its size on the page); the display name
// when the panel has none of that size.
CString GetBuiltInImagePathBySize(const CString& displayName, CDrawObj& object, const CString& imagesFolder);
// The object's "ImageSize=WxH" option.
bool GetObjectImageSize(CDrawObj& object, int& width, int& height);
// The panel reports the image's size as "{second}x{first}".
bool IsImageOfSize(const CString& imageFile, int first, int second);
// The file name of the list's display image when that image exists in the
// images folder (in the list's sub folder); "" otherwise.
CString GetImageListDisplayImage(const CString& listPath, const CString& imagesFolder);

// The user's image lists whose display image is one of the panel's
// built-in images of the size ("{second}x{first}"), appended to the
// entries in file-name order: their display names (displayForm) or file
// names, without ".ao" when `dropExtension`. The position to select (the
// running position after the entry whose file name is `selected`,
// counted from `start`), or -1.
int AddUserImageLists(std::vector<CString>& entries, bool dropExtension, int first, int second, const CString& selected,
                      int start, bool displayForm, const CString& userFolder, const CString& imagesFolder);

}  // namespace qv::windows::hardkeys
