#!/usr/bin/env bash
# Makes the Debian package in the build folder (cpack) and checks it: its
# contents and fields, lintian (no errors), the programs unpacked into a
# temporary folder (--version, make-demo), the units (systemd-analyze
# verify, where there is one). Nothing is installed on this machine. Every
# failing step shows its output.
#   BUILD_DIR  the configured and built folder (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
work=$(mktemp -d "${TMPDIR:-/tmp}/quorim-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
  echo "package: $1" >&2
  [ -n "${2:-}" ] && [ -s "$2" ] && cat "$2" >&2
  exit 1
}

# A build folder made before the package went to /usr keeps its old prefix.
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
[ "$prefix" = /usr ] || fail "$build is configured for ${prefix:-no prefix}, not /usr: cmake -S . -B $build -DCMAKE_INSTALL_PREFIX=/usr, then build it"
rm -f "$build"/quorim_*.deb
(cd "$build" && cpack) >"$work/cpack.log" 2>&1 || fail "cpack failed" "$work/cpack.log"
debs=("$build"/quorim_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single quorim_*.deb" "$work/cpack.log"
deb=${debs[0]}

# What it holds.
dpkg-deb -c "$deb" >"$work/contents" 2>&1 || fail "dpkg-deb -c failed" "$work/contents"
awk '{print $6}' "$work/contents" >"$work/paths"
missing=0
for path in ./usr/bin/quorimclient ./usr/bin/quorim-server ./usr/bin/quorim-data \
    ./lib/systemd/system/quorim-server.service ./lib/systemd/system/quorim-kiosk.service \
    ./usr/libexec/quorim/quorim-kiosk-session ./etc/pam.d/quorim-kiosk \
    ./usr/share/applications/quorimclient.desktop \
    ./usr/share/man/man1/quorimclient.1.gz ./usr/share/man/man1/quorim-server.1.gz \
    ./usr/share/man/man1/quorim-data.1.gz \
    ./usr/share/doc/quorim/copyright ./usr/share/doc/quorim/changelog.Debian.gz \
    ./usr/share/quorim/quorim.ini; do
  grep -qxF "$path" "$work/paths" || { echo "package: $deb lacks $path" >&2; missing=1; }
done
for module in sound sockets cards lights web charts; do
  grep -qE "^\./usr/lib/([a-z0-9_-]+/)?quorim/libquorim_$module\.so$" "$work/paths" ||
    { echo "package: $deb lacks the $module module" >&2; missing=1; }
done
if grep -qE '^\./usr/local/' "$work/paths"; then echo "package: $deb installs into /usr/local" >&2; missing=1; fi
[ $missing = 0 ] || fail "contents are wrong" "$work/contents"

# Its fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quorim ] || fail "Package is $(field Package)"
[ "$(field Section)" = misc ] || fail "Section is $(field Section)"
[ "$(field Priority)" = optional ] || fail "Priority is $(field Priority)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture is $(field Architecture)"
[[ "$(field Version)" =~ ^[0-9]+\.[0-9]+\.[0-9]+-[0-9]+$ ]] || fail "Version is $(field Version)"
depends=$(field Depends)
for needed in libqt6widgets6 libqt6network6 fonts-liberation2 qt6-wayland libqt6multimedia6 adduser; do
  grep -qw -- "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
[ "$(field Description | wc -l)" -ge 5 ] || fail "the description has no long part"

# Lintian: no errors; warnings are fixed or overridden with a reason.
lintian --fail-on error --display-info "$deb" >"$work/lintian" 2>&1 || fail "lintian reports errors" "$work/lintian"
cat "$work/lintian"

# The programs unpacked, not installed.
root=$work/root
dpkg-deb -x "$deb" "$root"
for program in quorimclient quorim-server quorim-data; do
  out=$("$root/usr/bin/$program" --version 2>&1) || fail "$program --version failed: $out"
  [[ "$out" == "$program "* ]] || fail "$program --version says: $out"
  file -L "$root/usr/bin/$program" | grep -q ', stripped' || fail "$program is not stripped"
done
"$root/usr/bin/quorim-data" --data "$work/demo" make-demo >"$work/demo.log" 2>&1 ||
  fail "make-demo failed" "$work/demo.log"
"$root/usr/bin/quorim-data" --data "$work/demo" settings >"$work/settings" 2>&1 ||
  fail "settings of the demo failed" "$work/settings"
sample=$root/usr/share/quorim/quorim.ini
for key in LINK_KEY ALLOW SCALE PORT; do
  sed -n '/^\[Settings\]/,/^\[/p' "$sample" | grep -q "^$key=" || fail "the sample quorim.ini lacks $key in [Settings]"
done

# The units, where systemd can read them here. The programs they start are
# not installed on this machine: that one complaint is expected.
if command -v systemd-analyze >/dev/null 2>&1; then
  for unit in quorim-server quorim-kiosk; do
    systemd-analyze verify --man=no "$root/lib/systemd/system/$unit.service" >"$work/$unit.verify" 2>&1 || true
    # Lines about the machine's own units are not ours to mend.
    if grep -F "$unit.service" "$work/$unit.verify" | grep -qv 'is not executable: No such file or directory'; then
      fail "systemd-analyze verify finds problems in $unit.service" "$work/$unit.verify"
    fi
  done
else
  echo "package: no systemd-analyze here, units not verified"
fi

echo "package: $deb ($(du -k "$deb" | cut -f1) KiB): contents, fields, lintian, unpacked programs and units checked"
