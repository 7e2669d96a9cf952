#!/usr/bin/env bash
# The release's Debian package as a Debian or Ubuntu user gets it: lintian
# finds nothing to report, it installs with dpkg -i (into a scratch root with
# dpkg -x where this machine cannot install it, or already has pakmole), and
# then `pakmole --version`, `man pakmole` and the bash completion work;
# dpkg -r removes every file it brought. The checksums list both packages.
# Usage: debian-package.sh <dist folder>
set -uo pipefail
dist="$1"
deb="$(ls "$dist"/pakmole_*_amd64.deb)"
version="$(basename "$deb")"
version="${version#pakmole_}"
version="${version%_amd64.deb}"
work="$(mktemp -d)"
installed=0
cleanup() {
  [ "$installed" = 1 ] && dpkg -r pakmole >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
failed=0
fail() { echo "FAILED: $*" >&2; failed=1; }

(cd "$dist" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the packages"
[ -f "$dist/pakmole-$version-windows.zip" ] || fail "no Windows zip of version $version beside the package"
[ "$(dpkg-deb -f "$deb" Package)" = pakmole ] || fail "the package is not named pakmole"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the control file's version is not the file name's $version"
depends="$(dpkg-deb -f "$deb" Depends)"
for library in libc6 libssl3 libdeflate0 zlib1g libstdc++6; do
  grep -q "$library (>=" <<<"$depends" || fail "Depends lacks $library: $depends"
done
listing="$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $2, $6 }' | sort | tr '\n' ' ')"
want="root/root ./usr/bin/pakmole root/root ./usr/share/bash-completion/completions/pakmole root/root ./usr/share/doc/pakmole/changelog.gz root/root ./usr/share/doc/pakmole/copyright root/root ./usr/share/man/man1/pakmole.1.gz "
[ "$listing" = "$want" ] || fail "the package holds: $listing"

if command -v lintian >/dev/null; then
  lintian --fail-on error,warning,info --info "$deb" >"$work/lintian" 2>&1 ||
    { cat "$work/lintian" >&2; fail "lintian reports tags"; }
else
  fail "lintian is missing (scripts/setup.sh installs it)"
fi

# Where the package's files are: installed for real, or unpacked into a scratch root.
root=""
if [ "$(id -u)" = 0 ] && ! dpkg-query -W pakmole >/dev/null 2>&1; then
  # Images that leave out manuals and documents still get the package's own.
  if dpkg --path-include='/usr/share/man/man1/pakmole.1.gz' --path-include='/usr/share/doc/pakmole/*' \
       -i "$deb" >"$work/dpkg" 2>&1; then
    installed=1
  else
    cat "$work/dpkg" >&2; fail "dpkg -i"
  fi
else
  echo "pakmole not installed here (not root, or pakmole is installed already): unpacked into a scratch root"
  root="$work/root"
  dpkg -x "$deb" "$root" || fail "dpkg -x"
fi

out="$("$root/usr/bin/pakmole" --version)" || fail "pakmole --version: exit status $?"
[ "$out" = "pakmole $version" ] || fail "pakmole --version says [$out], the package's name $version"
if [ "$installed" = 1 ]; then
  [ "$(command -v pakmole)" = /usr/bin/pakmole ] || fail "pakmole is not on the PATH"
  page="$(MANPAGER=cat MANWIDTH=80 man pakmole 2>&1)" || fail "man pakmole: $page"
else
  page="$(MANPAGER=cat MANWIDTH=80 man -l "$root/usr/share/man/man1/pakmole.1.gz" 2>&1)" || fail "man -l: $page"
fi
for text in "unpack Unreal Engine pak archives" "pakmole info" "--aes-key" "Exit status"; do
  grep -qF -- "$text" <<<"$page" || fail "the man page lacks \"$text\""
done

# The completion, as bash calls it: the words before, the one being completed.
mkdir -p "$work/paks/Sub"
touch "$work/paks/Game.pak" "$work/paks/notes.txt"
completion="$root/usr/share/bash-completion/completions/pakmole"
while IFS='|' read -r before current want; do
  # shellcheck disable=SC2086 # the words before, one by one
  got="$(cd "$work/paks" && bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _pakmole
         ((${#COMPREPLY[@]} == 0)) || printf "%s\n" "${COMPREPLY[@]}" | LC_ALL=C sort | tr "\n" " "' _ "$completion" $before "$current")"
  [ "$got" = "$want" ] || fail "completion of [$before $current]: [$got], wanted [$want]"
done <<'EOF'
pakmole||Game.pak Sub extract info list verify 
pakmole|ex|extract 
pakmole|--ver|--version 
pakmole list|--|--aes-key --help --json 
pakmole extract|-|--aes-key --help --include --oodle -j -o -q 
pakmole extract -o||Sub 
pakmole extract --aes-key||
pakmole verify||Game.pak Sub 
EOF

if [ "$installed" = 1 ]; then
  files="$(dpkg -L pakmole | while read -r f; do [ -f "$f" ] && echo "$f"; done)"
  dpkg -r pakmole >"$work/dpkg" 2>&1 || { cat "$work/dpkg" >&2; fail "dpkg -r"; }
  installed=0
  dpkg-query -W -f='${Status}' pakmole 2>/dev/null | grep -q installed && fail "pakmole is still installed"
  for f in $files; do [ -e "$f" ] && fail "$f is left after dpkg -r"; done
  [ -n "$files" ] || fail "dpkg -L listed no files"
fi

[ "$failed" = 0 ] && echo "the Debian package: passed"
exit "$failed"
