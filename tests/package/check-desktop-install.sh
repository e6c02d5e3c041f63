#!/usr/bin/env bash
# The install rules and the Debian package, without root: installs into a scratch prefix and
# checks the menu entry, the icons and the file types there (the desktop's own tools read them
# from XDG_DATA_DIRS), then makes the package with CPack and checks what it holds.
#   tests/package/check-desktop-install.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$scratch/usr" >/dev/null
share="$scratch/usr/share"
desktop-file-validate "$share/applications/quillmap.desktop"
grep -qx 'Exec=qmap %f' "$share/applications/quillmap.desktop" || fail "menu entry command"
for size in 16 22 24 32 48 64 128 256; do
    file "$share/icons/hicolor/${size}x${size}/apps/quillmap.png" | grep -q "$size x $size" ||
        fail "icon ${size}x${size}"
done
[ -x "$scratch/usr/bin/qmap" ] && [ -x "$scratch/usr/bin/qmap-tool" ] || fail "programs"
[ -f "$scratch/usr/lib/quillmap/qmap.hlp" ] || fail "help file beside the program"

# The file types by name and by the header's signature (a drawing under another name).
update-mime-database "$share/mime"
cp "$source_dir/tests/file/data/each.qm1" "$scratch/plan.QM1"
cp "$source_dir/tests/file/data/each.qm1" "$scratch/no-extension"
cp "$source_dir/tests/file/data/symbol.sym" "$scratch/door.sym"
export XDG_DATA_DIRS="$share:/usr/share" XDG_DATA_HOME="$scratch/home" XDG_CURRENT_DESKTOP=
query() { xdg-mime query filetype "$1"; }
[ "$(query "$scratch/plan.QM1")" = application/x-quillmap-drawing ] || fail "type by name: $(query "$scratch/plan.QM1")"
[ "$(query "$scratch/no-extension")" = application/x-quillmap-drawing ] || fail "type by signature"
[ "$(query "$scratch/door.sym")" = application/x-quillmap-symbol ] || fail "symbol type"

# The package: its name, the program's link and the desktop files in it.
(cd "$build" && rm -f quillmap_*.deb && cpack -G DEB >/dev/null)
package=$(ls "$build"/quillmap_*_*.deb)
contents=$(dpkg-deb -c "$package")
for path in ./usr/bin/qmap ./usr/bin/qmap-tool ./usr/lib/quillmap/qmap ./usr/share/applications/quillmap.desktop \
            ./usr/share/mime/packages/quillmap.xml ./usr/share/icons/hicolor/48x48/apps/quillmap.png; do
    grep -q " $path\( \|$\)" <<<"$contents" || fail "package lacks $path"
done
dpkg-deb -f "$package" Depends | grep -q libdxflib || fail "package depends on the DXF library"
echo "install rules and package: ok"
