#pragma once

#include <string_view>

#include "platform/io/Json.h"

namespace velmar {

// The payloads into which the answer router turns game answers for the slot module.
namespace answer_payloads {

// "SlotEvent.SPIN_RESULT": the 26 spin keys (`winLines` -> `lines`, `lineCount` -> `linesCount`).
vp::Json spinResult(const vp::Json& data);
// "SlotEvent.DOUBLE_GAME_RESULT": `win` -> `result`, `bet`, the 14 award keys.
vp::Json doubleGameResult(const vp::Json& data);
// "SlotEvent.BONUS_GAME_RESULT": `result`, `stepArray`, `itemIndex`.
vp::Json bonusGameResult(const vp::Json& data);
// "SlotEvent.SCRATCH_CARD_RESULT": `moneyValue`, `itemId`, and `hasAnotherCard` or false.
vp::Json scratchCardResult(const vp::Json& data);
// {result: data}
vp::Json wrapResult(const vp::Json& data);

}  // namespace answer_payloads
}  // namespace velmar
