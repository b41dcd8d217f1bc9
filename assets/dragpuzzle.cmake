# Pyramid triple-match puzzle: item tokens, tray and background.
# item_<n>.png are 128x128 round tokens (coin centre 64,62, radius 57).
foreach(item RANGE 0 15)
  kelvoro_svg_asset(dragpuzzle/item_${item} 128 128)
endforeach()
kelvoro_svg_asset(dragpuzzle/background 1080 1920)
kelvoro_svg_asset(dragpuzzle/line 1000 180)
