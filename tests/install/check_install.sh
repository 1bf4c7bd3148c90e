#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR under /usr and checks what lands there:
#   check_install.sh BUILD_DIR DESKTOP_FILE_VALIDATE APPSTREAMCLI
set -euo pipefail
build=$1 desktop_file_validate=$2 appstreamcli=$3
id=com.talvex.Tessaro

stage=$(mktemp -d)
gui_pid=
cleanup() {
  if [ -n "$gui_pid" ]; then kill "$gui_pid" 2>/dev/null || true; wait "$gui_pid" 2>/dev/null || true; fi
  rm -rf "$stage"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$stage/root" cmake --install "$build" --prefix /usr >/dev/null
usr=$stage/root/usr

# Exactly these files, and the updater and the simulator where they are built.
expected=(
  bin/tessaro bin/tessaro-cli
  share/tessaro/LANGUAGE/English.lng share/tessaro/LANGUAGE/English.bmp
  share/tessaro/LANGUAGE/Italiano.lng share/tessaro/LANGUAGE/Italiano.bmp
  share/tessaro/LANGUAGE/DefaultFlag.bmp
  share/tessaro/IODD/Talvex-logo.png share/tessaro/IODD/Talvex-pic.png share/tessaro/IODD/Talvex-icon.png
  share/tessaro/MASTER/ReadMe.txt
  share/applications/$id.desktop share/metainfo/$id.metainfo.xml
  share/icons/hicolor/scalable/apps/$id.svg
  share/man/man1/tessaro-cli.1.gz
)
for size in 16 32 48 64 128 256; do expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png"); done
expected+=(libexec/tessaro/Ethernet_Update bin/tessaro-devsim)
installed=$(cd "$usr" && find . -type f -o -type l | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[ "$installed" = "$wanted" ] || fail "installed files differ from the expected:
$(diff <(echo "$wanted") <(echo "$installed") || true)"
for program in bin/tessaro bin/tessaro-cli bin/tessaro-devsim libexec/tessaro/Ethernet_Update; do [ -x "$usr/$program" ] || fail "$program is not executable"; done

"$desktop_file_validate" "$usr/share/applications/$id.desktop" || fail "desktop entry"
"$appstreamcli" validate --no-net "$usr/share/metainfo/$id.metainfo.xml" || fail "metainfo"
grep -qx "Exec=tessaro" "$usr/share/applications/$id.desktop" || fail "Exec is not tessaro"
grep -qx "Icon=$id" "$usr/share/applications/$id.desktop" || fail "Icon is not $id"
for size in 16 32 48 64 128 256; do
  file "$usr/share/icons/hicolor/${size}x${size}/apps/$id.png" | grep -q "PNG image data, $size x $size" \
    || fail "icon ${size}x${size} has another size"
done
zcat "$usr/share/man/man1/tessaro-cli.1.gz" | cmp -s - "$(dirname "$0")/../../resources/man/tessaro-cli.1" \
  || fail "manual page"

# Both programmes tell the same version, without a display.
version=$("$usr/bin/tessaro-cli" --version)
[ "$version" = "$(env -u DISPLAY -u WAYLAND_DISPLAY "$usr/bin/tessaro" --version)" ] || fail "versions differ"
[[ "$version" =~ ^Tessaro\ SW[0-9]+\ [0-9.]+$ ]] || fail "version text: $version"

# The installed command keeps the user's own workspace, seeded from share/tessaro, and keeps a
# user's file; even root, who may write bin/, leaves the installed tree alone.
home=$stage/home
workspace=$home/.local/share/Tessaro
mkdir -p "$workspace/LANGUAGE"
printf 'STR0 = \xc2\xb6Mio\xc2\xb6\n' > "$workspace/LANGUAGE/Italiano.lng"
out=$(env -u XDG_DATA_HOME HOME="$home" "$usr/bin/tessaro-cli" messages Italiano) || fail "messages Italiano"
[ "$(printf '%s\n' "$out" | head -n 1)" = "$(printf 'STR0 = \xc2\xb6Mio\xc2\xb6')" ] || fail "user's language not used"
[ "$(cat "$workspace/LANGUAGE/Italiano.lng")" = "$(printf 'STR0 = \xc2\xb6Mio\xc2\xb6')" ] || fail "user's file replaced"
cmp -s "$workspace/LANGUAGE/English.lng" "$usr/share/tessaro/LANGUAGE/English.lng" || fail "English.lng not seeded"
cmp -s "$workspace/MASTER/ReadMe.txt" "$usr/share/tessaro/MASTER/ReadMe.txt" || fail "MASTER read-me not seeded"
cmp -s "$workspace/IODD/Talvex-logo.png" "$usr/share/tessaro/IODD/Talvex-logo.png" || fail "IODD pictures not seeded"

# The configurator does the same at its first start (offscreen; stopped by its process id).
rm -rf "$home"
env -u XDG_DATA_HOME HOME="$home" "$usr/bin/tessaro" >/dev/null 2>&1 &
gui_pid=$!
for _ in $(seq 100); do
  [ -f "$workspace/MASTER/ReadMe.txt" ] && [ -f "$workspace/LANGUAGE/Italiano.lng" ] && [ -d "$workspace/PROJECTS" ] && break
  kill -0 "$gui_pid" 2>/dev/null || fail "the configurator ended at start"
  sleep 0.1
done
[ -d "$workspace/PROJECTS" ] || fail "no per-user workspace after 10 s"
cmp -s "$workspace/LANGUAGE/Italiano.lng" "$usr/share/tessaro/LANGUAGE/Italiano.lng" || fail "Italiano.lng not seeded"
kill "$gui_pid"; wait "$gui_pid" 2>/dev/null || true; gui_pid=

after=$(cd "$usr" && find . -type f -o -type l | sed 's|^\./||' | sort)
[ "$after" = "$installed" ] || fail "the programmes wrote into the installed tree"
echo "installed tree, desktop entry, metainfo and per-user workspace: ok"
