# Installs, through apt-get, those of the Debian packages named that are not installed
# yet (through sudo when not root); nothing when all are. Sourced by scripts/install-deps
# and scripts/install-ci-tools.
#
# shellcheck shell=bash

# apt-get as root: through sudo when not root.
apt_get() {
  if (($(id -u) != 0)); then
    sudo DEBIAN_FRONTEND=noninteractive apt-get "$@"
  else
    DEBIAN_FRONTEND=noninteractive apt-get "$@"
  fi
}

# The version apt would install of a package, or nothing when the release has none.
candidate_version() {
  local version
  version=$(apt-cache policy "$1" 2>/dev/null | sed -n 's/^ *Candidate: //p')
  [[ $version == "(none)" ]] || echo "$version"
}

install_missing() {
  local package missing=()
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  ((${#missing[@]} > 0)) || return 0
  echo "Installing: ${missing[*]}"
  apt_get update -qq
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
}
