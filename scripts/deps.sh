# Sourced by run.sh and test.sh: installs the Debian packages the build needs.
VELMORA_PACKAGES=(
  cmake g++ make pkg-config
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev hyperfine
  libjpeg62-turbo-dev
  libsodium-dev
  libicu-dev
  fonts-liberation2 fonts-wine
  fonts-noto-color-emoji fonts-wqy-microhei
  wamerican
  xvfb xauth imagemagick xdotool
  poppler-utils
  libcups2-dev
  desktop-file-utils
)

velmora_install_deps() {
  local missing=()
  for pkg in "${VELMORA_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
