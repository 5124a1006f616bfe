#!/usr/bin/env bash
# Builds the Debian package from a copy of the tree as a packager would,
# then checks it: lintian with no error or warning, hardening-check, what it
# holds, and the unpacked program on a pipe against the expected year and
# against the build under test.
#   package.sh SOURCE-TREE REFERENCE-BINARY VERSION YEAR-4-FILE
set -euo pipefail
src=$1 reference=$2 version=$3 year4=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The tree as a clone would have it: no build directories, nothing ignored.
mkdir "$work/taqvim"
if git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # Files deleted in the work tree but not yet in git are still listed.
  git -C "$src" ls-files -co --exclude-standard -z |
    (cd "$src" && while IFS= read -r -d '' f; do
      if [ -e "$f" ]; then cp --parents -t "$work/taqvim" "$f"; fi
    done)
else
  (cd "$src" && tar --exclude='./build*' --exclude='./obj-*' -cf - .) | tar -xf - -C "$work/taqvim"
fi
# The copy is ours to build in, even when the tree it came from is read-only.
chmod -R u+w "$work/taqvim"

fail() { echo "package: $*" >&2; exit 1; }

if ! (cd "$work/taqvim" && dpkg-buildpackage -us -uc -b) >"$work/build.log" 2>&1; then
  cat "$work/build.log" >&2
  fail "dpkg-buildpackage failed"
fi
deb=$work/taqvim_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"): is debian/changelog at version $version?"

lintian --fail-on error,warning "$deb" || fail "lintian reports the tags above"

dpkg -x "$deb" "$work/root"
bin=$work/root/usr/bin/taqvim
for f in usr/bin/taqvim usr/share/man/man1/taqvim.1.gz usr/share/man/fa/man1/taqvim.1.gz \
  usr/share/man/fa_AF/man1/taqvim.1.gz \
  usr/share/doc/taqvim/copyright usr/share/bash-completion/completions/taqvim; do
  [ -f "$work/root/$f" ] || fail "the package holds no /$f"
done
# The installed pages, English, Persian and Dari, are filled in, and name the
# version packaged.
for manual in man1 fa/man1 fa_AF/man1; do
  page=$(zcat "$work/root/usr/share/man/$manual/taqvim.1.gz")
  if grep -n '@[A-Z_]*@' <<<"$page"; then fail "the installed $manual page keeps the placeholders above"; fi
  grep -q "^\.TH TAQVIM 1 .*\"taqvim $version\"" <<<"$page" || fail "the installed $manual page is not of $version"
done
readelf -d "$bin" | grep -q NEEDED || fail "the packaged program is not linked dynamically"
# Only the C library is bound at start (HACKING.md): the rest is linked in,
# or (ERFA, terminfo) loaded by the runs that need it, which the package
# depends on by name.
needed=$(readelf -d "$bin" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | grep -v -e '^libc\.so' -e '^ld-linux' || true)
[ -z "$needed" ] || fail "the packaged program binds more than the C library at start: $needed"
for library in liberfa1 libtinfo6; do
  dpkg-deb -f "$deb" Depends | grep -q "$library" || fail "the package does not depend on $library"
done
# This toolchain's C start files carry no control-flow protection notes, so
# no program linked with them can have it; every other item must hold.
hardening-check --nocfprotection "$bin" || fail "hardening-check fails"

# The menu's year from a pipe: the calendar stands between the start screen
# and the 38-character banner.
out=$work/out
printf '4\nk' | setsid -w "$bin" >"$out"
size=$(wc -c <"$year4")
tail -c $((size + 38)) "$out" | head -c "$size" | cmp - "$year4" || fail "the year differs"
# Each run's status is part of what must agree: a packaged program that
# crashed after writing would otherwise pass.
# --nowruz loads ERFA when it runs: the packaged program must find it.
for run in ":0" "1403:0" "-g 12 1403:0" "-l -g 12 1403:0" "-L fa --visual 1403:0" "13 1403:2" \
  "--nowruz 1405:0"; do
  args=${run%:*} expect=${run##*:} pkg=0 ref=0
  # shellcheck disable=SC2086 # the words are the arguments
  # From a process substitution, not a pipe: a run that reads nothing
  # could leave printf to die of SIGPIPE, failing the pipeline.
  setsid -w "$bin" $args >"$out.pkg" 2>&1 < <(printf '4\nk') || pkg=$?
  # shellcheck disable=SC2086
  setsid -w "$reference" $args >"$out.ref" 2>&1 < <(printf '4\nk') || ref=$?
  [ "$pkg" = "$expect" ] || fail "the packaged 'taqvim $args' ends with status $pkg, not $expect"
  [ "$ref" = "$expect" ] || fail "'taqvim $args' under test ends with status $ref, not $expect"
  cmp "$out.pkg" "$out.ref" || fail "'taqvim $args' differs from the build under test"
done
echo "package: $(basename "$deb") builds, is lintian-clean and hardened, and runs"
