#!/usr/bin/env bash
# The helper check passes a tree that compares through the case rule and
# puts faces through SetFaceName, and fails one with a raw case-blind
# compare or a face copied into a font record by hand.
set -euo pipefail
check=$(cd "$(dirname "$0")/.." && pwd)/check-helpers
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work"/convert/core "$work"/designer/13-objdialogs/src
printf '%s\n' 'bool Same(const char* a) { return qv::EqualNoCase(a, "png"); }' >"$work"/convert/core/names.cpp
printf '%s\n' 'void Face(LOGFONTA& lf) { qv::SetFaceName(lf, qv::kDefaultFaceName); }' >"$work"/designer/13-objdialogs/src/face.cpp
# A key code moved to its capital and an offset added next to a letter are
# no folding of text; a UTF-16 name keeps its own rule.
printf '%s\n' "int Key(int k) { return k >= 'a' && k <= 'z' ? k - 'a' + 'A' : k; }" \
  "int Next(int x) { if (x == 'A') x += 4; return x; }" \
  "void Up(char16_t& c) { if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32); }" >"$work"/convert/core/keys.cpp
bash "$check" "$work" || { echo "FAIL: a tree that keeps to the helpers was refused"; exit 1; }

expect_refused() {  # expect_refused <file> <line> <message>
  local out
  if out=$(bash "$check" "$work"); then echo "FAIL: passed with $1"; exit 1; fi
  grep -qF "$3: $1:$2:" <<<"$out" || { echo "FAIL: unexpected message: $out"; exit 1; }
  rm "$work/$1"
}

cases=(
  'convert/core/ext.cpp|bool Png(const char* e) { return ::strcasecmp(e, "png") == 0; }|a comparison without case outside qvcore/nocase.h'
  'convert/core/pre.cpp|bool Pre(const char* e) { return strncasecmp(e, "IMG", 3) == 0; }|a comparison without case outside qvcore/nocase.h'
  'convert/core/fold.cpp|  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));|letters folded or compared by hand (use qv::LowerCase, qv::UpperCase or qv::EqualNoCase)'
  'convert/core/same.cpp|    same = tolower(a[i]) == tolower(b[i]);|letters folded or compared by hand (use qv::LowerCase, qv::UpperCase or qv::EqualNoCase)'
  'designer/13-objdialogs/src/up.cpp|  std::transform(t.begin(), t.end(), t.begin(), ::toupper);|letters folded or compared by hand (use qv::LowerCase, qv::UpperCase or qv::EqualNoCase)'
  "convert/core/low.cpp|    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');|letters folded or compared by hand (use qv::LowerCase, qv::UpperCase or qv::EqualNoCase)"
  "convert/core/host.cpp|    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a + 32);|letters folded or compared by hand (use qv::LowerCase, qv::UpperCase or qv::EqualNoCase)"
  "designer/13-objdialogs/src/cap.cpp|    if (c >= 'a' && c <= 'z') c -= 32;|letters folded or compared by hand (use qv::LowerCase, qv::UpperCase or qv::EqualNoCase)"
  "designer/13-objdialogs/src/bit.cpp|    if (*p >= 'a' && *p <= 'z') *p &= ~0x20;|letters folded or compared by hand (use qv::LowerCase, qv::UpperCase or qv::EqualNoCase)"
  'designer/13-objdialogs/src/swatch.cpp|void F(LOGFONTA& lf) { std::strcpy(lf.lfFaceName, "Arial"); }|a face name copied into a font record by hand (use qv::SetFaceName)'
  'designer/13-objdialogs/src/pick.cpp|void G(LOGFONTA* f, const char* n) { strncpy(f->lfFaceName, n, 31); }|a face name copied into a font record by hand (use qv::SetFaceName)'
)
for c in "${cases[@]}"; do
  IFS='|' read -r file text message <<<"$c"
  printf '%s\n' '// planted' "$text" >"$work/$file"
  expect_refused "$file" 2 "$message"
done
echo ok
