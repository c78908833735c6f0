// The structural checks of scripts/check-structure, read from clang's
// syntax tree: a clang plugin run over each compile command of the build
// (clang -fsyntax-only, the plugin instead of the code generation).
//
//   boxes    in the designer's libraries below its windows (folders 00 to
//            15), every call that reaches a message box (the application's
//            box wrappers, the user-interface host's ShowMessageBox with
//            its request, and the box wrappers the allow-list names) is
//            read for its style however it is passed: a constant, a
//            conditional, a variable or a request's field and what the
//            function assigns it, a parameter of the function (a wrapper of
//            its own). A box of an OK button alone with an error or
//            warning icon, a box whose style is not known from its call,
//            and an OK box whose text reports an error are findings.
//   statics  in every designer library, a variable of static or thread
//            storage whose type is a pointer or reference to a polymorphic
//            class, a smart pointer to one, or a std::function (by value,
//            pointer or reference): a process-wide hook or service.
//
// Each finding is a line on the standard output:
//   <check>\t<file>:<line>\t<key>\t<message>
// with the file relative to the source root and a key that stays when
// lines move (the enclosing function, or the variable's qualified name):
// the allow-list names findings by check, file and key.
//
// Arguments (-plugin-arg-qvstructure): root=DIR, wrapper=NAME:ARG (a box
// wrapper: the qualified name of a function and the index of its style
// argument, its text the argument before; repeatable).

#include <map>
#include <set>
#include <string>
#include <vector>

#include "clang/AST/ASTConsumer.h"
#include "clang/AST/ASTContext.h"
#include "clang/AST/Expr.h"
#include "clang/AST/ExprCXX.h"
#include "clang/AST/RecursiveASTVisitor.h"
#include "clang/Basic/SourceManager.h"
#include "clang/Frontend/CompilerInstance.h"
#include "clang/Frontend/FrontendPluginRegistry.h"
#include "llvm/Support/Regex.h"
#include "llvm/Support/raw_ostream.h"

using namespace clang;

namespace {

struct Options {
  std::string root;
  std::map<std::string, unsigned> wrappers;  // qualified name -> style argument
  bool listOkBoxes = false;                  // every OK box listed with its texts (a review's list)
};

// What a box's style may be: the values it can take, and whether some
// path is unknown or the function's caller's.
struct StyleValues {
  std::set<uint64_t> values;
  bool unknown = false;
  int parameter = -1;  // the index of the parameter it comes from
  std::string why;     // what made it unknown
};

bool IsBoxWrapperName(const std::string& name) {
  static const std::set<std::string> kNames = {"AppMessageBox",        "AppMessageBoxEx", "AppMessageBoxId",
                                               "AppMessageBoxCaption", "ShowReportBox",   "qv::ui::HeadlessMessageBox"};
  return kNames.count(name) != 0;
}

class Checker : public RecursiveASTVisitor<Checker> {
 public:
  Checker(ASTContext& context, const Options& options)
      : m_context(context), m_sources(context.getSourceManager()), m_options(options) {}

  bool TraverseDecl(Decl* decl) {
    if (!decl) return true;
    if (!isa<TranslationUnitDecl>(decl) && !isa<NamespaceDecl>(decl) && !isa<LinkageSpecDecl>(decl)) {
      // Only what our own files declare; the system's headers are not read.
      const std::string file = FileOf(decl->getLocation());
      if (file.empty()) return true;
    }
    FunctionDecl* previous = m_function;
    FunctionDecl* previousNamed = m_named;
    if (auto* function = dyn_cast<FunctionDecl>(decl)) {
      if (function->doesThisDeclarationHaveABody()) m_function = m_named = function;
    }
    const bool result = RecursiveASTVisitor::TraverseDecl(decl);
    m_function = previous;
    m_named = previousNamed;
    return result;
  }
  bool TraverseLambdaExpr(LambdaExpr* lambda) {
    FunctionDecl* previous = m_function;
    m_function = lambda->getCallOperator();
    const bool result = RecursiveASTVisitor::TraverseLambdaExpr(lambda);
    m_function = previous;
    return result;
  }
  bool shouldVisitTemplateInstantiations() const { return false; }

  bool VisitCallExpr(CallExpr* call) {
    const std::string file = FileOf(call->getBeginLoc());
    if (!IsBoxLibrary(file)) return true;
    const FunctionDecl* callee = call->getDirectCallee();
    if (!callee) return true;
    const std::string name = callee->getQualifiedNameAsString();
    int styleArg = -1, textArg = 0;
    const Expr* request = nullptr;
    if (IsBoxWrapperName(name)) {
      styleArg = name == "AppMessageBoxCaption" ? 2 : 1;
    } else if (name == "qv::ui::ShowMessageBox") {
      if (call->getNumArgs() < 1) return true;
      request = call->getArg(0);
    } else if (auto it = m_options.wrappers.find(name); it != m_options.wrappers.end()) {
      styleArg = static_cast<int>(it->second);
      textArg = styleArg - 1;
    } else {
      return true;
    }
    StyleValues style;
    std::vector<std::string> texts;
    if (request) {
      RequestField(request, "style", style, &texts);
    } else {
      if (styleArg < static_cast<int>(call->getNumArgs())) {
        Values(call->getArg(styleArg), style, 0);
      } else if (styleArg < static_cast<int>(callee->getNumParams()) &&
                 callee->getParamDecl(styleArg)->hasDefaultArg()) {
        Values(callee->getParamDecl(styleArg)->getDefaultArg(), style, 0);
      } else {
        style.values.insert(0);
      }
      if (textArg >= 0 && textArg < static_cast<int>(call->getNumArgs()) && name != "AppMessageBoxId")
        Texts(call->getArg(textArg), texts, 0);
    }
    Judge(call, file, name, style, texts);
    return true;
  }

  bool VisitVarDecl(VarDecl* var) {
    if (isa<ParmVarDecl>(var)) return true;
    // A variable is reported where it is defined (a static member declared
    // in its class is, where it is defined).
    if (var->isThisDeclarationADefinition() == VarDecl::DeclarationOnly) return true;
    const StorageDuration duration = var->getStorageDuration();
    if (duration != SD_Static && duration != SD_Thread) return true;
    const std::string file = FileOf(var->getLocation());
    if (!IsDesignerLibrary(file)) return true;
    // A declaration is the same variable as its definition: the first one
    // seen speaks for it (a static member declared in its class).
    const std::string what = Hook(var->getType());
    if (what.empty()) return true;
    // A function's static is named after the function.
    const std::string key = var->isStaticLocal() && m_named
                                ? m_named->getQualifiedNameAsString() + "::" + var->getNameAsString()
                                : var->getQualifiedNameAsString();
    Report("statics", var->getLocation(), key,
           std::string(duration == SD_Thread ? "a thread-local " : "a static ") + "variable '" + key + "' holds " +
               what + ": a process-wide hook (hand the service down from its owner)");
    return true;
  }

 private:
  // The file of a location relative to the root, empty outside it, in a
  // build folder or in the tests.
  std::string FileOf(SourceLocation location) const {
    if (location.isInvalid()) return {};
    const SourceLocation spelled = m_sources.getFileLoc(location);
    const FileEntry* entry = m_sources.getFileEntryForID(m_sources.getFileID(spelled));
    if (!entry) return {};
    std::string path = entry->tryGetRealPathName().str();
    if (path.empty()) path = entry->getName().str();
    const std::string& root = m_options.root;
    if (path.compare(0, root.size(), root) != 0 || path.size() <= root.size() || path[root.size()] != '/') return {};
    path = path.substr(root.size() + 1);
    if (path.rfind("build", 0) == 0) return {};
    if (path.find("/tests/") != std::string::npos || path.find("/testing/") != std::string::npos) return {};
    return path;
  }

  static bool IsDesignerLibrary(const std::string& file) {
    static const llvm::Regex kLibrary("^designer/[0-9][0-9][a-z]?-[a-z]+/");
    return kLibrary.match(file);
  }
  static bool IsBoxLibrary(const std::string& file) {
    static const llvm::Regex kLibrary("^designer/(0[0-9]|1[0-5])[a-z]?-[a-z]+/");
    return kLibrary.match(file);
  }

  unsigned LineOf(SourceLocation location) const {
    return m_sources.getPresumedLineNumber(m_sources.getFileLoc(location));
  }

  void Report(const char* check, SourceLocation location, const std::string& key, const std::string& message) {
    const std::string file = FileOf(location);
    const std::string line =
        std::string(check) + "\t" + file + ":" + std::to_string(LineOf(location)) + "\t" + key + "\t" + message;
    if (m_reported.insert(line).second) llvm::outs() << line << "\n";
  }

  // ---- The style's values ----------------------------------------------------------------

  void Values(const Expr* expr, StyleValues& out, int depth) {
    if (!expr) return;
    if (depth > 12) {
      out.unknown = true;
      out.why = "too deep";
      return;
    }
    expr = expr->IgnoreParenImpCasts();
    if (auto* defaulted = dyn_cast<CXXDefaultArgExpr>(expr)) return Values(defaulted->getExpr(), out, depth + 1);
    if (!expr->isValueDependent()) {
      Expr::EvalResult result;
      if (expr->EvaluateAsInt(result, m_context)) {
        out.values.insert(result.Val.getInt().getZExtValue());
        return;
      }
    }
    if (auto* conditional = dyn_cast<ConditionalOperator>(expr)) {
      Values(conditional->getTrueExpr(), out, depth + 1);
      Values(conditional->getFalseExpr(), out, depth + 1);
      return;
    }
    if (auto* binary = dyn_cast<BinaryOperator>(expr)) {
      if (binary->getOpcode() == BO_Or || binary->getOpcode() == BO_Add) {
        StyleValues left, right;
        Values(binary->getLHS(), left, depth + 1);
        Values(binary->getRHS(), right, depth + 1);
        Merge(out, left, right);
        return;
      }
      if (binary->getOpcode() == BO_Comma) return Values(binary->getRHS(), out, depth + 1);
    }
    if (auto* cast = dyn_cast<ExplicitCastExpr>(expr)) return Values(cast->getSubExpr(), out, depth + 1);
    if (auto* ref = dyn_cast<DeclRefExpr>(expr)) {
      if (auto* param = dyn_cast<ParmVarDecl>(ref->getDecl())) {
        out.parameter = static_cast<int>(param->getFunctionScopeIndex());
        return;
      }
      if (auto* var = dyn_cast<VarDecl>(ref->getDecl())) {
        if (var->hasLocalStorage() || var->isStaticLocal()) return LocalValues(var, nullptr, out, depth);
      }
    }
    if (auto* member = dyn_cast<MemberExpr>(expr)) {
      const Expr* base = member->getBase()->IgnoreParenImpCasts();
      if (auto* ref = dyn_cast<DeclRefExpr>(base)) {
        if (auto* var = dyn_cast<VarDecl>(ref->getDecl())) {
          if (var->hasLocalStorage() && !isa<ParmVarDecl>(var))
            return LocalValues(var, dyn_cast<FieldDecl>(member->getMemberDecl()), out, depth);
        }
      }
    }
    out.unknown = true;
    out.why = "its style is computed where the call cannot see it";
  }

  static void Merge(StyleValues& out, const StyleValues& left, const StyleValues& right) {
    out.unknown |= left.unknown || right.unknown;
    if (out.why.empty()) out.why = left.why.empty() ? right.why : left.why;
    if (left.parameter >= 0) out.parameter = left.parameter;
    if (right.parameter >= 0) out.parameter = right.parameter;
    std::set<uint64_t> l = left.values, r = right.values;
    if (l.empty()) l.insert(0);
    if (r.empty()) r.insert(0);
    for (uint64_t a : l)
      for (uint64_t b : r) out.values.insert(a | b);
  }

  // The values a local variable (or one field of it) takes in the function:
  // its initializer and what the function assigns it.
  void LocalValues(const VarDecl* var, const FieldDecl* field, StyleValues& out, int depth) {
    bool assigned = false;
    if (const Expr* init = var->getInit()) {
      if (!field) {
        Values(init, out, depth + 1);
        assigned = true;
      } else if (auto* list = dyn_cast<InitListExpr>(init->IgnoreImplicit())) {
        const unsigned index = field->getFieldIndex();
        if (index < list->getNumInits()) {
          Values(list->getInit(index), out, depth + 1);
          assigned = true;
        }
      }
    }
    if (m_function && m_function->getBody()) {
      std::vector<const BinaryOperator*> assignments;
      CollectAssignments(m_function->getBody(), var, field, assignments);
      for (const BinaryOperator* assignment : assignments) {
        if (assignment->getOpcode() == BO_Assign) {
          Values(assignment->getRHS(), out, depth + 1);
        } else {
          StyleValues before, added;
          before.values = out.values;
          Values(assignment->getRHS(), added, depth + 1);
          Merge(out, before, added);
        }
        assigned = true;
      }
    }
    if (!assigned && field) {
      if (const Expr* init = field->getInClassInitializer())
        Values(init, out, depth + 1);
      else
        out.values.insert(0);
    } else if (!assigned) {
      out.values.insert(0);
    }
  }

  static bool RefersTo(const Expr* expr, const VarDecl* var, const FieldDecl* field) {
    expr = expr->IgnoreParenImpCasts();
    if (!field) {
      auto* ref = dyn_cast<DeclRefExpr>(expr);
      return ref && ref->getDecl() == var;
    }
    auto* member = dyn_cast<MemberExpr>(expr);
    if (!member || member->getMemberDecl() != field) return false;
    auto* ref = dyn_cast<DeclRefExpr>(member->getBase()->IgnoreParenImpCasts());
    return ref && ref->getDecl() == var;
  }

  static void CollectAssignments(const Stmt* stmt, const VarDecl* var, const FieldDecl* field,
                                 std::vector<const BinaryOperator*>& out) {
    if (!stmt) return;
    if (auto* binary = dyn_cast<BinaryOperator>(stmt)) {
      if ((binary->getOpcode() == BO_Assign || binary->getOpcode() == BO_OrAssign) &&
          RefersTo(binary->getLHS(), var, field))
        out.push_back(binary);
    }
    for (const Stmt* child : stmt->children()) CollectAssignments(child, var, field, out);
  }

  // The style and text of a request handed to ShowMessageBox.
  void RequestField(const Expr* request, const char* fieldName, StyleValues& style, std::vector<std::string>* texts) {
    const Expr* expr = request->IgnoreParenImpCasts();
    if (auto* temporary = dyn_cast<MaterializeTemporaryExpr>(expr)) expr = temporary->getSubExpr()->IgnoreImplicit();
    const CXXRecordDecl* record = request->getType()->getAsCXXRecordDecl();
    const FieldDecl* styleField = nullptr;
    const FieldDecl* textField = nullptr;
    if (record) {
      for (const FieldDecl* field : record->fields()) {
        if (field->getName() == fieldName) styleField = field;
        if (field->getName() == "text") textField = field;
      }
    }
    if (auto* ref = dyn_cast<DeclRefExpr>(expr)) {
      if (auto* var = dyn_cast<VarDecl>(ref->getDecl()); var && var->hasLocalStorage() && !isa<ParmVarDecl>(var)) {
        if (styleField) LocalValues(var, styleField, style, 0);
        if (texts && textField) LocalTexts(var, textField, *texts, 0);
        return;
      }
    }
    if (auto* list = dyn_cast<InitListExpr>(expr)) {
      if (styleField && styleField->getFieldIndex() < list->getNumInits())
        Values(list->getInit(styleField->getFieldIndex()), style, 0);
      else
        style.values.insert(0);
      if (texts && textField && textField->getFieldIndex() < list->getNumInits())
        Texts(list->getInit(textField->getFieldIndex()), *texts, 0);
      return;
    }
    style.unknown = true;
    style.why = "its request is made where the call cannot see it";
  }

  // ---- The text's words ------------------------------------------------------------------

  void Texts(const Expr* expr, std::vector<std::string>& out, int depth) {
    if (!expr || depth > 12) return;
    expr = expr->IgnoreParenImpCasts();
    if (auto* literal = dyn_cast<StringLiteral>(expr)) {
      if (literal->getCharByteWidth() == 1) out.push_back(literal->getString().str());
      return;
    }
    if (auto* construct = dyn_cast<CXXConstructExpr>(expr)) {
      for (const Expr* arg : construct->arguments()) Texts(arg, out, depth + 1);
      return;
    }
    if (auto* bind = dyn_cast<CXXBindTemporaryExpr>(expr)) return Texts(bind->getSubExpr(), out, depth + 1);
    if (auto* temporary = dyn_cast<MaterializeTemporaryExpr>(expr))
      return Texts(temporary->getSubExpr(), out, depth + 1);
    if (auto* cast = dyn_cast<CastExpr>(expr)) return Texts(cast->getSubExpr(), out, depth + 1);
    if (auto* conditional = dyn_cast<ConditionalOperator>(expr)) {
      Texts(conditional->getTrueExpr(), out, depth + 1);
      Texts(conditional->getFalseExpr(), out, depth + 1);
      return;
    }
    if (auto* op = dyn_cast<CXXOperatorCallExpr>(expr)) {
      for (const Expr* arg : op->arguments()) Texts(arg, out, depth + 1);
      return;
    }
    if (auto* call = dyn_cast<CallExpr>(expr)) {
      // A text made by a call of ours from literals (a Format-like helper).
      for (const Expr* arg : call->arguments()) Texts(arg, out, depth + 1);
      return;
    }
    if (auto* ref = dyn_cast<DeclRefExpr>(expr)) {
      if (auto* var = dyn_cast<VarDecl>(ref->getDecl()); var && !isa<ParmVarDecl>(var) && var->hasLocalStorage())
        LocalTexts(var, nullptr, out, depth);
      return;
    }
    if (auto* member = dyn_cast<MemberExpr>(expr)) {
      if (auto* ref = dyn_cast<DeclRefExpr>(member->getBase()->IgnoreParenImpCasts())) {
        if (auto* var = dyn_cast<VarDecl>(ref->getDecl()); var && !isa<ParmVarDecl>(var) && var->hasLocalStorage())
          LocalTexts(var, dyn_cast<FieldDecl>(member->getMemberDecl()), out, depth);
      }
    }
  }

  // What a local text (or a request's text field) is made of: its
  // initializer, what is assigned or added to it, and the formats its
  // member calls take.
  void LocalTexts(const VarDecl* var, const FieldDecl* field, std::vector<std::string>& out, int depth) {
    if (!field && var->getInit()) Texts(var->getInit(), out, depth + 1);
    if (!m_function || !m_function->getBody()) return;
    std::vector<const Expr*> parts;
    CollectTextParts(m_function->getBody(), var, field, parts);
    for (const Expr* part : parts) Texts(part, out, depth + 1);
  }

  static void CollectTextParts(const Stmt* stmt, const VarDecl* var, const FieldDecl* field,
                               std::vector<const Expr*>& out) {
    if (!stmt) return;
    if (auto* op = dyn_cast<CXXOperatorCallExpr>(stmt)) {
      if ((op->getOperator() == OO_Equal || op->getOperator() == OO_PlusEqual) && op->getNumArgs() == 2 &&
          RefersTo(op->getArg(0), var, field))
        out.push_back(op->getArg(1));
    }
    if (auto* call = dyn_cast<CXXMemberCallExpr>(stmt)) {
      if (const Expr* object = call->getImplicitObjectArgument(); object && RefersTo(object, var, field)) {
        for (const Expr* arg : call->arguments()) out.push_back(arg);
      }
    }
    for (const Stmt* child : stmt->children()) CollectTextParts(child, var, field, out);
  }

  static bool ReportsAnError(const std::vector<std::string>& texts, std::string& which) {
    // The words of a report: a failure, a refusal of what was asked or
    // typed, a warning.
    static const llvm::Regex kError(
        "(^|[^A-Za-z])([Ee]rror|[Ee]xception|[Ww]arning|[Ff]ailed|[Ff]ails|[Ff]ailure|[Cc]annot|[Cc]an't|[Cc]an not|"
        "[Cc]ould not|[Cc]ouldn't|[Uu]nable to|[Ii]nvalide?|[Ii]llegal|[Ii]ncorrect|not found|does not exist|"
        "doesn't exist|is missing|are missing|[Cc]orrupt|[Dd]amaged|already exists|not available|not supported|"
        "not permitted|is locked|are locked|exceeded|reached|[Mm]ust|[Mm]ay not|[Oo]nly [^ ]+ [^ ]+ (files "
        ")?(may|can|are)|"
        "[Nn]ot (be )?(saved|loaded|opened|read|written|created|copied|selected|installed)|[Pp]lease "
        "(enter|select|specify|close|update|install|wait))"
        "([^A-Za-z]|$)");
    for (const std::string& text : texts) {
      if (kError.match(text)) {
        which = text;
        return true;
      }
    }
    return false;
  }

  void Judge(const CallExpr* call, const std::string& file, const std::string& callee, const StyleValues& style,
             const std::vector<std::string>& texts) {
    // The key is the named function the call stands in (a lambda's is the
    // function around it).
    const std::string function = m_named ? m_named->getQualifiedNameAsString() : std::string("(file scope)");
    const SourceLocation at = call->getBeginLoc();
    (void)file;
    // Several boxes of one function are told apart by the start of their
    // text.
    std::string start = texts.empty() ? std::string("?") : texts.front().substr(0, 40);
    for (char& c : start)
      if (c == '\n' || c == '\t') c = ' ';
    const std::string key = function + " \"" + start + "\"";
    if (style.parameter >= 0 && m_function && !m_options.wrappers.count(m_function->getQualifiedNameAsString())) {
      Report("boxes", at, key,
             "a box (" + callee + ") whose style is argument " + std::to_string(style.parameter) + " of " + function +
                 ": a box wrapper of its own (its callers are read only when the allow-list names it a wrapper)");
    }
    if (style.unknown) {
      Report("boxes", at, key, "a box (" + callee + ") whose style is not known from its call: " + style.why);
    }
    bool iconBox = false, okBox = false;
    for (uint64_t value : style.values) {
      const uint64_t buttons = value & 0xF, icon = value & 0xF0;
      if (buttons != 0) continue;  // a question: more buttons than OK
      okBox = true;
      if (icon == 0x10 || icon == 0x30) iconBox = true;
    }
    if (iconBox) {
      Report("boxes", at, key,
             "an error or warning box (" + callee +
                 ") of its OK button alone: the library reports it (platform/core/README.md)");
      return;
    }
    std::string which;
    if (okBox && m_options.listOkBoxes) {
      std::string all;
      for (const std::string& text : texts) all += (all.empty() ? "" : " | ") + text.substr(0, 100);
      for (char& c : all)
        if (c == '\n' || c == '\t') c = ' ';
      Report("okbox", at, key, all);
    }
    if (okBox && ReportsAnError(texts, which)) {
      std::string shown = which.substr(0, 80);
      for (char& c : shown)
        if (c == '\n' || c == '\t') c = ' ';
      Report("boxes", at, key,
             "an OK box (" + callee + ") whose text reports an error (\"" + shown +
                 "\"): the library reports it (platform/core/README.md)");
    }
  }

  // ---- Process-wide hooks ----------------------------------------------------------------

  static bool IsStd(const CXXRecordDecl* record, llvm::StringRef name) {
    if (!record || record->getName() != name) return false;
    const DeclContext* context = record->getDeclContext();
    while (context && !context->isNamespace()) context = context->getParent();
    for (; context; context = context->getParent()) {
      if (auto* ns = dyn_cast<NamespaceDecl>(context); ns && ns->getName() == "std") return true;
    }
    return false;
  }

  static const CXXRecordDecl* RecordOf(QualType type) {
    type = type.getCanonicalType();
    return type->getAsCXXRecordDecl();
  }

  static QualType FirstTemplateArgument(const CXXRecordDecl* record) {
    auto* spec = dyn_cast_or_null<ClassTemplateSpecializationDecl>(record);
    if (!spec || spec->getTemplateArgs().size() == 0) return {};
    const TemplateArgument& arg = spec->getTemplateArgs()[0];
    return arg.getKind() == TemplateArgument::Type ? arg.getAsType() : QualType();
  }

  // What the variable's type holds that makes it a hook: empty for none.
  std::string Hook(QualType type) {
    type = type.getCanonicalType();
    while (const ArrayType* array = m_context.getAsArrayType(type)) type = array->getElementType().getCanonicalType();
    const CXXRecordDecl* record = RecordOf(type);
    // A constant function is no hook: nothing sets it.
    if (IsStd(record, "function")) return type.isConstQualified() ? std::string() : "a std::function";
    if (IsStd(record, "atomic")) {
      QualType held = FirstTemplateArgument(record);
      if (!held.isNull()) type = held.getCanonicalType();
    }
    QualType pointee;
    if (type->isPointerType() || type->isReferenceType()) {
      pointee = type->getPointeeType();
    } else if (IsStd(record, "unique_ptr") || IsStd(record, "shared_ptr") || IsStd(record, "weak_ptr")) {
      pointee = FirstTemplateArgument(record);
    }
    if (pointee.isNull()) return {};
    const CXXRecordDecl* target = RecordOf(pointee);
    if (IsStd(target, "function")) return "a pointer or reference to a std::function";
    if (target && target->hasDefinition() && target->getDefinition()->isPolymorphic())
      return "a pointer or reference to the polymorphic class " + target->getQualifiedNameAsString();
    return {};
  }

  ASTContext& m_context;
  SourceManager& m_sources;
  const Options& m_options;
  FunctionDecl* m_function = nullptr;  // the function whose body is read (a lambda's own)
  FunctionDecl* m_named = nullptr;     // the named function around it
  std::set<std::string> m_reported;
};

class Consumer : public ASTConsumer {
 public:
  explicit Consumer(const Options& options) : m_options(options) {}
  void HandleTranslationUnit(ASTContext& context) override {
    Checker checker(context, m_options);
    checker.TraverseDecl(context.getTranslationUnitDecl());
  }

 private:
  const Options& m_options;
};

class Action : public PluginASTAction {
 protected:
  std::unique_ptr<ASTConsumer> CreateASTConsumer(CompilerInstance&, llvm::StringRef) override {
    return std::make_unique<Consumer>(m_options);
  }
  bool ParseArgs(const CompilerInstance& compiler, const std::vector<std::string>& args) override {
    for (const std::string& arg : args) {
      if (arg.rfind("root=", 0) == 0) {
        m_options.root = arg.substr(5);
        while (m_options.root.size() > 1 && m_options.root.back() == '/') m_options.root.pop_back();
      } else if (arg == "list-ok-boxes") {
        m_options.listOkBoxes = true;
      } else if (arg.rfind("wrapper=", 0) == 0) {
        const std::string value = arg.substr(8);
        const size_t colon = value.rfind(':');
        if (colon == std::string::npos) return false;
        m_options.wrappers[value.substr(0, colon)] = static_cast<unsigned>(std::stoul(value.substr(colon + 1)));
      } else {
        DiagnosticsEngine& diagnostics = compiler.getDiagnostics();
        diagnostics.Report(diagnostics.getCustomDiagID(DiagnosticsEngine::Error, "qvstructure: unknown argument '%0'"))
            << arg;
        return false;
      }
    }
    return !m_options.root.empty();
  }
  ActionType getActionType() override { return ReplaceAction; }

 private:
  Options m_options;
};

}  // namespace

static FrontendPluginRegistry::Add<Action> kRegistration("qvstructure", "the tree's structural checks");
