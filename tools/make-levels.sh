#!/usr/bin/env bash
# Rebuilds the forty level photographs and their blurred variants in assets/levels/ from
# freely licensed photographs shipped in Debian main, writes assets/levels/CREDITS and,
# from it, packaging/copyright.
#
# The unmodified source photographs are kept in assets/levels/sources/ (PACKAGE/PATH, with
# the package versions in assets/levels/sources/VERSIONS), so the set rebuilds offline and
# the source of every copyleft photograph travels with the game. A package whose photographs
# are not all kept there is downloaded, checked against its own copyright statements and
# kept; --fetch downloads, checks and keeps every package anew.
#
# Usage: tools/make-levels.sh [--fetch] [OUTPUT_DIR]  (default: assets/levels next to this script)
# Needs: ImageMagick's convert and identify, python3; for a download apt-get (with package
# lists) and dpkg.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
fetch_all=false
if [ "${1:-}" = "--fetch" ]; then
	fetch_all=true
	shift
fi
out=${1:-"$here/../assets/levels"}
mkdir -p "$out"
out=$(cd "$out" && pwd)
kept="$here/../assets/levels/sources"

# Photo quality: sharp at 2x board zoom while the eighty files stay well below 40 MB.
photo_quality=92
blur_quality=80
# A source may be enlarged by at most this factor to reach a level's size; a smaller crop
# keeps its own resolution (at the level's aspect ratio) instead.
max_enlarge=1.10

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Everything is built here first, so a failed run leaves the previous set untouched.
build="$work/levels"
mkdir -p "$build"

# level | width | height | package | file inside the package | crop left | crop top | crop width
#   | author | licence | copyright
# The crop height follows from the crop width and the level's aspect ratio. The copyright
# is the package's statement for the file; two slips in it are mended here (a stray "´"
# after Charles Barbin's address, "2018." for "2018," before Sander Klootwijk).
levels=$(
	cat <<'EOF'
1|2500|1667|mate-backgrounds|usr/share/backgrounds/mate/nature/Garden.jpg|160|0|2400|Charles Barbin|GPL-2+|2008, Charles Barbin <barbinch@free.fr>
2|2500|1665|lomiri-wallpapers-16.04|usr/share/backgrounds/Picture_0B_by_freespace.jpg|0|12|2572|Trevor "Freespace"|CC-BY-4.0|Trevor "Freespace", 2018
3|2500|1670|mate-backgrounds|usr/share/backgrounds/mate/nature/YellowFlower.jpg|82|0|2395|Charles Barbin|GPL-2+|2008, Charles Barbin <barbinch@free.fr>
4|2500|1670|plasma-workspace-wallpapers|usr/share/wallpapers/ColorfulCups/contents/images/2560x1600.jpg|82|0|2395|Dmitri Popov|LGPL-3|Dmitri Popov <dmpop@linux.com>
5|2500|1669|mate-backgrounds|usr/share/backgrounds/mate/nature/LadyBird.jpg|82|0|2396|Charles Barbin|GPL-2+|2008, Charles Barbin <barbinch@free.fr>
6|2500|1669|plasma-workspace-wallpapers|usr/share/wallpapers/EveningGlow/contents/images/2560x1600.jpg|82|0|2396|Ian Hex|LGPL-3|Ian Hex
7|2500|1670|lomiri-wallpapers-16.04|usr/share/backgrounds/seeding_by_Clements_Engelhardt.jpg|300|0|4473|Clemens Engelhardt|CC0-1.0|Clemens Engelhardt, 2018
8|2500|1667|plasma-workspace-wallpapers|usr/share/wallpapers/FallenLeaf/contents/images/2560x1600.jpg|80|0|2400|Martin Klapetek|LGPL-3|Martin Klapetek <mklapetek@kde.org>
9|2500|1667|mate-backgrounds|usr/share/backgrounds/mate/nature/TwoWings.jpg|80|0|2400|Charles Barbin|GPL-2+|2008, Charles Barbin <barbinch@free.fr>; 2008, Hylke Bons <hylkebons@gmail.com>
10|2500|1665|lomiri-wallpapers-20.04|usr/share/backgrounds/Kleiber_by_Lukas_Baubkus.jpg|0|200|4600|Lukas Baubkus|CC-BY-SA-3.0|2021, Lukas Baubkus
11|1024|683|lomiri-wallpapers-16.04|usr/share/backgrounds/Picture_1A_by_freespace.jpg|0|82|1365|Trevor "Freespace"|CC-BY-4.0|Trevor "Freespace", 2018
12|2500|1875|lomiri-wallpapers-16.04|usr/share/backgrounds/Dragonfly_by_Bolly.jpg|0|0|4224|"Bolly"|CC-BY-SA-4.0|"Bolly", 2018
13|2500|1877|lomiri-wallpapers-16.04|usr/share/backgrounds/picosdeeuropa_by_Aitzol_Berasategi.jpg|2|0|3260|Aitzol Berasategi|CC-BY-4.0|Aitzol Berasategi, 2018
14|2500|1877|lomiri-wallpapers-16.04|usr/share/backgrounds/Wine_by_Jakkub_Mede.jpg|0|250|2560|Jakub Mede|CC-BY-4.0|Jakub Mede, 2018
15|1024|683|mate-backgrounds|usr/share/backgrounds/mate/nature/FreshFlower.jpg|0|68|1600|Jens Ansorg|GPL-2+|2005, Jens Ansorg <jens@ansorg-web.de>
16|2500|1670|lomiri-wallpapers-16.04|usr/share/backgrounds/life_by_Aitzol_Berasategi.jpg|5|0|3078|Aitzol Berasategi|CC-BY-4.0|Aitzol Berasategi, 2018
17|1024|683|mate-backgrounds|usr/share/backgrounds/mate/nature/Dune.jpg|53|0|1574|Marco Cogoni|GPL-2+|2007, Marco Cogoni <cogoni@gmail.com>; 2008, Hylke Bons <hylkebons@gmail.com>
18|1024|683|palapeli-data|usr/share/palapeli/collection/castle-maintenon.jpg|1|0|1021|Eric Pouhier|GFDL-NIV-1.2+|Eric Pouhier
19|2500|1667|plasma-workspace-wallpapers|usr/share/wallpapers/BytheWater/contents/images/2560x1600.jpg|80|0|2400|Maciej Wiklo|LGPL-3|Maciej Wiklo <mwiklo@yandex.com>
20|2500|1665|mate-backgrounds|usr/share/backgrounds/mate/nature/Aqua.jpg|79|0|2402|Charles Barbin|GPL-2+|2008, Charles Barbin <barbinch@free.fr>
21|2500|1877|lomiri-wallpapers-16.04|usr/share/backgrounds/sunset_by_Aitzol_Berasategi.jpg|239|0|3793|Aitzol Berasategi|CC-BY-4.0|Aitzol Berasategi, 2018
22|2500|1731|lomiri-wallpapers-16.04|usr/share/backgrounds/aitzgorri_by_Aitzol_Berasategi.jpg|60|0|2969|Aitzol Berasategi|CC-BY-4.0|Aitzol Berasategi, 2018
23|2500|1877|lomiri-wallpapers-16.04|usr/share/backgrounds/free_by_Peter_Nerlich.jpg|240|100|2500|Peter Nerlich|CC-BY-SA-4.0|Peter Nerlich, 2018
24|2500|1663|plasma-workspace-wallpapers|usr/share/wallpapers/Path/contents/images/2560x1600.jpg|77|0|2405|Risto Saukonpää|LGPL-3|Risto Saukonpää <paristo@gmail.com>
25|2000|2500|lomiri-wallpapers-16.04|usr/share/backgrounds/friends_by_Aitzol_Berasategi.jpg|0|100|2056|Aitzol Berasategi|CC-BY-4.0|Aitzol Berasategi, 2018
26|1024|768|palapeli-data|usr/share/palapeli/collection/european-honey-bee.jpg|0|32|1620|John Severns|public-domain|John Severns
27|1024|683|palapeli-data|usr/share/palapeli/collection/citrus-fruits.jpg|7|0|1335|US Department of Agriculture|public-domain|US Department of Agriculture
28|1024|678|palapeli-data|usr/share/palapeli/collection/cincinnati-bridge.jpg|0|60|1302|Derek Jensen|public-domain|Derek Jensen
29|1024|529|plasma-workspace-wallpapers|usr/share/wallpapers/summer_1am/contents/images/2560x1600.jpg|0|200|2560|Risto Saukonpää|LGPL-3|Risto Saukonpää <paristo@gmail.com>
30|1024|678|mate-backgrounds|usr/share/backgrounds/mate/nature/Blinds.jpg|54|0|1812|Lennart Poettering|GPL-2+|2008, Lennart Poettering <mztabzr@0pointer.de>; 2008, Andrea Cimitan
31|2500|1877|lomiri-wallpapers-16.04|usr/share/backgrounds/greentock_by_Peter_Nerlich.jpg|280|100|2600|Peter Nerlich|CC-BY-SA-4.0|Peter Nerlich, 2018
32|2500|1667|plasma-workspace-wallpapers|usr/share/wallpapers/OneStandsOut/contents/images/2560x1600.jpg|80|0|2400|Risto Saukonpää|LGPL-3|Risto Saukonpää <paristo@gmail.com>
33|2500|1667|lomiri-wallpapers-16.04|usr/share/backgrounds/Bridge_by_Sander_Klootwijk.jpg|340|0|3671|Sander Klootwijk|CC-BY-SA-4.0|2018, Sander Klootwijk
34|1086|724|palapeli-data|usr/share/palapeli/collection/panther-chameleon-female.jpg|0|30|1306|B. Navez and others|GFDL-NIV-1.2+|B. Navez and others
35|2500|1667|plasma-workspace-wallpapers|usr/share/wallpapers/ColdRipple/contents/images/2560x1600.jpg|80|0|2400|Risto Saukonpää|LGPL-3|Risto Saukonpää <paristo@gmail.com>
36|2500|1665|plasma-workspace-wallpapers|usr/share/wallpapers/Grey/contents/images/2560x1600.jpg|79|0|2402|Sigi Sagi|LGPL-3|Sigi Sagi <sigi-sagi@gmx.de>
37|1086|724|mate-backgrounds|usr/share/backgrounds/mate/nature/RainDrops.jpg|60|0|1800|"blackcombwhistler07"|GPL-2+|2008, "blackcombwhistler07" <blackcombwhistler07@googlemail.com>
38|1089|722|plasma-workspace-wallpapers|usr/share/wallpapers/Kite/contents/images/2560x1600.jpg|100|0|2413|Risto Saukonpää|LGPL-3|Risto Saukonpää <paristo@gmail.com>
39|1086|724|mate-backgrounds|usr/share/backgrounds/mate/nature/Storm.jpg|0|0|1920|Sergey Nazarov|GPL-2+|2008, Sergey Nazarov <phearnot@renee.ru>
40|1086|724|mate-backgrounds|usr/share/backgrounds/mate/nature/GreenMeadow.jpg|0|85|1280|Timothy Schellhase|GPL-2+|2005, Timothy Schellhase; 2008, Lapo Calamandrei
EOF
)

fail() {
	echo "$*" >&2
	exit 1
}

licence_note() {
	case "$1" in
	CC0-1.0) echo "CC0 1.0 Universal (public domain dedication), https://creativecommons.org/publicdomain/zero/1.0/" ;;
	CC-BY-4.0) echo "Creative Commons Attribution 4.0, https://creativecommons.org/licenses/by/4.0/" ;;
	CC-BY-SA-3.0) echo "Creative Commons Attribution-ShareAlike 3.0, https://creativecommons.org/licenses/by-sa/3.0/" ;;
	CC-BY-SA-4.0) echo "Creative Commons Attribution-ShareAlike 4.0, https://creativecommons.org/licenses/by-sa/4.0/" ;;
	GPL-2+) echo "GNU General Public License, version 2 or later, /usr/share/common-licenses/GPL-2" ;;
	LGPL-3) echo "GNU Lesser General Public License, version 3, /usr/share/common-licenses/LGPL-3" ;;
	GFDL-NIV-1.2+) echo "GNU Free Documentation License, version 1.2 or later, no invariant sections, /usr/share/common-licenses/GFDL-1.2" ;;
	public-domain) echo "public domain, released by its author" ;;
	*) fail "unknown licence $1" ;;
	esac
}

# The licence a wallpaper's metadata.json or a puzzle's .desktop file states, as a short name.
# An FDL without a version may be used under any version (the licence's section 10).
declared_licence() {
	case "$1" in
	LGPLv3) echo LGPL-3 ;;
	"Public Domain") echo public-domain ;;
	FDL | GNU-FDL) echo GFDL-NIV-1.2+ ;;
	*) echo "unknown: $1" ;;
	esac
}

# Stops unless the downloaded package backs the author, licence and copyright listed in the
# table for one of its photographs: its copyright file where that names the file, else the
# wallpaper's metadata.json or the puzzle's .desktop file beside the photograph.
check_source() {
	local root=$1 pkg=$2 file=$3 author=$4 licence=$5 copyright=$6
	local doc="$root/usr/share/doc/$pkg/copyright" name dir stanza found
	name=$(basename "$file")
	dir="$root/$(dirname "$file")"
	if grep -q "$name" "$doc"; then
		stanza=$(awk -v name="$name" '
			/^Files:/ { inside = 0 }
			index($0, name) { inside = 1 }
			inside { print }
			inside && /^License:/ { exit }' "$doc")
		grep -qF "$author" <<<"$stanza" || fail "$doc does not name $author for $file"
		grep -qx "License: $licence" <<<"$stanza" || fail "$doc does not give $licence for $file"
		found=$(awk '/^Copyright:/ { on = 1; sub(/^Copyright: */, "") } /^[A-Z][a-zA-Z-]*:/ && !/^Copyright:/ { on = 0 }
			on { sub(/^ +/, ""); print }' <<<"$stanza" | paste -sd ';' | sed 's/;/; /g; s/>´/>/; s/^2018\. /2018, /')
	elif [ -f "$dir/../../metadata.json" ]; then
		found=$(python3 - "$dir/../../metadata.json" "$author" <<'EOF'
import json, sys
plugin = json.load(open(sys.argv[1]))["KPlugin"]
author = next(a for a in plugin["Authors"] if a["Name"] == sys.argv[2])
print(plugin["License"])
print(author["Name"] + (" <" + author["Email"] + ">" if author.get("Email") else ""))
EOF
		) || fail "metadata.json does not name $author for $file"
		[ "$(declared_licence "$(head -n1 <<<"$found")")" = "$licence" ] ||
			fail "metadata.json does not give $licence for $file"
		found=$(tail -n1 <<<"$found")
	else
		stanza=$(grep -lx "Image=$name" "$dir"/*.desktop) || fail "no .desktop file describes $file"
		grep -qx "X-KDE-PluginInfo-Author=$author" "$stanza" || fail "$stanza does not name $author"
		[ "$(declared_licence "$(sed -n 's/^X-KDE-PluginInfo-License=//p' "$stanza")")" = "$licence" ] ||
			fail "$stanza does not give $licence for $file"
		found=$author
	fi
	[ "$found" = "$copyright" ] || fail "$pkg gives \"$found\" as copyright of $file, the table \"$copyright\""
}

# Downloads a package, checks every photograph the table takes from it and keeps those
# photographs, unmodified, in the sources directory.
fetch_package() {
	local pkg=$1 deb root
	mkdir -p "$work/debs"
	(cd "$work/debs" && apt-get download -q -o APT::Sandbox::User=root "$pkg" >/dev/null)
	deb=$(ls "$work/debs/${pkg}_"*.deb)
	root="$work/root/$pkg"
	mkdir -p "$root"
	dpkg -x "$deb" "$root"
	rm -rf "${kept:?}/$pkg"
	while IFS='|' read -r _ _ _ p file _ _ _ author licence copyright; do
		[ "$p" = "$pkg" ] || continue
		check_source "$root" "$pkg" "$file" "$author" "$licence" "$copyright"
		mkdir -p "$kept/$pkg/$(dirname "$file")"
		cp -p "$root/$file" "$kept/$pkg/$file"
	done <<<"$levels"
	{
		grep -v "^$pkg " "$kept/VERSIONS" 2>/dev/null || true
		echo "$pkg $(dpkg-deb -f "$deb" Version)"
	} | sort >"$work/VERSIONS"
	mv "$work/VERSIONS" "$kept/VERSIONS"
}

is_kept() {
	local pkg=$1 p file
	grep -q "^$pkg " "$kept/VERSIONS" 2>/dev/null || return 1
	while IFS='|' read -r _ _ _ p file _; do
		[ "$p" != "$pkg" ] || [ -f "$kept/$pkg/$file" ] || return 1
	done <<<"$levels"
}

mkdir -p "$kept"
if $fetch_all; then
	rm -rf "${kept:?}"/*
fi
while read -r pkg; do
	if ! is_kept "$pkg"; then
		echo "Downloading $pkg..."
		fetch_package "$pkg"
	fi
done < <(cut -d'|' -f4 <<<"$levels" | sort -u)

credits="$build/CREDITS"
cat >"$credits" <<'EOF'
Level photographs
=================

Photos: the authors listed below. Every level picture (levelN.jpg) and its blurred variant
(levelN_blur.jpg) is a crop of one photograph taken from a package of Debian's main archive.
Each picture is distributed under the licence of its source photograph.

Changes made to every photograph: cropped to the level's aspect ratio, scaled to the level's
size (never enlarged by more than 10 %), metadata removed, re-encoded as JPEG; the _blur
variants are in addition strongly blurred. The unmodified photographs, which are also the
source of the works under the GNU licences, are kept in the source tree under
assets/levels/sources/PACKAGE/ with the path they have in the package; VERSIONS there
names the package versions. tools/make-levels.sh rebuilds the whole set from them (apt-get
download, dpkg -x, ImageMagick convert) and writes this file.

Notes on the packages:
- plasma-workspace-wallpapers: its copyright file gives "Copyright: 2014 KDE Visual Design
  Group, License: GPL-2+" for all files, but each wallpaper's own metadata.json names the
  photographer and states LGPLv3; the photographer and LGPL-3 are followed here.
- palapeli-data: its copyright file names no photographer and lists the whole package
  under GPL-2+, but each puzzle's .desktop file beside the photograph names the
  photographer and states the photograph's licence (public domain, or the GNU FDL without
  a version, which its section 10 lets one use under any version); those are followed here.
- lomiri-wallpapers-16.04 and lomiri-wallpapers-20.04 share one copyright file that names
  author and licence for each photograph.
- mate-backgrounds: its copyright file names author and licence for each photograph.

EOF

echo "Building the levels..."
while IFS='|' read -r n w h pkg file x y cw author licence copyright; do
	src="$kept/$pkg/$file"
	terms=$(licence_note "$licence")
	version=$(sed -n "s/^$pkg //p" "$kept/VERSIONS")
	read -r sw sh < <(identify -quiet -format '%w %h\n' "$src")
	ch=$(((cw * h + w / 2) / w))
	if ((x + cw > sw || y + ch > sh)); then
		fail "level$n: crop ${cw}x${ch}+$x+$y does not fit in ${sw}x${sh} $file"
	fi
	if awk -v cw="$cw" -v w="$w" -v m="$max_enlarge" 'BEGIN { exit !(w / cw <= m) }'; then
		ow=$w
		oh=$h
	else
		ow=$cw
		oh=$ch
		echo "level$n: source crop ${cw}x${ch} is smaller than ${w}x${h}; kept at its own size" >&2
	fi
	crop=(-crop "${cw}x${ch}+$x+$y" +repage -colorspace sRGB -type TrueColor)
	# Full chroma resolution keeps coloured edges crisp when the board is zoomed in.
	convert -quiet "$src" "${crop[@]}" -filter Lanczos -resize "${ow}x${oh}!" -strip \
		-sampling-factor 4:4:4 -quality "$photo_quality" "$build/level$n.jpg"
	# Shrinking to a tiny picture and smoothing it on the way back up blurs strongly and fast:
	# the subject stays guessable by its colours and shapes, its details are gone.
	convert -quiet "$src" "${crop[@]}" -filter Triangle -resize 48x48 -blur 0x1.5 \
		-filter Gaussian -resize "${ow}x${oh}!" -strip \
		-sampling-factor 4:2:0 -quality "$blur_quality" "$build/level${n}_blur.jpg"
	scale=$(awk -v a="$ow" -v b="$cw" 'BEGIN { printf "%.3f", a / b }')
	printf 'level%s.jpg, level%s_blur.jpg (%sx%s)\n  source:    %s (%sx%s), crop %sx%s at %s,%s, scaled by %s\n  package:   %s %s (Debian main)\n  author:    %s\n  copyright: %s\n  licence:   %s\n  licence-id: %s\n\n' \
		"$n" "$n" "$ow" "$oh" "/$file" "$sw" "$sh" "$cw" "$ch" "$x" "$y" "$scale" \
		"$pkg" "$version" "$author" "$copyright" "$terms" "$licence" >>"$credits"
	echo "  level$n ${ow}x${oh} from $(basename "$file")"
done <<<"$levels"

# The package's copyright file is made from the credits; beside a set built elsewhere it
# lands next to that set, so the two can be compared with the committed ones.
copyright="$here/../packaging/copyright"
[ "$out" -ef "$here/../assets/levels" ] || copyright="$out/copyright"
python3 "$here/make-copyright.py" "$credits" >"$build/copyright"

cp "$build"/level*.jpg "$build/CREDITS" "$out"/
cp "$build/copyright" "$copyright"
echo "Done: $(du -ch "$out"/level*.jpg | tail -1 | cut -f1) in $out, copyright in $copyright"
