#!/usr/bin/env bash
# The release zip as a Windows user gets it: unzipped into a fresh folder
# outside the build tree, its program (the 32-bit one at the top, or the
# 64-bit one under x64/) imports only what every Windows has, carries the
# release's version, extracts the sample pak as the native command line does,
# and shows its window (the window tests of the build, pointed at this copy).
# Run with scripts/wine-env.sh sourced for the build's kind.
# Usage: windows-zip.sh <dist folder> <win32|win64> <build folder of that kind> <native pakmole> <sample pak>
set -uo pipefail
dist="$1" arch="$2" build="$3" native="$4" sample="$5"
zip="$(ls "$dist"/pakmole-*-windows.zip)"
version="$(basename "$zip")"
version="${version#pakmole-}"
version="${version%-windows.zip}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAILED: $*" >&2; failed=1; }

# Unzipped as "Extract all" does it, into a folder of its own.
unzip -q "$zip" -d "$work/Pakmole" || { fail "the zip does not unpack"; exit 1; }
listing="$(cd "$work/Pakmole" && find . -type f | sort | tr '\n' ' ')"
[ "$listing" = "./LICENSE.txt ./README.txt ./THIRD-PARTY.txt ./pakmole.exe ./x64/pakmole.exe " ] ||
  fail "the zip holds: $listing"
case "$arch" in
  win32) exe="$work/Pakmole/pakmole.exe" objdump=i686-w64-mingw32-objdump windres=i686-w64-mingw32-windres format=pei-i386 ;;
  *) exe="$work/Pakmole/x64/pakmole.exe" objdump=x86_64-w64-mingw32-objdump windres=x86_64-w64-mingw32-windres format=pei-x86-64 ;;
esac
"$objdump" -f "$exe" | grep -q "file format $format" || fail "$exe is not $format"

# Only system DLLs that every Windows since 7 has: no MinGW runtime
# (libstdc++-6, libgcc_s, libwinpthread-1) and no other program's DLL.
system_dlls="advapi32.dll bcrypt.dll comctl32.dll comdlg32.dll gdi32.dll kernel32.dll msimg32.dll msvcrt.dll
             ole32.dll oleaut32.dll shell32.dll shlwapi.dll user32.dll uxtheme.dll version.dll winmm.dll"
imports="$("$objdump" -p "$exe" | sed -n 's/^\tDLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)"
[ -n "$imports" ] || fail "no imports read from $exe"
for dll in $imports; do
  grep -qw -- "$dll" <<<"$system_dlls" || fail "$exe imports $dll, which a clean Windows lacks"
done
echo "imports: $(echo $imports)"

# The version resource Explorer shows, read back with windres.
"$windres" -i "$exe" -O rc -o "$work/resources.rc" 2>/dev/null || fail "no resources read from $exe"
for field in "FileVersion\", \"$version\"" "ProductVersion\", \"$version\"" 'ProductName", "Pakmole"' \
             'FileDescription", "Pakmole' 'LegalCopyright", "Copyright' \
             "FILEVERSION ${version//./, }, 0"; do
  grep -qF -- "$field" "$work/resources.rc" || fail "the version resource lacks $field"
done

windows_path() { echo "Z:${1//\//\\}"; }

# --version on the standard output, and nothing else.
out="$(cd "$work" && timeout 60 wine "$exe" --version 2>"$work/err")" || fail "--version exit status $?"
[ "$out" = "pakmole $version" ] || fail "--version says [$out], the zip's name $version"
[ -s "$work/err" ] && fail "--version wrote to stderr: $(cat "$work/err")"

# The sample extracted from a game's Content/Paks folder, as the native
# command line extracts it: the same files, and the pak renamed.
for who in exe native; do
  mkdir -p "$work/$who/Game/Content/Paks"
  cp "$sample" "$work/$who/Game/Content/Paks/Sample.pak"
done
(cd "$work/exe" && timeout 120 wine "$exe" "$(windows_path "$work/exe/Game/Content/Paks/Sample.pak")" >/dev/null 2>"$work/err") ||
  fail "the sample's extraction: exit status $?, $(cat "$work/err")"
"$native" -q "$work/native/Game/Content/Paks/Sample.pak" >/dev/null || fail "the native extraction of the sample"
[ -f "$work/exe/Game/Content/Paks/Sample.pak_unpacked.bak" ] || fail "the sample pak was not renamed"
diff -r "$work/exe" "$work/native" >&2 || fail "not the same files as the native command line's"
[ "$(find "$work/exe" -type f | wc -l)" -gt 5 ] || fail "too few files extracted"

# The window, looked at on the screen by the build's own window tests.
PAKMOLE_PROGRAM="$(windows_path "$exe")" timeout 300 wine "$build/tests/app/pakmole_run_tests.exe" \
  --gtest_filter='InteractivePakmole.MainWindowShowsItsTextsOnTheScreen:InteractivePakmole.ChoiceThroughTheOpenDialogEndsInDone' \
  --gtest_brief=1 >"$work/gtest" 2>&1 || { cat "$work/gtest" >&2; fail "the window tests of the unzipped program"; }
grep -q "PASSED.* 2 tests" "$work/gtest" || { cat "$work/gtest" >&2; fail "the window tests did not run"; }

[ "$failed" = 0 ] && echo "the zip's $arch program: passed"
exit "$failed"
