// Bringing the image an object names from the project it was made in into
// the project that now holds the object.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvcore/nocase.h"
#include "qvcore/paths.h"
#include "qvcore/stringtable.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/resourceitem.h"
#include "qvpanelcaps/panelscope.h"
#include "qvshell/shell.h"

namespace {

// The text's last three bytes (all of a shorter one).
std::string_view LastThree(const CString& text) {
  const std::string_view bytes = text.view();
  return bytes.substr(bytes.size() < 3 ? 0 : bytes.size() - 3);
}

// The text's last three bytes, their letters in capitals.
std::string LastThreeUpper(const CString& text) { return qv::UpperCase(LastThree(text)); }

// The name's last three bytes are one of the picture extensions, in any
// case (only ASCII letters can match them, in any code page).
bool IsImportableImage(const CString& name) {
  const std::string_view tail = LastThree(name);
  for (const char* accepted : {"bmp", "jpg", "pcx", "dib", "png", "gif"})
    if (qv::EqualsLowerAscii(tail, accepted)) return true;
  return false;
}

bool SameProjectPath(const CString& a, const CString& b) {
  return qv::AbsolutePath(a).value_or(a) == qv::AbsolutePath(b).value_or(b);
}

}  // namespace

CObjectResource* CQuorvelShell::ImportImageFromProject(CObjectProject* destinationProject, const CString& sourcePath,
                                                       const CString& imageName) {
  auto* destination = dynamic_cast<CPrjDoc*>(destinationProject);
  if (!destination || imageName.IsEmpty() || sourcePath.IsEmpty()) return nullptr;
  // A name with its extension is used as it stands (a state's name mostly
  // is): it is no built-in image's display name.
  std::optional<CString> resolved;
  if (!NamesFileWithExtension(imageName)) resolved = ResolveBuiltInImageName(imageName, destination->GetPanelType());
  const CString& name = resolved ? *resolved : imageName;
  if (!IsImportableImage(name) || LastThreeUpper(sourcePath) == qv::LoadStringOrEmpty(51443).view()) return nullptr;
  const CString fileName = qv::FileNameOf(name);
  if (CObjectResource* own = destination->FindImageResource(fileName, FALSE)) return own;
  if (SameProjectPath(sourcePath, destination->GetProjectFilePath())) return nullptr;

  CPrjDoc* source = FindOpenProject(sourcePath);
  CPrjDoc* openedHere = nullptr;
  BOOL closeAfter = FALSE;
  CPrjDoc* const active = m_app.GetActiveDocument();
  if (!source) {
    if (m_app.GetNoPrompt() || destination->IsBuiltInImageMode()) {
      source = destination;
    } else {
      ProjectLocation location{sourcePath, TRUE};
      while (!source) {
        if (m_app.IsWizardMode() || IsUnattended() || !m_projectLocationPrompt) return nullptr;
        const std::optional<ProjectLocation> chosen = m_projectLocationPrompt(location);
        if (!chosen || chosen->path.IsEmpty()) return nullptr;
        location = *chosen;
        closeAfter = chosen->closeAfter;
        // A project the designer has open already is taken as it is.
        source = FindOpenProject(location.path);
        if (source) break;
        {
          const qv::CurrentPanelScope panel;  // the open makes its own panel current
          OpenProjectFile(location.path);
        }
        source = FindOpenProject(location.path);
        openedHere = source;
      }
    }
  }

  CResourceItem* result = nullptr;
  if (auto* from = dynamic_cast<CResourceItem*>(source->FindImageResource(fileName, FALSE));
      from && source != destination) {
    result = dynamic_cast<CResourceItem*>(destination->FindImageResource(from->GetFileName(), FALSE));
    if (!result) {
      auto item = std::make_unique<CResourceItem>(destination, CResourceItem::kImage, from->GetFileName(), FALSE);
      item->CopyImageFrom(*from);
      result = static_cast<CResourceItem*>(destination->AddItem(std::move(item)));
      destination->SetProjectModified(TRUE, TRUE);
    }
  }
  // A project opened only for its images is closed again when the designer
  // asked so, whether it had the image or not; the designer's own project
  // stays the active one.
  if (openedHere && openedHere != destination) {
    if (closeAfter) {
      openedHere->SetProjectModified(FALSE, TRUE);
      openedHere->OnCloseDocument();
    }
    if (active && active != openedHere) SetActiveDocument(active, FALSE, FALSE);
  }
  return result;
}
