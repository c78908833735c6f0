# Shared settings of the build scripts (sourced).
QV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export QV_ROOT
# The compiler cache is keyed relative to the source root, so a clone in
# another folder reuses what an earlier build cached.
export CCACHE_BASEDIR="$QV_ROOT"
export CCACHE_NOHASHDIR=true
# With precompiled headers (QV_PCH) the cache cannot see which macros a
# file defines ahead of the precompiled header, nor whether it reads the time
# macros; pch_defines and time_macros let it cache those files anyway (the
# build reads the precompiled header ahead of every line of a file, and no
# file of ours reads the time macros).
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,include_file_mtime,include_file_ctime,time_macros}"
QV_JOBS="${QV_JOBS:-$(nproc)}"

qv_configure() {  # qv_configure <build-dir> [cmake args...]
  local dir="$1"; shift
  cmake -S "$QV_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
}

# The release build in build/: the programs, libraries and benchmarks, with
# only the tests that belong to it (QV_TEST_SET=release). scripts/run and
# scripts/test configure it alike, so that neither rebuilds what the other
# built.
qv_configure_release() {
  qv_configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_TEST_SET=release
}
