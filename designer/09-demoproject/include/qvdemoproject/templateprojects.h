// The template projects the program ships (data/templates): the special
// pages the device database's panels import from them, made in code.
#pragma once

#include <string>
#include <vector>

#include "qvcore/cstring.h"

class CPrjDoc;

namespace qv::demo {

// One shipped template project: its file name and its panel type.
struct TemplateProject {
  const char* fileName;
  const char* panelType;
};
// Every template project the device database names.
const std::vector<TemplateProject>& ShippedTemplates();

// Fills a new project (NewProjectOfType done) with the special pages of a
// template: "System Bar", "Wallmount Docking Station Release" and
// "PageGroupIndicator".
void BuildTemplateProject(CPrjDoc& document);

// Writes every shipped template into the folder; the paths that could not
// be written (empty when all were).
std::vector<std::string> WriteShippedTemplates(const std::string& folder);

}  // namespace qv::demo
