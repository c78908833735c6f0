/*
 * Reads and writes the project's records through an archive, turns an entered password into a
 * salted hash and checks it, and steps through the pages of a group. Each Serialize has a storing
 * and a loading branch that must name the same fields in the same order, since the archive carries
 * values without names. The lists frame their records with a version and a count, and the page
 * group and output code notes a failure on the archive before passing the exception on. Password
 * setting and checking share HashPassword, so both yield the same text for the same password, salt
 * and rounds.
 */
#include "qvprojectrecords/projectrecords.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "qvmodel/recordform.h"
#include "qvmodel/recordutil.h"

using qv::model::ReadCount32;

// Storing writes the constant 100, not m_nVersion, so a record loaded with another version is
// saved as 100.
void CPrjProtect::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << 100 << m_strPassword << m_nDigitalFrom << m_nDigitalTo << m_nAnalogFrom << m_nAnalogTo << m_nSerialFrom
       << m_nSerialTo;
    return;
  }
  ar >> m_nVersion >> m_strPassword >> m_nDigitalFrom >> m_nDigitalTo >> m_nAnalogFrom >> m_nAnalogTo >>
      m_nSerialFrom >> m_nSerialTo;
  // The flag is not in the archive, so loading derives it: a project with a stored password opens
  // with its ranges in force.
  m_bActive = m_strPassword.IsEmpty() ? FALSE : TRUE;
}

void CPrjProtect::CopyFrom(const CPrjProtect& o) {
  m_bActive = o.m_bActive;
  m_nVersion = o.m_nVersion;
  m_strPassword = o.m_strPassword;
  m_nDigitalFrom = o.m_nDigitalFrom, m_nDigitalTo = o.m_nDigitalTo;
  m_nAnalogFrom = o.m_nAnalogFrom, m_nAnalogTo = o.m_nAnalogTo;
  m_nSerialFrom = o.m_nSerialFrom, m_nSerialTo = o.m_nSerialTo;
}

namespace {

// Used for new passwords only. A check takes the rounds from the stored form, so changing this
// number leaves existing passwords valid.
constexpr int kPasswordRounds = 100000;
constexpr const char kPasswordScheme[] = "pbkdf2-sha256";

// High half first, in lower case: byte 0xA7 gives "a7". The letter case matters because
// CheckPassword compares whole texts.
CString Hex(const BYTE* bytes, size_t count) {
  static const char digits[] = "0123456789abcdef";
  CString text;
  for (size_t i = 0; i < count; ++i) {
    text += digits[bytes[i] >> 4];
    text += digits[bytes[i] & 15];
  }
  return text;
}

// Gives an empty result for an odd length or a pair that is not a number in base 16; ParseStored
// takes an empty salt as a refusal.
std::vector<BYTE> FromHex(const std::string& text) {
  std::vector<BYTE> bytes;
  if (text.size() % 2) return {};
  for (size_t i = 0; i < text.size(); i += 2) {
    const std::string pair = text.substr(i, 2);
    char* end = nullptr;
    const long value = std::strtol(pair.c_str(), &end, 16);
    if (!end || *end) return {};
    bytes.push_back(static_cast<BYTE>(value));
  }
  return bytes;
}

// The parts of a stored form: rounds and salt; false when it is not one.
bool ParseStored(const CString& stored, int& rounds, std::vector<BYTE>& salt) {
  const std::string text = stored.GetString();
  const std::string scheme = std::string(kPasswordScheme) + "$";
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  if (text.rfind(scheme, 0) != 0) return false;
  const size_t roundsEnd = text.find('$', scheme.size());
  if (roundsEnd == std::string::npos) return false;
  const size_t saltEnd = text.find('$', roundsEnd + 1);
  if (saltEnd == std::string::npos) return false;
  rounds = std::atoi(text.substr(scheme.size(), roundsEnd - scheme.size()).c_str());
  salt = FromHex(text.substr(roundsEnd + 1, saltEnd - roundsEnd - 1));
  // The rounds come from the project file; the upper bound keeps a huge number there from stalling
  // the password check.
  return rounds > 0 && rounds <= 10000000 && !salt.empty();
}

}  // namespace

// The result carries its own salt and rounds, so a later check needs nothing else. With a 16-byte
// salt and 100000 rounds it has 118 characters: 13 for the scheme, 6 for the rounds, 32 for the
// salt, 64 for the hash and three separators.
CString CPrjProtect::HashPassword(const CString& plain, const std::vector<BYTE>& salt, int rounds) {
  BYTE hash[32];
  if (PKCS5_PBKDF2_HMAC(plain.GetString(), plain.GetLength(), salt.data(), static_cast<int>(salt.size()), rounds,
                        EVP_sha256(), sizeof hash, hash) != 1)
    return CString();
  CString stored;
  stored.Format("%s$%d$", kPasswordScheme, rounds);
  return stored + Hex(salt.data(), salt.size()) + "$" + Hex(hash, sizeof hash);
}

BOOL CPrjProtect::SetPassword(const CString& plain) {
  if (plain.IsEmpty()) {
    m_strPassword.Empty();
    m_bActive = FALSE;
    return TRUE;
  }
  std::vector<BYTE> salt(16);
  if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) return FALSE;
  const CString stored = HashPassword(plain, salt, kPasswordRounds);
  if (stored.IsEmpty()) return FALSE;
  // Assigned only after both salt and hash were made, so a failure above leaves the old password
  // in place.
  m_strPassword = stored;
  return TRUE;
}

BOOL CPrjProtect::CheckPassword(const CString& plain) const {
  if (m_strPassword.IsEmpty()) return plain.IsEmpty() ? TRUE : FALSE;
  int rounds = 0;
  std::vector<BYTE> salt;
  // A stored form this program did not write can be matched by no entry.
  if (!ParseStored(m_strPassword, rounds, salt)) return FALSE;
  // Repeats the hash with the stored salt and rounds, then compares the complete stored forms, not
  // just the hash parts.
  const CString entered = HashPassword(plain, salt, rounds);
  // The comparison below reads the same number of bytes from both texts, so the lengths must agree
  // first. Its running time does not depend on where they differ.
  if (entered.IsEmpty() || entered.GetLength() != m_strPassword.GetLength()) return FALSE;
  return CRYPTO_memcmp(entered.GetString(), m_strPassword.GetString(), static_cast<size_t>(entered.GetLength())) == 0
             ? TRUE
             : FALSE;
}

// The swap must come first, as the open-end tests rely on a being the lower bound. For 7 and 0 it
// gives 0 and 7, then 1 to 7. Two zeros stay as they are and lock nothing, since InRange refuses
// join 0.
void CPrjProtect::Normalise(int a, int b, int& from, int& to) {
  if (a > b) std::swap(a, b);
  if (a == 0 && b != 0) a = 1;
  if (a != 0 && b == 0) b = -1;
  from = a;
  to = b;
}

// There is no version word here, so the order of the four values is the whole format of a record.
void CPadArea::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    ar << m_nPadType << m_nCommMethod << m_nSerialJoin << m_nDeviceId;
  else
    ar >> m_nPadType >> m_nCommMethod >> m_nSerialJoin >> m_nDeviceId;
}

void CPadAreaList::Serialize(CArchive& ar) { SerializeRecords(ar, 16, "of pad areas"); }

void CAOListObject::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << qv::model::WrittenVersion(ar) << m_nImageCount << m_nTotal << m_strName << m_strDisplayImageName;
    // The reserved values are written back as they were read, so a load and save keeps them.
    for (int value : m_nReserved) ar << value;
    m_imageNames.Serialize(ar);
    return;
  }
  ar >> m_nLoadedVersion >> m_nImageCount >> m_nTotal >> m_strName >> m_strDisplayImageName;
  for (int& value : m_nReserved) ar >> value;
  m_imageNames.Serialize(ar);
}

void CAOList::Serialize(CArchive& ar) { SerializeRecords(ar, 32, "of image lists"); }

// Returns the first match, so a page listed twice is always taken at its earlier place.
INT_PTR CPageGroup::Find(const CString& page) const {
  for (INT_PTR i = 0; i < m_members.GetSize(); ++i)
    if (m_members[i].CompareNoCase(page) == 0) return i;
  return -1;
}

BOOL CPageGroup::Contains(const CString& page) const { return Find(page) >= 0 ? TRUE : FALSE; }

CString CPageGroup::GetPageAfter(const CString& page) const {
  const INT_PTR count = m_members.GetSize();
  if (count == 0) return CString();
  const INT_PTR at = Find(page);
  // With three members, index 2 wraps to 0, and a page that is not found (-1) also gives 0.
  return m_members[at < 0 || at + 1 >= count ? 0 : at + 1];
}

CString CPageGroup::GetPageBefore(const CString& page) const {
  const INT_PTR count = m_members.GetSize();
  if (count == 0) return CString();
  const INT_PTR at = Find(page);
  // Index 0 and -1 both lead to the last member, so a single-member group returns that member.
  return m_members[at <= 0 ? count - 1 : at - 1];
}

void CPageGroupList::Serialize(CArchive& ar) {
  try {
    if (ar.IsStoring()) {
      ar << qv::model::WrittenVersion(ar) << GetCount();
      for (auto& group : m_records) {
        ar << group->m_strName << static_cast<int>(group->m_members.GetSize());
        group->m_members.Serialize(ar);
      }
      return;
    }
    int version = 0;
    ar >> version;
    const int count = ReadCount32(ar, 7, "of page groups");
    for (int i = 0; i < count; ++i) {
      auto group = std::make_unique<CPageGroup>();
      int members = 0;
      ar >> group->m_strName >> members;  // the member count is taken from the name list
      group->m_members.Serialize(ar);
      // Added only once its names are read: when a group fails midway it is dropped, and the
      // groups before it stay in the list.
      Add(std::move(group));
    }
  } catch (const CException&) {
    qv::model::NoteRecordFailure(ar, qv::model::RecordFailureText(ar, kPageGroupTypeName));
    throw;
  }
}

void CPrjMultiOutput::Serialize(CArchive& ar) {
  try {
    if (ar.IsStoring())
      ar << m_nResolutionIndex << m_nClipValue << m_nIndex << m_nCustom << m_strText;
    else
      ar >> m_nResolutionIndex >> m_nClipValue >> m_nIndex >> m_nCustom >> m_strText;
  } catch (const CException&) {
    // Runs before the handler of the list that is reading this record, so the record's own note is
    // made first.
    qv::model::NoteRecordFailure(ar, qv::model::RecordFailureText(ar, kMultiOutputTypeName));
    throw;
  }
}

void CPrjMultiOutputList::Serialize(CArchive& ar) {
  try {
    SerializeRecords(ar, 17, "of display outputs");
  } catch (const CException&) {
    qv::model::NoteRecordFailure(ar, qv::model::RecordFailureText(ar, kMultiOutputListTypeName));
    throw;
  }
}

void CPrjMultiOutputList::CopyFrom(const CPrjMultiOutputList& other) {
  if (&other == this) return;
  const int count = other.GetCount();
  // All copies are made before the old records are deleted, so running out of memory while copying
  // leaves this list unchanged.
  std::vector<std::unique_ptr<CPrjMultiOutput>> copies;
  for (int i = 0; i < count; ++i) {
    const CPrjMultiOutput* old = other.GetAt(i);
    auto copy = std::make_unique<CPrjMultiOutput>();
    copy->m_nResolutionIndex = old->m_nResolutionIndex;
    copy->m_nClipValue = old->m_nClipValue;
    copy->m_nIndex = old->m_nIndex;
    copy->m_nCustom = old->m_nCustom;
    copy->m_strText = old->m_strText;
    copies.push_back(std::move(copy));
  }
  DeleteAll();
  for (auto& copy : copies) Add(std::move(copy));
}
