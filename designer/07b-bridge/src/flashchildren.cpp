// Lookups of the container's children, new children's Z, the references
// whose subpage is gone, and the pictures the container sends.
#include <fstream>
#include <vector>

#include "qvbridge/flashcontainer.h"
#include "qvcore/paths.h"
#include "qvproperties/property.h"

namespace {

// Standard Base64 (padding "=" at the end only; line breaks and blanks
// between groups are passed over); false on any other character.
bool DecodeBase64(const CString& text, int length, std::vector<unsigned char>& out) {
  // Success depends on the whole text: a bad character halfway through returns false but leaves
  // the bytes decoded so far in out.
  out.clear();
  unsigned value = 0;
  int bits = 0, pads = 0;
  const int n = std::min(length, text.GetLength());
  for (int i = 0; i < n; ++i) {
    const char c = text[i];
    int digit;
    if (c >= 'A' && c <= 'Z')
      digit = c - 'A';
    else if (c >= 'a' && c <= 'z')
      digit = c - 'a' + 26;
    else if (c >= '0' && c <= '9')
      digit = c - '0' + 52;
    else if (c == '+')
      digit = 62;
    else if (c == '/')
      digit = 63;
    else if (c == '=') {
      ++pads;
      continue;
    } else if (c == '\r' || c == '\n' || c == ' ' || c == '\t') {
      continue;
    } else {
      return false;
    }
    if (pads) return false;  // nothing follows the padding
    // Older bits drop off the top of the unsigned value without harm, since just the lowest ones
    // are read back. For "QQ==" the digits 16 and 16 give 1040; with 12 bits held, 1040 >> 4 is
    // 65, the byte for 'A', and 4 bits stay over.
    value = (value << 6) | static_cast<unsigned>(digit);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<unsigned char>((value >> bits) & 0xFF));
    }
  }
  // After the last digit 0, 2, 4 or 6 bits are left. 6 means one digit stands alone in its group,
  // from which no byte can be made. Missing padding is accepted.
  return pads <= 2 && bits < 6;
}

}  // namespace

// Returns the Z written into the record, or 0 when it has no property tree or no Z there. With
// three children held the result is 4, so a real Z is at least 1.
int CFlashContainer::SetNewChildZ(mySWF& record) {
  if (!record.PropertyRoot) return 0;
  CProperty* z = record.PropertyRoot->FindPropertyByName("Z", 1);
  if (!z) return 0;
  const int value = static_cast<int>(m_children.size()) + 1;
  CString text;
  text.Format("%d", value);
  z->SetValue(text);
  return value;
}

// An empty result can mean an unknown id, a child without a name or a caught exception.
CString CFlashContainer::GetChildName(int id) {
  try {
    const mySWF* child = FindChildById(id);
    return child ? child->Name : CString();
  } catch (const std::exception&) {
    LogMessage("Could not get the swf's name");
    return CString();
  }
}

void CFlashContainer::DeleteOrphanSubpageRefs() {
  if (!m_pPageItem || !m_pPageHost || m_pPageHost->IsSubpage() || !m_pPageHost->HasDocument()) return;
  // The ids are gathered first, so that m_children is not being walked while RemoveChild runs.
  std::vector<int> orphans;
  for (const auto& child : m_children)
    if (child->IsSubpageRef && !child->Removed && !m_pPageHost->HasPageNamed(child->Name)) {
      CString line;
      line.Format("SubpageRef ID:%d Name:%s on Page \"%s\" has no source Subpage and has been deleted.", child->SwfId,
                  child->Name.GetString(), m_pPageHost->PageName().GetString());
      LogMessage(line);
      orphans.push_back(child->SwfId);
    }
  // Without an orphan the page is not marked as modified.
  if (orphans.empty()) return;
  for (int id : orphans) RemoveChild(id, 0);
  PurgeDeletedChildren();
  m_pPageHost->SetModified();
}

int CFlashContainer::SaveChildImage(int id, const CString& path) {
  if (!CanSend()) return 0;
  try {
    CString request;
    request.Format("%d", id);
    const CString reply = Send(FormatRequest("Get_SWF_Image_Data", {Arg{true, request}}));
    const int open = reply.Find("<string>");
    // A refusal is no picture.
    if (open < 0 || reply == "<string>Fail</string>") return 0;
    // "<string>" is 8 characters long and "</string>" is 9, and the closing tag is taken to end
    // the reply. "<string>QUJD</string>" has 21 characters: start is 8 and length is 21 - 17 = 4.
    const int start = open + 8;
    const int length = reply.GetLength() - (start + 9);
    if (length <= 0) return 0;
    return WriteBase64File(path, reply.Mid(start, length), length);
  } catch (const FlashDispatchError&) {
    return 0;
  } catch (const std::exception&) {
    CString line;
    line.Format("Could not get swf PNG with swfid %d in the container", id);
    LogMessage(line);
    return 0;
  }
}

int CFlashContainer::WriteBase64File(const CString& path, const CString& text, int length) {
  try {
    std::vector<unsigned char> bytes;
    // Decoding comes before opening, because opening empties the file: text that does not decode
    // leaves an existing file as it was.
    if (!DecodeBase64(text, length, bytes)) return 0;
    std::ofstream out(qv::NativePath(path), std::ios::binary | std::ios::trunc);
    if (!out) {
      LogMessage("The file could not be opened for writing: " + path);
      return 0;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return out ? 1 : 0;
  } catch (const std::exception&) {
    LogMessage("Unhandled exception while unencoding image file returned by the container");
    return 0;
  }
}

CString CFlashContainer::DecodeBase64Text(const CString& text, int length) {
  try {
    std::vector<unsigned char> bytes;
    if (!DecodeBase64(text, length, bytes)) return CString();
    // The bytes pass through a C string, so the text ends at the first zero byte.
    return CString(std::string(bytes.begin(), bytes.end()).c_str());
  } catch (const std::exception&) {
    LogMessage("Could not decode the xml in the container");
    return CString();
  }
}
