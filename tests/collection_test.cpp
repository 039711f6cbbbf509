// The collection menu through its real controls: the book buttons, the collection book with its
// pages, slots, texts and closing, and the skin and background pickers with their previews and saves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "collection/arrows.h"
#include "collection/o_bk_bread.h"
#include "collection/o_book.h"
#include "collection/pickers.h"
#include "collection_fixture.h"
#include "core/economy.h"
#include "engine/reals.h"
#include "play/field_layers.h"
#include "play/o_player.h"
#include "ui/o_blur.h"
#include "ui/o_mouse.h"

namespace bungeo::test {
namespace {

using Call = headless::RecordingTarget::Call;

// Drives the collection menu by taps, drags and the back key in a headless world, then checks
// entities, draw calls and save files. A test sets global values such as the bread level first,
// opens the menu, chooses a button and steps frames until the screen has settled. The helpers
// share one world per fixture, so frames spent in one helper also move everything else on. The
// pickers' tests build on the same fixture and add restarts, made by opening a second world on the
// same save folder.
struct Collection : MenuDriver {
  GameWorld game;
  // Declared after game because its initialiser reads game.global, and members are constructed in
  // the order they are declared.
  Global& global = game.global;
  // The base is built first and binds its reference to a game that does not exist yet, which the
  // language allows as long as it is only stored. The play screen is entered in the body, once
  // game is complete.
  explicit Collection(std::string save_dir = "") : MenuDriver{game}, game(std::move(save_dir)) { g.to_play(); }

  void open_collection() { open_category(o_mn_bread::kCollection); }
  // Chooses a book button of the collection menu.
  void choose(int entry) {
    // The parameter hides the inherited entry method, so this-> is needed to call it.
    Entity* b = this->entry(kind::o_bk_bread, entry);
    // A failed ASSERT returns from this helper only and the test runs on, which is why callers
    // check the screen they get back.
    ASSERT_NE(b, nullptr) << entry;
    tap(*b);
  }
  // The book, opened at the level given, fully grown.
  o_book* open_book(double bread) {
    // The level has to be set before the book opens: the book keeps the level it found then in
    // v_max and ignores later changes.
    global.bread = bread;
    open_collection();
    choose(o_bk_bread::kBook);
    g.host.frames(120);
    return w().first<o_book>();
  }
  // A drag of dx units at the book's middle, slow enough that its glide adds little.
  void drag(double dx) {
    // The sign of dx is the direction. For -170 the finger goes down at 325 and ends at 155, a
    // swipe to the left, which leads to a higher kind.
    g.host.press(240 - dx / 2, 400);
    // The long hold before the move is what makes the drag slow; the fling tests below hold for
    // one frame instead.
    g.host.frames(100);
    g.host.move(240 + dx / 2, 400);
    g.host.frames(1);
    g.host.release();
    g.host.frames(1);
  }
};

TEST(Collection, TheBookButtonsOpenTheirScreensAndLeaveTheOverlayUp) {
  // Indexed by the button's frame, so the order must match that of the three rows.
  const KindId opens[] = {kind::o_book, kind::o_book_player, kind::o_book_back};
  for (int entry : {0, 1, 2}) {
    // A new world for each button, since choosing one sends all three away.
    Collection t;
    t.open_collection();
    ASSERT_EQ(t.w().count(kind::o_bk_bread), 3);
    for (int row = 0; row < 3; ++row) {
      Entity* b = t.entry(kind::o_bk_bread, row);
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->y, kListRows[row]);
      EXPECT_NEAR(b->x, 368, 0.5);
    }
    Entity* chosen = t.entry(kind::o_bk_bread, entry);
    // Press and release are stepped one frame each, so the count below shows that the screen is
    // there in the release frame itself.
    t.g.host.press(chosen->x, chosen->y);
    t.g.host.frames(1);
    t.g.host.release();
    t.g.host.frames(1);
    EXPECT_EQ(t.w().count(opens[entry]), 1) << entry << ": opened at the release";
    // The two buttons not chosen must leave as well, so des is checked on each of them.
    t.w().each<o_bk_bread>([&](o_bk_bread& b) { EXPECT_EQ(b.des, 1) << entry; });
    ASSERT_EQ(t.w().count(kind::o_blur), 1) << entry;
    EXPECT_EQ(t.w().first<o_blur>()->des, 0) << entry << ": the screen opened stands on the overlay";
    // A second tap on the leaving button opens nothing more. (The book's own button stands above
    // the paging band: a press there closes the book instead.)
    if (entry != o_bk_bread::kBook) {
      // The position is read again here, so the tap follows the button while it slides out.
      t.tap(*chosen);
      EXPECT_EQ(t.w().count(opens[entry]), 1) << entry;
    }
    t.g.host.frames(20);
    EXPECT_EQ(t.w().count(kind::o_bk_bread), 0) << entry << ": all three slid out";
  }
}

TEST(Collection, TheBookOpensOnTheFirstBreadWithSilhouettesToItsRight) {
  Collection t;
  Global& global = t.global;
  global.bread = 0;
  t.open_collection();
  t.choose(o_bk_bread::kBook);
  // A single frame is enough for the book to take its place and page; its size is still growing
  // and is checked after the longer wait.
  t.g.host.frames(1);
  o_book* book = t.w().first<o_book>();
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->x, 240);
  EXPECT_EQ(book->y, 390);
  EXPECT_EQ(book->image_index, 0);
  EXPECT_EQ(book->v_max, 0);
  EXPECT_EQ(t.w().first<o_money>()->image_alpha, 0) << "the money panel is hidden";
  t.g.host.frames(200);
  EXPECT_NEAR(book->image_xscale, 1, 1e-6);

  // Right to left: kinds 2 and 1 as silhouettes at half size, then kind 0 in colour; nothing left.
  const auto slots = t.sprites_drawn("spr_book");
  // Neighbours stand 200 apart and reach two places to each side. On page 0 the two places to the
  // left would be kinds -1 and -2, so three slots are left.
  ASSERT_EQ(slots.size(), 3u);
  const int kinds[] = {2, 1, 0};
  const double xs[] = {640, 440, 240};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(slots[i].frame, kinds[i]);
    EXPECT_NEAR(slots[i].x, xs[i], 1e-9);
    EXPECT_EQ(slots[i].y, 390);
    EXPECT_NEAR(slots[i].xscale, i == 2 ? 1 : 0.5, 1e-6);
    // Kinds 1 and 2 are above the newest kind, 0, and so are blended black.
    EXPECT_EQ(slots[i].blend, i == 2 ? kWhite : kBlack) << kinds[i];
  }
  EXPECT_EQ(t.sprites_drawn("spr_pop").size(), 1u) << "the glow";
  const auto name = t.text_at(240, 558);
  ASSERT_TRUE(name);
  EXPECT_EQ(name->text, arraybreadname[0]);
  EXPECT_EQ(name->font, t.w().canvas().font_id("font0"));
  const auto description = t.text_at(240, 608);
  ASSERT_TRUE(description);
  EXPECT_EQ(description->text, hash_to_newlines(arraybreadcont[0]));
  const auto counter = t.text_at(240, 120);
  ASSERT_TRUE(counter);
  EXPECT_EQ(counter->text, "0/55");
  bool money_text_shown = false;
  // The money text may still be issued as a draw call; it counts as shown only if its alpha is
  // above zero.
  for (const TextDraw& s : t.texts()) money_text_shown |= s.text.find("원") != std::string::npos && s.alpha > 0;
  EXPECT_FALSE(money_text_shown) << "the money text takes the panel's alpha";
}

TEST(Collection, AtTheLastBreadEveryKindIsInColourAndNothingStandsPastTheEnd) {
  Collection t;
  o_book* book = t.open_book(55);
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->image_index, 55);
  const auto slots = t.sprites_drawn("spr_book");
  ASSERT_EQ(slots.size(), 3u) << "kinds 56 and 57 draw nothing";
  for (const SpriteDraw& s : slots) EXPECT_EQ(s.blend, kWhite) << s.frame;
  // Slots are drawn from the right, and the two places right of kind 55 are empty, so the first
  // sprite is the middle one, followed by 54 and 53.
  EXPECT_EQ(slots.front().frame, 55) << "the middle slot, drawn first";
  EXPECT_EQ(t.text_at(240, 558)->text, arraybreadname[55]);
  EXPECT_EQ(t.text_at(240, 120)->text, "55/55");
}

TEST(Collection, APageAboveTheNewestKindShowsTheNoticeAndASilhouette) {
  Collection t;
  Global& global = t.global;
  o_book* book = t.open_book(3);
  ASSERT_NE(book, nullptr);
  t.drag(-170);  // to the left: the next kind
  t.g.host.frames(2);
  // Checked soon after the release and again once the glide has ended, so a glide that turned a
  // second page would be noticed.
  EXPECT_EQ(book->image_index, 4);
  EXPECT_EQ(book->v_max, 3);
  t.g.host.frames(120);  // the glide has settled
  EXPECT_EQ(book->image_index, 4);
  EXPECT_FALSE(t.text_at(240, 558)) << "no name";
  const auto notice = t.text_at(240, 608);
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->text, "아직개발하지않은 붕어빵입니다");
  // The counter follows the page being looked at, not the level reached, which is still 3.
  EXPECT_EQ(t.text_at(240, 120)->text, "4/55");
  bool middle_black = false;
  // The flag starts false, so the check also fails if kind 4 is not drawn at all.
  for (const SpriteDraw& s : t.sprites_drawn("spr_book"))
    if (s.frame == 4) middle_black = s.blend == kBlack;
  EXPECT_TRUE(middle_black);
  // Developing a bread meanwhile does not change what the open book shows.
  global.bread = 10;
  // With level 10, kind 4 would count as developed. The frame redraws the book, which must still
  // go by its own v_max of 3.
  t.g.host.frames(1);
  EXPECT_EQ(book->v_max, 3);
  EXPECT_FALSE(t.text_at(240, 558));
}

TEST(Collection, SwipesPastEitherEndAreClampedAway) {
  struct Case {
    double bread, dx, page;
  } cases[] = {{0, 400, 0}, {55, -400, 55}};
  // Level 0 is flung right towards kind -1 and level 55 left towards kind 56, the two pages that
  // must not be reached.
  for (const Case& c : cases) {
    Collection t;
    o_book* book = t.open_book(c.bread);
    ASSERT_NE(book, nullptr);
    // A fast fling: its glide keeps feeding the settled offset, turn after turn.
    t.g.host.press(240 - c.dx / 2, 400);
    t.g.host.frames(1);
    t.g.host.move(240 + c.dx / 2, 400);
    t.g.host.frames(1);
    t.g.host.release();
    for (int i = 0; i < 120; ++i) {
      t.g.host.frames(1);
      // Looked at in each frame, since a page that overshoots and is corrected later would pass a
      // check made only at the end.
      ASSERT_EQ(book->image_index, c.page) << c.bread;
    }
  }
  // From the middle the same fling turns several pages.
  Collection t;
  o_book* book = t.open_book(30);
  t.g.host.press(40, 400);
  t.g.host.frames(1);
  t.g.host.move(440, 400);
  t.g.host.frames(1);
  t.g.host.release();
  t.g.host.frames(200);
  // The finger moves 400 units, two slot widths, which alone would lead from 30 to 28. A page
  // below 27 shows that the glide turned more.
  EXPECT_LT(book->image_index, 27);
}

TEST(Collection, OnlyPressesBeyondTheBandCloseTheBook) {
  struct Case {
    double y;
    bool closes;
  } cases[] = {{139, true}, {140, false}, {390, false}, {640, false}, {641, true}};
  // The band runs from 140 to 640 with both edges inside it, so each edge is tested together with
  // the unit just beyond it.
  for (const Case& c : cases) {
    Collection t;
    o_book* book = t.open_book(5);
    ASSERT_NE(book, nullptr);
    t.g.host.tap(20, c.y);  // near the edge, away from the middle picture
    EXPECT_EQ(book->des, c.closes ? 1 : 0) << c.y;
    ASSERT_EQ(t.w().count(kind::o_blur), 1) << c.y;
    EXPECT_EQ(t.w().first<o_blur>()->des, c.closes ? 1 : 0) << c.y;
  }
}

TEST(Collection, ASwipeOnTheBandRightAfterOpeningKeepsTheMenu) {
  for (double y : {140.0, 390.0, 640.0}) {
    Collection t;
    Global& global = t.global;
    global.bread = 5;
    t.open_collection();
    t.choose(o_bk_bread::kBook);  // the book's first step comes in the release frame
    ASSERT_EQ(t.w().count(kind::o_book), 1);
    // No wait after the book appears: the swipe begins while it is still growing, and neither the
    // book nor the overlay may take the press as a wish to close.
    t.g.host.press(2, y);
    t.g.host.frames(1);
    t.g.host.move(300, y);
    t.g.host.frames(1);
    t.g.host.release();
    t.g.host.frames(1);
    EXPECT_EQ(t.w().first<o_blur>()->des, 0) << y;
    EXPECT_EQ(t.w().first<o_book>()->des, 0) << y;
  }
}

TEST(Collection, ClosingFromFullSizeTakesSixteenFrames) {
  for (bool back_key : {false, true}) {
    Collection t;
    o_book* book = t.open_book(5);
    ASSERT_NE(book, nullptr);
    if (back_key)
      t.g.host.key_back();
    else
      t.g.host.press(240, 700);
    t.g.host.frames(1);  // the first closing step
    ASSERT_EQ(book->des, 1);
    EXPECT_EQ(t.w().first<o_blur>()->des, 1) << "the book takes the overlay with it";
    t.g.host.release();
    // With the step above this makes 15 closing frames, the last in which the book exists and the
    // money panel stays hidden.
    t.g.host.frames(14);
    ASSERT_EQ(t.w().count(kind::o_book), 1) << back_key << ": 15 closing frames";
    EXPECT_EQ(t.w().first<o_money>()->image_alpha, 0);
    t.g.host.frames(1);
    EXPECT_EQ(t.w().count(kind::o_book), 0) << back_key << ": gone in the 16th";
    EXPECT_EQ(t.w().first<o_money>()->image_alpha, 1) << "the money panel is back";
  }
}

TEST(Collection, TheBookStartsFromNoLeftoverSwipe) {
  Collection t;
  Global& global = t.global;
  global.bread = 9;
  t.open_collection();
  t.w().first<o_mouse>()->mu = 140;  // a drag made before the book opened
  t.choose(o_bk_bread::kBook);
  t.g.host.frames(1);
  // Both the drag distance and the global mouse value are cleared by the book's first frame, so
  // the opening page cannot be shifted by an earlier drag.
  EXPECT_EQ(t.w().first<o_mouse>()->mu, 0);
  EXPECT_EQ(global.mouse, 0);
  t.g.host.frames(60);
  EXPECT_EQ(t.w().first<o_book>()->image_index, 9);
}

// ---- pickers -------------------------------------------------------------------------------

struct Pickers : Collection {
  using Collection::Collection;
  o_player* baker() { return w().first<o_player>(); }
  o_book_player* open_skins() {
    open_collection();
    choose(o_bk_bread::kSkins);
    g.host.frames(20);
    return w().first<o_book_player>();
  }
  o_book_back* open_backgrounds() {
    open_collection();
    choose(o_bk_bread::kBackgrounds);
    g.host.frames(20);
    return w().first<o_book_back>();
  }
  void next() { g.host.tap(o_next::kX, o_next::kY); }
  void previous() { g.host.tap(o_undo::kX, o_undo::kY); }
  void apply() { g.host.tap(kPickerX, kPickerY); }
  double background_shown() {
    // The background is shown by two entities that must agree on the frame. EXPECT is used because
    // ASSERT cannot stand in a function that returns a value.
    EXPECT_EQ(w().first<o_back>()->image_index, w().first<o_q>()->image_index);
    return w().first<o_back>()->image_index;
  }
};

TEST(Collection, TheSkinPickerPreviewsOnlyOwnedSkinsOnTheBaker) {
  {
    Pickers t;
    Global& global = t.global;
    // skin is the highest index owned, so 0 means one skin and both arrows are already at their
    // limit.
    global.skin = 0;
    ASSERT_NE(t.open_skins(), nullptr);
    t.next();
    EXPECT_EQ(global.next, 0) << "one skin owned: the arrows change nothing";
    t.previous();
    EXPECT_EQ(global.next, 0);
    EXPECT_EQ(t.baker()->image_index, 0);
  }
  Pickers t;
  Global& global = t.global;
  global.skin = 3;
  // The picker starts from what the baker wears, not from the newest skin, hence next is 1 below.
  t.baker()->image_index = 1;
  o_book_player* picker = t.open_skins();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(t.w().count(kind::o_next), 1);
  EXPECT_EQ(t.w().count(kind::o_undo), 1);
  EXPECT_EQ(t.w().first<o_next>()->image_index, 0);
  EXPECT_EQ(t.w().first<o_undo>()->image_index, 1);
  EXPECT_EQ(t.w().first<o_blur>()->image_xscale, 0) << "the overlay's picture is hidden";
  EXPECT_EQ(global.click, 1) << "the overlay still works";
  EXPECT_EQ(global.next, 1);
  // From 1 the arrow reaches 2 and 3, then stays at 3, the highest owned.
  const double expected[] = {2, 3, 3, 3};
  for (double e : expected) {
    t.next();
    EXPECT_EQ(global.next, e);
    EXPECT_EQ(t.baker()->image_index, e) << "the preview is on the real baker";
  }
  // Three steps lead from 3 to 0; the other two must change nothing.
  for (int i = 0; i < 5; ++i) t.previous();
  EXPECT_EQ(global.next, 0);
  EXPECT_EQ(t.baker()->image_index, 0);
  // The auto-click batches do not make the baker dip while it is looked at.
  t.baker()->y = t.baker()->yy + 10;
  t.g.host.frames(1);
  EXPECT_EQ(t.baker()->y, t.baker()->yy);
}

TEST(Collection, ASkinWornAheadOfTheSkinsOwnedComesDownAtOnce) {
  SaveFolder save("m=100\nskin=2\nskinh=5\n");
  Pickers t(save.dir);
  Global& global = t.global;
  ASSERT_EQ(global.skin, 2);
  // Loading leaves the worn skin as saved, 5, although only skins up to 2 are owned. The picker's
  // first frame brings it down.
  ASSERT_EQ(t.baker()->image_index, 5);
  t.open_collection();
  t.choose(o_bk_bread::kSkins);
  t.g.host.frames(1);
  EXPECT_EQ(global.next, 2);
  EXPECT_EQ(t.baker()->image_index, 2);
}

TEST(Collection, ApplyingASkinWritesOnlyItsKeyAndKeepsItAcrossARestart) {
  // The save has no skinh line, so applying must add exactly one line, which can then be cut out
  // for the comparison.
  SaveFolder save("m=500\nskin=4\n");
  {
    Pickers t(save.dir);
    Global& global = t.global;
    t.g.host.frames(70);  // the per-second tick has written money and key
    const std::string backup_before = t.file_text(kBackupFile);
    ASSERT_NE(t.open_skins(), nullptr);
    t.next();
    t.next();
    const std::string main_before = t.file_text(kMainFile);
    const double m_before = global.m, key_before = t.saved(kMainFile, "key");
    // File and memory must agree on the money beforehand, or the unchanged values after the apply
    // would prove little.
    ASSERT_EQ(t.saved(kMainFile, "m"), m_before);
    t.apply();
    EXPECT_EQ(t.saved(kMainFile, "skinh"), 2);
    EXPECT_EQ(t.baker()->image_index, 2);
    EXPECT_EQ(t.saved(kMainFile, "m"), m_before);
    EXPECT_EQ(t.saved(kMainFile, "key"), key_before);
    EXPECT_EQ(global.m, m_before);
    // Nothing but the one key changed in the main file, and the backup is untouched.
    std::string main_after = t.file_text(kMainFile);
    const std::string line = "skinh=\"2\"\n";
    const auto at = main_after.find(line);
    ASSERT_NE(at, std::string::npos) << main_after;
    // erase returns the shortened string itself, so this compares the file without the new line to
    // the file before the apply, byte for byte.
    EXPECT_EQ(main_after.erase(at, line.size()), main_before);
    EXPECT_EQ(t.file_text(kBackupFile), backup_before);
    EXPECT_EQ(t.w().first<o_blur>()->des, 1) << "the apply closes the menu";
    t.g.host.frames(15);
    EXPECT_EQ(t.w().count(kind::o_book_player), 0);
    // The arrows leave later than the picker, so they get further frames before they are counted.
    t.g.host.frames(12);
    EXPECT_EQ(t.w().count(kind::o_next) + t.w().count(kind::o_undo), 0) << "the arrows went with it";
    EXPECT_EQ(t.baker()->image_index, 2);
  }
  Pickers again(save.dir);
  EXPECT_EQ(again.baker()->image_index, 2) << "worn again after a restart";
}

TEST(Collection, TheBackKeyDuringASkinPreviewClosesTheMenuButNotThePicker) {
  Pickers t;
  Global& global = t.global;
  global.skin = 5;
  ASSERT_NE(t.open_skins(), nullptr);
  t.next();
  t.next();
  t.g.host.key_back();
  t.g.host.frames(40);
  // The back key takes the overlay away, while the picker, its arrows and the preview stay in the
  // world.
  EXPECT_EQ(t.w().count(kind::o_blur), 0);
  EXPECT_EQ(t.w().count(kind::o_menu), 1) << "the menu button is back";
  ASSERT_EQ(t.w().count(kind::o_book_player), 1);
  EXPECT_EQ(t.w().count(kind::o_next), 1);
  EXPECT_EQ(t.baker()->image_index, 2) << "the preview stays on the baker";
  EXPECT_EQ(global.click, 0);
  // Presses on the field earn again; the arrows and the apply still work.
  const double m = global.m;
  // click is 0 again, so this tap reaches the field and earns, even with the picker still open.
  t.g.host.tap(240, 200);
  t.g.host.frames(1);
  EXPECT_GT(global.m, m);
  t.next();
  EXPECT_EQ(t.baker()->image_index, 3);
  t.apply();
  EXPECT_EQ(t.saved(kMainFile, "skinh"), 3);
  t.g.host.frames(40);
  EXPECT_EQ(t.w().count(kind::o_book_player), 0);
}

TEST(Collection, ABackgroundAppliesOnlyFromItsUnlockLevel) {
  struct Case {
    double bread;
    bool applies;
  } cases[] = {{19, false}, {20, true}};
  // Background 3 needs level 20, so 19 and 20 are the two sides of its limit. Starting from
  // background 1, two steps lead to it.
  for (const Case& c : cases) {
    Pickers t;
    Global& global = t.global;
    global.bread = c.bread;
    global.back_h = 1;
    o_book_back* picker = t.open_backgrounds();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(t.w().first<o_blur>()->image_xscale, 0);
    EXPECT_EQ(global.next, 1);
    t.next();
    t.next();
    EXPECT_EQ(t.background_shown(), 3) << c.bread << ": a locked background shows in the preview too";
    EXPECT_EQ(t.text_at(240, 535)->text, "붕어빵20단계부터 사용가능합니다");
    t.apply();
    EXPECT_EQ(global.back_h, c.applies ? 3 : 1) << c.bread;
    // -12345 is what saved returns for a missing key, so the locked case proves that nothing was
    // written at all.
    EXPECT_EQ(t.saved(kMainFile, "backh"), c.applies ? 3 : -12345) << c.bread;
    // While the picker shrinks away its step goes on showing the choice, a locked one too.
    EXPECT_EQ(t.background_shown(), 3) << c.bread;
    EXPECT_EQ(t.w().first<o_blur>()->des, 1) << c.bread << ": the menu closes either way";
    t.g.host.frames(40);
    EXPECT_EQ(t.w().count(kind::o_book_back), 0);
    // Once the picker is gone the field goes back to back_h: 3 if it was applied, otherwise the 1
    // from before the preview.
    EXPECT_EQ(t.background_shown(), c.applies ? 3 : 1) << c.bread;
  }
}

TEST(Collection, TheBackgroundPickerClampsAndNamesEveryUnlockLevel) {
  Pickers t;
  Global& global = t.global;
  global.bread = 0;
  ASSERT_NE(t.open_backgrounds(), nullptr);
  t.previous();
  EXPECT_EQ(global.next, 0);
  t.g.host.frames(1);
  // The band: white at 0.7 over the whole width, its text, then the button over it.
  const auto rects = t.drawn(Call::Type::kRect);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].rect.x1, 0);
  EXPECT_EQ(rects[0].rect.y1, 530);
  EXPECT_EQ(rects[0].rect.x2, 480);
  EXPECT_EQ(rects[0].rect.y2, 565);
  EXPECT_EQ(rects[0].rect.colour, kWhite);
  EXPECT_NEAR(rects[0].rect.alpha, 0.7, 1e-9);
  EXPECT_EQ(t.text_at(240, 535)->text, "붕어빵0단계부터 사용가능합니다");
  EXPECT_EQ(t.text_at(240, 535)->colour, kBlack);
  // The levels of backgrounds 1 to 4; the fifth step stays on background 4, so 26 comes twice.
  const double levels[] = {7, 16, 20, 26, 26};
  for (double level : levels) {
    t.next();
    EXPECT_EQ(t.text_at(240, 535)->text, "붕어빵" + num_text(level) + "단계부터 사용가능합니다");
  }
  EXPECT_EQ(global.next, 4);
  for (int i = 0; i < 6; ++i) t.previous();
  t.apply();  // background 0 is always usable
  // A stored 0 is a real write here, as a missing key would read -12345.
  EXPECT_EQ(t.saved(kMainFile, "backh"), 0);
  t.g.host.frames(20);
  EXPECT_EQ(t.background_shown(), 0);
}

TEST(Collection, ABackgroundKeptAcrossARestart) {
  SaveFolder save("m=100\nbread=30\n");
  {
    Pickers t(save.dir);
    Global& global = t.global;
    ASSERT_NE(t.open_backgrounds(), nullptr);
    // Four steps lead from background 0 to 4, which needs level 26; the save's level of 30 allows
    // it.
    for (int i = 0; i < 4; ++i) t.next();
    t.apply();
    EXPECT_EQ(global.back_h, 4);
  }
  // The first world has been destroyed at the end of its block, so this one knows the choice only
  // from the save folder.
  Pickers again(save.dir);
  Global& global = again.global;
  EXPECT_EQ(global.back_h, 4);
  EXPECT_EQ(again.background_shown(), 4);
}

}  // namespace
}  // namespace bungeo::test
