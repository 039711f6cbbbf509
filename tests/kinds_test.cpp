// The game's kinds: one list names them, every subsystem builds its own, the definition has them all.
#include "core/kinds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/definition.h"

namespace bungeo {
namespace {

TEST(Kinds, EveryKindIsNamedOnceHasAFactoryAndBuilds) {
  const GameDef def = game_definition();
  ASSERT_EQ(def.kinds.size(), static_cast<size_t>(kind::kCount));
  std::set<std::string> names;
  for (KindId k = 0; k < kind::kCount; ++k) {
    const KindInfo& info = def.kinds[k];
    EXPECT_EQ(info.name, kind::kNames[k]) << k;
    EXPECT_FALSE(info.name.empty()) << k;
    EXPECT_TRUE(names.insert(info.name).second) << info.name << " is named twice";
    ASSERT_TRUE(info.factory) << info.name << " has no factory";
    EXPECT_NE(info.factory(), nullptr) << info.name << " builds nothing";
  }
  // Spot checks that the list and the ids agree.
  EXPECT_EQ(def.kinds[kind::o_sys].name, "o_sys");
  EXPECT_EQ(def.kinds[kind::o_bk_bread].name, "o_bk_bread");
}

}  // namespace
}  // namespace bungeo
