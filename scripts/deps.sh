#!/usr/bin/env bash
# Makes sure the Debian packages a step needs are installed. As root it
# installs what is missing; otherwise it prints the one line to run.
#   scripts/deps.sh build|test|bench
set -euo pipefail

packages=(cmake g++ ninja-build libncurses-dev)
case "${1:-build}" in
  build) ;;
  test) packages+=(libgtest-dev libvterm-dev libicu-dev clang libclang-rt-dev) ;;
  bench) packages+=(valgrind strace ncal jcal) ;;
  *) echo "usage: $0 build|test|bench" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "taqvim needs these Debian packages; install them with:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
echo "installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq >/dev/null
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
