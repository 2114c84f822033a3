/*
 * Checks the card tables, the card and the deck built from them. A card is a pair of numbers,
 * value 0 (joker) or 1 (ace) to 13 (king) and suit 0 to 3, turned into text by lookups that return
 * an error for an unknown number. A deck is an ordered list whose front is the top; a successful
 * deal takes its card out, and reset() brings dealt cards back. Tests that shuffle or draw at
 * random first install a seeded generator, so their outcome repeats.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "modules/common/cards/Card.h"
#include "modules/common/cards/Deck.h"
#include "modules/common/cards/core/CardSuit.h"
#include "modules/common/cards/core/CardValue.h"
#include "platform/core/Random.h"

namespace velmar {
namespace {

using V = CardValue;
using S = CardSuit;

std::string alias(const Card& c) { return c.shortAlias().valueOr("?"); }

TEST(CardTables, NamesSignsAndLookupsByTable) {
    EXPECT_EQ(*S::getName(S::HEARTS), "Hearts");
    EXPECT_EQ(*S::getShortName(S::CLUBS), "\u2663");
    EXPECT_EQ(*S::getShortName(S::DIAMONDS), "\u2666");
    EXPECT_EQ(*S::getShortName(S::SPADES), "\u2660");
    EXPECT_EQ(*S::getSuit("Hearts"), S::HEARTS);
    EXPECT_EQ(*V::getName(V::QUEEN), "Queen");
    EXPECT_EQ(*V::getShortName(V::JOKER), "JOKER");
    EXPECT_EQ(*V::getShortName(V::TEN), "10");
    EXPECT_EQ(*V::getValue("King"), V::KING);
    // Each name must lead back to its own number, which also rules out two values sharing a name.
    for (auto v : V::values) EXPECT_EQ(*V::getValue(*V::getName(v)), v);
    for (auto s : S::suits) EXPECT_EQ(*S::getSuit(*S::getName(s)), s);
}

TEST(CardTables, UnknownNumbersAndNamesAreRefusedWithTheirInput) {
    EXPECT_EQ(S::getName(4).error(), "Unknown Suit (4)");
    EXPECT_EQ(S::getShortName(9).error(), "Unknown Suit (9)");
    EXPECT_EQ(S::getSuit("hearts").error(), "Unknown Suit (hearts)");
    EXPECT_EQ(V::getName(14).error(), "Unknown Card Value (14)");
    EXPECT_EQ(V::getValue("ace").error(), "Unknown Card Value (ace)");
    EXPECT_FALSE(V::getShortName(20).ok());
}

TEST(CardTables, RandomMembersAreUniformOverTheTable) {
    vp::ScopedRandom seeded(std::make_shared<vp::SeededRandom>(7));
    std::map<std::uint32_t, int> suits, values;
    const int n = 14000;
    for (int i = 0; i < n; ++i) ++suits[S::getRandom()], ++values[V::getRandom()];
    // A member never drawn has no entry in the map, and the loops below would not notice its
    // absence, so the sizes are checked first.
    ASSERT_EQ(suits.size(), 4u);
    ASSERT_EQ(values.size(), 14u);
    // 14000 draws should give 3500 per suit, within 350, and 1000 per value, within 200.
    for (auto& [s, count] : suits) EXPECT_NEAR(count, n / 4, n / 40) << s;
    for (auto& [v, count] : values) EXPECT_NEAR(count, n / 14, n / 70) << v;
}

TEST(Card, AliasesAndText) {
    struct Row {
        std::uint32_t value, suit;
        const char* shortAlias;
    };
    // A joker's text ignores its suit: even suit 9, outside the table, gives JOKKER. The value
    // table's own short name is spelled JOKER.
    for (const Row& r : {Row{13, 2, "K\u2665"}, Row{10, 0, "10\u2663"}, Row{1, 3, "A\u2660"}, Row{0, 0, "JOKKER"},
                         Row{0, 3, "JOKKER"}, Row{0, 9, "JOKKER"}}) {
        EXPECT_EQ(alias(Card(r.value, r.suit)), r.shortAlias);
    }
    EXPECT_EQ(*Card(1, 3).toString(), "[A\u2660]");
    EXPECT_EQ(*Card(11, 1).valueAlias(), "Jack");
    EXPECT_EQ(*Card(11, 1).suitAlias(), "Diamonds");
}

TEST(Card, SettersRefuseNumbersOutsideTheTableAndKeepTheCard) {
    Card c(5, S::CLUBS);
    // A refused setter changes nothing: the card still equals its starting state, so a caller can
    // carry on with it.
    auto bad = c.setValue(14);
    EXPECT_EQ(bad.error(), "Not valid card value");
    EXPECT_EQ(c, Card(5, S::CLUBS));
    EXPECT_EQ(c.setSuit(4).error(), "Not valid suit value");
    EXPECT_EQ(c, Card(5, S::CLUBS));

    EXPECT_TRUE(c.setSuit(3).ok());
    EXPECT_EQ(c.suit(), S::SPADES);
    EXPECT_TRUE(c.setValue(0).ok());
    EXPECT_TRUE(c.setValue(13).ok());
    EXPECT_EQ(c.clone(), Card(13, S::SPADES));
}

// Unlike the setters, the constructor takes numbers outside the tables, and the error appears when
// a text is asked for. The value is looked up before the suit: Card(20, 7) reports its value,
// Card(3, 7) its suit.
TEST(Card, AConstructedOutOfRangeCardIsKeptButItsTextsFail) {
    Card c(20, 7);
    EXPECT_EQ(c.value(), 20u);
    EXPECT_EQ(c.valueAlias().error(), "Unknown Card Value (20)");
    EXPECT_EQ(c.suitAlias().error(), "Unknown Suit (7)");
    EXPECT_EQ(c.shortAlias().error(), "Unknown Card Value (20)");
    EXPECT_EQ(Card(3, 7).toString().error(), "Unknown Suit (7)");
}

TEST(Deck, FreshDecksInTheFixedOrder) {
    // An index is 13 times the suit's place plus the value's place. Suits run Clubs, Hearts,
    // Diamonds, Spades, not by number, and the ace closes each run, so index 50 = 3 x 13 + 11 is
    // the king of spades.
    Deck plain(false);
    ASSERT_EQ(plain.size(), 52u);
    EXPECT_FALSE(plain.deckWithJockers());
    EXPECT_EQ(alias(plain.cards()[0]), "2\u2663");
    EXPECT_EQ(alias(plain.cards()[11]), "K\u2663");
    EXPECT_EQ(alias(plain.cards()[12]), "A\u2663");
    EXPECT_EQ(alias(plain.cards()[13]), "2\u2665");
    EXPECT_EQ(alias(plain.cards()[26]), "2\u2666");
    EXPECT_EQ(alias(plain.cards()[50]), "K\u2660");
    EXPECT_EQ(alias(plain.cards()[51]), "A\u2660");

    Deck jokers;
    ASSERT_EQ(jokers.size(), 56u);
    // With jokers each suit has 14 cards, led by its own joker: the second suit starts at 14 and
    // the last card is at 3 x 14 + 13 = 55.
    EXPECT_EQ(jokers.cards()[0], Card(0, S::CLUBS));
    EXPECT_EQ(jokers.cards()[1], Card(2, S::CLUBS));
    EXPECT_EQ(jokers.cards()[14], Card(0, S::HEARTS));
    EXPECT_EQ(jokers.cards()[55], Card(1, S::SPADES));

    std::set<std::pair<std::uint32_t, std::uint32_t>> distinct;
    for (const Card& c : jokers.cards()) distinct.insert({c.value(), c.suit()});
    EXPECT_EQ(distinct.size(), 56u);
}

TEST(Deck, DealsFromTopAndBottomUntilEmpty) {
    Deck d(false);
    EXPECT_EQ(*d.dealTopCard(), Card(2, S::CLUBS));
    EXPECT_EQ(*d.dealBottomCard(), Card(1, S::SPADES));
    auto hand = d.dealHand(3);
    ASSERT_EQ(hand.size(), 3u);
    EXPECT_EQ(*hand[0], Card(3, S::CLUBS));
    EXPECT_EQ(*hand[2], Card(5, S::CLUBS));
    EXPECT_EQ(d.size(), 47u);

    // 47 cards are left, so asking for 49 yields 49 slots with the last two empty: the hand keeps
    // the requested length, and a slot has to be tested before use.
    auto rest = d.dealHand(49);
    EXPECT_TRUE(rest[46].has_value());
    EXPECT_FALSE(rest[47].has_value());
    EXPECT_FALSE(rest[48].has_value());
    EXPECT_TRUE(d.isEmpty());
    EXPECT_FALSE(d.dealTopCard());
    EXPECT_FALSE(d.dealBottomCard());
    EXPECT_FALSE(d.dealWinPlayerCard(Card(5, 0)));
}

TEST(Deck, ResetBringsDealtCardsBackInTheFixedOrderAndShuffleMixesThem) {
    vp::ScopedRandom seeded(std::make_shared<vp::SeededRandom>(3));
    Deck d(false);
    // Plain auto makes a copy here, so shuffling d leaves it in the fixed order.
    const auto fresh = d.cards();
    d.shuffle();
    EXPECT_EQ(d.size(), 52u);
    EXPECT_NE(d.cards(), fresh);
    EXPECT_TRUE(std::is_permutation(d.cards().begin(), d.cards().end(), fresh.begin()));
    d.dealHand(10);
    d.dealConcreteCard(7, S::HEARTS);
    d.reset();
    EXPECT_EQ(d.cards(), fresh);
}

// Which card a comparative deal takes, for every outcome, from a fresh deck
// (2..K, A per suit, the order Clubs, Hearts, Diamonds, Spades).
TEST(Deck, ComparativeDealsTakeTheFirstFittingCardFromTheTop) {
    struct Row {
        const char* outcome;
        bool jokers;
        Card dealer;
        // Empty means that no card fits; the deal then leaves the deck at its full size.
        std::optional<Card> expected;
    };
    const Row rows[] = {
        {"lose", false, Card(7, S::HEARTS), Card(2, S::CLUBS)},
        {"lose", false, Card(2, S::HEARTS), std::nullopt},  // only a joker is below a Two; aces never lose
        {"lose", true, Card(2, S::HEARTS), Card(0, S::CLUBS)},
        {"lose", false, Card(1, S::SPADES), std::nullopt},  // nothing but a joker is below an ace's number
        {"same", false, Card(9, S::CLUBS), Card(9, S::HEARTS)},  // never the dealer's own card
        {"same", false, Card(9, S::SPADES), Card(9, S::CLUBS)},
        {"win", false, Card(13, S::DIAMONDS), Card(1, S::CLUBS)},  // the first ace from the top
        {"win", false, Card(5, S::CLUBS), Card(6, S::CLUBS)},
        {"win", true, Card(12, S::SPADES), Card(13, S::CLUBS)},
    };
    for (const Row& r : rows) {
        Deck d(r.jokers);
        const std::size_t before = d.size();
        std::optional<Card> got;
        std::string what = r.outcome;
        if (what == "lose") got = d.dealLosePlayerCard(r.dealer);
        if (what == "same") got = d.dealSamePlayerCard(r.dealer);
        if (what == "win") got = d.dealWinPlayerCard(r.dealer);
        SCOPED_TRACE(what + " against " + alias(r.dealer));
        EXPECT_EQ(got, r.expected);
        EXPECT_EQ(d.size(), before - (r.expected ? 1 : 0));
        if (got) {
            EXPECT_EQ(std::count(d.cards().begin(), d.cards().end(), *got), 0);
        }
    }
}

TEST(Deck, EveryDealerValueOfTheDoubleUpFindsAllThreeOutcomesInAShuffledDeck) {
    vp::ScopedRandom seeded(std::make_shared<vp::SeededRandom>(11));
    // A Two cannot be the dealer here: without jokers nothing ranks below it, and the losing deal
    // would come back empty. A Three still has the four Twos.
    for (std::uint32_t dealer = 3; dealer <= 12; ++dealer) {
        for (int round = 0; round < 20; ++round) {
            Deck d(false);
            d.shuffle();
            const Card dealerCard(dealer, CardSuit::getRandom());
            auto lose = d.dealLosePlayerCard(dealerCard);
            ASSERT_TRUE(lose);
            EXPECT_TRUE(lose->value() >= 2 && lose->value() < dealer);
            // Without the reset the card just dealt would be absent from the next search; with it
            // each outcome is sought among all 52 cards.
            d.reset();
            d.shuffle();
            auto same = d.dealSamePlayerCard(dealerCard);
            ASSERT_TRUE(same);
            EXPECT_EQ(same->value(), dealer);
            EXPECT_NE(same->suit(), dealerCard.suit());
            d.reset();
            d.shuffle();
            auto win = d.dealWinPlayerCard(dealerCard);
            ASSERT_TRUE(win);
            EXPECT_TRUE(win->value() == 1 || win->value() > dealer);
            EXPECT_EQ(d.dealHand(3).size(), 3u);
        }
    }
}

TEST(Deck, ConcreteCardIsFoundOnceThenTheDeckIsUnchanged) {
    for (bool jokers : {true, false}) {
        Deck d(jokers);
        for (auto s : S::suits) {
            for (std::uint32_t v = jokers ? 0 : 1; v <= 13; ++v) {
                // Each card is sought in a fresh deck, so an earlier find cannot affect a later
                // one, and d stays full for the check below.
                Deck fresh(jokers);
                EXPECT_EQ(fresh.dealConcreteCard(v, s), Card(v, s));
            }
        }
        EXPECT_EQ(d.dealConcreteCard(8, S::DIAMONDS), Card(8, S::DIAMONDS));
        const auto after = d.cards();
        // The deck held this card once, so a second search finds nothing, and a failed search
        // keeps the order of the rest too.
        EXPECT_FALSE(d.dealConcreteCard(8, S::DIAMONDS));
        EXPECT_EQ(d.cards(), after);
    }
    EXPECT_FALSE(Deck(false).dealConcreteCard(0, S::CLUBS));
}

}  // namespace
}  // namespace velmar
