#!/usr/bin/env bash
# Builds a release and writes it to build/dist/:
#   pakmole-<version>-windows.zip   pakmole.exe (32-bit) at the top, x64/pakmole.exe,
#                                   README.txt, LICENSE.txt, THIRD-PARTY.txt
#   pakmole_<version>_amd64.deb     the Linux command line with its man page,
#                                   bash completion and copyright
#   SHA256SUMS                      of both
# The version is the CMake project's. Every file is stamped with
# SOURCE_DATE_EPOCH (by default the time of the last commit) and the archives
# list their entries in order, so the same tree gives the same bytes.
#
# Usage: scripts/release.sh                the committed tree, exported into a fresh
#                                          folder under build/release/ and built there
#        scripts/release.sh --from-builds  the programs already built in build/native,
#                                          build/win32 and build/win64 (the test command's)
#        scripts/release.sh --twice        the committed tree built twice, in two
#                                          folders, and the two releases compared byte for byte
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mode="${1:-}"
dist="$here/build/dist"
version="$(sed -n 's/^project(pakmole VERSION \([0-9.]*\) .*/\1/p' "$here/CMakeLists.txt")"
[ -n "$version" ] || { echo "release: no project version in CMakeLists.txt" >&2; exit 2; }
SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git -C "$here" log -1 --format=%ct)}"
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C.UTF-8
maintainer="$(sed -n 's/^Maintainer: //p' "$here/packaging/debian/control")"

# stamp <folder>: every file and folder under it gets the release's time.
stamp() { find "$1" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +; }

# windows_zip <win32 build> <win64 build> <zip>
windows_zip() {
  local stage
  stage="$(mktemp -d)"
  mkdir "$stage/x64"
  i686-w64-mingw32-strip -o "$stage/pakmole.exe" "$1/pakmole.exe"
  x86_64-w64-mingw32-strip -o "$stage/x64/pakmole.exe" "$2/pakmole.exe"
  # Text files with Windows line ends, for Notepad.
  sed "s/@VERSION@/$version/; s/\$/\r/" "$here/packaging/README.txt" >"$stage/README.txt"
  sed 's/$/\r/' "$here/LICENSE" >"$stage/LICENSE.txt"
  sed 's/$/\r/' "$here/THIRD-PARTY" >"$stage/THIRD-PARTY.txt"
  chmod 644 "$stage"/*.txt
  chmod 755 "$stage/pakmole.exe" "$stage/x64/pakmole.exe"
  stamp "$stage"
  rm -f "$3"
  # -X: no owner or extra time fields; -D: no folder entries; names in order.
  (cd "$stage" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | zip -X -D -9 -q "$3" -@)
  rm -rf "$stage"
}

# debian_package <native build> <deb>: laid out as Debian packages are, the
# control file made by dpkg-gencontrol with the dependencies dpkg-shlibdeps
# finds in the program.
debian_package() {
  local stage root
  stage="$(mktemp -d)"
  # The package's tree where Debian's tools look for it: debian/<package>.
  root="$stage/debian/pakmole"
  mkdir -p "$root/DEBIAN" "$root/usr/bin" "$root/usr/share/man/man1" "$root/usr/share/doc/pakmole" \
           "$root/usr/share/bash-completion/completions"
  # Stripped as Debian's packaging helpers strip programs.
  strip --remove-section=.comment --remove-section=.note --strip-unneeded \
    -o "$root/usr/bin/pakmole" "$1/pakmole"
  chmod 755 "$root/usr/bin/pakmole"
  # help2man takes the usage's further forms for lines starting with "or:";
  # the usage text lines them up under the first one instead.
  cat >"$stage/pakmole" <<EOF
#!/bin/sh
"$root/usr/bin/pakmole" "\$@" | sed 's/^       pakmole /   or: pakmole /'
EOF
  chmod 755 "$stage/pakmole"
  help2man --no-info --no-discard-stderr --name="unpack Unreal Engine pak archives" \
    --output="$stage/pakmole.1" "$stage/pakmole"
  gzip -9n <"$stage/pakmole.1" >"$root/usr/share/man/man1/pakmole.1.gz"
  install -m 644 "$here/packaging/pakmole.bash-completion" "$root/usr/share/bash-completion/completions/pakmole"
  install -m 644 "$here/packaging/debian/copyright" "$root/usr/share/doc/pakmole/copyright"
  cp "$here/packaging/debian/control" "$stage/debian/control"
  cat >"$stage/debian/changelog" <<EOF
pakmole ($version) unstable; urgency=medium

  * Release $version.

 -- $maintainer  $(date -u -R -d "@$SOURCE_DATE_EPOCH")
EOF
  gzip -9n <"$stage/debian/changelog" >"$root/usr/share/doc/pakmole/changelog.gz"
  chmod 644 "$root/usr/share/man/man1/pakmole.1.gz" "$root/usr/share/doc/pakmole/"*
  (cd "$stage" && dpkg-shlibdeps debian/pakmole/usr/bin/pakmole && dpkg-gencontrol -ppakmole -Pdebian/pakmole)
  (cd "$root" && find usr -type f | LC_ALL=C sort | xargs md5sum >DEBIAN/md5sums)
  chmod 644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"
  find "$root" -type d -exec chmod 755 {} +
  stamp "$root"
  rm -f "$2"
  dpkg-deb --root-owner-group -Zxz --build "$root" "$2" >/dev/null
  rm -rf "$stage"
}

# package <native build> <win32 build> <win64 build> <dist folder>
package() {
  local build
  for build in "$1/pakmole" "$2/pakmole.exe" "$3/pakmole.exe"; do
    [ -f "$build" ] || { echo "release: $build is missing: build it first" >&2; exit 2; }
  done
  mkdir -p "$4"
  windows_zip "$2" "$3" "$4/pakmole-$version-windows.zip"
  debian_package "$1" "$4/pakmole_${version}_amd64.deb"
  (cd "$4" && sha256sum "pakmole-$version-windows.zip" "pakmole_${version}_amd64.deb" >SHA256SUMS)
}

# from_clean_tree <folder> <dist folder>: the committed tree exported into
# the folder, its three programs built there and packaged.
from_clean_tree() {
  local src="$1"
  [ -z "$(git -C "$here" status --porcelain)" ] ||
    echo "release: the working tree has changes; the release takes the last commit" >&2
  rm -rf "$src"
  mkdir -p "$src/build"
  git -C "$here" archive HEAD | tar -x -C "$src"
  # Debian's source of libdeflate, fetched once.
  [ -d "$here/build/deps" ] && cp -a "$here/build/deps" "$src/build/deps"
  "$src/scripts/build.sh" native pakmole
  "$src/scripts/build.sh" win32 pakmole
  "$src/scripts/build.sh" win64 pakmole
  # Packaged by the export's own script and files, at this commit's time.
  "$src/scripts/release.sh" --from-builds >/dev/null
  mkdir -p "$2"
  cp "$src/build/dist/"* "$2/"
}

case "$mode" in
  --from-builds) package "$here/build/native" "$here/build/win32" "$here/build/win64" "$dist" ;;
  "") from_clean_tree "$here/build/release/src" "$dist" ;;
  --twice)
    from_clean_tree "$here/build/release/first" "$here/build/release/first-dist"
    from_clean_tree "$here/build/release/second" "$dist"
    if cmp "$here/build/release/first-dist/SHA256SUMS" "$dist/SHA256SUMS"; then
      echo "release: both builds gave the same bytes"
    else
      diff "$here/build/release/first-dist/SHA256SUMS" "$dist/SHA256SUMS" >&2 || true
      echo "release: the two builds differ" >&2; exit 1
    fi ;;
  *) echo "usage: scripts/release.sh [--from-builds | --twice]" >&2; exit 2 ;;
esac
cat "$dist/SHA256SUMS"
