#!/usr/bin/env bash
# Installs every Debian 12 package the system needs (idempotent: only missing
# packages are fetched), then configures and builds the tree.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
  build-essential cmake ninja-build ccache pkg-config git
  qt6-base-dev qt6-declarative-dev qt6-declarative-dev-tools qt6-tools-dev qt6-l10n-tools
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript qml6-module-qtquick
  qml6-module-qtquick-window qml6-module-qtquick-templates qml6-module-qtquick-controls
  qml6-module-qtquick-layouts qml6-module-qtquick-dialogs qml6-module-qt-labs-folderlistmodel
  qml6-module-qtquick-shapes qml6-module-qttest qt6-declarative-private-dev
  qml6-module-qt-labs-platform # the macOS menu bar's module: the QML linter reads it
  libpoco-dev libboost1.74-dev libboost-system1.74-dev libboost-thread1.74-dev
  libboost-date-time1.74-dev libboost-locale1.74-dev libwebsocketpp-dev
  libjsoncpp-dev libssl-dev libzmq3-dev cppzmq-dev libsodium-dev libspdlog-dev libfmt-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang clang-format libclang-rt-14-dev lld
  xvfb xauth openbox x11-utils xdotool python3 python3-openpyxl iproute2 procps fonts-roboto
  fonts-material-design-icons-iconfont libgl1-mesa-dri libqt6svg6
  dbus-daemon at-spi2-core python3-pyatspi
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${#missing[@]} package(s): ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

[ "${SETUP_SKIP_BUILD:-0}" = 1 ] && exit 0

jobs="${ARDO_JOBS:-$("$root/scripts/build_jobs.sh")}"
# Line tables only (-g1): enough for stack traces and profiles, and a fifth
# less compile time than full debug information.
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
cmake --build "$root/build" -j "$jobs"
