# Shared by the scripts: the project's top folder and the installation of missing packages.
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

install_missing_packages() {
  local wanted missing=()
  mapfile -t wanted < <(grep -v -E '^\s*(#|$)' "$top/scripts/packages.txt")
  for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

build_tree() {  # build_tree DIR [cmake options...]
  local dir=$1
  shift
  cmake -S "$top" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "${VELLORAN_JOBS:-$(nproc)}"
}

# The fuzz targets alone, with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer, in
# build-fuzz/; clang's warnings are errors there as gcc's are in build/.
build_fuzz_targets() {
  local dir="$top/build-fuzz"
  local flags="-fsanitize=address,undefined,fuzzer-no-link -fno-omit-frame-pointer -g"
  cmake -S "$top" -B "$dir" -G Ninja -DVELLORAN_LIBFUZZER=ON -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" \
    "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
  cmake --build "$dir" -j "${VELLORAN_JOBS:-$(nproc)}" --target fuzz_targets
}
