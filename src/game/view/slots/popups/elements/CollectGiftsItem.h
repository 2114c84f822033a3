#pragma once

#include <memory>

#include "platform/movie/Movie.h"

namespace velmar {

class Avatar;
class PresentVO;
class TwinButton;

// One received gift ("mcCollectGiftsItem"): the sender's picture and first name,
// "Send you " and the amount, collect ("PopupEvent.RECIEVE_GIFT_REQUEST" with
// {id, sendBack: true}) and remove ("PopupEvent.REMOVE_PRESENT_REQUEST" with {id}).
class CollectGiftsItem : public vp::SymbolClip {
public:
    CollectGiftsItem();
    ~CollectGiftsItem() override;

    void initInstance(std::shared_ptr<PresentVO> gift);
    const std::shared_ptr<PresentVO>& present() const { return _present; }
    TwinButton* collectButton() const { return _collectButton.get(); }
    TwinButton* removeButton() const { return _removeButton.get(); }

private:
    std::shared_ptr<PresentVO> _present;
    std::unique_ptr<TwinButton> _collectButton;
    std::unique_ptr<TwinButton> _removeButton;
    std::shared_ptr<Avatar> avatar_;
};

}  // namespace velmar
