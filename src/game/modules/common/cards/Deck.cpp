/*
 * Fills, shuffles and deals a vector of cards whose front is the top of the deck. Each deal
 * removes the card it returns, so a card cannot come out twice until reloadDeck fills the deck
 * again. The deals that look for a certain card share dealPlayerCard and differ only in their
 * test.
 */
#include "modules/common/cards/Deck.h"

#include <algorithm>

#include "framework/utils/ArrayUtils.h"
#include "modules/common/cards/core/CardSuit.h"
#include "modules/common/cards/core/CardValue.h"

namespace velmar {

namespace {

// This order is the deck's own and differs from the suit numbers, where Diamonds (1) come before
// Hearts (2).
constexpr std::uint32_t kSuitOrder[] = {CardSuit::CLUBS, CardSuit::HEARTS, CardSuit::DIAMONDS, CardSuit::SPADES};
constexpr std::uint32_t kValueOrder[] = {CardValue::TWO,  CardValue::THREE, CardValue::FOUR,  CardValue::FIVE,
                                         CardValue::SIX,  CardValue::SEVEN, CardValue::EIGHT, CardValue::NINE,
                                         CardValue::TEN,  CardValue::JACK,  CardValue::QUEEN, CardValue::KING,
                                         CardValue::ACE};

}  // namespace

Deck::Deck(bool deckWithJockers) : _deckWithJockers(deckWithJockers) { init(); }

void Deck::reloadDeck() {
    _cards.clear();
    // 4 suits of 13 values and a joker make 56; without jokers 52 are loaded, so the reserve
    // covers both.
    _cards.reserve(kFullSizeWithJokers);
    for (std::uint32_t suit : kSuitOrder) {
        if (_deckWithJockers) _cards.emplace_back(CardValue::JOKER, suit);
        for (std::uint32_t value : kValueOrder) _cards.emplace_back(value, suit);
    }
}

void Deck::shuffle() { ArrayUtils::shuffle(_cards); }

std::optional<Card> Deck::dealTopCard() {
    if (_cards.empty()) return std::nullopt;
    // Copied before the erase, which moves the remaining cards forward and would leave a reference
    // showing another card.
    Card top = _cards.front();
    _cards.erase(_cards.begin());
    return top;
}

std::optional<Card> Deck::dealBottomCard() {
    if (_cards.empty()) return std::nullopt;
    Card bottom = _cards.back();
    _cards.pop_back();
    return bottom;
}

std::vector<std::optional<Card>> Deck::dealHand(std::size_t cardsInHand) {
    std::vector<std::optional<Card>> hand;
    hand.reserve(cardsInHand);
    // With 3 cards left, a hand of 5 holds three cards and then two empty places.
    for (std::size_t i = 0; i < cardsInHand; ++i) hand.push_back(dealTopCard());
    return hand;
}

// Searches from the top and removes the first match, keeping the other cards in order. On no match
// the deck is unchanged.
std::optional<Card> Deck::dealPlayerCard(const std::function<bool(const Card&)>& test) {
    auto it = std::find_if(_cards.begin(), _cards.end(), test);
    if (it == _cards.end()) return std::nullopt;
    Card found = it->clone();
    _cards.erase(it);
    return found;
}

std::optional<Card> Deck::dealLosePlayerCard(const Card& dealerCard) {
    // The ace is number 1 and would pass as lower than a Two, so it is excluded by name. Against a
    // 5 this accepts 2, 3, 4 and also a joker, whose value is 0.
    return dealPlayerCard([&](const Card& c) { return c.value() != CardValue::ACE && c.value() < dealerCard.value(); });
}

std::optional<Card> Deck::dealSamePlayerCard(const Card& dealerCard) {
    return dealPlayerCard([&](const Card& c) { return c.value() == dealerCard.value() && c.suit() != dealerCard.suit(); });
}

std::optional<Card> Deck::dealWinPlayerCard(const Card& dealerCard) {
    // Against a Jack (11) this accepts Queen, King and, through the separate test, the ace.
    return dealPlayerCard([&](const Card& c) { return c.value() == CardValue::ACE || c.value() > dealerCard.value(); });
}

std::optional<Card> Deck::dealConcreteCard(std::uint32_t value, std::uint32_t suit) {
    return dealPlayerCard([&](const Card& c) { return c.value() == value && c.suit() == suit; });
}

}  // namespace velmar
