#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "modules/common/cards/Card.h"

namespace velmar {

// A deck of playing cards, dealt from the top. A fresh deck is always in the
// same order: suits Clubs, Hearts, Diamonds, Spades, each with the values 2 to
// King and then the Ace (with jokers, a joker in front of each suit's Two).
class Deck {
public:
    explicit Deck(bool deckWithJockers = true);

    bool deckWithJockers() const { return _deckWithJockers; }

    // Throw away what is left and load a full deck in the fixed order.
    void reloadDeck();
    void reset() { reloadDeck(); }
    void init() { reloadDeck(); }
    // Puts the cards still in the deck into a random order.
    void shuffle();

    // An empty deck gives no card.
    std::optional<Card> dealTopCard();
    std::optional<Card> dealBottomCard();
    // That many cards from the top, in dealing order; a place the deck can no
    // longer fill stays empty.
    std::vector<std::optional<Card>> dealHand(std::size_t cardsInHand = 5);

    // The first card from the top that loses to, ties with (same value, other
    // suit) or beats the dealer's card; no card, and the deck unchanged, when
    // none does. An ace never loses and always wins: within the double-up the
    // order is 2 < ... < K < A.
    std::optional<Card> dealLosePlayerCard(const Card& dealerCard);
    std::optional<Card> dealSamePlayerCard(const Card& dealerCard);
    std::optional<Card> dealWinPlayerCard(const Card& dealerCard);
    // Exactly that card, when the deck still holds it.
    std::optional<Card> dealConcreteCard(std::uint32_t value, std::uint32_t suit);

    bool isEmpty() const { return _cards.empty(); }
    std::size_t size() const { return _cards.size(); }
    // The cards still in the deck, the top card first.
    const std::vector<Card>& cards() const { return _cards; }

    static constexpr std::size_t kFullSize = 52;
    static constexpr std::size_t kFullSizeWithJokers = 56;

private:
    std::optional<Card> dealPlayerCard(const std::function<bool(const Card&)>& test);

    bool _deckWithJockers;
    std::vector<Card> _cards;
};

}  // namespace velmar
