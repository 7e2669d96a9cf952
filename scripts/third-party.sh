#!/usr/bin/env bash
# Writes THIRD-PARTY: the license texts of everything linked into the shipped
# programs, copied from the copyright files of the Debian packages the build
# takes them from. Run it again when a library is added or Debian's packages
# change, and commit the result.
# Usage: scripts/third-party.sh [output]   (default: THIRD-PARTY at the top of the tree)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$here/THIRD-PARTY}"
doc=/usr/share/doc

# section <title> <where it is linked> <source of the text>: a heading.
section() {
  printf '\n\n%s\n%s\n%s\n' "$(printf '=%.0s' $(seq 78))" "$1" "$(printf '=%.0s' $(seq 78))"
  printf '%s\nThe text below is %s.\n' "$2" "$3" | fold -s -w 78 | sed 's/ *$//'
  printf '\n'
}
copyright() {
  [ -f "$doc/$1/copyright" ] || { echo "third-party: $doc/$1/copyright is missing (scripts/setup.sh installs $1)" >&2; exit 1; }
  cat "$doc/$1/copyright"
}

{
  cat <<'HEAD'
Third-party software in Pakmole's programs

Pakmole's own code is under the MIT license (LICENSE). The programs contain
or use the libraries below, under their own licenses, whose texts follow.

- pakmole.exe (32-bit and 64-bit Windows) contains, linked statically: zlib,
  libdeflate, stb_image, BLAKE3, the MinGW-w64 runtime and its winpthreads
  library, and GCC's runtime libraries (libgcc, libstdc++).
- pakmole (Linux command line) contains BLAKE3 and uses the system's shared
  libraries of zlib, libdeflate and OpenSSL (libcrypto, for AES and SHA-1).
HEAD
  section "zlib" "In pakmole.exe (both builds); used by pakmole." \
    "Debian's copyright file of zlib's MinGW-w64 build ($doc/libz-mingw-w64/copyright); the native program uses the same zlib from Debian's zlib1g"
  copyright libz-mingw-w64
  section "libdeflate" "In pakmole.exe (both builds, compiled from Debian's source of libdeflate); used by pakmole." \
    "Debian's copyright file of libdeflate ($doc/libdeflate0/copyright)"
  copyright libdeflate0
  section "stb (stb_image)" "In pakmole.exe (both builds)." \
    "Debian's copyright file of stb ($doc/libstb0/copyright)"
  copyright libstb0
  section "BLAKE3" "In pakmole.exe (both builds) and pakmole: its official C implementation, compiled from the copy Debian ships with the BLAKE3 crate, for the hashes of IoStore containers." \
    "Debian's copyright file of the BLAKE3 crate ($doc/librust-blake3-dev/copyright)"
  copyright librust-blake3-dev
  section "MinGW-w64 runtime and winpthreads" "In pakmole.exe (both builds): the C runtime's start-up and support code (mingw-w64-crt) and the POSIX threads library (mingw-w64-libraries/winpthreads); the file covers the whole MinGW-w64 source, headers and tools included." \
    "Debian's copyright file of MinGW-w64 ($doc/mingw-w64-i686-dev/copyright; the x86-64 package carries the same text)"
  copyright mingw-w64-i686-dev
  section "GCC runtime libraries (libgcc, libstdc++)" "In pakmole.exe (both builds), under the GNU General Public License version 3 with the GCC Runtime Library Exception, which allows them in programs under any license." \
    "the part of Debian's copyright file of GCC for MinGW-w64 ($doc/gcc-mingw-w64-base/copyright) that names the runtime libraries, and the Exception itself"
  copyright gcc-mingw-w64-base |
    sed -n '/^The following runtime libraries are licensed/,/^requirements of the license of GCC\.$/p'
  section "OpenSSL" "Used by pakmole (its libcrypto); not part of the Windows programs." \
    "Debian's copyright file of OpenSSL ($doc/libssl3/copyright), followed by the Apache License 2.0 it refers to (/usr/share/common-licenses/Apache-2.0)"
  copyright libssl3
  printf '\n'
  cat /usr/share/common-licenses/Apache-2.0
} >"$out"
echo "$out"
