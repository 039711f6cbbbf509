-- A player's rank and neighbours on the play-time board, for a random seeded player.
dofile(os.getenv("BOARD_BENCH") .. "/common.lua")
request = function()
  local t = tokens[math.random(#tokens)]
  return wrk.format("GET", "/v1/boards/time/me?k=2", {["Authorization"] = "Bearer " .. t})
end
