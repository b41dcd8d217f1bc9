# Grid-size badges (3x3 ... 7x7) and the wide play button.
foreach(n 3 4 5 6 7)
  kelvoro_svg_asset(grid_${n} 256 256)
endforeach()
kelvoro_svg_asset(btn_play_wide 480 180)
