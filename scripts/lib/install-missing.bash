# Installs, through apt-get, those of the Debian packages named that are not installed
# yet (through sudo when not root); nothing when all are. Sourced by scripts/install-deps
# and scripts/install-ci-tools.
#
# shellcheck shell=bash

install_missing() {
  local package missing=() sudo=()
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  ((${#missing[@]} > 0)) || return 0
  if (($(id -u) != 0)); then
    sudo=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
