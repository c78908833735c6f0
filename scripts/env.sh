# Shared settings of the build scripts (sourced).
QV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export QV_ROOT
# The compiler cache is keyed relative to the source root, so a clone in
# another folder reuses what an earlier build cached.
export CCACHE_BASEDIR="$QV_ROOT"
export CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-include_file_mtime,include_file_ctime,time_macros}"
QV_JOBS="${QV_JOBS:-$(nproc)}"

qv_configure() {  # qv_configure <build-dir> [cmake args...]
  local dir="$1"; shift
  cmake -S "$QV_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
}
