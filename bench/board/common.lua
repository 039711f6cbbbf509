-- The tokens of the seeded accounts, one a line (bench/board/seed.py writes them).
tokens = {}
for line in io.lines(os.getenv("BOARD_TOKENS")) do tokens[#tokens + 1] = line end
counter = 0
function setup(thread)
  counter = counter + 1
  thread:set("id", counter)
end
