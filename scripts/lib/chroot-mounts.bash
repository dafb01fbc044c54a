# The mounts a chroot of scripts/debian-check and scripts/arm64-check runs with, and
# their removal. Sourced; chroot_mount_system mounts under the directory it is given
# and chroot_unmount_all, which the script runs when it ends, removes what it mounted.
#
# shellcheck shell=bash

chroot_mounted=()

chroot_unmount_all() {
  local i
  for ((i = ${#chroot_mounted[@]} - 1; i >= 0; i--)); do
    umount -l "${chroot_mounted[i]}" 2>/dev/null || true
  done
  chroot_mounted=()
}

# Mounts `target` with the rest of the arguments, unless something is mounted there
# already. Each mount is private, so that what is mounted beneath it (dev/shm beneath
# the bind of the host's /dev) does not show up on the host, whose mounts may be shared.
chroot_mount() {
  local target=$1
  shift
  mountpoint -q "$target" && return
  mount "$@" "$target"
  chroot_mounted+=("$target")
  mount --make-private "$target"
}

# What the programs of the chroot `dir` need of a machine: its root a mount point of its
# own, as a machine's root is (unshare --mount, with which the README test runs the
# install lines, needs one), /proc, /sys, /dev, and /dev/shm and /tmp as tmpfs of its
# own, open to all: sway, which the tests run as nobody, shares its buffers with its
# clients in /dev/shm. The host's name servers for its apt-get.
chroot_mount_system() {
  local dir=$1
  chroot_mount "$dir" --bind "$dir"
  chroot_mount "$dir/proc" -t proc proc
  chroot_mount "$dir/sys" -t sysfs sysfs
  chroot_mount "$dir/dev" --bind /dev
  chroot_mount "$dir/dev/pts" --bind /dev/pts
  chroot_mount "$dir/dev/shm" -t tmpfs -o mode=1777 tmpfs
  chroot_mount "$dir/tmp" -t tmpfs -o mode=1777 tmpfs
  cp /etc/resolv.conf "$dir/etc/resolv.conf"
}
