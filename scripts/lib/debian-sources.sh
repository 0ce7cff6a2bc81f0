# Helpers the release builds share to get their libraries' sources from
# Debian, pinned to the versions the Linux build uses: sourced by
# scripts/build-web.sh and scripts/build-windows.sh.
#
# The sourcing script sets, before sourcing it:
#   script_name     the name its messages begin with
#   cache_root      its cache; the newer releases' private apt setup lives here
#   sources         where source packages are downloaded and unpacked
#   cache           where logs/ of the downloads go
#   newer_series    (associative) source -> upstream series that may stand in
#   newer_suites    the newer Debian releases searched for such a stand-in

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

# A library's pin: the version of the source package its installed -dev
# package came from; for headers, that package's own version, or apt's
# candidate where it is not installed (utf8cpp, which only assimp needs).
pin_version() {  # PACKAGE HOW
  if installed "$1"; then
    if [ "$2" = source ]; then
      dpkg-query -W -f='${source:Version}' "$1"
    else
      dpkg-query -W -f='${Version}' "$1"
    fi
  else
    apt-cache show --no-all-versions "$1" | sed -n 's/^Version: //p'
  fi
}

# --- sources ----------------------------------------------------------------

ensure_deb_src() {
  if apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -qx Sources; then
    return
  fi
  local sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  local list=/etc/apt/sources.list.d/pattypanic-src.sources
  echo "adding $list (deb-src of the suites in use)"
  # The same archives and suites as the binary packages, for sources only.
  sed -n '/^Types:/,/^$/p' /etc/apt/sources.list.d/debian.sources |
    sed 's/^Types:.*/Types: deb-src/' | "${sudo_cmd[@]}" tee "$list" >/dev/null
  "${sudo_cmd[@]}" apt-get update -q
}

upstream_of() {  # a Debian version without epoch and revision
  local v=${1#*:}
  echo "${v%-*}"
}

folder_of() {  # SOURCE=VERSION: where its files are kept
  local pin=$1
  echo "$sources/${pin%%=*}-${pin#*=}" | tr : _
}

# Downloads SOURCE=VERSION into its folder with apt-get source (with the
# apt configuration file CONF if given) and unpacks it into tree/ with
# Debian's patches. Fails where the mirror lacks a file of it; what did
# arrive, checked, stays (an upstream tarball, for unpack_upstream).
download() {  # SOURCE=VERSION LOG [CONF]
  local pin=$1 log=$2 folder config=()
  folder=$(folder_of "$pin")
  [ -z "${3:-}" ] || config=(-c "$3")
  rm -rf "$folder" && mkdir -p "$folder" &&
    (cd "$folder" && apt-get "${config[@]}" source -q --download-only "$pin") >>"$log" 2>&1 &&
    (cd "$folder" && dpkg-source --no-check -x ./*.dsc tree) >>"$log" 2>&1
}

# Unpacks the upstream tarball that download left for SOURCE=VERSION into
# tree/, without Debian's patches.
unpack_upstream() {  # SOURCE=VERSION
  local folder orig
  folder=$(folder_of "$1")
  orig=$(ls "$folder"/*.orig.tar.* 2>/dev/null | grep -v '\.asc$' | head -n1 || true)
  [ -n "$orig" ] && mkdir -p "$folder/tree" && tar -xf "$orig" -C "$folder/tree" --strip-components=1
}

# Debian versions on standard input, newest first, as dpkg orders them
# (sort -V does not know epochs and tildes).
newest_first() {
  local sorted=() version i
  while read -r version; do
    for i in "${!sorted[@]}"; do
      if dpkg --compare-versions "$version" gt "${sorted[$i]}"; then
        sorted=("${sorted[@]:0:i}" "$version" "${sorted[@]:i}")
        continue 2
      fi
    done
    sorted+=("$version")
  done
  [ ${#sorted[@]} -eq 0 ] || printf '%s\n' "${sorted[@]}"
}

# The versions of SOURCE that an index lists whose upstream version is
# UPSTREAM, or a release of SERIES (UPSTREAM.*), newest first; apt-cache
# takes the apt configuration file CONF if given.
listed_versions() {  # SOURCE PATTERN [CONF]
  local config=()
  [ -z "${3:-}" ] || config=(-c "$3")
  apt-cache "${config[@]}" showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -u |
    while read -r version; do
      # shellcheck disable=SC2053  # PATTERN is a glob on purpose
      [[ $(upstream_of "$version") == $2 ]] && echo "$version"
    done | newest_first
}

# A private apt setup in the cache for the newer Debian releases' source
# index: its own sources list, index and package cache, no source parts and
# no update hooks of the system's configuration, so the system's apt stays
# as it is. The archive and its keyring are the system's own (the keyring
# of Debian 12 holds the keys of the releases after it).
newer_apt=$cache_root/apt-newer
newer_apt_conf=$newer_apt/apt.conf

update_newer_index() {
  local mirror suite
  mirror=$(apt-get indextargets --format '$(REPO_URI)' "Label: Debian" \
    "Codename: $(. /etc/os-release && echo "$VERSION_CODENAME")" | head -n1)
  [ -n "$mirror" ] || return 1
  mkdir -p "$newer_apt/lists/partial" "$newer_apt/cache" "$newer_apt/parts"
  for suite in "${newer_suites[@]}"; do
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $suite main"
  done >"$newer_apt/sources.list"
  cat >"$newer_apt_conf" <<EOF
Dir::Etc::SourceList "$newer_apt/sources.list";
Dir::Etc::SourceParts "$newer_apt/parts";
Dir::State::Lists "$newer_apt/lists";
Dir::Cache "$newer_apt/cache";
Acquire::Languages "none";
#clear APT::Update::Pre-Invoke;
#clear APT::Update::Post-Invoke;
#clear APT::Update::Post-Invoke-Success;
EOF
  apt-get -c "$newer_apt_conf" update -q
}

# Records in PIN's folder that STAND_IN (a SOURCE=VERSION) is built in its
# place, said as WHY.
stand_in() {  # PIN STAND_IN WHY
  local folder
  folder=$(folder_of "$1")
  mkdir -p "$folder"
  [ "$2" = "$1" ] || ln -sfn "$(folder_of "$2")/tree" "$folder/tree"
  echo "$3" >"$folder/.stand-in"
}

# Gets SOURCE=VERSION's tree into its folder: the pinned version; else the
# same upstream version in another Debian 12 revision (a security update
# missing, say); else its upstream tarball without Debian's patches; else,
# for a source in newer_series, the newest version of that series in the
# newer releases whose files the mirror serves, or that version's upstream
# tarball.
download_first_served() {  # SOURCE=VERSION LOG
  local pin=$1 log=$2 source=${1%%=*} version=${1#*=} candidate
  local upstream series=${newer_series[${1%%=*}]:-}
  upstream=$(upstream_of "$version")
  download "$pin" "$log" && return
  for candidate in $(listed_versions "$source" "$upstream"); do
    [ "$candidate" != "$version" ] || continue
    if download "$source=$candidate" "$log"; then
      stand_in "$pin" "$source=$candidate" "$candidate in its place"
      return
    fi
  done
  if unpack_upstream "$pin"; then
    stand_in "$pin" "$pin" "its upstream tarball without Debian's patches"
    return
  fi
  [ -n "$series" ] && update_newer_index >>"$log" 2>&1 || return 1
  local newer
  mapfile -t newer < <(listed_versions "$source" "$series.*" "$newer_apt_conf")
  for candidate in "${newer[@]}"; do
    if download "$source=$candidate" "$log" "$newer_apt_conf"; then
      stand_in "$pin" "$source=$candidate" "$candidate in its place, the newest $series.x that Debian ${newer_suites[*]} list and the mirror serves"
      return
    fi
  done
  [ ${#newer[@]} -gt 0 ] && unpack_upstream "$source=${newer[0]}" &&
    stand_in "$pin" "$source=${newer[0]}" "the upstream tarball of ${newer[0]} (Debian ${newer_suites[*]}) without Debian's patches in its place"
}

# Unpacks SOURCE=VERSION (once) and prints its tree, saying what stands in
# for it if its own sources are missing. A source that cannot be had is
# reported.
fetch() {  # SOURCE=VERSION
  local pin=$1 folder log
  folder=$(folder_of "$pin")
  log=$cache/logs/fetch-${pin%%=*}.log
  if [ ! -f "$folder/.unpacked" ]; then
    : >"$log"
    if ! download_first_served "$pin" "$log"; then
      echo "$script_name: $pin cannot be fetched (see $log)" >&2
      return 1
    fi
    touch "$folder/.unpacked"
  fi
  if [ -f "$folder/.stand-in" ]; then
    echo "$script_name: $pin: this machine's Debian mirror lacks its sources; building $(cat "$folder/.stand-in")" >&2
  fi
  echo "$folder/tree"
}

# Where PACKAGE=VERSION's files are: / where it is installed at that
# version, else its Debian 12 binary package unpacked (once) into the
# sources folder with dpkg -x; nothing is installed.
package_root() {  # PACKAGE=VERSION
  local pin=$1 folder log
  if installed "${pin%%=*}" && [ "$(dpkg-query -W -f='${Version}' "${pin%%=*}")" = "${pin#*=}" ]; then
    echo /
    return
  fi
  folder=$(folder_of "$pin")
  log=$cache/logs/fetch-${pin%%=*}.log
  if [ ! -f "$folder/.unpacked" ]; then
    if ! { rm -rf "$folder" && mkdir -p "$folder" &&
      (cd "$folder" && apt-get download -q "$pin") >"$log" 2>&1 &&
      dpkg -x "$folder"/*.deb "$folder/root"; }; then
      echo "$script_name: $pin cannot be fetched (see $log)" >&2
      return 1
    fi
    touch "$folder/.unpacked"
  fi
  echo "$folder/root"
}
