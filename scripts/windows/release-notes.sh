#!/usr/bin/env bash
# release-notes.sh ROOT VERSION RELEASE_DIR FLTK_VERSION
#
# The player's texts of the Windows release, with Windows line ends:
# LICENSE.txt (the project's), README.txt (how to play, the settings tool,
# where settings go), and in licences/ what the libraries' own licence
# files ask for beyond them: FreeType's licence text with the credit line
# it wants in the documentation, and FLTK's source (LGPL).
set -euo pipefail
root=$1 version=$2 release=$3 fltk=$4
crlf() { sed 's/\r*$/\r/'; }
crlf <"$root/LICENSE" >"$release/LICENSE.txt"
sed "s/@PP_VERSION@/$version/" "$root/packaging/windows/README.txt" | crlf >"$release/README.txt"
# Debian's copyright file of FreeType names the FreeType License (FTL) and
# gives its text; the credit line comes first here, as the FTL asks.
if [ -f "$release/licences/freetype.txt" ]; then
  { echo "Portions of this software are copyright (c) 2022 The FreeType Project"
    echo "(www.freetype.org). All rights reserved."
    echo
    cat "$release/licences/freetype.txt"; } >"$release/licences/freetype.txt.new"
  mv "$release/licences/freetype.txt.new" "$release/licences/freetype.txt"
fi
if [ -f "$release/licences/fltk1.3.txt" ]; then
  crlf >"$release/licences/fltk1.3-source.txt" <<TEXT
config.exe contains FLTK 1.3, linked statically under the FLTK License (the
GNU Library General Public License 2 with exceptions that allow static
linking; see fltk1.3.txt). It is built unchanged from Debian's source
package fltk1.3, version $fltk (apt-get source fltk1.3=$fltk, or
https://snapshot.debian.org/package/fltk1.3/$fltk/).

Written offer: for three years from the release of this copy of Patty
Panic, the Patty Panic authors will give anyone who asks, at
pattypanic@example.org, a complete copy of that source on a medium of
their choice, for no more than the cost of making and sending it.
TEXT
fi
