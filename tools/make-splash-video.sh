#!/usr/bin/env bash
# Makes the splash video assets/video/ZAV.mp4 with nothing but ffmpeg: a dusk sky and hills drawn
# by a pixel expression, an olive-drab convoy of three trucks rolling along a road with scrolling
# lane marks, the "CONVOY" title and its subtitle fading in, and a soundtrack mixed from the
# game's own engine and horn clips (assets/audio, made by tools/make-media.sh).
#
#   tools/make-splash-video.sh [OUTPUT.mp4]
#
# 960x640, 30 fps, 5 s, H.264 (yuv420p) with a short mono AAC track.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/assets/video/ZAV.mp4}
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
audio=$root/assets/audio
seconds=5
W=960
H=640

for need in "$font" "$audio/engine.ogg" "$audio/horn.ogg"; do
  if [ ! -f "$need" ]; then
    echo "make-splash-video: missing $need (fonts-dejavu-core; tools/make-media.sh for the audio)" >&2
    exit 1
  fi
done
mkdir -p "$(dirname "$out")"

# Background, one frame: sky from slate blue to a warm horizon, rolling hills, grass, the road and
# its pale edge lines. Drawn per pixel by geq, then held for the whole clip.
horizon=400
hill="(335+22*sin(X/97)+14*sin(X/41+1.3))"
mix_sky() { echo "($1+($2-$1)*pow(Y/$horizon,1.6))"; }
layer() { # $1 sky top, $2 sky horizon, $3 hills, $4 grass, $5 road, $6 edge line
  echo "if(lt(Y,$hill),$(mix_sky "$1" "$2"),if(lt(Y,$horizon),$3,if(lt(Y,470)+gte(Y,590),$4,if(lt(Y,476)+gte(Y,584),$6,$5))))"
}
background="format=gbrp,geq=r='$(layer 28 214 62 92 56 196)':g='$(layer 40 168 74 100 56 186)':b='$(layer 66 118 50 58 60 146)'"

# One truck, facing right, on a transparent canvas: canvas-covered cargo bed, cab, hood, wheels.
truck_w=260
truck_h=112
box() { echo "drawbox=x=$1:y=$2:w=$3:h=$4:color=$5:t=fill:replace=1"; }
wheel_y=92
wheel() { # round wheels and hubs from the font's disc glyph
  echo "drawtext=fontfile=$font:text='●':fontsize=40:fontcolor=0x181818:x=$1-text_w/2:y=$wheel_y-text_h/2,drawtext=fontfile=$font:text='●':fontsize=14:fontcolor=0x8c8a6a:x=$1-text_w/2:y=$wheel_y-text_h/2"
}
truck="color=c=black@0:s=${truck_w}x${truck_h}:r=30:d=$seconds,format=yuva444p"
truck+=",$(box 4 6 166 70 0x66753a),$(box 4 6 166 4 0x55632f)"
truck+=",$(box 46 10 3 66 0x55632f),$(box 88 10 3 66 0x55632f),$(box 130 10 3 66 0x55632f)"
truck+=",drawtext=fontfile=$font:text='★':fontsize=30:fontcolor=0xe8e2c8:x=100:y=26"
truck+=",$(box 0 74 176 10 0x4a5726),$(box 176 24 58 60 0x55652c),$(box 206 32 24 20 0xa8c0cc)"
truck+=",$(box 232 48 24 36 0x55652c),$(box 252 54 6 7 0xffe49a),$(box 250 74 10 10 0x242424)"
truck+=",$(box 0 82 256 8 0x262626),$(wheel 34),$(wheel 70),$(wheel 214)"

# Lane marks: a strip of dashes scrolled left under the trucks, so the convoy seems to move on.
dash() { echo "if(lt(mod(X,160),80),$1,$2)"; }
dashes="color=c=black:s=1280x6:r=30:d=$seconds,format=gbrp,geq=r='$(dash 216 56)':g='$(dash 207 56)':b='$(dash 160 60)'"

title="drawtext=fontfile=$font:text='CONVOY':fontsize=150:fontcolor=0xf2e6c8:borderw=6:bordercolor=0x262b18"
title+=":shadowx=6:shadowy=6:shadowcolor=black@0.5:x=(w-text_w)/2:y=70:alpha='clip((t-0.5)/0.8,0,1)'"
subtitle="drawtext=fontfile=$font:text='★  ARMY DRIVER  ★':fontsize=44:fontcolor=0xe0c878:borderw=3:bordercolor=0x262b18"
subtitle+=":x=(w-text_w)/2:y=250:alpha='clip((t-1.3)/0.7,0,1)'"

graph="color=c=black:s=${W}x${H}:r=30:d=$seconds,$background[bg];"
graph+="$dashes[dash];"
graph+="$truck,split=3[t1][t2][t3];"
graph+="[bg][dash]overlay=x='-mod(t*320,160)':y=527[road];"
speed=250
gap=300
y0=$((566 - truck_h))
graph+="[road][t3]overlay=x='-280-2*$gap+$speed*t':y='$y0+2*sin(t*17+2)'[c3];"
graph+="[c3][t2]overlay=x='-280-$gap+$speed*t':y='$y0+2*sin(t*17+1)'[c2];"
graph+="[c2][t1]overlay=x='-280+$speed*t':y='$y0+2*sin(t*17)'[c1];"
graph+="[c1]$title,$subtitle,fade=t=in:st=0:d=0.6,fade=t=out:st=$((seconds - 1)).4:d=0.6,format=yuv420p[v];"
# Sound: the engine idle looped under the picture, the horn as the title lands.
graph+="[0:a]atrim=0:$seconds,volume=0.55[eng];[1:a]adelay=delays=1300:all=1,volume=0.8[hrn];"
graph+="[eng][hrn]amix=inputs=2:duration=first:normalize=0,afade=t=in:st=0:d=0.6,afade=t=out:st=$((seconds - 1)).2:d=0.8[a]"

ffmpeg -v error -y -stream_loop -1 -i "$audio/engine.ogg" -i "$audio/horn.ogg" \
  -filter_complex "$graph" -map '[v]' -map '[a]' -t "$seconds" \
  -c:v libx264 -preset slow -crf 24 -tune animation -pix_fmt yuv420p -r 30 \
  -c:a aac -b:a 64k -ac 1 -movflags +faststart -map_metadata -1 -fflags +bitexact \
  "$out"
echo "$(basename "$out"): $(du -h "$out" | cut -f1)"
