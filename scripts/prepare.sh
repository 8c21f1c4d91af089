# Shared by play.sh, test.sh and .ci/run, which source it from the top of the project.

GAME_PACKAGES=(
  g++ cmake ninja-build ccache mold pkg-config
  libsdl2-dev libsdl2-mixer-dev libgles-dev libgles2 libegl1 libegl-mesa0 libgl1-mesa-dri
  libfreetype-dev libraqm-dev libicu-dev libglm-dev nlohmann-json3-dev libfmt-dev libstb-dev
  libssl-dev libcurl4-openssl-dev ca-certificates
  fonts-quicksand fonts-noto-core fonts-noto-cjk
)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool)
# The fuzz preset builds with clang, whose runtime package holds libFuzzer.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# Installs those of the named Debian packages that are missing, and says which.
install_packages() {
  if ! command -v dpkg-query >/dev/null; then
    echo "This is not Debian, so nothing is installed for you. The build needs the likes of: $*" >&2
    return
  fi
  local package missing=() as_root=()
  for package in "$@"; do
    dpkg-query -W -f='${db:Status-Status}\n' "$package" 2>/dev/null | grep -qx installed || missing+=("$package")
  done
  ((${#missing[@]})) || return 0

  echo "Installing: ${missing[*]}"
  if ((EUID != 0)); then
    if ! command -v sudo >/dev/null; then
      echo "There is no sudo here. As root, run: apt-get install ${missing[*]}" >&2
      exit 1
    fi
    as_root=(sudo)
  fi
  "${as_root[@]}" apt-get update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# build PRESET [options of cmake --build]
build() {
  [[ -f "build/$1/build.ninja" ]] || cmake --preset "$1"
  cmake --build --preset "$@"
}
