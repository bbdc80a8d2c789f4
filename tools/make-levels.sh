#!/usr/bin/env bash
# Rebuilds the forty level photographs and their blurred variants in assets/levels/ from
# freely licensed photographs shipped in Debian main, and writes assets/levels/CREDITS.
#
# Usage: tools/make-levels.sh [OUTPUT_DIR]      (default: assets/levels next to this script)
# Needs: apt-get (with package lists), dpkg, ImageMagick's convert and identify.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out=${1:-"$here/../assets/levels"}
mkdir -p "$out"
out=$(cd "$out" && pwd)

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
#   | author | licence
# The crop height follows from the crop width and the level's aspect ratio.
levels=$(
	cat <<'EOF'
1|2500|1667|mate-backgrounds|usr/share/backgrounds/mate/nature/Garden.jpg|160|0|2400|Charles Barbin|GPL-2+
2|2500|1665|lomiri-wallpapers-16.04|usr/share/backgrounds/Picture_0B_by_freespace.jpg|0|12|2572|Trevor "Freespace"|CC-BY-4.0
3|2500|1670|mate-backgrounds|usr/share/backgrounds/mate/nature/YellowFlower.jpg|82|0|2395|Charles Barbin|GPL-2+
4|2500|1670|plasma-workspace-wallpapers|usr/share/wallpapers/ColorfulCups/contents/images/2560x1600.jpg|82|0|2395|Dmitri Popov|GPL-2+
5|2500|1669|mate-backgrounds|usr/share/backgrounds/mate/nature/LadyBird.jpg|82|0|2396|Charles Barbin|GPL-2+
6|2500|1669|plasma-workspace-wallpapers|usr/share/wallpapers/EveningGlow/contents/images/2560x1600.jpg|82|0|2396|Ian Hex|GPL-2+
7|2500|1670|lomiri-wallpapers-16.04|usr/share/backgrounds/seeding_by_Clements_Engelhardt.jpg|300|0|4473|Clemens Engelhardt|CC0-1.0
8|2500|1667|plasma-workspace-wallpapers|usr/share/wallpapers/FallenLeaf/contents/images/2560x1600.jpg|80|0|2400|Martin Klapetek|GPL-2+
9|2500|1667|mate-backgrounds|usr/share/backgrounds/mate/nature/TwoWings.jpg|80|0|2400|Charles Barbin|GPL-2+
10|2500|1665|lomiri-wallpapers-20.04|usr/share/backgrounds/Kleiber_by_Lukas_Baubkus.jpg|0|200|4600|Lukas Baubkus|CC-BY-SA-3.0
11|1024|683|lomiri-wallpapers-16.04|usr/share/backgrounds/Picture_1A_by_freespace.jpg|0|82|1365|Trevor "Freespace"|CC-BY-4.0
12|2500|1875|lomiri-wallpapers-16.04|usr/share/backgrounds/Dragonfly_by_Bolly.jpg|0|0|4224|"Bolly"|CC-BY-SA-4.0
13|2500|1877|lomiri-wallpapers-16.04|usr/share/backgrounds/picosdeeuropa_by_Aitzol_Berasategi.jpg|2|0|3260|Aitzol Berasategi|CC-BY-4.0
14|2500|1877|lomiri-wallpapers-16.04|usr/share/backgrounds/Wine_by_Jakkub_Mede.jpg|0|250|2560|Jakub Mede|CC-BY-4.0
15|1024|683|mate-backgrounds|usr/share/backgrounds/mate/nature/FreshFlower.jpg|0|68|1600|Jens Ansorg|GPL-2+
16|2500|1670|lomiri-wallpapers-16.04|usr/share/backgrounds/life_by_Aitzol_Berasategi.jpg|5|0|3078|Aitzol Berasategi|CC-BY-4.0
17|1024|683|mate-backgrounds|usr/share/backgrounds/mate/nature/Dune.jpg|53|0|1574|Marco Cogoni|GPL-2+
18|1024|683|plasma-workspace-wallpapers|usr/share/wallpapers/EveningGlow/contents/images/2560x1600.jpg|100|600|1500|Ian Hex|GPL-2+
19|2500|1667|plasma-workspace-wallpapers|usr/share/wallpapers/BytheWater/contents/images/2560x1600.jpg|80|0|2400|Maciej Wiklo|GPL-2+
20|2500|1665|mate-backgrounds|usr/share/backgrounds/mate/nature/Aqua.jpg|79|0|2402|Charles Barbin|GPL-2+
21|2500|1877|lomiri-wallpapers-16.04|usr/share/backgrounds/sunset_by_Aitzol_Berasategi.jpg|239|0|3793|Aitzol Berasategi|CC-BY-4.0
22|2500|1731|lomiri-wallpapers-16.04|usr/share/backgrounds/aitzgorri_by_Aitzol_Berasategi.jpg|60|0|2969|Aitzol Berasategi|CC-BY-4.0
23|2500|1877|lomiri-wallpapers-16.04|usr/share/backgrounds/free_by_Peter_Nerlich.jpg|240|100|2500|Peter Nerlich|CC-BY-SA-4.0
24|2500|1663|plasma-workspace-wallpapers|usr/share/wallpapers/Path/contents/images/2560x1600.jpg|77|0|2405|Risto Saukonpää|GPL-2+
25|2000|2500|lomiri-wallpapers-16.04|usr/share/backgrounds/friends_by_Aitzol_Berasategi.jpg|0|100|2056|Aitzol Berasategi|CC-BY-4.0
26|1024|768|lomiri-wallpapers-16.04|usr/share/backgrounds/Wine_by_Jakkub_Mede.jpg|0|2150|2200|Jakub Mede|CC-BY-4.0
27|1024|683|lomiri-wallpapers-16.04|usr/share/backgrounds/Dragonfly_by_Bolly.jpg|1450|620|2100|"Bolly"|CC-BY-SA-4.0
28|1024|678|lomiri-wallpapers-20.04|usr/share/backgrounds/Kleiber_by_Lukas_Baubkus.jpg|1250|900|2300|Lukas Baubkus|CC-BY-SA-3.0
29|1024|529|lomiri-wallpapers-16.04|usr/share/backgrounds/picosdeeuropa_by_Aitzol_Berasategi.jpg|1100|330|2164|Aitzol Berasategi|CC-BY-4.0
30|1024|678|mate-backgrounds|usr/share/backgrounds/mate/nature/Blinds.jpg|54|0|1812|Lennart Poettering|GPL-2+
31|2500|1877|lomiri-wallpapers-16.04|usr/share/backgrounds/greentock_by_Peter_Nerlich.jpg|280|100|2600|Peter Nerlich|CC-BY-SA-4.0
32|2500|1667|plasma-workspace-wallpapers|usr/share/wallpapers/OneStandsOut/contents/images/2560x1600.jpg|80|0|2400|Risto Saukonpää|GPL-2+
33|2500|1667|lomiri-wallpapers-16.04|usr/share/backgrounds/Bridge_by_Sander_Klootwijk.jpg|340|0|3671|Sander Klootwijk|CC-BY-SA-4.0
34|1086|724|lomiri-wallpapers-16.04|usr/share/backgrounds/seeding_by_Clements_Engelhardt.jpg|2900|500|2400|Clemens Engelhardt|CC0-1.0
35|2500|1667|plasma-workspace-wallpapers|usr/share/wallpapers/ColdRipple/contents/images/2560x1600.jpg|80|0|2400|Risto Saukonpää|GPL-2+
36|2500|1665|plasma-workspace-wallpapers|usr/share/wallpapers/Grey/contents/images/2560x1600.jpg|79|0|2402|Sigi Sagi|GPL-2+
37|1086|724|mate-backgrounds|usr/share/backgrounds/mate/nature/RainDrops.jpg|60|0|1800|"blackcombwhistler07"|GPL-2+
38|1089|722|lomiri-wallpapers-16.04|usr/share/backgrounds/life_by_Aitzol_Berasategi.jpg|600|750|1800|Aitzol Berasategi|CC-BY-4.0
39|1086|724|mate-backgrounds|usr/share/backgrounds/mate/nature/Storm.jpg|0|0|1920|Sergey Nazarov|GPL-2+
40|1086|724|lomiri-wallpapers-16.04|usr/share/backgrounds/aitzgorri_by_Aitzol_Berasategi.jpg|1588|400|1500|Aitzol Berasategi|CC-BY-4.0
EOF
)

echo "Downloading and unpacking the source packages..."
root="$work/root"
mkdir -p "$root" "$work/debs"
declare -A version
while read -r pkg; do
	(cd "$work/debs" && apt-get download -q -o APT::Sandbox::User=root "$pkg" >/dev/null)
	deb=$(ls "$work/debs/${pkg}_"*.deb)
	dpkg -x "$deb" "$root"
	version[$pkg]=$(dpkg-deb -f "$deb" Version)
done < <(cut -d'|' -f4 <<<"$levels" | sort -u)

licence_note() {
	case "$1" in
	CC0-1.0) echo "CC0 1.0 Universal (public domain dedication), https://creativecommons.org/publicdomain/zero/1.0/" ;;
	CC-BY-4.0) echo "Creative Commons Attribution 4.0, https://creativecommons.org/licenses/by/4.0/" ;;
	CC-BY-SA-3.0) echo "Creative Commons Attribution-ShareAlike 3.0, https://creativecommons.org/licenses/by-sa/3.0/" ;;
	CC-BY-SA-4.0) echo "Creative Commons Attribution-ShareAlike 4.0, https://creativecommons.org/licenses/by-sa/4.0/" ;;
	GPL-2+) echo "GNU General Public License, version 2 or later, /usr/share/common-licenses/GPL-2" ;;
	*)
		echo "unknown licence $1" >&2
		exit 1
		;;
	esac
}

# Prints the copyright statement that the package's copyright file gives for a photograph,
# and stops when that file (or, for the photographer, a wallpaper's metadata.json) no longer
# backs the author and licence listed in the table above.
copyright_of() {
	local pkg=$1 file=$2 author=$3 licence=$4
	local copyright="$root/usr/share/doc/$pkg/copyright" name stanza
	name=$(basename "$file")
	if grep -q "$name" "$copyright"; then
		stanza=$(awk -v name="$name" '
			/^Files:/ { inside = 0 }
			index($0, name) { inside = 1 }
			inside { print }
			inside && /^License:/ { exit }' "$copyright")
		grep -qF "$author" <<<"$stanza" || fail "$copyright does not name $author for $file"
	else
		# A catch-all stanza: the photographer is named in the wallpaper's own metadata.
		stanza=$(awk '/^Files: \*$/ { inside = 1 } inside { print } inside && /^License:/ { exit }' "$copyright")
		grep -qF "\"Name\": \"$author\"" "$root/$(dirname "$(dirname "$(dirname "$file")")")/metadata.json" ||
			fail "metadata.json does not name $author for $file"
	fi
	grep -qx "License: $licence" <<<"$stanza" || fail "$copyright does not give $licence for $file"
	awk '/^Copyright:/ { on = 1; sub(/^Copyright: */, "") } /^[A-Z][a-zA-Z-]*:/ && !/^Copyright:/ { on = 0 }
		on { sub(/^ +/, ""); print }' <<<"$stanza" | paste -sd ';' | sed 's/;/; /g'
}

fail() {
	echo "$*" >&2
	exit 1
}

credits="$build/CREDITS"
cat >"$credits" <<'EOF'
Level photographs
=================

Photos: the authors listed below. Every level picture (levelN.jpg) and its blurred variant
(levelN_blur.jpg) is a crop of one photograph taken from a package of Debian's main archive;
the authors and licences are those stated in that package's /usr/share/doc/PACKAGE/copyright.
Each picture is distributed under the licence of its source photograph.

Changes made to every photograph: cropped to the level's aspect ratio, scaled to the level's
size (never enlarged by more than 10 %), metadata removed, re-encoded as JPEG; the _blur
variants are in addition strongly blurred. tools/make-levels.sh rebuilds the whole set from
the packages (apt-get download, dpkg -x, ImageMagick convert) and writes this file; the
unmodified photographs are in the packages named below, which are also the source for the
works under the GNU GPL.

Notes on the packages:
- plasma-workspace-wallpapers: its copyright file gives "Copyright: 2014 KDE Visual Design
  Group, License: GPL-2+" for all files; each wallpaper's metadata.json names the photographer
  (listed as author below) and states LGPLv3.
- lomiri-wallpapers-16.04 and lomiri-wallpapers-20.04 share one copyright file that names
  author and licence for each photograph.
- mate-backgrounds: its copyright file names author and licence for each photograph.

EOF

echo "Building the levels..."
while IFS='|' read -r n w h pkg file x y cw author licence; do
	src="$root/$file"
	notice=$(copyright_of "$pkg" "$file" "$author" "$licence")
	terms=$(licence_note "$licence")
	read -r sw sh < <(identify -quiet -format '%w %h\n' "$src")
	ch=$(((cw * h + w / 2) / w))
	if ((x + cw > sw || y + ch > sh)); then
		echo "level$n: crop ${cw}x${ch}+$x+$y does not fit in ${sw}x${sh} $file" >&2
		exit 1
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
	printf 'level%s.jpg, level%s_blur.jpg (%sx%s)\n  source:    %s (%sx%s), crop %sx%s at %s,%s, scaled by %s\n  package:   %s %s (Debian main)\n  author:    %s\n  copyright: %s\n  licence:   %s\n\n' \
		"$n" "$n" "$ow" "$oh" "/$file" "$sw" "$sh" "$cw" "$ch" "$x" "$y" "$scale" \
		"$pkg" "${version[$pkg]}" "$author" "$notice" "$terms" >>"$credits"
	echo "  level$n ${ow}x${oh} from $(basename "$file")"
done <<<"$levels"

cp "$build"/* "$out"/
echo "Done: $(du -ch "$out"/level*.jpg | tail -1 | cut -f1) in $out"
