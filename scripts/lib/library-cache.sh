# The library cache of a release build, sourced by scripts/build-web.sh and
# scripts/build-windows.sh: each library is built once into a cache outside
# the clone from Debian's source package pinned to the Linux build's version
# (scripts/lib/debian-sources.sh, sourced first), and stamped with its pin,
# its recipe and the stamps of the libraries it is built against; one whose
# stamp no longer matches is rebuilt, the others stay.
#
# The sourcing script sets:
#   libraries     "NAME PACKAGE HOW DEPENDENCIES..." lines, dependencies
#                 listed above: HOW is "source" (built by its build_NAME
#                 SOURCE_TREE) or "headers" (build_NAME PACKAGE_ROOT copies
#                 them from the -dev package)
#   cache, prefix, jobs, script_name
#   seconds_on_two_cores   (associative) NAME -> wall seconds of a cold
#                 build with 2 jobs on 2 cores of a quiet machine

# Fills names, package_of, how_of, depends_on and pin_of from libraries.
read_library_table() {
  local entry name package how deps
  declare -gA package_of how_of pin_of depends_on
  names=()
  for entry in "${libraries[@]}"; do
    read -r name package how deps <<<"$entry"
    names+=("$name")
    package_of[$name]=$package
    how_of[$name]=$how
    depends_on[$name]=$deps
    pin_of[$name]=$(pin_version "$package" "$how")
  done
}

# Copies PATHs (under usr/ of ROOT, a package's files) into the prefix as
# they stand, replacing what an earlier version put there.
copy_package_files() {  # ROOT PATH...
  local root=$1 path
  shift
  for path in "$@"; do
    rm -rf "${prefix:?}/$path" && mkdir -p "$(dirname "$prefix/$path")" &&
      cp -a "${root%/}/usr/$path" "$prefix/$path" || return
  done
}

# What a library's stamp holds: its pin, its recipe, and the stamps of the
# libraries it is built against, so a change to any of them rebuilds it.
compute_stamps() {
  local name dep
  declare -gA stamp_of
  for name in "${names[@]}"; do
    stamp_of[$name]=$({
      echo "$name=${pin_of[$name]}"
      declare -f "build_$name"
      for dep in ${depends_on[$name]}; do echo "${stamp_of[$dep]}"; done
    } | sha256sum | cut -d' ' -f1)
  done
}

in_cache() {  # NAME
  [ -f "$cache/.built-$1" ] && [ "$(cat "$cache/.built-$1")" = "${stamp_of[$1]}" ]
}

# The builds scale to about 4 jobs (configure steps, the largest files and
# the links run alone), so more jobs are counted as 4.
estimated_seconds() {
  local name total=0
  for name in "${names[@]}"; do
    in_cache "$name" || total=$((total + ${seconds_on_two_cores[$name]:-0}))
  done
  echo $((total * 2 / (jobs < 4 ? jobs : 4)))
}

# Exits 77 when the libraries missing from the cache would take longer
# than BUDGET seconds (empty: no limit), saying so.
check_budget() {  # WHAT BUDGET VARIABLE
  [ -n "$2" ] || return 0
  local estimate
  estimate=$(estimated_seconds)
  if [ "$estimate" -gt "$2" ]; then
    echo "SKIPPED: $1 missing from $cache would take about $estimate s on $jobs jobs," \
      "over $3 ($2 s); run scripts/$script_name.sh once without it to fill the cache"
    exit 77
  fi
}

# The library's licence, for the release beside the programs: Debian's
# copyright file of it, which names every file of the tree and the terms
# of the code bundled inside (SDL's hidapi, FLTK's libpng); an upstream
# licence file only where Debian's is missing. Chosen by name, not by the
# order `ls` sorts in, which depends on the locale. Fails where there is
# none.
licence_of() {  # NAME TREE
  local file
  if [ "${how_of[$1]}" = headers ]; then
    file=${2%/}/usr/share/doc/${package_of[$1]}/copyright
    [ -f "$file" ] && echo "$file"
    return
  fi
  for file in "$2/debian/copyright" "$2"/LICENSE* "$2"/COPYING* "$2"/LICENCE*; do
    [ -f "$file" ] && { echo "$file"; return; }
  done
  return 1
}

# Keeps the licence of library NAME, from TREE, in the cache's licences/;
# exits where it has none.
keep_licence() {  # NAME TREE
  local licence
  if ! licence=$(licence_of "$1" "$2"); then
    echo "$script_name: $1=${pin_of[$1]} has no licence file in $2" >&2
    exit 1
  fi
  cp "$licence" "$prefix/licences/$1.txt"
}

# Where the files of library NAME are: its unpacked source, or the files of
# its -dev package for a header-only one.
library_tree() {  # NAME
  if [ "${how_of[$1]}" = headers ]; then
    package_root "${package_of[$1]}=${pin_of[$1]}"
  else
    ensure_deb_src
    fetch "$1=${pin_of[$1]}"
  fi
}

# Builds one library that is not in the cache (its recipe's output in
# logs/), with its licence; exits on a failed build.
build_library() {  # NAME TREE
  local name=$1 tree=$2 timing=$cache/logs/time-$1 status=0 real user system
  local TIMEFORMAT='%R %U %S'
  echo "$name=${pin_of[$name]}: building"
  { time "build_$name" "$tree" >"$cache/logs/build-$name.log" 2>&1; } 2>"$timing" || status=$?
  if [ $status -ne 0 ]; then
    echo "$script_name: $name failed; the end of $cache/logs/build-$name.log:" >&2
    tail -n 30 "$cache/logs/build-$name.log" >&2
    exit 1
  fi
  keep_licence "$name" "$tree"
  echo "${stamp_of[$name]}" >"$cache/.built-$name"
  read -r real user system <"$timing"
  echo "$name=${pin_of[$name]}: built in $real s (processor: $user s user, $system s system)"
}

# Builds every library missing from the cache, in the table's order. Two
# runs at once (the test script's background build and a developer's) take
# turns on a library rather than build it over each other; the second then
# finds it in the cache. Exits 1 when a library's sources cannot be had.
build_missing_libraries() {
  local missing=() start name pin dep tree lock
  start=$(date +%s)
  for name in "${names[@]}"; do
    pin=$name=${pin_of[$name]}
    exec {lock}>"$cache/.lock-$name"
    flock "$lock"
    if in_cache "$name"; then
      echo "$pin: in the cache"
      # Refreshed every time: a library built before its licence was chosen
      # as it is now still gets the right one.
      tree=$(library_tree "$name") && keep_licence "$name" "$tree"
    elif missing_under "$name" "${missing[@]}"; then
      echo "$script_name: $pin is built against a library that is missing" >&2
      missing+=("$pin")
    else
      rm -f "$cache/.built-$name"
      tree=$(library_tree "$name") || tree=
      if [ -n "$tree" ]; then build_library "$name" "$tree"; else missing+=("$pin"); fi
    fi
    exec {lock}>&-
  done
  echo "libraries: $(($(date +%s) - start)) s on $jobs jobs"
  if [ ${#missing[@]} -gt 0 ]; then
    echo "$script_name: the Debian mirror lacks the sources of, or of a library under: ${missing[*]}" >&2
    exit 1
  fi
}

missing_under() {  # NAME MISSING_PIN...
  local name=$1 dep
  shift
  for dep in ${depends_on[$name]}; do
    [[ " $* " != *" $dep="* ]] || return 0
  done
  return 1
}
