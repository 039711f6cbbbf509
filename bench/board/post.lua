-- Posts to the play-time board, each with an id of its own, by random seeded players.
dofile(os.getenv("BOARD_BENCH") .. "/common.lua")
n = 0
request = function()
  n = n + 1
  local t = tokens[math.random(#tokens)]
  local body = string.format('{"id":"w%d-%d-%d","board":"time","score":%d}', id or 0, n, os.time(), math.random(100000))
  return wrk.format("POST", "/v1/scores", {["Authorization"] = "Bearer " .. t, ["Content-Type"] = "application/json"}, body)
end
