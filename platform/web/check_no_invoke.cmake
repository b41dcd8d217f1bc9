# Fails the build when the page's script (JS) still calls into the code through
# invoke_ helpers: they come with JavaScript exception catching, which makes every
# call that may throw a round trip through JavaScript.
file(READ "${JS}" text)
string(REGEX MATCH "invoke_[a-z]+" helper "${text}")
if(helper)
  message(FATAL_ERROR "${JS} calls through ${helper}: build with -fwasm-exceptions, not -fexceptions")
endif()
