# Picture swap puzzle art, and the pieces it shares with the other games
# (lock badge, pop-up panel, grid-size buttons). Included from
# assets/CMakeLists.txt.

# Twelve city pictures, 840x840 (a whole number of pixels per tile on every
# grid from 4x4 to 7x7). The SVGs are written by tools/make_cities.py.
foreach(index RANGE 0 11)
  kelvoro_svg_asset(imagepuzzle/city_${index} 840 840)
endforeach()
kelvoro_svg_asset(imagepuzzle/background 1080 1920)

# Shared
kelvoro_svg_asset(lock 256 256)
kelvoro_svg_asset(popup 900 900)
foreach(size 3 4 5 6)
  kelvoro_svg_asset(size_${size} 480 180)
endforeach()
