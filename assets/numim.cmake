# Number-picture sliding puzzle: nine animal pictures (600x600, divisible by
# 3, 4, 5 and 6 so every grid cuts whole pixels), the background, the tile
# base drawn under a piece, the frame drawn over it and the empty cell.
foreach(index RANGE 0 8)
  kelvoro_svg_asset(numim/animal_${index} 600 600)
endforeach()
kelvoro_svg_asset(numim/background 1080 1920)
kelvoro_svg_asset(numim/frame 256 256)
kelvoro_svg_asset(numim/frame_overlay 256 256)
kelvoro_svg_asset(numim/empty 256 256)
